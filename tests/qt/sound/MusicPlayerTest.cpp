// The music player on small files the test makes: what opens, what fails and with what text.
#include "sound/MusicPlayer.h"

#include "Failure.h"
#include "FailureOf.h"
#include "Mp3Maker.h"
#include "OddFiles.h"
#include "SongDecoder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
        // Every byte may begin a frame and none does: the decoder gives up with a reason of its own.
        {"false frame starts", std::string(100000, '\xff'),
         "Failed to find valid MPEG data within limit on resync. (code 28)"},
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

// A sound output held fast, as by a sound server that stopped answering: start blocks until
// the test lets it go. Its owner learns when the playback thread has let go of it.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
    bool destroyed = false;

    template <typename Predicate>
    bool waitFor(Predicate predicate)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), predicate);
    }
    void set(bool Gate::*flag)
    {
        const std::lock_guard lock(mutex);
        this->*flag = true;
        changed.notify_all();
    }
};

class StuckOutput : public SoundOutput {
public:
    explicit StuckOutput(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    ~StuckOutput() override { gate_->set(&Gate::destroyed); }
    bool start(long, int, int) override
    {
        gate_->set(&Gate::entered);
        gate_->waitFor([this] { return gate_->released; });
        return true;
    }
    bool play(const unsigned char*, std::size_t) override { return true; }
    void drain() override {}
    void drop() override {}

private:
    std::shared_ptr<Gate> gate_;
};

// Closing must not wait on a sound system for ever: the player stops within its bound and
// leaves the thread behind, and that thread later finishes on what it owns (the sanitizer
// build would catch a touch of anything the player destroyed).
TEST_F(MusicPlayerTest, OutputHeldFastIsLeftBehindAndStopStillReturns)
{
    folder.write("dat/rezizidaz.mp3", Mp3Maker::tone(2.0));
    const auto gate = std::make_shared<Gate>();
    {
        MusicPlayer stuck([gate] { return std::make_unique<StuckOutput>(gate); });
        stuck.setFileName(Music);
        stuck.open();
        stuck.play();
        ASSERT_TRUE(gate->waitFor([&] { return gate->entered; }));
        stuck.stop();
        EXPECT_TRUE(stuck.isPlaying()); // still held fast, and left behind
        stuck.close();
        EXPECT_FALSE(stuck.isOpen());
        stuck.play(); // nothing to play: closed
    }
    gate->set(&Gate::released);
    EXPECT_TRUE(gate->waitFor([&] { return gate->destroyed; }));
}

// What reached the output of a player that played the song in the play folder to its end.
struct Recorded {
    std::vector<long> rates; // one for each time the output was started
    std::string bytes;
};
// How the sound output may open: at once; deferred, then allowed; deferred and never allowed (a
// window that is never painted), when it opens at DeferBound all the same.
enum class Output { AtOnce, Allowed, NeverAllowed };

Recorded playToTheEnd(Output output = Output::AtOnce)
{
    const bool deferred = output != Output::AtOnce;
    struct Recording : SoundOutput {
        std::shared_ptr<Recorded> recorded;
        std::shared_ptr<Gate> gate;
        bool start(long rate, int, int) override
        {
            recorded->rates.push_back(rate);
            return true;
        }
        bool play(const unsigned char* data, std::size_t size) override
        {
            recorded->bytes.append(reinterpret_cast<const char*>(data), size);
            return true;
        }
        void drain() override { gate->set(&Gate::released); }
        void drop() override {}
    };
    const auto recorded = std::make_shared<Recorded>();
    const auto gate = std::make_shared<Gate>();
    MusicPlayer player([=] {
        auto output = std::make_unique<Recording>();
        output->recorded = recorded;
        output->gate = gate;
        return output;
    });
    player.setFileName(Music);
    if (deferred)
        player.deferOutput();
    player.open();
    player.play();
    if (deferred) {
        // Nothing to wait for but time: an output that did not wait would have been started by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(recorded->rates.empty());
    }
    if (output == Output::Allowed) {
        player.allowOutput();
        // Allowing wakes the playback thread: the output opens long before the bound would open it.
        player.waitUntilSounding(MusicPlayer::DeferBound / 2);
        EXPECT_EQ(recorded->rates.size(), 1u); // started by the time the wait returns
    }
    EXPECT_TRUE(gate->waitFor([&] { return gate->released; }));
    player.stop();
    player.close();
    return *recorded;
}

// Everything the decoder makes of the song reaches the output once, in order, and nothing more: a
// song with a gapless tag (as the `lame` command writes it) ends part-way through the decoder's
// last block, and no stale byte of that block follows it.
TEST_F(MusicPlayerTest, TheWholeSongReachesTheOutputOnce)
{
    struct Song {
        const char* name;
        std::string bytes;
        std::size_t decodedSize; // 0: whatever the decoder makes of it, in whole frames
    };
    const Song songs[] = {
        {"untagged", Mp3Maker::tone(0.5), 0},
        {"gapless", Mp3Maker::gaplessTone(0.51), 22491 * 2}, // 0.51 s at 44.1 kHz, 16-bit mono
    };
    for (const Song& song : songs) {
        SCOPED_TRACE(song.name);
        folder.write("dat/rezizidaz.mp3", song.bytes);
        // The same file decoded here, straight through.
        const std::string expected =
            kisera::test::SongDecoder::decode(folder.path() / "dat" / "rezizidaz.mp3");
        EXPECT_GT(expected.size(), 10000u);
        if (song.decodedSize != 0) {
            EXPECT_EQ(expected.size(), song.decodedSize) << "the decoder did not read the gapless tag";
        }
        // Whether the output opens at once, once it is allowed, or at the bound.
        for (const Output output : {Output::AtOnce, Output::Allowed, Output::NeverAllowed}) {
            SCOPED_TRACE(static_cast<int>(output));
            const Recorded played = playToTheEnd(output);
            EXPECT_EQ(played.rates.size(), 1u);
            EXPECT_TRUE(played.bytes == expected)
                << played.bytes.size() << " bytes played, " << expected.size() << " decoded";
        }
    }
}

// A song with a large tag before its first frame (an embedded picture of 5 MB, here padding) plays
// whole, the same as without the tag: the tag is skipped, never read.
TEST_F(MusicPlayerTest, ASongWithALargeTagPlaysWhole)
{
    const std::string song = Mp3Maker::tone(0.5);
    folder.write("dat/untagged.mp3", song);
    const std::string expected = kisera::test::SongDecoder::decode(folder.path() / "dat" / "untagged.mp3");
    constexpr std::uint32_t TagSize = 5 * 1024 * 1024;
    std::string tag("ID3\x04\x00\x00", 6); // ID3v2.4, no flags, then the size in 7-bit bytes
    for (const int shift : {21, 14, 7, 0})
        tag.push_back(static_cast<char>((TagSize >> shift) & 0x7F));
    tag.append(TagSize, '\0');
    folder.write("dat/rezizidaz.mp3", tag + song);
    const Recorded played = playToTheEnd();
    EXPECT_GT(expected.size(), 10000u);
    EXPECT_TRUE(played.bytes == expected) << played.bytes.size() << " bytes played, " << expected.size() << " decoded";
}

// A song whose format changes half-way (44.1 kHz, then 22.05 kHz) goes on in the format the output
// was opened with: its second half is neither sped up nor cut short.
TEST_F(MusicPlayerTest, ASongChangingItsFormatPlaysAtItsOwnPace)
{
    folder.write("dat/rezizidaz.mp3", Mp3Maker::tone(1.0, 440, 44100) + Mp3Maker::tone(1.0, 440, 22050));
    const Recorded played = playToTheEnd();
    EXPECT_EQ(played.rates, std::vector<long>{44100});
    // Two seconds of mono 16-bit sound at 44.1 kHz, give or take the encoder's padding; the second
    // half at its own rate would make it 1.5 s.
    const double seconds = static_cast<double>(played.bytes.size()) / (44100 * 2);
    EXPECT_NEAR(seconds, 2.0, 0.15);
}

} // namespace
} // namespace kisera
