// The window on a 2× screen (QT_SCALE_FACTOR=2): twice the size, and the sky enlarged by whole
// pixels, never smoothed.
#include "Unit1.h"

#include "BoxWatcher.h"
#include "PlayFolder.h"
#include "TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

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
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, Left);
    image.setPixel(1, 0, Right);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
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
    form.form().hideTitlePanel();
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
