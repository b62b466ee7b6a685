/*
 * Tests how pictures get from the resource library into QImages, how program file names are
 * resolved, and how alpha pictures are prepared for drawing. The library and the pictures decoded
 * from it are shared by the whole process, so a test that unloads the library has to load it again
 * for those that follow.
 */
#include "PictureIds.h"
#include "platform/Resources.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Resources, MissingIdsGiveNullPictures)
{
    EXPECT_TRUE(pebble::loadBitmap(999999).isNull());
    EXPECT_TRUE(pebble::loadImage(999999, "PNG").isNull());
    EXPECT_TRUE(pebble::loadImage(999999, "JPG").isNull());
    EXPECT_TRUE(pebble::loadAlphaPng(999999).isNull());
}

// Pictures the program draws from: a BITMAP and a PNG.
constexpr int kBitmapId = pics::MenuBackground;
constexpr int kPngId = pics::CardsRightMark;

TEST(Resources, PicturesAreDecodedOnceAndSharedByEveryLoad)
{
    ASSERT_TRUE(pebble::resourceLibraryLoaded());
    struct Case {
        const char* what;
        QImage (*load)();
    };
    const Case cases[] = {
        {"bitmap", [] { return pebble::loadBitmap(kBitmapId); }},
        {"png", [] { return pebble::loadImage(kPngId, "PNG"); }},
        {"png prepared for alpha", [] { return pebble::loadAlphaPng(kPngId); }},
    };
    for (const Case& c : cases) {
        const QImage first = c.load();
        ASSERT_FALSE(first.isNull()) << c.what;
        // Equal addresses show that both loads share one pixel buffer, which equal colours would
        // not prove. constBits is used because bits would detach the image and give it a buffer of
        // its own.
        EXPECT_EQ(c.load().constBits(), first.constBits()) << c.what;
    }
    // The plain and the alpha-prepared picture of one id are not mixed up.
    EXPECT_EQ(pebble::loadImage(kPngId, "PNG").format(), QImage::Format_ARGB32);
    EXPECT_EQ(pebble::loadAlphaPng(kPngId).format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(Resources, PaintingOnALoadedPictureLeavesTheSharedOneAlone)
{
    QImage mine = pebble::loadBitmap(kBitmapId);
    const QRgb before = mine.pixel(10, 10);
    // QImage is copied on write, so the painter gives mine its own pixels first. The painter is a
    // temporary that ends with this statement, so the painting is finished before the picture is
    // loaded again.
    QPainter(&mine).fillRect(mine.rect(), QColor(1, 2, 3));
    EXPECT_EQ(pebble::loadBitmap(kBitmapId).pixel(10, 10), before);
}

TEST(Resources, UnloadingTheLibraryForgetsItsPictures)
{
    const QString library = pebble::programFile(QStringLiteral("pictures.rcc"));
    // Loading the picture first means there is something to forget; otherwise the null result
    // after unloading would say nothing about pictures already decoded.
    ASSERT_FALSE(pebble::loadBitmap(kBitmapId).isNull());
    pebble::unloadResourceLibrary();
    EXPECT_TRUE(pebble::loadBitmap(kBitmapId).isNull());
    ASSERT_TRUE(pebble::loadResourceLibrary(library));
    // Missing while unloaded does not stick either.
    EXPECT_FALSE(pebble::loadBitmap(kBitmapId).isNull());
}

TEST(Resources, AMissingOrDamagedLibraryIsRefused)
{
    QTemporaryDir dir;
    EXPECT_FALSE(pebble::loadResourceLibrary(dir.filePath("absent.rcc")));
    QFile junk(dir.filePath("junk.rcc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a resource file");
    junk.close();
    EXPECT_FALSE(pebble::loadResourceLibrary(junk.fileName()));
}

TEST(Resources, BesideProgramAcceptsTheProgramsOwnSpellings)
{
    const QString expected = pebble::programDir() + QStringLiteral("/wav/ok.wav");
    // All three spellings lead to one path: backslashes become slashes and a leading dot with its
    // slash is dropped.
    EXPECT_EQ(pebble::programFile(QStringLiteral(".\\wav\\ok.wav")), expected);
    EXPECT_EQ(pebble::programFile(QStringLiteral("./wav/ok.wav")), expected);
    EXPECT_EQ(pebble::programFile(QStringLiteral("wav/ok.wav")), expected);
}

TEST(Resources, PrepareAlphaScalesColourByAlphaRoundingDown)
{
    struct Case {
        QRgb in;
        QRgb out;
    };
    // Each colour becomes colour * alpha / 255 with the fraction cut off. For 3 at alpha 254 that
    // is 762 / 255 = 2.98, stored as 2, where rounding to the nearest would give 3.
    const Case cases[] = {
        {qRgba(200, 100, 50, 128), qRgba(100, 50, 25, 128)}, // 100.39, 50.19, 25.09
        {qRgba(255, 255, 255, 1), qRgba(1, 1, 1, 1)},
        {qRgba(254, 128, 3, 254), qRgba(253, 127, 2, 254)}, // 253.0, 127.5, 2.98
        {qRgba(10, 20, 30, 255), qRgba(10, 20, 30, 255)},
        {qRgba(90, 80, 70, 0), qRgba(0, 0, 0, 0)},
    };
    // One row with a pixel for each case, so x serves as the index into cases as well.
    QImage image(int(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, cases[x].in);
    pebble::prepareAlpha(image);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Reading the scan line compares the stored premultiplied values themselves, with no colour
    // conversion in between.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(0));
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(line[x], cases[x].out) << x;

    QImage empty;
    // A null picture, as a failed load returns, has to pass through unchanged.
    pebble::prepareAlpha(empty);
    EXPECT_TRUE(empty.isNull());
}

} // namespace
