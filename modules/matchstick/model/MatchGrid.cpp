/*
 * Converts characters to and from ten-place stick patterns and works out where those sticks lie on
 * the screen. PlaceEquation spaces and centres a row of cells; Layout then shifts one shared
 * geometry table to a cell's left edge, filling the drawing points and the outlines for hit
 * testing. The pattern is the state that counts, and GetChar derives the character from it again.
 * Hit areas are built from the outlines both on attaching and on each layout, so either may come
 * first.
 */
#include "MatchGrid.h"

namespace matchstick {

namespace {

// Position n of the pattern is place n, '1' meaning a stick lies there: '7' is 1010000010, so
// places 0, 2 and 8.
struct CharacterPattern {
    char character;
    const char* pattern;
};
// Compared in this order; the first equal pattern wins.
constexpr CharacterPattern kPatterns[] = {
    {'0', "1110000111"}, {'1', "0010000010"}, {'2', "1011000101"}, {'3', "1011000011"},
    {'4', "0111000010"}, {'5', "1101000011"}, {'6', "1101000111"}, {'7', "1010000010"},
    {'8', "1111000111"}, {'9', "1111000011"}, {'+', "0001100000"}, {'-', "0001000000"},
    {'*', "0000011000"}, {'/', "0000010000"}, {0, "0000000000"},
};

// Only x is relative: the y values are screen rows already, which is why Shifted leaves them
// alone.
struct PlaceGeometry {
    MPoint picture, lineStart, lineEnd; // relative to the cell's left edge
    MRect area;                          // rectangle places only
};
// Indexed by place, in the order of the pattern's digits. The two diagonals leave area empty
// because Layout gives them four-cornered outlines.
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

constexpr int kScreenWidth = 981; // an equation's row is centred on it

MPoint Shifted(MPoint p, int x) { return {p.x + x, p.y}; }
MRect Shifted(MRect r, int x) { return {r.left + x, r.top, r.right + x, r.bottom}; }

} // namespace

EquationRow PlaceEquation(const std::string& equation)
{
    const int length = static_cast<int>(equation.size());
    EquationRow row;
    // Longer equations are packed tighter: 5 characters get a gap of 45 - 12 = 33 pixels, and at
    // 16 the gap reaches 0.
    const int gap = 45 - 3 * (length - 1);
    row.pitch = gap + kCellWidth;
    // The last cell has no gap after it, so the row is pitch * length - gap wide; half of what
    // remains of the screen is the left margin.
    row.first = (gap - row.pitch * length + kScreenWidth) / 2;
    const auto equals = equation.find('=');
    // Without an '=' the index is one past the last character, so the sign's position falls in the
    // next cell to the right.
    row.equalsIndex = equals == std::string::npos ? length : static_cast<int>(equals);
    row.equals = {row.Left(row.equalsIndex) - 2, kEqualsY};
    return row;
}

std::array<StickLine, 2> EqualsLines(MPoint equals)
{
    // As a horizontal place's line lies in its picture.
    const PlaceGeometry& lying = kGeometry[0];
    // Taking off the picture's position leaves offsets (1, 2) and (67, 2) from the sign's own
    // corner.
    const MPoint from{lying.lineStart.x - lying.picture.x, lying.lineStart.y - lying.picture.y};
    const MPoint to{lying.lineEnd.x - lying.picture.x, lying.lineEnd.y - lying.picture.y};
    std::array<StickLine, 2> lines;
    for (int i = 0; i < 2; ++i) {
        const int y = equals.y + i * kEqualsGap;
        lines[i] = {{equals.x + from.x, y + from.y}, {equals.x + to.x, y + to.y}};
    }
    return lines;
}

int MatchGrid::KindOf(int place)
{
    switch (place) {
    case 0: case 3: case 9: return kHorizontal;
    case 5: return kRising;
    case 6: return kFalling;
    default: return kVertical;
    }
}

// Places 3 to 6 cross at the cell's centre as horizontal, vertical, rising and falling; the kind
// constants must keep that order, starting at 0.
int MatchGrid::CrossingPlaceOf(int kind)
{
    return 3 + kind;
}

// An unknown character gives an empty string, whereas character 0 gives ten zeros, a valid blank
// cell.
std::string MatchGrid::PatternOf(char character)
{
    for (const CharacterPattern& row : kPatterns)
        if (row.character == character)
            return row.pattern;
    return {};
}

char MatchGrid::CharOf(const std::string& pattern)
{
    // The blank row is passed over so that a cell without sticks reads as ' ' and not as character
    // 0.
    for (const CharacterPattern& row : kPatterns)
        if (row.character != 0 && pattern == row.pattern)
            return row.character;
    return ' ';
}

void MatchGrid::Layout(int x)
{
    m_rcCell = {x, kCellTop, x + kCellWidth, kCellBottom};
    // The margin of 3 takes in the left sticks' areas, which begin at x - 3.
    m_rcCatch = {x - 3, kCellTop - 3, x + kCellWidth + 3, kCellBottom + 3};
    for (int place = 0; place < kPlaceCount; ++place) {
        const PlaceGeometry& g = kGeometry[place];
        m_ptPicture[place] = Shifted(g.picture, x);
        m_ptLineStart[place] = Shifted(g.lineStart, x);
        m_ptLineEnd[place] = Shifted(g.lineEnd, x);
        AreaOutline& outline = m_outlines[place];
        outline.shape = AreaOutline::Rectangle;
        outline.box = Shifted(g.area, x);
        // These four places overlap around the centre, which has an outline of its own below.
        outline.withoutCentre = place >= 3 && place <= 6;
    }
    // The diagonals: their centre lines widened by 2 pixels to each side.
    m_outlines[5].shape = AreaOutline::Quadrilateral;
    m_outlines[5].corners = {{{x + 55, 308}, {x + 59, 312}, {x + 15, 356}, {x + 11, 352}}};
    m_outlines[5].box = {x + 11, 308, x + 59, 356};
    m_outlines[6].shape = AreaOutline::Quadrilateral;
    m_outlines[6].corners = {{{x + 11, 312}, {x + 15, 308}, {x + 59, 352}, {x + 55, 356}}};
    m_outlines[6].box = {x + 11, 308, x + 59, 356};
    m_outlines[kCentreArea] = {AreaOutline::Ellipse, {x + 26, 323, x + 46, 343}, {}, false};
    if (m_pAreas)
        m_pAreas->Build(m_outlines);
}

// An unknown character still empties the cell, but returns false.
bool MatchGrid::SetChar(char character)
{
    const std::string pattern = PatternOf(character);
    if (pattern.empty()) {
        m_strPattern.assign(kPlaceCount, '0');
        return false;
    }
    m_strPattern = pattern;
    m_cChar = character;
    return true;
}

char MatchGrid::GetChar()
{
    m_cChar = CharOf(m_strPattern);
    return m_cChar;
}

// '+' and '*' give 2, '8' gives 1 and '0' gives none.
int MatchGrid::SticksAmongCrossing() const
{
    int count = 0;
    for (int place = 3; place <= 6; ++place)
        count += HasStick(place) ? 1 : 0;
    return count;
}

void MatchGrid::AttachHitAreas(std::unique_ptr<CellHitAreas> areas)
{
    m_pAreas = std::move(areas);
    if (m_pAreas)
        m_pAreas->Build(m_outlines);
}

// Until hit areas are attached, no point is inside.
bool MatchGrid::AreaContains(int area, MPoint point) const
{
    return m_pAreas && m_pAreas->Contains(area, point);
}

} // namespace matchstick
