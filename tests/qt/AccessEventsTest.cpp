// What assistive technology is told, in order, as a night goes on: caught as the platform's bridge
// takes it, so run where there is one (on X with an accessibility bus: on_accessibility_bus.sh).
#include "AccessFixture.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using kisera::Wish;
using kisera::test::AllWishes;

class AccessEventsTest : public kisera::test::AccessFixture {
protected:
    struct Heard {
        QAccessible::Event type;
        QAccessibleInterface* target;
        QString text; // a notification's or a focused control's description as it was when sent
        QAccessible::State changed{};  // for a state change
    };

    AccessEventsTest()
    {
        heard().clear();
        previous_ = QAccessible::installUpdateHandler(&AccessEventsTest::record);
        QAccessible::setActive(true);
    }
    void SetUp() override
    {
        if (!QAccessible::isActive()) // Qt passes on no event where no platform bridge can be switched on
            GTEST_FAIL() << "this platform has no accessibility bridge to switch on: run on_accessibility_bus.sh";
    }
    ~AccessEventsTest() override
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }

    static std::vector<Heard>& heard()
    {
        static std::vector<Heard> events;
        return events;
    }
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* target = event->accessibleInterface();
        Heard h{event->type(), target, {}, {}};
        if (target && (target->role() == QAccessible::Notification || event->type() == QAccessible::Focus))
            h.text = target->text(QAccessible::Description);
        if (event->type() == QAccessible::StateChanged)
            h.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        heard().push_back(h);
    }
    // Where in what was heard since `from` the first event of this type on this target is; -1: none.
    static int find(QAccessible::Event type, QAccessibleInterface* target, std::size_t from = 0)
    {
        for (std::size_t i = from; i < heard().size(); ++i)
            if (heard()[i].type == type && heard()[i].target == target)
                return static_cast<int>(i);
        return -1;
    }
    // The announcements made since `from`, in order, once the events in hand have run. Each must
    // come with its change of text (a screen reader reading from its cache says the last one), and
    // two in a row never through the same notification (Orca 48 keeps only the later of two close
    // showings of one object).
    std::vector<QString> said(std::size_t from)
    {
        QCoreApplication::processEvents();
        std::vector<QString> words;
        for (std::size_t i = from; i < heard().size(); ++i)
            if (heard()[i].type == QAccessible::ObjectShow && isAnnouncement(heard()[i].target)) {
                words.push_back(heard()[i].text);
                EXPECT_TRUE(i > 0 && heard()[i - 1].type == QAccessible::DescriptionChanged &&
                            heard()[i - 1].target == heard()[i].target)
                    << "no change of text told before '" << heard()[i].text.toStdString() << "'";
                EXPECT_NE(heard()[i].target, lastAnnouncement_)
                    << "'" << heard()[i].text.toStdString() << "' in the same notification as the one before";
                lastAnnouncement_ = heard()[i].target;
            }
        return words;
    }
    // The first announcement's showing since `from`; -1: none.
    int firstAnnouncement(std::size_t from) const
    {
        for (std::size_t i = from; i < heard().size(); ++i)
            if (heard()[i].type == QAccessible::ObjectShow && isAnnouncement(heard()[i].target))
                return static_cast<int>(i);
        return -1;
    }

private:
    QAccessible::UpdateHandler previous_ = nullptr;
    QAccessibleInterface* lastAnnouncement_ = nullptr; // the notification the last words went through
};

