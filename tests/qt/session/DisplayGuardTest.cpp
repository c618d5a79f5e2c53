// The display guard: Qt's ordinary messages while it is held reach the handler that was there before.
#include "session/DisplayGuard.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kisera {
namespace {

std::vector<std::pair<QtMsgType, QString>> passedOn;

void record(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    passedOn.emplace_back(type, text);
}

// Held back while the guard stands, then passed on in order, nothing lost; and the handler that
// was there before is the handler again.
TEST(DisplayGuardTest, MessagesWhileHeldArePassedOnWhenItGoes)
{
    passedOn.clear();
    const QtMessageHandler before = qInstallMessageHandler(record);
    {
        const DisplayGuard guard("no display");
        qWarning("a font is missing");
        qInfo("an input method is chosen");
        qDebug("a plugin is loaded");
        EXPECT_TRUE(passedOn.empty());
    }
    const std::vector<std::pair<QtMsgType, QString>> expected = {
        {QtWarningMsg, "a font is missing"},
        {QtInfoMsg, "an input method is chosen"},
        {QtDebugMsg, "a plugin is loaded"},
    };
    EXPECT_EQ(passedOn, expected);
    qWarning("after the guard");
    EXPECT_EQ(passedOn.size(), expected.size() + 1);
    qInstallMessageHandler(before);
}

} // namespace
} // namespace kisera
