// The window on a 2× screen (QT_SCALE_FACTOR=2): twice the size, and the sky enlarged by whole
// pixels, never smoothed.
#include "Unit1.h"

#include "BoxWatcher.h"
#include "PlayFolder.h"
#include "TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// Before main, so that the application the test main makes sees it.
const bool TwiceTheDensity = qputenv("QT_SCALE_FACTOR", "2");

using kisera::test::PlayFolder;

constexpr QRgb Left = 0xFF2040C0;
constexpr QRgb Right = 0xFFF0E010;

// A 2 × 1 bitmap, one colour a pixel: stretched, its halves meet in one sharp edge.
std::string twoPixels()
{
    const auto le32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string bmp = "BM";
    le32(bmp, 54 + 8);
    le32(bmp, 0);
    le32(bmp, 54);
    le32(bmp, 40);
    le32(bmp, 2);
    le32(bmp, 1);
    bmp += std::string("\x01\x00\x18\x00", 4); // one plane, 24 bits
    le32(bmp, 0);
    le32(bmp, 8);
    for (int i = 0; i < 4; ++i)
        le32(bmp, 0);
    for (QRgb c : {Left, Right}) { // blue, green, red
        bmp += static_cast<char>(qBlue(c));
        bmp += static_cast<char>(qGreen(c));
        bmp += static_cast<char>(qRed(c));
    }
    bmp += std::string(2, '\0'); // rows are padded to four bytes
    return bmp;
}

TEST(HighDensity, SkyIsEnlargedByWholePixels)
{
    ASSERT_TRUE(TwiceTheDensity);
    kisera::test::TempFolder folder;
    folder.enter();
    PlayFolder::write(folder.path());
    folder.write("dat/0.bmp", twoPixels());
    kisera::test::BoxWatcher boxes;

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.hideTitlePanel();
    QCoreApplication::processEvents();

    // Painted at the screen's density, as the window paints itself.
    const QImage shown = form.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(366, 322));
    std::set<QRgb> colours;
    for (int y = 0; y < 290; ++y)
        for (int x = 0; x < 366; ++x)
            colours.insert(shown.pixel(x, y) | 0xFF000000);
    // Smoothing would blend the two halves along their edge.
    EXPECT_EQ(colours, (std::set<QRgb>{Left, Right}));
    EXPECT_EQ(shown.pixel(0, 0) | 0xFF000000, Left);
    EXPECT_EQ(shown.pixel(365, 289) | 0xFF000000, Right);
}

} // namespace
