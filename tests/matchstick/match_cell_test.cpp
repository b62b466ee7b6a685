/*
 * Checks one MatchGrid cell by itself: ten stick places written as a string of '0' and '1', where
 * position n of the string is place n. The spelling tests go from setChar() to pattern() and back
 * through readChar(), the others check the layout geometry and the kind of each place. Tests build
 * their cells locally, so none depends on another having run.
 */
#include "modules/matchstick/model/MatchGrid.h"

#include <gtest/gtest.h>

using namespace matchstick;

TEST(MatchCell, EveryCharacterSpellsItselfBack)
{
    const struct {
        char character;
        const char* pattern;
    } table[] = {
        {'0', "1110000111"}, {'1', "0010000010"}, {'2', "1011000101"}, {'3', "1011000011"}, {'4', "0111000010"},
        {'5', "1101000011"}, {'6', "1101000111"}, {'7', "1010000010"}, {'8', "1111000111"}, {'9', "1111000011"},
        {'+', "0001100000"}, {'-', "0001000000"}, {'*', "0000011000"}, {'/', "0000010000"},
    };
    for (const auto& row : table) {
        MatchGrid cell;
        ASSERT_TRUE(cell.setChar(row.character)) << row.character;
        EXPECT_EQ(cell.pattern(), row.pattern) << row.character;
        EXPECT_EQ(cell.readChar(), row.character);
    }
}

TEST(MatchCell, SticksThatSpellNothingReadAsBlank)
{
    MatchGrid cell;
    cell.setChar('8');
    // Place 0 keeps its stick, so the cell is not empty; a lone top bar spells no character and
    // reads as a space.
    for (int place = 1; place < kPlaceCount; ++place)
        cell.setStick(place, false);
    EXPECT_EQ(cell.pattern(), "1000000000");
    EXPECT_EQ(cell.readChar(), ' ');
    EXPECT_EQ(cell.character(), ' ');
}

TEST(MatchCell, UnknownCharacterLeavesAnEmptyPatternAndTheOldCharacter)
{
    MatchGrid cell;
    cell.setChar('7');
    EXPECT_FALSE(cell.setChar('x'));
    EXPECT_EQ(cell.pattern(), "0000000000");
    EXPECT_EQ(cell.character(), '7');
    EXPECT_TRUE(cell.setChar(0)); // the empty cell
    EXPECT_EQ(cell.pattern(), "0000000000");
}

TEST(MatchCell, LayoutPlacesTheSticksRelativeToTheLeftEdge)
{
    MatchGrid cell;
    cell.layOut(100);
    // Left edge 100 gives a cell 72 wide and 144 high; the catch rectangle adds 3 on each side,
    // hence 97 and 175.
    EXPECT_EQ(cell.cellRect(), (MRect{100, 260, 172, 404}));
    EXPECT_EQ(cell.catchRect(), (MRect{97, 257, 175, 407}));
    EXPECT_EQ(cell.picturePoint(1), (MPoint{98, 262}));
    EXPECT_EQ(cell.lineStart(5), (MPoint{157, 310}));
    EXPECT_EQ(cell.lineEnd(5), (MPoint{113, 354}));
    EXPECT_EQ(cell.outlines()[7].box, (MRect{97, 335, 103, 401}));
    EXPECT_EQ(cell.outlines()[kCentreArea].box, (MRect{126, 323, 146, 343}));
    // Laid out again further right, everything moves with it.
    cell.layOut(300);
    EXPECT_EQ(cell.picturePoint(9), (MPoint{302, 402}));
    EXPECT_EQ(cell.outlines()[6].corners[2], (MPoint{359, 352}));
}

TEST(MatchCell, KindsAndCrossingPlaces)
{
    const int kinds[kPlaceCount] = {0, 1, 1, 0, 1, 2, 3, 1, 1, 0};
    for (int place = 0; place < kPlaceCount; ++place)
        EXPECT_EQ(MatchGrid::kindOf(place), kinds[place]) << place;
    // The crossing place of a kind must itself be of that kind: for kind 1, an answer of place 3
    // (kind 0) would fail.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(MatchGrid::kindOf(MatchGrid::crossingPlaceOf(kind)), kind);
}
