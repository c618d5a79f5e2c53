// The program: the application, its one window, and the event loop.
#include "DisplayPlatform.h"
#include "ModalBox.h"
#include "TerminationRequest.h"
#include "Texts.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>

#include <vector>

int main(int, char* argv[])
{
    // The program takes no arguments: Qt is given only the program's name, so that no
    // option of Qt's own (-geometry, -reverse, -style …) can move or restyle the window.
    // Qt's environment variables still apply. The one option we give it ourselves is the
    // platform, where Qt would otherwise try a Wayland plugin that is not installed.
    QByteArray platform = kisera::DisplayPlatform::choose(kisera::DisplayPlatform::current()).toLatin1();
    QByteArray platformOption("-platform");
    std::vector<char*> arguments{argv[0]};
    if (!platform.isEmpty()) {
        arguments.push_back(platformOption.data());
        arguments.push_back(platform.data());
    }
    int argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    QApplication application(argc, arguments.data());
    // Qt starts its accessibility bridge (a thread of its own) when the window is first shown.
    // Started now instead, before the music's playback thread loads the sound libraries: a
    // thread being started waits for the dynamic loader, which that loading holds for
    // milliseconds, and the window would wait with it.
    QAccessible::isActive();
    QApplication::setApplicationName(QStringLiteral("kisera"));
    kisera::ModalBox::setApplicationTitle(QString::fromUtf8(kisera::text::ApplicationTitle.data(),
                                                            kisera::text::ApplicationTitle.size()));

    TForm1 form; // start-up runs here, before the window is shown
    if (!form.endRequested()) {
        // A session or compositor asking the program to go closes the window as its close box does.
        const kisera::TerminationRequest termination([&form] { form.close(); });
        form.show();
        application.exec();
    }
    return 0;
}
