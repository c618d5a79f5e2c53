// The music player's answers when the song cannot be opened (told to the window once it is known,
// reported once, no waiting for a device it does not have) and when its device never answers (the
// way out does not wait for it).
#include "sound/MusicPlayer.h"
#include "FailureOf.h"
#include "MediaDevice.h"
#include "Texts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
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

// The tests' own device (testdevice.dll, in data\\), mapped to the extension ".kiserastuck" while a
// case runs: it answers at once, or never answers its open or its stop until the test lets it go.
struct StuckCase {
    const char* name;
    const char* fileName; // "never-opens" in it keeps the open waiting, "never-stops" the stop
    bool opens;
};

class MusicPlayerStuck : public testing::TestWithParam<StuckCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device_.ready()) << "the test device is not in data\\, or the registry refused it";
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, L"KiseraStuckDevice.Release");
        asked_ = ::CreateEventW(nullptr, TRUE, FALSE, L"KiseraStuckDevice.Asked");
        ::ResetEvent(release_);
        ::ResetEvent(asked_);
    }

    void TearDown() override
    {
        // The device's command returns; the song's thread it held ends with the test program.
        ::SetEvent(release_);
        ::CloseHandle(release_);
        ::CloseHandle(asked_);
    }

    // Whether the device is waiting in the command it never answers (it has been asked and not
    // let go), waiting for it to be asked as long as a loaded machine may need.
    bool deviceIsStuck(DWORD wait = 0) const
    {
        return ::WaitForSingleObject(asked_, wait) == WAIT_OBJECT_0 && ::WaitForSingleObject(release_, 0) == WAIT_TIMEOUT;
    }

    test::MediaDevice device_{L"kiserastuck", L"data\\testdevice.dll"};

private:
    HANDLE release_ = nullptr;
    HANDLE asked_ = nullptr;
};

TEST(MusicPlayer, EachRequestReachesADeviceThatAnswersBeforeItsCallReturns)
{
    // A device that answers at once: the song plays from the open, and stop and close are each
    // carried out by the device before they return (not given up after the patience), so that the
    // music ends with the window and the program with it.
    test::MediaDevice device(L"kiserastuck", L"data\\testdevice.dll");
    ASSERT_TRUE(device.ready()) << "the test device is not in data\\, or the registry refused it";
    NotifiedWindow window;
    MusicPlayer player(window.handle(), OpenedMessage);
    player.setFileName("answers.kiserastuck");
    player.open();
    player.play();
    ASSERT_TRUE(window.newsComes());
    EXPECT_EQ(test::failureOf([&] { player.outcome(); }), "(no failure)");
    EXPECT_EQ(test::failureOf([&] { player.stop(); }), "(no failure)");
    EXPECT_EQ(device.heard(), "open play stop ");
    EXPECT_EQ(test::failureOf([&] { player.close(); }), "(no failure)");
    EXPECT_EQ(device.heard(), "open play stop close ");
    EXPECT_EQ(test::failureOf([&] { player.close(); }), text::NoMediaDevice) << "closed twice";
}

TEST_P(MusicPlayerStuck, TheWayOutDoesNotWaitForADeviceThatNeverAnswers)
{
    // The window's end (the open's outcome, stop, close, the player's end) returns while the
    // device still has not answered, and reports nothing: the device is there, only silent.
    const StuckCase& song = GetParam();
    NotifiedWindow window;
    {
        MusicPlayer player(window.handle(), OpenedMessage);
        player.setFileName(song.fileName);
        player.open();
        if (song.opens) {
            ASSERT_TRUE(window.newsComes());
            EXPECT_EQ(test::failureOf([&] { player.outcome(); }), "(no failure)");
            player.play();
        } else {
            ASSERT_TRUE(deviceIsStuck(30000)) << "the open never reached the device";
            EXPECT_EQ(test::failureOf([&] { player.outcome(); }), "(no failure)");
        }
        EXPECT_EQ(test::failureOf([&] { player.stop(); }), "(no failure)");
        EXPECT_TRUE(deviceIsStuck(song.opens ? 30000 : 0)) << "the device was never asked, or it answered";
        EXPECT_EQ(test::failureOf([&] { player.close(); }), "(no failure)");
    }
    EXPECT_TRUE(deviceIsStuck()) << "the device answered: the case showed nothing";
}

INSTANTIATE_TEST_SUITE_P(Devices, MusicPlayerStuck,
                         testing::Values(StuckCase{"NeverStops", "never-stops.kiserastuck", true},
                                         StuckCase{"NeverOpens", "never-opens.kiserastuck", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicPlayer, NeverOpenedHasNoDevice)
{
    MusicPlayer player(nullptr, OpenedMessage);
    EXPECT_EQ(test::failureOf([&] { player.outcome(); }), "(no failure)");
    EXPECT_EQ(test::failureOf([&] { player.stop(); }), text::NoMediaDevice);
    EXPECT_EQ(test::failureOf([&] { player.close(); }), text::NoMediaDevice);
}

} // namespace
} // namespace kisera
