// The default data set: every picture passes the program's own check, and the music is a real song.
#include "sound/MusicPlayer.h"
#include "pictures/PictureFile.h"

#include <gtest/gtest.h>

#include <mpg123.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kisera {
namespace {

// Runs the shipped data folder through the program's own readers, so that a bad picture, song or
// counter file fails here. The fixture makes that folder the working directory, because the
// readers are given relative names such as .\dat\0.bmp. Data itself must be absolute, since the
// tests also join names to it after that change.
const std::filesystem::path Data = KISERA_DATA_DIR;

class DefaultData : public ::testing::Test {
protected:
    // The old directory is saved before the body changes it, so the destructor can put it back for
    // later tests.
    DefaultData() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(Data); }
    ~DefaultData() override { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST_F(DefaultData, PicturesAreBitmapsOfThePictureAreasSize)
{
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "cl"}) {
        SCOPED_TRACE(name);
        const QImage image = PictureFile::read(std::string(".\\dat\\") + name + ".bmp");
        EXPECT_EQ(image.size(), QSize(183, 145));
        EXPECT_EQ(image.depth(), 32); // decoded from 24 bits per pixel to Qt's RGB32
    }
    // The frames differ from the empty sky, and from each other.
    const QImage sky = PictureFile::read(".\\dat\\0.bmp");
    // Starting from the sky, each frame is compared only with its predecessor: 3 with 2, but not
    // with 1.
    QImage previous = sky;
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7"}) {
        const QImage frame = PictureFile::read(std::string(".\\dat\\") + name + ".bmp");
        EXPECT_NE(frame, sky) << name;
        EXPECT_NE(frame, previous) << name;
        previous = frame;
    }
}

TEST_F(DefaultData, MusicIsAGentleLengthAndSmall)
{
    const auto path = Data / "dat" / "rezizidaz.mp3";
    EXPECT_LE(std::filesystem::file_size(path), 1'000'000u);

    MusicPlayer player;
    player.setFileName(".\\dat\\rezizidaz.mp3");
    player.open();
    player.close();

    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    ASSERT_EQ(mpg123_open(decoder, path.c_str()), MPG123_OK);
    // The scan walks the whole file, which makes the length below exact instead of an estimate.
    ASSERT_EQ(mpg123_scan(decoder), MPG123_OK);
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(decoder, &rate, &channels, &encoding);
    // Samples per channel over samples per second: 2,646,000 at 44,100 Hz is 60 s.
    const double seconds = static_cast<double>(mpg123_length(decoder)) / static_cast<double>(rate);
    mpg123_delete(decoder);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
}

TEST_F(DefaultData, CounterStartsAtZero)
{
    // Binary mode keeps the \r\n intact; a missing file reads as empty and fails the comparison.
    std::ifstream in(Data / "sav.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "0\r\n");
}

} // namespace
} // namespace kisera
