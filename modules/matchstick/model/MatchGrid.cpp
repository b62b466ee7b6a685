/*
 * Holds the geometry and stick patterns of the matchstick cells. An equation is first spaced
 * across the screen, and each cell is then laid out at its left edge, which shifts one shared
 * table of place geometry and rebuilds the hit areas if some are attached. The sticks themselves
 * are a ten-character text of '0' and '1', set from a character or stick by stick, and looked up
 * in the pattern table to find what they spell. Laying out leaves the sticks alone, and changing
 * sticks leaves the geometry alone.
 */
#include "MatchGrid.h"

#include "platform/core/PlayArea.h"

namespace matchstick {

namespace {

// The position in the text is the place number, and '1' means a stick lies there: '7' is
// "1010000010", so places 0, 2 and 8 are filled.
struct CharacterPattern {
    char character;
    const char* pattern;
};
// Compared in this order; the first equal pattern wins.
constexpr CharacterPattern kPatterns[] = {
    {'0', "1110000111"}, {'1', "0010000010"}, {'2', "1011000101"}, {'3', "1011000011"}, {'4', "0111000010"},
    {'5', "1101000011"}, {'6', "1101000111"}, {'7', "1010000010"}, {'8', "1111000111"}, {'9', "1111000011"},
    {'+', "0001100000"}, {'-', "0001000000"}, {'*', "0000011000"}, {'/', "0000010000"}, {0, "0000000000"},
};

struct PlaceGeometry {
    MPoint picture, lineStart, lineEnd; // relative to the cell's left edge
    MRect area;                         // rectangle places only
};
// Indexed by place. The y values are already screen coordinates, so only x is shifted. The two
// diagonals, places 5 and 6, have no rectangle here; layOut gives them their corners and box.
constexpr PlaceGeometry kGeometry[kPlaceCount] = {
    {{2, 258}, {3, 260}, {69, 260}, {3, 257, 69, 263}},
    {{-2, 262}, {0, 263}, {0, 329}, {-3, 263, 3, 329}},
    {{70, 262}, {72, 263}, {72, 329}, {69, 263, 75, 329}},
    {{2, 330}, {3, 332}, {69, 332}, {3, 329, 69, 335}},
    {{34, 298}, {36, 299}, {36, 365}, {33, 299, 39, 365}},
    {{10, 308}, {57, 310}, {13, 354}, {}},
    {{10, 308}, {13, 310}, {57, 354}, {}},
    {{-2, 334}, {0, 335}, {0, 401}, {-3, 335, 3, 401}},
    {{70, 334}, {72, 335}, {72, 401}, {69, 335, 75, 401}},
    {{2, 402}, {3, 404}, {69, 404}, {3, 401, 69, 407}},
};

MPoint shifted(MPoint p, int x) { return {p.x + x, p.y}; }
MRect shifted(MRect r, int x) { return {r.left + x, r.top, r.right + x, r.bottom}; }

} // namespace

// Each further character takes 3 pixels from the gap, so longer equations stand closer. Five
// characters give a gap of 33 and a pitch of 105; the row is 5 * 105 - 33 = 492 wide, and first is
// half of what the play area leaves over.
EquationRow placeEquation(const std::string& equation)
{
    const int length = static_cast<int>(equation.size());
    EquationRow row;
    const int gap = 45 - 3 * (length - 1);
    row.pitch = gap + kCellWidth;
    row.first = (gap - row.pitch * length + pebble::kPlayAreaWidth) / 2; // centred on the screen
    const auto equals = equation.find('=');
    row.equalsIndex = equals == std::string::npos ? length : static_cast<int>(equals);
    row.equals = {row.left(row.equalsIndex) - 2, kEqualsY};
    return row;
}

std::array<StickLine, 2> equalsLines(MPoint equals)
{
    // As a horizontal place's line lies in its picture.
    const PlaceGeometry& lying = kGeometry[0];
    // The table gives offsets of (1, 2) and (67, 2) from the picture's corner, so equals at (100,
    // 320) has its upper line from (101, 322) to (167, 322) and its lower one at y 346.
    const MPoint from{lying.lineStart.x - lying.picture.x, lying.lineStart.y - lying.picture.y};
    const MPoint to{lying.lineEnd.x - lying.picture.x, lying.lineEnd.y - lying.picture.y};
    std::array<StickLine, 2> lines;
    for (int i = 0; i < 2; ++i) {
        const int y = equals.y + i * kEqualsGap;
        lines[i] = {{equals.x + from.x, y + from.y}, {equals.x + to.x, y + to.y}};
    }
    return lines;
}

int MatchGrid::kindOf(int place)
{
    switch (place) {
    case 0:
    case 3:
    case 9:
        return kHorizontal;
    case 5:
        return kRising;
    case 6:
        return kFalling;
    default:
        return kVertical;
    }
}

// Relies on the StickKind values matching the order of places 3 to 6, for which kindOf is the
// inverse: kRising is 2 and gives place 5.
int MatchGrid::crossingPlaceOf(int kind) { return 3 + kind; }

std::string MatchGrid::patternOf(char character)
{
    for (const CharacterPattern& row : kPatterns)
        if (row.character == character)
            return row.pattern;
    return {};
}

// The empty row is skipped so that a cell without sticks reads as a blank, not as character 0.
char MatchGrid::charOf(const std::string& pattern)
{
    for (const CharacterPattern& row : kPatterns)
        if (row.character != 0 && pattern == row.pattern)
            return row.character;
    return ' ';
}

void MatchGrid::layOut(int x)
{
    m_cell = {x, kCellTop, x + kCellWidth, kCellBottom};
    // The outlines reach up to 3 pixels beyond the cell, as the outer sticks are centred on its
    // edges. The margin keeps them all within the catch rectangle.
    m_catch = {x - 3, kCellTop - 3, x + kCellWidth + 3, kCellBottom + 3};
    for (int place = 0; place < kPlaceCount; ++place) {
        const PlaceGeometry& g = kGeometry[place];
        m_pictures[place] = shifted(g.picture, x);
        m_lineStarts[place] = shifted(g.lineStart, x);
        m_lineEnds[place] = shifted(g.lineEnd, x);
        AreaOutline& outline = m_outlines[place];
        outline.shape = AreaOutline::Shape::Rectangle;
        outline.box = shifted(g.area, x);
        outline.withoutCentre = place >= 3 && place <= 6;
    }
    // The diagonals: their centre lines widened by 2 pixels to each side.
    m_outlines[5].shape = AreaOutline::Shape::Quadrilateral;
    // The corners go round the edge in order. The line from (57, 310) to (13, 354) gives (55, 308)
    // and (59, 312) at its upper end.
    m_outlines[5].corners = {{{x + 55, 308}, {x + 59, 312}, {x + 15, 356}, {x + 11, 352}}};
    m_outlines[5].box = {x + 11, 308, x + 59, 356};
    m_outlines[6].shape = AreaOutline::Shape::Quadrilateral;
    m_outlines[6].corners = {{{x + 11, 312}, {x + 15, 308}, {x + 59, 352}, {x + 55, 356}}};
    m_outlines[6].box = {x + 11, 308, x + 59, 356};
    m_outlines[kCentreArea] = {AreaOutline::Shape::Ellipse, {x + 26, 323, x + 46, 343}, {}, false};
    if (m_areas)
        m_areas->build(m_outlines);
}

// A character without a pattern, such as '=', clears the sticks and returns false, with m_char
// left as it was. Character 0 does have a pattern and succeeds with an empty cell.
bool MatchGrid::setChar(char character)
{
    const std::string pattern = patternOf(character);
    if (pattern.empty()) {
        m_pattern.assign(kPlaceCount, '0');
        return false;
    }
    m_pattern = pattern;
    m_char = character;
    return true;
}

// setStick changes only the pattern, so character() is brought up to date by calling this after
// sticks have moved.
char MatchGrid::readChar()
{
    m_char = charOf(m_pattern);
    return m_char;
}

int MatchGrid::sticksAmongCrossing() const
{
    int count = 0;
    for (int place = 3; place <= 6; ++place)
        count += hasStick(place) ? 1 : 0;
    return count;
}

// Building here as well as in layOut lets the areas be attached before or after the cell is laid
// out.
void MatchGrid::attachHitAreas(std::unique_ptr<CellHitAreas> areas)
{
    m_areas = std::move(areas);
    if (m_areas)
        m_areas->build(m_outlines);
}

bool MatchGrid::areaContains(int area, MPoint point) const { return m_areas && m_areas->contains(area, point); }

} // namespace matchstick
