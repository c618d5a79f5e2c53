// The floor for start-up figures: a bare Qt 6 Widgets window of the program's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(183, 161);
    window.move(0, 0);
    window.show();
    return application.exec();
}