// Said with the least delay: nothing of the window between the panel's press and the first wish;
// the words for a change that moves the focus to a wish go with that wish (its description, told
// before the focus), the rest through a notification; nothing of the window at a clear.
TEST_F(AccessEventsTest, EachMomentIsToldWithTheWishThatTakesTheFocus)
{
    const auto withFocus = [this](Wish w, std::size_t from, const QString& words) {
        const int described = find(QAccessible::DescriptionChanged, wish(w), from);
        const int focused = find(QAccessible::Focus, wish(w), from);
        ASSERT_NE(focused, -1);
        ASSERT_NE(described, -1);
        EXPECT_LT(described, focused);
        EXPECT_EQ(heard()[static_cast<std::size_t>(focused)].text, words) << "the description as the focus came";
    };
    std::size_t mark = heard().size();
    key(Qt::Key_Return);
    startStarByClick();
    EXPECT_EQ(find(QAccessible::Focus, accessible(), mark), -1) << "the window's focus was told";
    EXPECT_EQ(said(mark), std::vector<QString>{});
    for (Wish w : AllWishes)
        EXPECT_NE(find(QAccessible::ObjectShow, wish(w), mark), -1);
    withFocus(Wish::Label1, mark, "流れ星です　願いは3つ　");

    // Each press: the wish is checked, the focus moves on with the words; the last press's words
    // go through a notification, and the wish the focus left has no words any more.
    const std::vector<std::pair<Wish, QString>> presses = {
        {Wish::Label1, "願いをかなえました　のこり2つ　"},
        {Wish::Label2, "願いをかなえました　のこり1つ　"},
        {Wish::Label3, "願いをぜんぶかなえました　"},
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const auto& [w, words] = presses[i];
        SCOPED_TRACE(words.toStdString());
        mark = heard().size();
        key(Qt::Key_Return);
        const int checked = find(QAccessible::StateChanged, wish(w), mark);
        ASSERT_NE(checked, -1);
        EXPECT_TRUE(heard()[static_cast<std::size_t>(checked)].changed.checked);
        EXPECT_EQ(wish(w)->text(QAccessible::Description), "かなえた　");
        if (i + 1 < presses.size()) {
            withFocus(presses[i + 1].first, mark, words);
            EXPECT_EQ(said(mark), std::vector<QString>{});
        } else {
            EXPECT_EQ(said(mark), std::vector<QString>{words});
        }
    }
    EXPECT_EQ(wish(Wish::Label2)->text(QAccessible::Description), "かなえた　");

    // The star's end: the clear said as a voice should say it (from Qt 6.8 by the window's new
    // name alone, which Qt tells as text); the window's new name told once, however many ticks
    // set it.
    mark = heard().size();
    letTheStarPass();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(said(mark), std::vector<QString>{});
#else
    EXPECT_EQ(said(mark), std::vector<QString>{"クリア　"});
#endif
    EXPECT_EQ(find(QAccessible::Focus, accessible(), mark), -1);
    form->form().setTimerInterval(1);
    form->form().setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->windowTitle() == "クリア!"; }, 5000));
    QTest::qWait(50); // some fifty ticks that set the same caption again
    form->form().setTimerEnabled(false);
    int renamed = 0;
    for (std::size_t i = mark; i < heard().size(); ++i)
        renamed += heard()[i].type == QAccessible::NameChanged && heard()[i].target == accessible();
    EXPECT_EQ(renamed, 1);
}

TEST_F(AccessEventsTest, AStarGoneWithoutTheClearIsSaid)
{
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(90, 80));
    startStarByClick();
    std::size_t mark = heard().size();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->wishPlace(Wish::Label2).center());
    EXPECT_EQ(said(mark), std::vector<QString>{"願いをかなえました　のこり2つ　"});
    mark = heard().size();
    letTheStarPass();
    EXPECT_EQ(said(mark), std::vector<QString>{"流れ星は行ってしまいました　"});
    EXPECT_FALSE(form->form().game().Cleared());
    // The window's focus is told, so that the next star's first wish is a new focus, and said.
    EXPECT_NE(find(QAccessible::Focus, accessible(), mark), -1);
    // Told, the words stay out of the way: a look at the picture finds the picture.
    const QRect sky = accessible()->child(1)->rect();
    EXPECT_EQ(accessible()->childAt(sky.center().x(), sky.center().y()), accessible()->child(1));
}

} // namespace
