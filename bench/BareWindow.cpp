// The floor for start-up figures: a bare Qt 6 Widgets window of the program's size.
// With --text it also shows one line of Japanese in IPAPGothic, the least the program must draw.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    if (text) {
        auto* label = new QLabel(QStringLiteral("キセラ"), &window);
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(15);
        label->setFont(font);
        label->setGeometry(0, 0, 183, 161);
    }
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(183, 161);
    window.move(0, 0);
    window.show();
    return application.exec();
}
