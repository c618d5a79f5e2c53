// The window for players without a mouse: what assistive technology sees and does through
// QAccessible, and a whole game played with the keyboard alone. (The events it is told of are in
// AccessEventsTest, which needs a platform with an accessibility bridge.)
#include "Unit1.h"

#include "ListeningPace.h"

#include "AccessFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using kisera::Wish;
using kisera::test::AllWishes;

class AccessTest : public kisera::test::AccessFixture {};

TEST_F(AccessTest, ScreenReadersSeeEveryControlAndCanPlayAWholeGame)
{
    QAccessibleInterface* window = accessible();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    // As a Japanese voice should say it: "1.3" would be split into "1 .3" (イチ サン).
    EXPECT_EQ(window->text(QAccessible::Name), "キセラ　1点3");
    EXPECT_EQ(form->windowTitle(), "キセラ　1.3");
    ASSERT_EQ(window->childCount(), 5 + Announcements);

    EXPECT_EQ(panel()->role(), QAccessible::Button);
    EXPECT_EQ(panel()->text(QAccessible::Name), "キセラ");
    EXPECT_EQ(panel()->text(QAccessible::Description),
              "押すと夜がはじまります　流れ星が来たら　三つの願いをかけてください　");
    EXPECT_TRUE(panel()->state().focused);
    for (int i = 0; i < Announcements; ++i) {
        EXPECT_EQ(announcement(i)->role(), QAccessible::Notification);
        EXPECT_TRUE(announcement(i)->state().invisible); // nothing said yet
    }
    QAccessibleInterface* picture = window->child(1);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), "夜空");
    EXPECT_EQ(picture->actionInterface(), nullptr);
    for (Wish w : AllWishes) {
        EXPECT_EQ(wish(w)->role(), QAccessible::Button);
        EXPECT_EQ(wish(w)->text(QAccessible::Name), "願い");
        EXPECT_TRUE(wish(w)->state().invisible);
        EXPECT_EQ(wish(w)->parent(), window);
        EXPECT_EQ(window->indexOfChild(wish(w)), 2 + static_cast<int>(w));
    }

    // The panel's Press does what a click does; then it no longer shows.
    ASSERT_TRUE(panel()->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press(panel());
    EXPECT_FALSE(form->titlePanel().isVisible());
    EXPECT_TRUE(panel()->state().invisible);
    EXPECT_TRUE(form->timer().isTicking());
    // Pressed again once hidden, it does nothing, as with a key: the night does not start anew.
    form->form().setTimerEnabled(false);
    press(panel());
    EXPECT_FALSE(form->timer().isTicking());

    startStarByClick();
    for (Wish w : AllWishes) {
        EXPECT_FALSE(wish(w)->state().invisible);
        EXPECT_FALSE(wish(w)->state().checked);
        EXPECT_EQ(wish(w)->rect(), QRect(form->mapToGlobal(form->wishPlace(w).topLeft()),
                                          form->wishPlace(w).size()));
    }
    EXPECT_EQ(window->childAt(wish(Wish::Label2)->rect().center().x(), wish(Wish::Label2)->rect().center().y()),
              wish(Wish::Label2));
    // The focus went to the first wish.
    EXPECT_TRUE(wish(Wish::Label1)->state().focused);
    EXPECT_FALSE(wish(Wish::Label2)->state().focused);
    EXPECT_EQ(window->focusChild(), wish(Wish::Label1));

    // Each wish's Press makes it, as a click does; its state tells it is made.
    for (Wish w : AllWishes) {
        press(wish(w));
        EXPECT_EQ(form->form().wishColour(w), kisera::clWhite);
        EXPECT_TRUE(wish(w)->state().checked);
        EXPECT_EQ(wish(w)->text(QAccessible::Description), "かなえた　");
    }
    std::vector<QPoint> stood;
    for (Wish w : AllWishes)
        stood.push_back(wish(w)->rect().center());
    letTheStarPass();
    ASSERT_TRUE(form->form().game().Cleared());
    for (Wish w : AllWishes) {
        EXPECT_TRUE(wish(w)->state().invisible);
        EXPECT_FALSE(wish(w)->state().checked);
    }
    // Asked what lies where the wishes stood, the window finds nothing (nor the hidden panel
    // above it all); over the picture, the picture.
    for (const QPoint& at : stood)
        EXPECT_EQ(window->childAt(at.x(), at.y()), nullptr) << "at " << at.x() << ", " << at.y();
    const QPoint sky = picture->rect().center();
    EXPECT_EQ(window->childAt(sky.x(), sky.y()), picture);

    // A hidden wish's Press does nothing.
    press(wish(Wish::Label1));
    EXPECT_EQ(form->form().wishColour(Wish::Label1), kisera::clYellow);

    // The caption turning to "クリア!" is the window's new name.
    form->form().setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->windowTitle() == "クリア!"; }, 5000));
    form->form().setTimerEnabled(false);
    EXPECT_EQ(window->text(QAccessible::Name), "クリア"); // the "!" would be read out
}

