// GoogleTest's main for tests that need a Qt application, on the offscreen platform by default.
#include "access/AccessibleFactory.h"
#include "boxes/ModalBox.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The system's reasons in the expected texts are the C library's English ones, whatever
    // the caller's language (QApplication takes the locale from the environment).
    qputenv("LC_ALL", "C.UTF-8");
    QApplication application(argc, argv);
    kisera::ModalBox::setApplicationTitle(QStringLiteral("ノモリア"));
    kisera::AccessibleFactory::install(); // as the program's main does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
