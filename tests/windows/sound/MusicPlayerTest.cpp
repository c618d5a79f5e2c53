// The music player's answers when the song cannot be opened: told to the window once it is known,
// reported once, and the player never waits for a device it does not have.
#include "sound/MusicPlayer.h"
#include "FailureOf.h"
#include "Texts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace kisera {
namespace {

constexpr UINT OpenedMessage = WM_APP + 7;

// A window of the test's own that the player tells of the open.
class NotifiedWindow {
public:
    NotifiedWindow()
        : window_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    ~NotifiedWindow() { ::DestroyWindow(window_); }
    HWND handle() const { return window_; }

    // Whether `count` pieces of the player's news come, waiting as long as a loaded machine may need.
    bool newsComes(int count = 1) const
    {
        const DWORD end = ::GetTickCount() + 30000;
        MSG message;
        while (count > 0 && static_cast<LONG>(end - ::GetTickCount()) > 0) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, end - ::GetTickCount(), QS_POSTMESSAGE);
            while (::PeekMessageW(&message, window_, 0, 0, PM_REMOVE))
                if (message.message == OpenedMessage)
                    --count;
        }
        return count <= 0;
    }

private:
    HWND window_;
};

struct UnopenableSong {
    const char* name;
    std::string fileName;
    const char* contents; // written to fileName first, unless null
};

class MusicPlayerUnopenable : public testing::TestWithParam<UnopenableSong> {};

TEST_P(MusicPlayerUnopenable, TellsTheWindowReportsOnceAndHasNoDevice)
{
    const UnopenableSong& song = GetParam();
    if (song.contents != nullptr)
        std::ofstream(song.fileName, std::ios::binary) << song.contents;
    NotifiedWindow window;
    MusicPlayer player(window.handle(), OpenedMessage);
    player.setFileName(song.fileName);
    player.open();
    player.play(); // silent: nothing to play
    ASSERT_TRUE(window.newsComes());
    const std::string reported = test::failureOf([&] { player.outcome(); });
    EXPECT_NE(reported, "(no failure)");
    EXPECT_FALSE(reported.empty());
    EXPECT_EQ(test::failureOf([&] { player.outcome(); }), "(no failure)") << "reported twice";
    EXPECT_EQ(test::failureOf([&] { player.stop(); }), text::NoMediaDevice);
    EXPECT_EQ(test::failureOf([&] { player.close(); }), text::NoMediaDevice);
    if (song.contents != nullptr)
        ::DeleteFileA(song.fileName.c_str());
}

INSTANTIATE_TEST_SUITE_P(Songs, MusicPlayerUnopenable,
                         testing::Values(UnopenableSong{"Missing", ".\\no-such-folder\\rezizidaz.mp3", nullptr},
                                         UnopenableSong{"NotASong", ".\\not-a-song.mp3", "sav.dat 1\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicPlayer, AStopBeforeTheNewsLeavesTheFailureToReport)
{
    // The window closed before the open's news came: the stop waits for the open and fails for
    // want of a device, and the open's own failure is still there to report.
    NotifiedWindow window;
    MusicPlayer player(window.handle(), OpenedMessage);
    player.setFileName(".\\no-such-folder\\rezizidaz.mp3");
    player.open();
    EXPECT_EQ(test::failureOf([&] { player.stop(); }), text::NoMediaDevice);
    EXPECT_NE(test::failureOf([&] { player.outcome(); }), "(no failure)") << "the open's failure was lost";
}

TEST(MusicPlayer, OpenedAgainOrNeverAskedEndsItsThread)
{
    // Opened again before the news of the last open, and destroyed with its news unread: nothing
    // waits for ever (the test ends), every open is carried out to its news, and the last open's
    // failure is its own.
    NotifiedWindow window;
    {
        MusicPlayer player(window.handle(), OpenedMessage);
        player.setFileName(".\\no-such-folder\\rezizidaz.mp3");
        player.open();
        player.open();
        EXPECT_NE(test::failureOf([&] { player.outcome(); }), "(no failure)");
        player.open();
    }
    EXPECT_TRUE(window.newsComes(3));
}

TEST(MusicPlayer, NeverOpenedHasNoDevice)
{
    MusicPlayer player(nullptr, OpenedMessage);
    EXPECT_EQ(test::failureOf([&] { player.outcome(); }), "(no failure)");
    EXPECT_EQ(test::failureOf([&] { player.stop(); }), text::NoMediaDevice);
    EXPECT_EQ(test::failureOf([&] { player.close(); }), text::NoMediaDevice);
}

} // namespace
} // namespace kisera
