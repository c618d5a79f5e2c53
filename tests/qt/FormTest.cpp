// The main window on the offscreen platform: its form, its clicks, start-up, closing and failures.
#include "Unit1.h"

#include "BitmapMaker.h"
#include "BoxWatcher.h"
#include "Generator.h"
#include "Mp3Maker.h"
#include "PlayFolder.h"
#include "TempFolder.h"

#include <QFontInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using kisera::Wish;
using kisera::test::BitmapMaker;
using kisera::test::BoxWatcher;

using kisera::test::PlayFolder;
constexpr std::uint32_t SkyColour = PlayFolder::SkyColour;
constexpr std::uint32_t ClearColour = PlayFolder::ClearColour;

class FormTest : public ::testing::Test {
protected:
    FormTest()
    {
        folder.enter();
        PlayFolder::write(folder.path());
    }

    void putPicture(const std::string& name, std::uint32_t colour) const
    {
        folder.write("dat/" + name + ".bmp", PlayFolder::picture(colour));
    }

    void create()
    {
        form = std::make_unique<TForm1>();
    }

    void createAndShow()
    {
        create();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // What the window has drawn so far, as the screen holds it: its backing store, not a
    // fresh painting (QWidget::grab would paint anew and hide a missing update or repaint).
    QImage shown() const
    {
        return form->screen()->grabWindow(form->winId()).toImage();
    }
    std::uint32_t pixel(int x, int y) const
    {
        return shown().pixel(x, y) & 0xFFFFFF;
    }
    // Lets the event loop run its ordinary repaints.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Whether any pixel of `area` on screen has the wishes' yellow hue (red and green alike).
    bool showsYellow(const QRect& area) const
    {
        const QImage shot = shown();
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 128 && c.red() == c.green() && c.blue() == 0)
                    return true;
            }
        return false;
    }

    // Clicks go to the window, as a person's do, and find their control there.
    QWindow* window() const
    {
        return form->windowHandle();
    }

    QPoint wishPoint(Wish wish) const
    {
        return form->wishPlace(wish).center();
    }

    // A star set up by a click on the picture, with the title panel gone but no ticks running.
    void startStarByClick()
    {
        form->form().hideTitlePanel();
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(90, 70));
        ASSERT_EQ(form->form().game().StarFrame(), 0);
    }

    // A cleared game, shown, whose closing picture has gone missing.
    void clearWithoutTheClearPicture()
    {
        createAndShow();
        startStarByClick();
        for (Wish w : {Wish::Label1, Wish::Label2, Wish::Label3})
            form->form().setWishColour(w, kisera::clWhite);
        tick(7);
        std::filesystem::remove(folder.path() / "dat" / "cl.bmp");
    }

    void tick(int count)
    {
        for (int i = 0; i < count; ++i)
            form->form().TimerTimer();
    }

    kisera::test::TempFolder folder;
    BoxWatcher boxes;
    std::unique_ptr<TForm1> form;
};

TEST_F(FormTest, WindowOpensAtTheCornerWithItsFixedSizeAndTitlePanel)
{
    createAndShow();
    EXPECT_EQ(form->size(), QSize(183, 161));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->windowTitle(), "キセラ　1.3");

    EXPECT_TRUE(form->titlePanel().isVisible());
    EXPECT_EQ(form->titlePanel().geometry(), QRect(0, 0, 183, 161));
    for (Wish w : {Wish::Label1, Wish::Label2, Wish::Label3})
        EXPECT_FALSE(form->form().wish(w).visible);
    settle();
    EXPECT_EQ(pixel(90, 40), 0x000000u); // the panel's black, not the sky
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(folder.read("sav.dat"), "1\r\n");
    EXPECT_TRUE(form->music().isOpen());

    // The panel's title and the wishes use a Japanese proportional gothic.
    const QFontInfo title(form->titlePanel().font());
    EXPECT_TRUE(title.family() == "IPAPGothic" || title.family() == "ＭＳ Ｐゴシック") << title.family().toStdString();
    EXPECT_TRUE(title.bold());
}

