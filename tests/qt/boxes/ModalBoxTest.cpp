// The message box: dismissal by key, and Ctrl+C copying its text (its caption and icon are seen
// in the window's tests, through the boxes the program shows).
#include "boxes/ModalBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kisera {
namespace {

// Runs `inside` on the box once it is open, from the box's own event loop.
void withOpenBox(const QString& text, const std::function<void(QMessageBox&)>& inside)
{
    QTimer::singleShot(0, [inside] {
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        inside(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    });
    ModalBox::show(QMessageBox::NoIcon, text);
}

TEST(ModalBox, EnterAndEscapeDismissIt)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        bool neededRescue = false;
        QTimer::singleShot(0, [key] {
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
            QTest::keyClick(QApplication::activeModalWidget(), key);
        });
        // Should the key not dismiss the box, this does, and the test fails rather than hangs.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            neededRescue = true;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        rescue.start(5000);
        ModalBox::show(QMessageBox::NoIcon, "夜は自分を思う時");
        EXPECT_FALSE(neededRescue) << key;
    }
}

// What has the focus in a box says the box's text too: a screen reader that reads only the focus
// (one that took the box for the one before it) still reads it. Both say it as a Japanese voice
// should (the box shows it as it is): no full stop read out, 開けません as ひらけません.
TEST(ModalBox, ItsButtonAndLabelCarryItsTextAsSaid)
{
    const QString shown = "ファイル \"sav.dat\" は開けません。ファイルがありません.";
    const QString said = "ファイル 　sav.dat　 はひらけません　ファイルがありません　";
    withOpenBox(shown, [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), shown);
        EXPECT_EQ(box.button(QMessageBox::Ok)->accessibleDescription(), said);
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->accessibleName(), said);
        box.button(QMessageBox::Ok)->click();
    });
}

TEST(ModalBox, CtrlCCopiesItsText)
{
    QGuiApplication::clipboard()->clear();
    withOpenBox("願いがかないますように", [](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "願いがかないますように");
        EXPECT_TRUE(box.isVisible()); // copying does not dismiss it
        box.button(QMessageBox::Ok)->click();
    });
}

} // namespace
} // namespace kisera
