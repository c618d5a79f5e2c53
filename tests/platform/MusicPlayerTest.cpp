// The music player on small files the test makes: what opens, what fails and with what text.
#include "MusicPlayer.h"

#include "Failure.h"
#include "FailureOf.h"
#include "OddFiles.h"
#include "Mp3Maker.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace kisera {
namespace {

using test::Mp3Maker;

const std::string Music = ".\\dat\\rezizidaz.mp3";

class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayerTest()
    {
        folder.enter();
        player.setFileName(Music);
    }
    std::string openFailure()
    {
        return test::failureOf([&] { player.open(); }, "(opened)");
    }

    test::TempFolder folder;
    MusicPlayer player;
};

TEST_F(MusicPlayerTest, FilesThatAreNotMpegAudioFailToOpen)
{
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file at all
        std::string text;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "File access error. (code 22): No such file or directory"},
        {"empty", "", "原因不明のエラー"},
        {"text", std::string(2000, 'a') + "\n", "原因不明のエラー"},
        {"a WAV file", Mp3Maker::wave(0.5), "原因不明のエラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.path() / "dat" / "rezizidaz.mp3");
        if (c.bytes)
            folder.write("dat/rezizidaz.mp3", *c.bytes);
        EXPECT_EQ(openFailure(), c.text);
        EXPECT_FALSE(player.isOpen());
    }
}

// Opening a named pipe for reading would wait for a writer for ever; it is refused at once.
TEST_F(MusicPlayerTest, NamedPipeOrFolderIsRefusedBeforeTheDecoderSeesIt)
{
    const std::filesystem::path file = folder.path() / "dat" / "rezizidaz.mp3";
    const int descriptors = test::OddFiles::openDescriptors();
    test::OddFiles::pipe(file);
    EXPECT_EQ(openFailure(), "ファイル \"" + file.string() + "\" は開けません。Illegal seek");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(openFailure(), "ファイル \"" + file.string() + "\" は開けません。Is a directory");
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(test::OddFiles::openDescriptors(), descriptors);
}

TEST_F(MusicPlayerTest, NeverOpenedPlayerHasNoDeviceToStopOrClose)
{
    EXPECT_THROW(player.stop(), Failure);
    try {
        player.close();
        FAIL() << "close of a player never opened";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "MCI デバイスがありません");
    }
}

TEST_F(MusicPlayerTest, GoodFileOpensPlaysAndStopsPromptly)
{
    folder.write("dat/rezizidaz.mp3", Mp3Maker::tone(30.0));
    ASSERT_EQ(openFailure(), "(opened)");
    EXPECT_TRUE(player.isOpen());
    player.play();
    // Whether or not this machine has sound, stop and close come back mid-song.
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.close();
    EXPECT_FALSE(player.isOpen());
    EXPECT_THROW(player.stop(), Failure);
}

TEST_F(MusicPlayerTest, PlayWithoutSoundIsSilentAndEnds)
{
    folder.write("dat/rezizidaz.mp3", Mp3Maker::tone(0.3));
    player.open();
    player.play();
    // Without a sound output the thread gives up at once; with one, the short song ends.
    for (int i = 0; i < 500 && player.isPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(player.isPlaying());
    // Stop and close are asked even after the end, and work.
    player.stop();
    player.close();
}

} // namespace
} // namespace kisera
