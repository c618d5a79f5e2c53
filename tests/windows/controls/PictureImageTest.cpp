// The Windows picture: the same damaged files and kinds as every picture reader, decoded by the system.
#include "controls/PictureImage.h"

#include "BitmapAnswers.h"
#include "BitmapCases.h"
#include "FailureOf.h"
#include "FileText.h"
#include "TempFolder.h"

#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kisera {
namespace {

constexpr int Width = 183;
constexpr int Height = 145;

class PictureImageTest : public ::testing::Test {
protected:
    PictureImageTest() { folder.enter(); }

    std::string failureOf(const std::string& bytes)
    {
        folder.write("dat/1.bmp", bytes);
        return test::failureOf([&] { image.load(".\\dat\\1.bmp"); }, "(loaded)");
    }
    std::uint32_t pixel(int x, int y) const
    {
        std::uint32_t value;
        std::memcpy(&value, static_cast<const char*>(image.pixels()) + (y * Width + x) * 4, 4);
        return value & 0xFFFFFF; // 0xRRGGBB, as the system stores a 32-bit pixel
    }

    test::TempFolder folder;
    PictureImage image{Width, Height};
};

TEST_F(PictureImageTest, DamagedFilesReportTheirDamage)
{
    for (const test::BitmapCase& c : test::BitmapCases::damaged()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.bytes), c.text);
    }
}

TEST_F(PictureImageTest, KindsOfBitmapLoadStretchedInTheirColour)
{
    for (const test::BitmapKind& kind : test::BitmapCases::kinds()) {
        SCOPED_TRACE(testing::Message() << kind.bitCount << " bits, header " << kind.headerSize << ", compression "
                                        << kind.compression << (kind.topDown ? ", top-down" : "") << ", "
                                        << kind.coloursUsed << " colours");
        ASSERT_EQ(failureOf(test::BitmapMaker::make(kind)), "(loaded)");
        EXPECT_EQ(pixel(0, 0), kind.colour);
        EXPECT_EQ(pixel(Width - 1, Height - 1), kind.colour);
    }
}

// What is no file on a disk (the null device), and a file one byte past the limit (sparse: no
// space is taken), are refused before anything is read, each with the system's reason for it.
TEST_F(PictureImageTest, WhatIsNoFileOrTooLargeIsRefusedWithItsReason)
{
    folder.write("dat/2.bmp", "");
    {
        const HANDLE file = ::CreateFileW(L"dat\\2.bmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                          nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD ignored = 0;
        ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
        LARGE_INTEGER size{};
        size.QuadPart = static_cast<LONGLONG>(PictureImage::SizeLimit) + 1;
        ASSERT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
        ::CloseHandle(file);
    }
    struct Case {
        const char* name;
        std::string path;
        int error;
    };
    const Case cases[] = {
        {"the null device", "NUL", ERROR_INVALID_FUNCTION},
        {"one byte past the limit", ".\\dat\\2.bmp", ERROR_FILE_TOO_LARGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::failureOf([&] { image.load(c.path); }, "(loaded)"),
                  FileText::cannotOpen(FileText::fullPath(c.path), c.error));
    }
    ::DeleteFileW(L"dat\\2.bmp");
}

// A load that fails replaces nothing; an empty file is an empty (black) picture.
TEST_F(PictureImageTest, FailedLoadKeepsThePictureAndAnEmptyFileIsBlack)
{
    const test::BitmapKind kind{.colour = 0x204060};
    ASSERT_EQ(failureOf(test::BitmapMaker::make(kind)), "(loaded)");
    EXPECT_NE(failureOf("BM"), "(loaded)");
    EXPECT_EQ(pixel(Width / 2, Height / 2), kind.colour);
    EXPECT_NE(test::failureOf([&] { image.load(".\\dat\\missing.bmp"); }, "(loaded)"), "(loaded)");
    EXPECT_EQ(pixel(Width / 2, Height / 2), kind.colour);
    EXPECT_EQ(failureOf(""), "(loaded)");
    EXPECT_EQ(pixel(Width / 2, Height / 2), 0u);
}

// The fuzz corpus gives the answers the Linux build gives (tests/support/bitmap-answers.txt, and
// the corpus, in the test's data folder).
TEST(PictureImage, CorpusGivesTheAnswersOfEveryBuild)
{
    const auto answers = test::BitmapAnswers::read("data\\bitmap-answers.txt");
    ASSERT_FALSE(answers.empty());
    PictureImage image(Width, Height);
    for (const auto& [file, outcome] : answers) {
        SCOPED_TRACE(file);
        EXPECT_EQ(test::failureOf([&] { image.load(".\\data\\bitmap\\" + file); }, "(loaded)"), outcome);
    }
}

} // namespace
} // namespace kisera
