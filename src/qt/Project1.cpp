// The program: the application, its one window, and the event loop.
#include "access/AccessibleFactory.h"
#include "session/DisplayGuard.h"
#include "session/DisplayPlatform.h"
#include "boxes/ModalBox.h"
#include "session/TerminationRequest.h"
#include "sound/Out123Output.h"
#include "Texts.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The program's name for the desktop, whatever its file is called.
constexpr const char* ProgramName = "kisera";
} // namespace

int main(int argc, char* argv[])
{
    // The two questions a command answers without starting: nothing is shown, played or counted.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--help" || argument == "--version") {
            const std::string_view answer = argument == "--help" ? kisera::text::Help : kisera::text::Version;
            std::fwrite(answer.data(), 1, answer.size(), stdout);
            return 0;
        }
    }
    const std::string noDisplay = kisera::text::noDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (!kisera::DisplayGuard::anythingToTry()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return 1;
    }

    // No other argument means anything: Qt is given only the program's name, so that no
    // option of Qt's own (-geometry, -reverse, -style …) can move or restyle the window.
    // Qt's environment variables still apply. The one option we give it ourselves is the
    // platform, where Qt would otherwise try a Wayland plugin that is not installed.
    QByteArray platform = kisera::DisplayPlatform::choose(kisera::DisplayPlatform::current()).toLatin1();
    QByteArray platformOption("-platform");
    // The X11 instance name, which window managers match against the desktop entry: the
    // program's own name, whatever its file is called (X11 alone reads the option).
    QByteArray nameOption("-name");
    QByteArray name(ProgramName);
    std::vector<char*> arguments{argv[0], nameOption.data(), name.data()};
    if (!platform.isEmpty()) {
        arguments.push_back(platformOption.data());
        arguments.push_back(platform.data());
    }
    int qtArgc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // While the program has no other thread yet (Qt's start a moment later).
    kisera::Out123Output::requestBuffer();
    auto guard = std::make_unique<kisera::DisplayGuard>(noDisplay);
    QApplication application(qtArgc, arguments.data());
    guard.reset();
    // Qt starts its accessibility bridge (a thread of its own) when the window is first shown.
    // Started now instead, before the music's playback thread loads the sound libraries: a
    // thread being started waits for the dynamic loader, which that loading holds for
    // milliseconds, and the window would wait with it.
    QAccessible::isActive();
    // Our controls' accessible objects, before the window makes the first of them.
    kisera::AccessibleFactory::install();
    // The X11 class, and the desktop entry (kisera.desktop) that Wayland's app id names.
    QApplication::setApplicationName(QString::fromLatin1(ProgramName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ProgramName));
    kisera::ModalBox::setApplicationTitle(QString::fromUtf8(kisera::text::ApplicationTitle.data(),
                                                            kisera::text::ApplicationTitle.size()));

    // The session ending (SIGTERM), Ctrl+C (SIGINT) or the terminal closing (SIGHUP) ends the
    // program at once, whatever is showing: no box waits for a player who is gone. The window is
    // then destroyed, which stops the music. The close box and the window manager's close still
    // run FormClose.
    bool terminated = false;
    const kisera::TerminationRequest termination([&terminated] {
        terminated = true;
        kisera::ModalBox::refuseFromNowOn();
        QCoreApplication::exit(0); // every event loop, a box's too
    });
    TForm1 form; // start-up runs here, before the window is shown
    if (!form.form().endRequested() && !terminated) {
        form.show();
        application.exec();
    }
    return 0;
}
