/*
 * Checks the pictures that CardPainter draws by rendering them onto transparent images and
 * examining the pixels. The tests cover which codes and sides are accepted, whether a picture
 * stays inside its card, and whether suits, pips, portraits and operator signs appear where they
 * should. Colour tests with fixed thresholds decide what counts as ink, so a change of palette or
 * antialiasing can affect several tests at once. Probe points are in card pixels and assume the 71
 * x 96 card.
 */
#include "platform/cards/CardLibrary.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace cards;

// The picture drawn alone onto a transparent card-sized image.
QImage render(const CardPainter& cardPainter, int code, Side side)
{
    QImage image(kCardWidth, kCardHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared for untouched places to read as
    // alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A refused draw is reported here, but the blank image is still returned and the calling test
    // goes on.
    EXPECT_TRUE(cardPainter.draw(painter, QPoint(0, 0), code, side)) << "code " << code << " side " << int(side);
    return image;
}

// GoogleTest makes a new fixture object for every test, so each one starts with a CardPainter of
// its own.
class CardLibraryTest : public ::testing::Test {
protected:
    // The leading :: is needed: inside the class this member hides the free function of the same
    // name, and the call with three arguments would not compile.
    QImage render(int code, Side side) const { return ::render(cardPainter, code, side); }

    const CardPainter cardPainter;
};

// What the card game asks for, on the side it asks for.
std::vector<std::pair<int, Side>> picturesInUse()
{
    std::vector<std::pair<int, Side>> list;
    // The upper bound is included, so the empty place is tested as a picture like the cards.
    for (int code = 0; code <= kEmptyPlace; ++code)
        list.emplace_back(code, Side::FaceUp);
    for (int code :
         {kDeckBack, kEqualsBack, kTilePlus, kTileMinus, kTileTimes, kTileDivide, kTileOpen, kTileClose, kHighlight})
        list.emplace_back(code, Side::FaceDown);
    return list;
}

// Dark ink: black or the tiles' deep blue, never the suits' red.
bool isInk(QRgb pixel) { return qAlpha(pixel) > 200 && qRed(pixel) < 90 && qGreen(pixel) < 110; }
// No pixel counts as both inks, because isInk wants red below 90 and this wants it above 150.
// Blended edge pixels may count as neither, which is why the tests ask for a minimum number of ink
// pixels and not an exact one.
bool isRedInk(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// QRect's bottom and right are the last row and column inside it, hence the <=. The area must lie
// within the image. The test is a plain function pointer, so a lambda passed here cannot capture
// anything.
int countPixels(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Each painter draws its pictures when made: the first and a second one
// alongside it draw the same card at once.
TEST(CardPainterLifetime, ReportsTheCardSizeAndDrawsFromTheStart)
{
    EXPECT_EQ(CardPainter::cardSize(), QSize(71, 96));
    const CardPainter first;
    // Drawn before the second painter exists, so the comparison below also shows that a later
    // painter gives the same pixels.
    const QImage card = render(first, 0, Side::FaceUp);
    const CardPainter second;
    EXPECT_EQ(render(second, 0, Side::FaceUp), card);
}

TEST_F(CardLibraryTest, EveryPictureInUseFillsItsOwnRectangleOnly)
{
    for (auto [code, side] : picturesInUse()) {
        // Leaves a margin of 10 pixels on all four sides, where anything painted beyond the card's
        // rectangle shows up.
        QImage table(kCardWidth + 20, kCardHeight + 20, QImage::Format_ARGB32);
        table.fill(Qt::transparent);
        QPainter painter(&table);
        ASSERT_TRUE(cardPainter.draw(painter, QPoint(10, 10), code, side)) << code;
        painter.end();
        const QRect card(10, 10, kCardWidth, kCardHeight);
        int inside = 0, outside = 0;
        for (int y = 0; y < table.height(); ++y)
            for (int x = 0; x < table.width(); ++x)
                (card.contains(x, y) ? inside : outside) += qAlpha(table.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_EQ(outside, 0) << "code " << code;
        // Two rows' worth of pixels, 142 on a card 71 wide, is a low bar on purpose: the highlight
        // and the empty place are see-through in the middle and must pass too.
        EXPECT_GT(inside, kCardWidth * 2) << "code " << code;
    }
}

TEST_F(CardLibraryTest, UnknownCodesAndSidesDrawNothing)
{
    // Covers a negative code, numbers that are refused face down, pictures that exist face down
    // but are asked for face up, and a side that is neither of the two.
    const std::pair<int, Side> refused[]
        = {{-1, Side::FaceUp},        {53, Side::FaceDown},      {66, Side::FaceDown},     {68, Side::FaceDown},
           {kDeckBack, Side::FaceUp}, {kTilePlus, Side::FaceUp}, {0, static_cast<Side>(2)}};
    for (auto [code, side] : refused) {
        QImage image(kCardWidth, kCardHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        EXPECT_FALSE(cardPainter.draw(painter, QPoint(0, 0), code, side)) << code << "/" << int(side);
        painter.end();
        // Returning false is not enough: a refused draw must also leave every pixel transparent.
        EXPECT_EQ(countPixels(image, image.rect(), [](QRgb p) { return qAlpha(p) > 0; }), 0) << code;
    }
}

TEST_F(CardLibraryTest, PlayingCardFaceDownShowsTheDeckBack)
{
    // Card 17 stands in for the playing cards: turned over, it must match the deck's back pixel
    // for pixel and so give nothing away.
    EXPECT_EQ(render(17, Side::FaceDown), render(kDeckBack, Side::FaceDown));
}

TEST_F(CardLibraryTest, AllPicturesDiffer)
{
    std::set<QByteArray> seen;
    for (auto [code, side] : picturesInUse()) {
        const QImage image = render(code, side);
        // This constructor copies the pixels, so the set's entries outlive the image. ARGB32 rows
        // are whole 4-byte pixels without padding, so no stray bytes can make equal pictures look
        // different.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        // insert reports false when the same bytes are already in the set.
        EXPECT_TRUE(seen.insert(bytes).second) << "code " << code << " looks like an earlier picture";
    }
}

TEST_F(CardLibraryTest, CornersShowTheTableUnlessABackgroundIsGiven)
{
    QImage image(kCardWidth, kCardHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    cardPainter.draw(painter, QPoint(0, 0), 5, Side::FaceUp);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(kCardWidth / 2, kCardHeight / 2)), 255);
    // Draws the same card again over the first, this time with a colour for the corners that were
    // left transparent.
    cardPainter.draw(painter, QPoint(0, 0), 5, Side::FaceUp, QColor(0, 128, 0));
    painter.end();
    // qRgb sets alpha to 255, so the corner must be opaque as well as green.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 128, 0));
}

// The corner index carries the suit colour: red for hearts and diamonds, black
// for clubs and spades, in both corners.
TEST_F(CardLibraryTest, CornerIndicesAreRedOrBlackBySuit)
{
    const QRect topLeft(1, 1, 15, 28);
    // The first rectangle turned half round: on a 71 x 96 card, columns 1 to 15 and rows 1 to 28
    // become columns 55 to 69 and rows 67 to 94. Both leave out the outermost row and column.
    const QRect bottomRight(kCardWidth - 16, kCardHeight - 29, 15, 28);
    for (int code = 0; code < kCardCount; ++code) {
        const QImage face = render(code, Side::FaceUp);
        for (const QRect& corner : {topLeft, bottomRight}) {
            const int red = countPixels(face, corner, isRedInk);
            const int dark = countPixels(face, corner, isInk);
            if (isRedSuit(cardSuit(code))) {
                EXPECT_GT(red, 25) << "code " << code;
                // Not one pixel of the other ink is allowed, so a pip or letter in the wrong
                // colour fails even when enough of the right colour is there.
                EXPECT_EQ(dark, 0) << "code " << code;
            } else {
                EXPECT_GT(dark, 25) << "code " << code;
                EXPECT_EQ(red, 0) << "code " << code;
            }
        }
    }
}

// Court cards are mirrored: the portrait turned half round is the same picture.
TEST_F(CardLibraryTest, CourtPortraitsAreTheSameUpsideDown)
{
    // Centred on the card, columns 15 to 55 and rows 8 to 87, so a half turn maps the area onto
    // itself. Moving one edge without the opposite one would compare the portrait with something
    // else.
    const QRect portrait(15, 8, kCardWidth - 30, kCardHeight - 16);
    // Codes run four to a value, (value - 1) * 4 + suit, so 40 is the first card of value 11, the
    // lowest court card.
    for (int code = 40; code < kCardCount; ++code) {
        const QImage face = render(code, Side::FaceUp);
        // Flipping both across and down equals a turn of 180 degrees.
        const QImage turned = face.mirrored(true, true);
        long difference = 0;
        for (int y = portrait.top(); y <= portrait.bottom(); ++y)
            for (int x = portrait.left(); x <= portrait.right(); ++x) {
                const QRgb a = face.pixel(x, y), b = turned.pixel(x, y);
                difference
                    += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // Antialiasing leaves a few units per pixel; a portrait drawn only
        // once, or shifted, differs by well over a hundred.
        EXPECT_LT(difference / (portrait.width() * portrait.height()), 10) << "code " << code;
    }
}

struct PipCase {
    int value;
    std::vector<QPointF> expected; // the classic arrangement, in card pixels
};

TEST_F(CardLibraryTest, PipsFollowTheClassicLayoutsAndAreDrawnThere)
{
    // Columns 23, 35.5, 48 (24.5 and 46.5 on the four-row nine and ten); rows
    // from 16 (top) to 80 (bottom).
    const PipCase cases[] = {
        {1, {{35.5, 48}}},
        {2, {{35.5, 16}, {35.5, 80}}},
        {3, {{35.5, 16}, {35.5, 48}, {35.5, 80}}},
        {4, {{23, 16}, {48, 16}, {23, 80}, {48, 80}}},
        {7, {{23, 16}, {48, 16}, {23, 48}, {48, 48}, {23, 80}, {48, 80}, {35.5, 32}}},
        {8, {{23, 16}, {48, 16}, {23, 48}, {48, 48}, {23, 80}, {48, 80}, {35.5, 32}, {35.5, 64}}},
        {9,
         {{24.5, 16},
          {46.5, 16},
          {24.5, 37.33},
          {46.5, 37.33},
          {24.5, 58.67},
          {46.5, 58.67},
          {24.5, 80},
          {46.5, 80},
          {35.5, 48}}},
        {10,
         {{24.5, 16},
          {46.5, 16},
          {24.5, 37.33},
          {46.5, 37.33},
          {24.5, 58.67},
          {46.5, 58.67},
          {24.5, 80},
          {46.5, 80},
          {35.5, 26.67},
          {35.5, 69.33}}},
    };
    // On the nine and ten the four rows divide the 64 pixels from 16 to 80 into steps of 21.33,
    // giving 37.33 and 58.67. The ten's middle pips lie halfway between rows, at 26.67 and 69.33.
    // Values 5 and 6 are left to the spacing test below.
    for (const PipCase& c : cases) {
        const std::vector<QPointF> pips = pipCentres(c.value);
        // With equal counts and every expected place found, there is no room for an extra pip. The
        // order of the list does not matter.
        ASSERT_EQ(pips.size(), c.expected.size()) << "value " << c.value;
        for (const QPointF& want : c.expected) {
            // The tolerance of 0.1 takes up the rounding of the table to two decimals.
            const bool found = std::any_of(pips.begin(), pips.end(), [&](const QPointF& got) {
                return std::abs(got.x() - want.x()) < 0.1 && std::abs(got.y() - want.y()) < 0.1;
            });
            EXPECT_TRUE(found) << "value " << c.value << " lacks a pip at " << want.x() << "," << want.y();
        }
        for (int suit = 0; suit < 4; ++suit) {
            // Turns value and suit into a code: the ten of suit 3 is 9 * 4 + 3 = 39. Suits 1 and 2
            // are the red ones.
            const QImage face = render((c.value - 1) * 4 + suit, Side::FaceUp);
            for (const QPointF& pip : pips) {
                // The fraction is dropped, so a pip at (35.5, 26.67) is probed at pixel (35, 26),
                // still well inside it.
                const QRgb ink = face.pixel(int(pip.x()), int(pip.y()));
                EXPECT_TRUE(suit == 1 || suit == 2 ? isRedInk(ink) : isInk(ink))
                    << "value " << c.value << " suit " << suit << " no ink at " << pip.x() << "," << pip.y();
            }
        }
    }
    // Court cards have no pips, and a value below the ace gives an empty list too.
    EXPECT_TRUE(pipCentres(11).empty());
    EXPECT_TRUE(pipCentres(0).empty());
}

TEST_F(CardLibraryTest, PipsNeverTouchEachOtherOrTheCornerIndices)
{
    for (int value = 2; value <= 10; ++value) {
        const std::vector<QPointF> pips = pipCentres(value);
        EXPECT_EQ(int(pips.size()), value);
        // Treats each pip as a circle with pipSize as its diameter, so half is the reach from the
        // centre to the edge.
        const qreal half = pipSize(value) / 2;
        for (size_t i = 0; i < pips.size(); ++i) {
            // Columns up to 15 on each side belong to the corner index.
            EXPECT_GT(pips[i].x() - half, 15.0) << "value " << value;
            EXPECT_LT(pips[i].x() + half, kCardWidth - 15.0) << "value " << value;
            for (size_t j = i + 1; j < pips.size(); ++j) {
                const QPointF d = pips[i] - pips[j];
                // Asks for more than one pixel of space between two pips. The closest pair on the
                // ten is 11 across and 10.67 down, about 15.3 apart, so its pip size must stay
                // below about 14.3.
                EXPECT_GT(std::hypot(d.x(), d.y()), 2 * half + 1.0) << "value " << value;
            }
        }
    }
}

// Beside the corner index (value and small suit, rows 3 to 29) at least three
// clear columns part it from the first pip, on every number card: the index
// never runs into the pips, the wide "10" included.
TEST_F(CardLibraryTest, CornerIndexStandsClearOfThePips)
{
    for (int code = 0; code < 10 * 4; ++code) {
        const QImage face = render(code, Side::FaceUp);
        // Besides the two inks, any solid pixel darker than grey 200 counts, so the soft edges of
        // the figures belong to the index and cannot pass for clear space.
        auto columnHasInk = [&face](int x) {
            for (int y = 3; y <= 29; ++y) {
                const QRgb pixel = face.pixel(x, y);
                if (isInk(pixel) || isRedInk(pixel) || (qAlpha(pixel) > 200 && qGray(pixel) < 200))
                    return true;
            }
            return false;
        };
        // Starts at column 2 to keep the card's edge out of the search.
        int x = 2;
        while (x < 20 && !columnHasInk(x))
            ++x; // the index's first column
        int clearRun = 0;
        // Any column with ink sets the count back to 0, so only three clear columns in a row end
        // the loop early.
        for (; x < 36 && clearRun < 3; ++x)
            clearRun = columnHasInk(x) ? 0 : clearRun + 1;
        EXPECT_EQ(clearRun, 3) << "value " << cardValue(code) << " suit " << code % 4;
        // x has moved one past the third clear column: an index ending at column 16 leaves 17 to
        // 19 clear and x at 20, the most allowed. A card without an index fails here too, since
        // the first loop stops at 20 and x then goes beyond it.
        EXPECT_LE(x, 20) << "value " << cardValue(code) << ": the index runs on to x = " << x;
    }
}

// Probe points around the tile's centre (35.5, 48) that the symbol must cover
// or leave clear, so each tile shows its own operator.
struct SymbolCase {
    int code;
    std::vector<QPoint> ink;
    std::vector<QPoint> clear;
};

TEST_F(CardLibraryTest, OperatorTilesShowTheirSymbols)
{
    // The arms lie 12 pixels from the centre, the diagonal point 8 across and 8 up. A tile drawn
    // with a smaller or shifted symbol can miss these points.
    const QPoint centre(35, 48), upperArm(35, 36), lowerArm(35, 60), leftArm(23, 48), rightArm(47, 48),
        diagonal(27, 40), upperDot(35, 35), gapAboveBar(35, 42), bracketLeft(25, 48), bracketRight(45, 48);
    // The clear points tell similar signs apart. Plus and times swap arms and diagonal, minus must
    // be empty where plus has its upright, and the gap between dot and bar keeps divide from
    // passing as a plus.
    const SymbolCase cases[] = {
        {kTilePlus, {centre, upperArm, lowerArm, leftArm, rightArm}, {diagonal}},
        {kTileMinus, {centre, leftArm, rightArm}, {upperArm, lowerArm}},
        {kTileTimes, {centre, diagonal}, {upperArm, leftArm}},
        {kTileDivide, {centre, leftArm, upperDot}, {gapAboveBar}},
        {kTileOpen, {bracketLeft}, {centre, bracketRight}},
        {kTileClose, {bracketRight}, {centre, bracketLeft}},
    };
    for (const SymbolCase& c : cases) {
        const QImage tile = render(c.code, Side::FaceDown);
        for (const QPoint& p : c.ink)
            EXPECT_TRUE(isInk(tile.pixel(p))) << "tile " << c.code << " lacks ink at " << p.x() << "," << p.y();
        // The tile's face need not be white, just lighter than grey 170. A fully transparent pixel
        // has colour 0 and would fail as well.
        for (const QPoint& p : c.clear)
            EXPECT_GT(qGray(tile.pixel(p)), 170) << "tile " << c.code << " has ink at " << p.x() << "," << p.y();
    }
}

// The empty place and the highlight let the table show through their middle.
TEST_F(CardLibraryTest, EmptyPlaceAndHighlightAreSeeThrough)
{
    for (auto [code, side] : {std::pair{kEmptyPlace, Side::FaceUp}, std::pair{kHighlight, Side::FaceDown}}) {
        const QImage image = render(code, side);
        // Below 128 means less than half opaque, so a light tint over the table is still allowed.
        EXPECT_LT(qAlpha(image.pixel(kCardWidth / 2, kCardHeight / 2)), 128) << code;
    }
}

} // namespace
