// Reading bitmap files: damaged files against their exact texts, and the kinds that must load.
#include "pictures/PictureFile.h"

#include "BitmapAnswers.h"
#include "BitmapCases.h"
#include "BitmapMaker.h"
#include "FailureOf.h"
#include "OddFiles.h"
#include "TempFolder.h"
#include "Texts.h"
#include "Xorshift.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace kisera {
namespace {

using test::BitmapMaker;
using test::BitmapKind;

// Puts files in front of PictureFile::read and checks either the image it returns or the exact
// text of its failure. Failures are compared as strings, with "(loaded)" standing for a read that
// threw nothing, so one comparison covers both outcomes. Most tests write their file into the
// fixture's temporary folder first; the corpus test reads from the source tree instead.
const std::string ReadError(text::ReadError);
const std::string Invalid(text::InvalidBitmap);

std::string failureOf(const std::string& path)
{
    return test::failureOf([&] { PictureFile::read(path); }, "(loaded)");
}

class PictureFileTest : public ::testing::Test {
protected:
    PictureFileTest() { folder.enter(); }
    test::TempFolder folder;
};

TEST_F(PictureFileTest, DamagedFilesReportTheirDamage)
{
    for (const test::BitmapCase& c : test::BitmapCases::damaged()) {
        SCOPED_TRACE(c.name);
        folder.write("dat/1.bmp", c.bytes);
        EXPECT_EQ(failureOf(".\\dat\\1.bmp"), c.text);
    }
}

// Random damage anywhere: every file either loads or fails with one of the texts the user may see.
TEST_F(PictureFileTest, RandomDamageLoadsOrFailsWithAKnownText)
{
    const std::string good = BitmapMaker::make({.width = 183, .height = 145});
    // A fixed start value yields the same 300 files on each run, so the index in a failure message
    // is enough to find the file again.
    test::Xorshift random(2026);
    const auto next = [&random] { return random.next(); };
    int loaded = 0, failed = 0;
    for (int i = 0; i < 300; ++i) {
        std::string bytes = good;
        // Every third file is cut to between 1 and 80 bytes. The 1 + keeps it from being empty,
        // which would load as an empty picture and make the modulus below zero.
        if (i % 3 == 0)
            bytes.resize(1 + next() % 80);
        // Overwrites one to six bytes: within the first 54, the usual BMP headers, when i is odd,
        // anywhere when it is even. The min keeps the index inside a cut file: with 20 bytes left
        // and i odd, it is taken modulo 20.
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
    // Both outcomes must occur, or the loop would have exercised only one side of the reader.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(failed, 0);
}

TEST_F(PictureFileTest, MissingFileNamesItsFullPathAndTheReason)
{
    const std::string full = (folder.path() / "dat" / "7.bmp").string();
    // The text ends without a full stop here; the window's tests expect one in the box.
    EXPECT_EQ(failureOf(".\\dat\\7.bmp"), "ファイル \"" + full + "\" は開けません。No such file or directory");
}

// Whatever stands in a picture's place is refused at once, never waited on or read into
// memory, and no descriptor is left open.
TEST_F(PictureFileTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    const std::filesystem::path file = folder.path() / "dat" / "3.bmp";
    // Counted once before any read, so a descriptor leaked by one case fails that case.
    const int descriptors = test::OddFiles::openDescriptors();
    for (const auto& odd : test::OddFiles::notRegularOrTooLarge(PictureFile::SizeLimit)) {
        SCOPED_TRACE(odd.name);
        // Clears what the previous round left, even a directory, and does not mind finding
        // nothing.
        std::filesystem::remove_all(file);
        odd.make(file);
        EXPECT_EQ(failureOf(".\\dat\\3.bmp"), "ファイル \"" + file.string() + "\" は開けません。" + odd.reason);
        EXPECT_EQ(test::OddFiles::openDescriptors(), descriptors);
    }
}

// A path is quoted as the system decodes file names: bytes that are no UTF-8 are marked.
TEST_F(PictureFileTest, PathThatIsNoUtf8IsQuotedReadably)
{
    // 0x82 can only continue a UTF-8 sequence, so the name is invalid from its first byte.
    const std::string name = "\x82\x54";
    // The directory exists but holds no picture, so the read must fail and quote the path.
    std::filesystem::create_directories(folder.path() / name);
    const std::string text = test::failureOf([&] { PictureFile::read(".\\" + name + "\\0.bmp"); });
    const QString shown = QString::fromUtf8(text);
    EXPECT_TRUE(shown.contains(QFile::decodeName(QByteArray::fromStdString(folder.path().string() + "/" + name))))
        << text;
}

TEST_F(PictureFileTest, ZeroLengthFileIsAnEmptyPicture)
{
    folder.write("dat/0.bmp", "");
    EXPECT_TRUE(PictureFile::read(".\\dat\\0.bmp").isNull());
}

TEST_F(PictureFileTest, KindsOfBitmapLoadWithTheirColour)
{
    for (const BitmapKind& kind : test::BitmapCases::kinds()) {
        SCOPED_TRACE(testing::Message() << kind.bitCount << " bits, header " << kind.headerSize << ", compression "
                                        << kind.compression << (kind.topDown ? ", top-down" : "") << ", "
                                        << kind.coloursUsed << " colours");
        folder.write("dat/2.bmp", BitmapMaker::make(kind));
        const QImage image = PictureFile::read(".\\dat\\2.bmp");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), kind.width);
        EXPECT_EQ(image.height(), kind.height);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, kind.colour);
        // The opposite corner shows that rows and columns were read through to the end, whichever
        // way the rows are stored.
        EXPECT_EQ(image.pixel(kind.width - 1, kind.height - 1) & 0xFFFFFF, kind.colour);
    }
}

// The fuzz corpus gives the answers the Windows build gives too (tests/support/bitmap-answers.txt).
TEST_F(PictureFileTest, CorpusGivesTheAnswersOfEveryBuild)
{
    // The fixture has already moved into its temporary folder, so the corpus is reached from the
    // source directory set at build time.
    const std::filesystem::path source(KISERA_SOURCE_DIR);
    const auto answers = test::BitmapAnswers::read(source / "tests/support/bitmap-answers.txt");
    // With no answers the loop below would check nothing and still pass.
    ASSERT_FALSE(answers.empty());
    for (const auto& [file, outcome] : answers) {
        SCOPED_TRACE(file);
        const std::string path = (source / "fuzz/corpus/bitmap" / file).string();
        EXPECT_EQ(test::failureOf([&] { PictureFile::read(path); }, "(loaded)"), outcome);
    }
}

} // namespace
} // namespace kisera
