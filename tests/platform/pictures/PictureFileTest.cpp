// Reading bitmap files: damaged files against their exact texts, and the kinds that must load.
#include "pictures/PictureFile.h"

#include "BitmapMaker.h"
#include "FailureOf.h"
#include "OddFiles.h"
#include "TempFolder.h"
#include "Xorshift.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace kisera {
namespace {

using test::BitmapMaker;
using test::BitmapKind;

const std::string ReadError = "ストリームからの読み込みエラー";
const std::string Invalid = "ビットマップイメージが不正です";

// The picture is discarded. The random damage test compares with "(loaded)" literally, so the two
// must change together.
std::string failureOf(const std::string& path)
{
    return test::failureOf([&] { PictureFile::read(path); }, "(loaded)");
}

class PictureFileTest : public ::testing::Test {
protected:
    PictureFileTest() { folder.enter(); }
    test::TempFolder folder;
};

std::string withByte(std::string bytes, std::size_t at, char value)
{
    bytes.at(at) = value; // checked: a case that reaches past the file is a fault of the test
    return bytes;
}

TEST_F(PictureFileTest, DamagedFilesReportTheirDamage)
{
    const std::string plain = BitmapMaker::make({});
    const BitmapKind paletted{.bitCount = 8};
    const std::string eightBit = BitmapMaker::make(paletted);
    const BitmapKind masked{.bitCount = 32, .compression = 3};
    const std::string maskedFile = BitmapMaker::make(masked);
    const BitmapKind core{.bitCount = 8, .headerSize = 12};
    const std::string coreFile = BitmapMaker::make(core);

    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"one byte", "B", ReadError},
        {"inside the file header", plain.substr(0, 13), ReadError},
        {"file header alone", plain.substr(0, 14), ReadError},
        {"inside the header size", plain.substr(0, 16), ReadError},
        {"inside the info header", plain.substr(0, 14 + 39), ReadError},
        {"inside the core header", coreFile.substr(0, 14 + 11), ReadError},
        {"inside the colour table", eightBit.substr(0, BitmapMaker::pixelOffset(paletted) - 1), ReadError},
        {"inside the core colour table", coreFile.substr(0, BitmapMaker::pixelOffset(core) - 2), ReadError},
        {"inside the colour masks", maskedFile.substr(0, 14 + 40 + 8), ReadError},
        // Compression 6 has a fourth mask, for alpha: 12 of its 16 mask bytes are not enough.
        {"inside the four colour masks", withByte(maskedFile, 30, 6).substr(0, 14 + 40 + 12), ReadError},
        // Three masks whole and not a pixel: the check passes it, and the decoder's blank rows follow.
        {"the three colour masks, then nothing", maskedFile.substr(0, 14 + 40 + 12), "(loaded)"},
        {"bad signature", withByte(plain, 0, 'X'), Invalid},
        {"bad signature, short", "XM" + std::string(20, '\0'), Invalid},
        {"two planes", withByte(plain, 26, 2), Invalid},
        {"no planes", withByte(plain, 26, 0), Invalid},
        {"header size too small", withByte(plain, 14, 8), Invalid},
        // The decoder takes short pixel data; the rows it lacks stay blank.
        {"pixels cut short", plain.substr(0, plain.size() - 20), "(loaded)"},
        {"unknown compression", withByte(plain, 30, 9), Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("dat/1.bmp", c.bytes);
        EXPECT_EQ(failureOf(".\\dat\\1.bmp"), c.text);
    }
}

// Random damage anywhere: every file either loads or fails with one of the texts the user may see.
TEST_F(PictureFileTest, RandomDamageLoadsOrFailsWithAKnownText)
{
    const std::string good = BitmapMaker::make({.width = 183, .height = 145});
    // The fixed seed gives the same 300 files on each run, so a reported damage number can be
    // reproduced.
    test::Xorshift random(2026);
    const auto next = [&random] { return random.next(); };
    int loaded = 0, failed = 0;
    for (int i = 0; i < 300; ++i) {
        std::string bytes = good;
        // Cuts every third file to between 1 and 80 bytes. It never becomes empty, which would
        // load as an empty picture and make the modulo below divide by zero.
        if (i % 3 == 0)
            bytes.resize(1 + next() % 80);
        // Overwrites one to six bytes: anywhere for even i, within the first 54 for odd i, where
        // the headers lie. The minimum keeps the index inside a cut file: with i = 3 and 20 bytes
        // left, it runs from 0 to 19.
        for (std::uint32_t n = 1 + next() % 6; n > 0; --n)
            bytes[next() % std::min<std::size_t>(bytes.size(), i % 2 ? 54 : bytes.size())] = static_cast<char>(next());
        folder.write("dat/4.bmp", bytes);
        const std::string outcome = failureOf(".\\dat\\4.bmp");
        if (outcome == "(loaded)")
            ++loaded;
        else if (outcome == ReadError || outcome == Invalid)
            ++failed;
        else
            ADD_FAILURE() << "damage " << i << " gave " << outcome;
    }
    // Both outcomes must occur, or the loop would have exercised only one of them.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(failed, 0);
}