TEST_F(AccessTest, AWholeGameWithTheKeyboardAlone)
{
    // Before the panel is pressed, Tab and other keys reach nothing else.
    EXPECT_EQ(QApplication::focusWidget(), &form->titlePanel());
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_A})
        key(k);
    EXPECT_EQ(QApplication::focusWidget(), &form->titlePanel());
    EXPECT_TRUE(form->titlePanel().isVisible());

    key(Qt::Key_Return);
    EXPECT_FALSE(form->titlePanel().isVisible());
    EXPECT_TRUE(form->timer().isTicking());
    EXPECT_FALSE(form->form().focusedWish());

    startStarByClick();
    EXPECT_EQ(form->form().focusedWish(), Wish::Label1);
    // The focus mark frames the focused wish in its colour (dots), once the keyboard has been used.
    const std::vector<QColor> marked = topRow(Wish::Label1);
    EXPECT_GE(count(marked, Qt::yellow), static_cast<int>(marked.size()) / 3);
    EXPECT_EQ(count(topRow(Wish::Label2), Qt::yellow), 0);

    // Tab and Shift+Tab go round the wishes that show, and the screen shows one focus mark, on the
    // focused wish: the wish the focus left is drawn again without its mark.
    const auto markedOnly = [&](Wish focused) {
        EXPECT_EQ(form->form().focusedWish(), focused);
        for (Wish w : AllWishes) {
            SCOPED_TRACE(static_cast<int>(w));
            const std::vector<QColor> row = topRow(w);
            if (w == focused)
                EXPECT_GE(count(row, Qt::yellow), static_cast<int>(row.size()) / 3);
            else
                EXPECT_EQ(count(row, Qt::yellow), 0);
        }
    };
    key(Qt::Key_Tab);
    markedOnly(Wish::Label2);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    markedOnly(Wish::Label1);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    markedOnly(Wish::Label3);
    key(Qt::Key_Tab);
    markedOnly(Wish::Label1);

    // Three presses make three wishes, the focus moving on each time.
    key(Qt::Key_Return);
    EXPECT_EQ(form->form().focusedWish(), Wish::Label2);
    key(Qt::Key_Space);
    EXPECT_EQ(form->form().focusedWish(), Wish::Label3);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    for (Wish w : AllWishes)
        EXPECT_EQ(form->form().wishColour(w), kisera::clWhite);

    // When the star has gone the focus goes back to the window, and keys reach no hidden wish.
    letTheStarPass();
    ASSERT_TRUE(form->form().game().Cleared());
    EXPECT_FALSE(form->form().focusedWish());
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_FALSE(form->form().focusedWish());
    EXPECT_EQ(form->form().wishColour(Wish::Label1), kisera::clYellow);

    // Ctrl+Q closes the window as its close box does: the parting messages after a clear.
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes.texts(), (std::vector<QString>{"願いがかないますように", "夜が明けました"}));
}

