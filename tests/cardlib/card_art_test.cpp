/*
 * Checks the card game's pictures by id: that they exist at the size the screen expects, that the
 * button skins fit the mask they share, and that the marks are transparent around the badge.
 * Bitmaps and PNGs are loaded by different functions, and the table of cases says which one to
 * use.
 */
#include "PictureIds.h"
#include "platform/Resources.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct ArtCase {
    int id;
    const char* type; // "BITMAP" or "PNG"
    QSize size;
};

// The QByteArray makes this a comparison of text; two const char pointers would be compared by
// address. Any type other than "PNG" is loaded as a bitmap.
QImage load(const ArtCase& c)
{
    return QByteArray(c.type) == "PNG" ? pebble::loadImage(c.id, "PNG") : pebble::loadBitmap(c.id);
}

// The screen blits these at fixed places and sizes its buttons by them.
TEST(CardGameArt, PicturesHaveTheirIdsAndSizes)
{
    ASSERT_TRUE(pebble::resourceLibraryLoaded());
    // The same size as ModuleButtonMask, which the next test compares with these skins directly.
    const QSize button(115, 34);
    using namespace pics;
    const ArtCase cases[] = {
        {CardsBackground, "BITMAP", {981, 699}},   {CardsDragCanvas, "BITMAP", {71, 96}},
        {CardsBackNormal, "BITMAP", button},       {CardsBackDown, "BITMAP", button},
        {CardsBackOver, "BITMAP", button},         {CardsNewGameNormal, "BITMAP", button},
        {CardsNewGameDown, "BITMAP", button},      {CardsNewGameOver, "BITMAP", button},
        {CardsNoSolutionNormal, "BITMAP", button}, {CardsNoSolutionDown, "BITMAP", button},
        {CardsNoSolutionOver, "BITMAP", button},   {CardsRightMark, "PNG", {120, 120}},
        {CardsWrongMark, "PNG", {120, 120}},       {CardsListRightMark, "PNG", {20, 20}},
        {CardsListWrongMark, "PNG", {20, 20}},
    };
    for (const ArtCase& c : cases) {
        const QImage image = load(c);
        ASSERT_FALSE(image.isNull()) << c.type << " " << c.id << " is missing";
        EXPECT_EQ(image.size(), c.size) << c.type << " " << c.id;
    }
}

TEST(CardGameArt, ButtonSkinsMatchTheSharedMask)
{
    using namespace pics;
    // With no mask to measure against, the test is skipped; comparing with a null image would fail
    // every skin for the wrong reason.
    const QImage mask = pebble::loadBitmap(ModuleButtonMask);
    if (mask.isNull())
        GTEST_SKIP() << "the shared button mask is drawn elsewhere";
    for (int id : {CardsBackNormal, CardsBackDown, CardsBackOver, CardsNewGameNormal, CardsNewGameDown,
                   CardsNewGameOver, CardsNoSolutionNormal, CardsNoSolutionDown, CardsNoSolutionOver})
        EXPECT_EQ(pebble::loadBitmap(id).size(), mask.size()) << id;
}

// The marks are drawn over the table and the problem list, so everything but
// the badge itself must let them show through.
TEST(CardGameArt, MarksAreSeeThroughAroundTheBadge)
{
    for (int id : {pics::CardsRightMark, pics::CardsListRightMark, pics::CardsWrongMark, pics::CardsListWrongMark}) {
        const QImage mark = pebble::loadImage(id, "PNG");
        ASSERT_FALSE(mark.isNull()) << id;
        EXPECT_EQ(qAlpha(mark.pixel(0, 0)), 0) << id;
        EXPECT_EQ(qAlpha(mark.pixel(mark.width() - 1, mark.height() - 1)), 0) << id;
        // The middle must be fully opaque, so the table cannot tint the badge. That is pixel (60,
        // 60) on the large marks and (10, 10) on the small ones.
        EXPECT_EQ(qAlpha(mark.pixel(mark.width() / 2, mark.height() / 2)), 255) << id;
    }
}

} // namespace
