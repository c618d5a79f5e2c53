// The picture control: stretching, keeping the old picture on failure, and noticing a changed file.
#include "controls/ImageControl.h"

#include "BitmapMaker.h"
#include "Failure.h"
#include "TempFolder.h"

#include <QImage>
#include <QPainter>

#include <filesystem>

#include <gtest/gtest.h>

namespace kisera {
namespace {

using test::BitmapMaker;

// Writes bitmaps into a temporary folder, loads them into the control by relative backslash paths
// and judges the result by single pixels of what it paints. The folder is entered before any test
// body runs, since those paths resolve there. Tests reuse one file name across loads, so the pixel
// tells whether the control kept its picture or took the new one.
class ImageControlTest : public ::testing::Test {
protected:
    ImageControlTest() { folder.enter(); }

    // The surface is black and 16 rows taller than the control's place, so a pixel the control
    // leaves alone reads 0.
    std::uint32_t shown(int x = 0, int y = 0) const
    {
        QImage surface(183, 161, QImage::Format_RGB32);
        surface.fill(Qt::black);
        QPainter painter(&surface);
        control.paint(painter);
        painter.end();
        return surface.pixel(x, y) & 0xFFFFFF;
    }

    test::TempFolder folder;
    ImageControl control{QRect(0, 0, 183, 145)};
};

TEST_F(ImageControlTest, SmallPictureIsStretchedOverThePlace)
{
    folder.write("dat/0.bmp", BitmapMaker::make({.width = 3, .height = 2, .colour = 0x204060}));
    control.load(".\\dat\\0.bmp");
    EXPECT_EQ(shown(0, 0), 0x204060u);
    // The last pixel of the place; unstretched, a 3 × 2 picture would leave it black.
    EXPECT_EQ(shown(182, 144), 0x204060u);
    EXPECT_EQ(shown(182, 150), 0u); // nothing drawn below the place
}

TEST_F(ImageControlTest, FileChangedBetweenLoadsIsReadAgain)
{
    folder.write("dat/1.bmp", BitmapMaker::make({.colour = 0x112233}));
    control.load(".\\dat\\1.bmp");
    EXPECT_EQ(shown(), 0x112233u);
    // Same path and dimensions, other colour: a control that went by the path alone would still
    // show 0x112233.
    folder.write("dat/1.bmp", BitmapMaker::make({.colour = 0x445566}));
    control.load(".\\dat\\1.bmp");
    EXPECT_EQ(shown(), 0x445566u);
}

TEST_F(ImageControlTest, FailedLoadKeepsThePictureItHad)
{
    folder.write("dat/2.bmp", BitmapMaker::make({.colour = 0x778899}));
    control.load(".\\dat\\2.bmp");
    // This file opens but ends after two bytes, whereas the removed one below cannot be opened at
    // all.
    folder.write("dat/2.bmp", "BM");
    EXPECT_THROW(control.load(".\\dat\\2.bmp"), Failure);
    EXPECT_EQ(shown(), 0x778899u);
    std::filesystem::remove(folder.path() / "dat" / "2.bmp");
    EXPECT_THROW(control.load(".\\dat\\2.bmp"), Failure);
    EXPECT_EQ(shown(), 0x778899u);
    // A zero-length file is an empty picture: nothing is drawn.
    folder.write("dat/2.bmp", "");
    control.load(".\\dat\\2.bmp");
    EXPECT_TRUE(control.isEmpty());
    EXPECT_EQ(shown(), 0u);
}

} // namespace
} // namespace kisera
