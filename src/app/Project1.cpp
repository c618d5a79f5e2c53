// The program: the application, its one window, and the event loop.
#include "ModalBox.h"
#include "Texts.h"
#include "Unit1.h"

#include <QApplication>

int main(int, char* argv[])
{
    // The program takes no arguments: Qt is given only the program's name, so that no
    // option of Qt's own (-geometry, -reverse, -style …) can move or restyle the window.
    // Qt's environment variables still apply.
    int argc = 1;
    char* arguments[] = {argv[0], nullptr};
    QApplication application(argc, arguments);
    QApplication::setApplicationName(QStringLiteral("kisera"));
    kisera::ModalBox::setApplicationTitle(QString::fromUtf8(kisera::text::ApplicationTitle.data(),
                                                            kisera::text::ApplicationTitle.size()));

    TForm1 form; // start-up runs here, before the window is shown
    if (!form.endRequested()) {
        form.show();
        application.exec();
    }
    return 0;
}