TEST_F(FormTest, TitlePanelTakesEveryClickUntilItIsClicked)
{
    // Over the picture, or where a wish will stand: either way the panel takes it.
    for (QPoint at : {QPoint(90, 70), QPoint(45, 150)}) {
        createAndShow();
        QTest::mouseClick(window(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(form->titlePanel().isVisible());
        EXPECT_EQ(form->form().game().generator().state(), 0u); // the picture made no roll
        EXPECT_TRUE(form->timer().isTicking());
        EXPECT_EQ(form->form().timerInterval(), 180);
        form.reset();
    }
}

TEST_F(FormTest, PictureIsStretchedAndShownUnderTheWishes)
{
    folder.write("dat/0.bmp", BitmapMaker::make({.width = 7, .height = 5, .colour = SkyColour}));
    createAndShow();
    startStarByClick();
    settle();
    EXPECT_EQ(pixel(0, 0), SkyColour);
    EXPECT_EQ(pixel(182, 144), SkyColour);
    EXPECT_EQ(pixel(182, 150), 0x000000u); // the strip below the picture is the form's black
    EXPECT_EQ(form->picture().place(), QRect(0, 0, 183, 145));
    // A wish's background is black and its text yellow.
    const QRect wish = form->wishPlace(Wish::Label1);
    EXPECT_EQ(wish.topLeft(), QPoint(40, 145));
    const QImage shot = shown();
    // The text is smoothed, so look for its hue: red and green alike, no blue.
    int yellow = 0;
    for (int x = wish.left(); x <= wish.right(); ++x) {
        for (int y = wish.top(); y <= wish.bottom(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            EXPECT_EQ(c.blue(), 0) << x << "," << y;
            yellow += c.red() > 128 && c.red() == c.green();
        }
    }
    EXPECT_GT(yellow, 10);
}

// What reaches the screen, and when: a frame as its tick returns, a moved or hidden wish
// without a trace at its old place.
TEST_F(FormTest, FramesAreOnScreenAsTheTickReturnsAndWishesLeaveNoTrace)
{
    createAndShow();
    startStarByClick();
    settle();
    const QRect first = form->wishPlace(Wish::Label1);
    ASSERT_TRUE(showsYellow(first));

    form->form().setWishPlace(Wish::Label1, 0, 145);
    settle();
    EXPECT_FALSE(showsYellow(first.translated(1, 0).intersected(first))); // the old place, clear of it
    EXPECT_TRUE(showsYellow(form->wishPlace(Wish::Label1)));

    for (int frame = 1; frame <= 7; ++frame) {
        SCOPED_TRACE(frame);
        form->form().TimerTimer(); // no events between the tick and the look
        EXPECT_EQ(pixel(90, 70), PlayFolder::frameColour(frame));
    }
    settle();
    EXPECT_FALSE(showsYellow(QRect(0, 145, 183, 16))); // the seventh frame hid them all
}

TEST_F(FormTest, ClicksOnThePictureRollAndADoubleClickRollsOnce)
{
    createAndShow();
    startStarByClick();
    tick(7);
    ASSERT_EQ(form->form().game().StarFrame(), kisera::Game::NoStar);

    kisera::Generator expected = form->form().game().generator();
    expected.draw(100);
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form->form().game().generator().state(), expected.state());

    // A press on the picture released elsewhere is no click.
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(10, 150));
    EXPECT_EQ(form->form().game().generator().state(), expected.state());

    expected.draw(100);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form->form().game().generator().state(), expected.state());
}

TEST_F(FormTest, WishesTurnWhiteWhenClickedEvenIfHiddenBeforeTheRelease)
{
    createAndShow();
    startStarByClick();
    QTest::mouseClick(window(), Qt::LeftButton, {}, wishPoint(Wish::Label1));
    EXPECT_EQ(form->form().wishColour(Wish::Label1), kisera::clWhite);
    EXPECT_EQ(form->form().wishColour(Wish::Label2), kisera::clYellow);

    QTest::mousePress(window(), Qt::LeftButton, {}, wishPoint(Wish::Label2));
    tick(7); // the seventh frame judges and hides the wishes
    EXPECT_FALSE(form->form().wish(Wish::Label2).visible);
    EXPECT_FALSE(form->form().game().Cleared());
    EXPECT_EQ(form->form().wishColour(Wish::Label2), kisera::clYellow);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, wishPoint(Wish::Label2));
    EXPECT_EQ(form->form().wishColour(Wish::Label2), kisera::clWhite);

    // A press on the place of a hidden wish does nothing.
    QTest::mouseClick(window(), Qt::LeftButton, {}, wishPoint(Wish::Label3));
    EXPECT_EQ(form->form().wishColour(Wish::Label3), kisera::clYellow);
}

