// The program: the application, its one window, and the event loop.
#include "ModalBox.h"
#include "Unit1.h"

#include <QApplication>

namespace {
const QString ApplicationTitle = QStringLiteral("ノモリア");
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kisera"));
    kisera::ModalBox::setApplicationTitle(ApplicationTitle);

    TForm1 form; // start-up runs here, before the window is shown
    if (!form.endRequested()) {
        form.show();
        application.exec();
    }
    return 0;
}