TEST_F(AccessTest, AMousePlayerSeesNoFocusMark)
{
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(90, 80));
    ASSERT_FALSE(form->titlePanel().isVisible());
    startStarByClick();
    ASSERT_EQ(form->form().focusedWish(), Wish::Label1); // the focus is there, unmarked
    const std::vector<QColor> row = topRow(Wish::Label1);
    EXPECT_EQ(count(row, Qt::black), static_cast<int>(row.size()));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->wishPlace(Wish::Label1).center());
    const std::vector<QColor> made = topRow(Wish::Label1);
    EXPECT_EQ(count(made, Qt::black), static_cast<int>(made.size()));
    // The wish itself is on the screen, in white now.
    const QImage shot = shown();
    const QRect place = form->wishPlace(Wish::Label1);
    int white = 0;
    for (int x = place.left(); x <= place.right(); ++x)
        for (int y = place.top(); y <= place.bottom(); ++y)
            white += shot.pixelColor(x, y).blue() > 128 && shot.pixelColor(x, y).red() == shot.pixelColor(x, y).blue();
    EXPECT_GT(white, 5); // the text is smoothed: its hue, not pure white
}

// Only the left button clicks, and only Enter or Space with no Ctrl, Alt or Meta presses: a right or
// middle click, or an input method's Ctrl+Space, makes no wish, rolls no die and opens no night.
TEST_F(AccessTest, OtherButtonsAndModifiedKeysPressNothing)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Space, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier},     {Qt::Key_Space, Qt::MetaModifier},
    };
    const Qt::MouseButton buttons[] = {Qt::RightButton, Qt::MiddleButton};
    for (const auto& [k, modifiers] : keys)
        key(k, modifiers);
    for (Qt::MouseButton b : buttons)
        QTest::mouseClick(form->windowHandle(), b, {}, QPoint(90, 80));
    ASSERT_TRUE(form->titlePanel().isVisible());

    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(90, 80));
    form->form().setTimerEnabled(false);
    for (Qt::MouseButton b : buttons)
        QTest::mouseClick(form->windowHandle(), b, {}, QPoint(90, 70));
    ASSERT_EQ(form->form().game().StarFrame(), kisera::Game::NoStar); // no roll
    startStarByClick();
    ASSERT_EQ(form->form().focusedWish(), Wish::Label1);
    for (const auto& [k, modifiers] : keys)
        key(k, modifiers);
    for (Wish w : AllWishes)
        for (Qt::MouseButton b : buttons)
            QTest::mouseClick(form->windowHandle(), b, {}, form->wishPlace(w).center());
    for (Wish w : AllWishes)
        EXPECT_EQ(form->form().wishColour(w), kisera::clYellow);
}

// The title panel shows no focus mark to a player who has pressed no key, and shows it at the
// first key.
TEST_F(AccessTest, TitlePanelIsMarkedOnlyOnceAKeyIsPressed)
{
    const QRect panel = form->titlePanel().geometry();
    const QImage before = shown().copy(panel);
    QTest::mouseMove(form->windowHandle(), QPoint(90, 80));
    EXPECT_EQ(shown().copy(panel), before);
    key(Qt::Key_Tab); // the focus stays on the panel
    ASSERT_EQ(QApplication::focusWidget(), &form->titlePanel());
    EXPECT_NE(shown().copy(panel), before);
}

// How the panel is pressed sets the night's pace: the mouse keeps the drawn one, a key or assistive
// technology's Press the gentle one, whose six standing frames last as long as a listener needs.
TEST_F(AccessTest, APanelPressedByKeyOrPressActionStartsAGentleNight)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        int starInterval; // the first star's drawn 103 ms, or stretched
    };
    const int gentle = (kisera::ListeningPace::gentle().wishesStand + 5) / 6;
    ASSERT_GT(gentle, 199);
    const Case cases[] = {
        {"mouse", [this] { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(90, 80)); }, 103},
        {"Return", [this] { key(Qt::Key_Return); }, gentle},
        {"Space", [this] { key(Qt::Key_Space); }, gentle},
        {"Press", [this] { press(panel()); }, gentle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        c.start();
        ASSERT_FALSE(form->titlePanel().isVisible());
        startStarByClick();
        EXPECT_EQ(form->form().timerInterval(), c.starInterval);
    }
}

} // namespace