TEST_F(PictureFileTest, MissingFileNamesItsFullPathAndTheReason)
{
    // The text shows the resolved path, not the one given: .\dat\7.bmp appears as the folder's
    // path followed by /dat/7.bmp.
    const std::string full = (folder.path() / "dat" / "7.bmp").string();
    EXPECT_EQ(failureOf(".\\dat\\7.bmp"), "ファイル \"" + full + "\" は開けません。No such file or directory");
}

// Whatever stands in a picture's place is refused at once, never waited on or read into
// memory, and no descriptor is left open.
TEST_F(PictureFileTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    const std::filesystem::path file = folder.path() / "dat" / "3.bmp";
    // Counted once before the first case and compared after each, so a leak is reported under the
    // case that caused it.
    const int descriptors = test::OddFiles::openDescriptors();
    for (const auto& odd : test::OddFiles::notRegularOrTooLarge(PictureFile::SizeLimit)) {
        SCOPED_TRACE(odd.name);
        // Clears what the previous case made, even a folder with contents; on the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove_all(file);
        odd.make(file);
        EXPECT_EQ(failureOf(".\\dat\\3.bmp"), "ファイル \"" + file.string() + "\" は開けません。" + odd.reason);
        EXPECT_EQ(test::OddFiles::openDescriptors(), descriptors);
    }
}

// A path is quoted as the system decodes file names: bytes that are no UTF-8 are marked.
TEST_F(PictureFileTest, PathThatIsNoUtf8IsQuotedReadably)
{
    // 0x82 is a UTF-8 continuation byte with no lead byte before it, so the name cannot be
    // decoded; 0x54 is a plain T.
    const std::string name = "\x82\x54";
    std::filesystem::create_directories(folder.path() / name);
    // The folder exists but holds no 0.bmp, so the read fails and its text has to quote the path.
    const std::string text = test::failureOf([&] { PictureFile::read(".\\" + name + "\\0.bmp"); });
    const QString shown = QString::fromUtf8(text);
    EXPECT_TRUE(shown.contains(QFile::decodeName(QByteArray::fromStdString(folder.path().string() + "/" + name))))
        << text;
}

TEST_F(PictureFileTest, ZeroLengthFileIsAnEmptyPicture)
{
    folder.write("dat/0.bmp", "");
    // A null image is a normal result here: read returns it without throwing.
    EXPECT_TRUE(PictureFile::read(".\\dat\\0.bmp").isNull());
}

TEST_F(PictureFileTest, KindsOfBitmapLoadWithTheirColour)
{
    const BitmapKind kinds[] = {
        {.bitCount = 1},
        {.bitCount = 4},
        {.bitCount = 8},
        {.bitCount = 24},
        {.bitCount = 32},
        {.bitCount = 32, .compression = 3},
        {.bitCount = 8, .compression = 1},
        {.topDown = true},
        {.bitCount = 8, .headerSize = 12},
        {.bitCount = 24, .headerSize = 12},
        {.bitCount = 24, .headerSize = 124},
        {.width = 183, .height = 145},
        // Short palettes: only the colours used (biClrUsed) are stored.
        {.bitCount = 8, .coloursUsed = 2},
        {.bitCount = 4, .coloursUsed = 2},
    };
    for (const BitmapKind& kind : kinds) {
        SCOPED_TRACE(testing::Message() << kind.bitCount << " bits, header " << kind.headerSize << ", compression "
                                        << kind.compression << (kind.topDown ? ", top-down" : "") << ", "
                                        << kind.coloursUsed << " colours");
        folder.write("dat/2.bmp", BitmapMaker::make(kind));
        const QImage image = PictureFile::read(".\\dat\\2.bmp");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), kind.width);
        EXPECT_EQ(image.height(), kind.height);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, kind.colour);
        EXPECT_EQ(image.pixel(kind.width - 1, kind.height - 1) & 0xFFFFFF, kind.colour);
    }
}

} // namespace
} // namespace kisera
