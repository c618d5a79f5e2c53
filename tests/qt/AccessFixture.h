// A window with a play folder for the accessibility tests, and the ways they reach its controls.
#pragma once

#include "Unit1.h"

#include "BoxWatcher.h"
#include "PlayFolder.h"
#include "TempFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kisera::test {

inline constexpr Wish AllWishes[] = {Wish::Label1, Wish::Label2, Wish::Label3};

class AccessFixture : public ::testing::Test {
protected:
    AccessFixture()
    {
        folder.enter();
        PlayFolder::write(folder.path());
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QAccessibleInterface* accessible() const { return QAccessible::queryAccessibleInterface(form.get()); }
    // The form's children as assistive technology numbers them: the panel, the picture, the wishes,
    // the announcements.
    QAccessibleInterface* panel() const { return accessible()->child(0); }
    QAccessibleInterface* wish(Wish w) const { return accessible()->child(2 + static_cast<int>(w)); }
    // The notifications that say what happens, used in turn.
    static constexpr int Announcements = 3;
    QAccessibleInterface* announcement(int i) const { return accessible()->child(5 + i); }
    bool isAnnouncement(QAccessibleInterface* child) const
    {
        for (int i = 0; i < Announcements; ++i)
            if (child == announcement(i))
                return true;
        return false;
    }
    static void press(QAccessibleInterface* control)
    {
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->windowHandle(), k, modifiers);
    }

    // Lets the window's own timer run, fast, until the star in flight has gone.
    void letTheStarPass()
    {
        form->form().setTimerInterval(1);
        form->form().setTimerEnabled(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->form().game().StarFrame() == kisera::Game::NoStar; }, 10000));
        form->form().setTimerEnabled(false);
    }

    // The first roll of the game's generator starts a star.
    void startStarByClick()
    {
        form->form().setTimerEnabled(false);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(90, 70));
        ASSERT_EQ(form->form().game().StarFrame(), 0);
    }

    // What the window has drawn once its pending repaints are done, as the screen holds it.
    QImage shown() const
    {
        QCoreApplication::processEvents();
        return form->screen()->grabWindow(form->winId()).toImage();
    }
    // The focused wish's top row as the screen shows it: the mark's dots, or the wish's black.
    std::vector<QColor> topRow(Wish w) const
    {
        const QImage shot = shown();
        const QRect place = form->wishPlace(w);
        std::vector<QColor> row;
        for (int x = place.left(); x <= place.right(); ++x)
            row.push_back(shot.pixelColor(x, place.top()));
        return row;
    }
    static int count(const std::vector<QColor>& row, QColor colour)
    {
        return static_cast<int>(std::count(row.begin(), row.end(), colour));
    }

    kisera::test::TempFolder folder;
    BoxWatcher boxes;
    std::unique_ptr<TForm1> form;
};

} // namespace kisera::test
