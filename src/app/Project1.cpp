// The program: the application, its one window, and the event loop.
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kisera"));

    TForm1 form; // start-up runs here, before the window is shown
    if (!form.endRequested()) {
        form.show();
        application.exec();
    }
    return 0;
}