TEST_F(FormTest, ClearingShowsTheCaptionAndPictureThenTwoPartingMessages)
{
    createAndShow();
    startStarByClick();
    for (Wish w : {Wish::Label1, Wish::Label2, Wish::Label3})
        QTest::mouseClick(window(), Qt::LeftButton, {}, wishPoint(w));
    tick(7);
    ASSERT_TRUE(form->form().game().Cleared());
    EXPECT_EQ(form->windowTitle(), "キセラ　1.3");
    settle();
    tick(1);
    EXPECT_EQ(form->windowTitle(), "クリア!");
    // The cleared picture is seen at the next ordinary repaint, not at once.
    EXPECT_EQ(pixel(90, 70), PlayFolder::frameColour(7));
    settle();
    EXPECT_EQ(pixel(90, 70), ClearColour);

    form->close();
    EXPECT_EQ(boxes.texts(), (std::vector<QString>{"願いがかないますように", "夜が明けました"}));
    for (const auto& seen : boxes.seen) {
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.title, "ノモリア");
    }
    form.reset();
    EXPECT_EQ(boxes.seen.size(), 2u); // the music was open: stopping it is no failure
}

TEST_F(FormTest, ClosingWithoutAClearShowsNothing)
{
    createAndShow();
    form->close();
    form.reset();
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(FormTest, MilestonesAreShownBeforeTheWindow)
{
    struct Case {
        const char* before;
        QString message;
        bool ends;
    };
    const Case cases[] = {
        {"4\r\n", "ほしにねがいを", false},
        {"9\r\n", "夜は自分を思う時", false},
        {"14\r\n", "願いがかないますように", false},
        {"19\r\n", "夜はあけました", true},
        {"20\r\n", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        folder.write("sav.dat", c.before);
        BoxWatcher& watcher = boxes;
        watcher.reset();
        create();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(watcher.seen.empty());
        } else {
            ASSERT_EQ(watcher.seen.size(), 1u);
            EXPECT_EQ(watcher.seen[0].text, c.message);
            EXPECT_EQ(watcher.seen[0].icon, QMessageBox::NoIcon);
            EXPECT_FALSE(watcher.seen[0].otherWindowShown);
        }
        EXPECT_EQ(form->form().endRequested(), c.ends);
        EXPECT_TRUE(form->music().isOpen()); // the music was already playing
        form.reset();
        EXPECT_EQ(watcher.seen.size(), c.message.isEmpty() ? 0u : 1u);
    }
    EXPECT_EQ(folder.read("sav.dat"), "21\r\n");
}

TEST_F(FormTest, FailingStartUpStepIsReportedAndSkipsTheRest)
{
    const std::string root = folder.path().string();
    struct Case {
        const char* name;
        std::function<void(kisera::test::TempFolder&)> damage;
        QString report;
        std::string savAfter;
        bool wishesShown;
    };
    const Case cases[] = {
        {"missing sky", [](auto& f) { std::filesystem::remove(f.path() / "dat" / "0.bmp"); },
         QString::fromStdString("ファイル \"" + root + "/dat/0.bmp\" は開けません。No such file or directory."),
         "4\r\n", true},
        {"damaged sky", [](auto& f) { f.write("dat/0.bmp", "BM"); }, "ストリームからの読み込みエラー.", "4\r\n", true},
        {"count not a number", [](auto& f) { f.write("sav.dat", "four\r\n"); }, "'four' は整数ではありません.",
         "four\r\n", false},
        {"empty count file", [](auto& f) { f.write("sav.dat", ""); }, "リストのインデックスが範囲を超えています (0)",
         "", false},
        {"read-only count file", [](auto& f) { ::chmod((f.path() / "sav.dat").c_str(), 0444); },
         QString::fromStdString("ファイル \"" + root + "/sav.dat\" を作成できません。Permission denied."), "4\r\n",
         false},
        {"missing music", [](auto& f) { std::filesystem::remove(f.path() / "dat" / "rezizidaz.mp3"); },
         "File access error. (code 22): No such file or directory.", "5\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormTest::putPicture("0", SkyColour);
        folder.write("dat/rezizidaz.mp3", kisera::test::Mp3Maker::tone(0.5));
        ::chmod((folder.path() / "sav.dat").c_str(), 0644);
        folder.write("sav.dat", "4\r\n");
        c.damage(folder);

        BoxWatcher& watcher = boxes;
        watcher.reset();
        create();
        // The report stands alone: no milestone follows it, whatever the count.
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_EQ(watcher.seen[0].text, c.report);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watcher.seen[0].title, "ノモリア");
        EXPECT_EQ(folder.read("sav.dat"), c.savAfter);
        EXPECT_EQ(form->form().wish(Wish::Label1).visible, c.wishesShown);
        if (c.wishesShown) { // where the form put them, over a picture area left black
            EXPECT_EQ(form->wishPlace(Wish::Label1).topLeft(), QPoint(39, 144));
            EXPECT_EQ(form->wishPlace(Wish::Label2).topLeft(), QPoint(13, 140));
            EXPECT_EQ(form->wishPlace(Wish::Label3).topLeft(), QPoint(65, 144));
            EXPECT_TRUE(form->picture().isEmpty());
        }
        EXPECT_FALSE(form->form().endRequested());
        EXPECT_FALSE(form->music().isOpen());

        // The game can still be played.
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(90, 80));
        EXPECT_TRUE(form->timer().isTicking());

        // The music was never opened: stopping it at the end fails, after the window is gone.
        form->close();
        form.reset();
        ASSERT_EQ(watcher.seen.size(), 2u);
        EXPECT_EQ(watcher.seen[1].text, "MCI デバイスがありません.");
        EXPECT_EQ(watcher.seen[1].icon, QMessageBox::Critical);
    }
}

