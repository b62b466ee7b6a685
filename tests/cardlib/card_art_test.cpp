#include "platform/Resources.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct ArtCase {
    int id;
    const char* type;  // "BITMAP" or "PNG"
    QSize size;
};

QImage load(const ArtCase& c)
{
    return QByteArray(c.type) == "PNG" ? pebble::loadImage(c.id, "PNG") : pebble::loadBitmap(c.id);
}

// The screen blits these at fixed places and sizes its buttons by them.
TEST(CardGameArt, PicturesHaveTheirIdsAndSizes)
{
    ASSERT_TRUE(pebble::resourceLibraryLoaded());
    const QSize button(115, 34);
    const ArtCase cases[] = {
        {1060, "BITMAP", {981, 699}}, {1056, "BITMAP", {71, 96}},
        {1062, "BITMAP", button},     {1063, "BITMAP", button},   {1064, "BITMAP", button},
        {1065, "BITMAP", button},     {1066, "BITMAP", button},   {1067, "BITMAP", button},
        {1068, "BITMAP", button},     {1069, "BITMAP", button},   {1070, "BITMAP", button},
        {1175, "PNG", {120, 120}},    {1177, "PNG", {120, 120}},
        {1176, "PNG", {20, 20}},      {1178, "PNG", {20, 20}},
    };
    for (const ArtCase& c : cases) {
        const QImage image = load(c);
        ASSERT_FALSE(image.isNull()) << c.type << " " << c.id << " is missing";
        EXPECT_EQ(image.size(), c.size) << c.type << " " << c.id;
    }
}

TEST(CardGameArt, ButtonSkinsMatchTheSharedMask)
{
    const QImage mask = pebble::loadBitmap(1061);
    if (mask.isNull())
        GTEST_SKIP() << "the shared button mask is drawn elsewhere";
    for (int id = 1062; id <= 1070; ++id)
        EXPECT_EQ(pebble::loadBitmap(id).size(), mask.size()) << id;
}

// The marks are drawn over the table and the problem list, so everything but
// the badge itself must let them show through.
TEST(CardGameArt, MarksAreSeeThroughAroundTheBadge)
{
    for (int id : {1175, 1176, 1177, 1178}) {
        const QImage mark = pebble::loadImage(id, "PNG");
        ASSERT_FALSE(mark.isNull()) << id;
        EXPECT_EQ(qAlpha(mark.pixel(0, 0)), 0) << id;
        EXPECT_EQ(qAlpha(mark.pixel(mark.width() - 1, mark.height() - 1)), 0) << id;
        EXPECT_EQ(qAlpha(mark.pixel(mark.width() / 2, mark.height() / 2)), 255) << id;
    }
}

} // namespace