// Ticks every millisecond, each failing, for as long as fifty reports take to be seen and
// dismissed: never more than one report is open at once.
TEST_F(FormTest, MissingClearPictureOverManyFailingTicks)
{
    clearWithoutTheClearPicture();
    ASSERT_TRUE(form->form().game().Cleared());

    boxes.setKeepOpen(20);
    form->form().setTimerInterval(1);
    form->form().setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.seen.size() >= 50; }, 120000));
    form->form().setTimerEnabled(false);
    EXPECT_EQ(boxes.mostOpenAtOnce, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->form().reportOpen(); }, 5000));
}

TEST_F(FormTest, MissingClearPictureReportsWithoutPilingUpWhileTicksGoOn)
{
    clearWithoutTheClearPicture();
    ASSERT_TRUE(form->form().game().Cleared());

    BoxWatcher& slow = boxes;
    slow.setKeepOpen(150);
    form->form().setTimerEnabled(true); // 103 ms ticks, each failing on the clear picture
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.seen.size() >= 2; }, 10000));
    form->form().setTimerEnabled(false);
    EXPECT_EQ(slow.mostOpenAtOnce, 1);
    EXPECT_TRUE(slow.seen[0].text.endsWith("/dat/cl.bmp\" は開けません。No such file or directory."));
    EXPECT_EQ(form->windowTitle(), "クリア!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->form().reportOpen(); }, 5000));
}

// A frame that fails to load is reported once its tick is over: while the report waits for the
// player, the star flies on (a report shown inside the tick would hold the timer until it closed).
TEST_F(FormTest, FailingFrameIsReportedWhileTheStarFliesOn)
{
    std::filesystem::remove(folder.path() / "dat" / "3.bmp");
    createAndShow();
    startStarByClick();
    boxes.setKeepOpen(1500);
    // The report's own event loop runs the ticks: what the game does meanwhile is seen from there.
    std::vector<int> framesWhileOpen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (form->form().reportOpen())
            framesWhileOpen.push_back(form->form().game().StarFrame());
    });
    look.start(5);
    form->form().setTimerEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.empty() && !form->form().reportOpen(); }, 10000));
    form->form().setTimerEnabled(false);
    EXPECT_TRUE(boxes.seen[0].text.endsWith("/dat/3.bmp\" は開けません。No such file or directory."));
    ASSERT_FALSE(framesWhileOpen.empty());
    EXPECT_EQ(framesWhileOpen.front(), 3);
    EXPECT_EQ(framesWhileOpen.back(), kisera::Game::NoStar); // the star flew to its end
}

} // namespace

namespace {

// A failure no handler expects (here an exception of the library's own, which carries no text for
// a player) is reported as the program's own failure, with the error icon and the application's
// title, and the window plays on.
TEST_F(FormTest, AnUnexpectedExceptionIsReportedAndTheGamePlaysOn)
{
    createAndShow();
    form->form().run([] { throw std::out_of_range("vector::_M_range_check"); });
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "原因不明のエラー.");
    EXPECT_EQ(boxes.seen[0].title, "ノモリア");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(90, 80));
    EXPECT_FALSE(form->titlePanel().isVisible());
    EXPECT_TRUE(form->timer().isTicking());
}

} // namespace
