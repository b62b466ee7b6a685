#pragma once
#include <array>
#include <memory>
#include <string>

// One character cell of a matchstick equation: ten stick places in fixed
// positions, which of them hold a stick, and the character those sticks spell.
// The cell is plain geometry; the screen attaches the hit areas it builds from
// the outlines (see CellHitAreas), so this library needs no windowing code.
namespace matchstick {

constexpr int kPlaceCount = 10;
constexpr int kCentreArea = 10; // the small circle where the middle sticks cross
constexpr int kAreaCount = 11;
constexpr int kCellWidth = 72;
constexpr int kCellTop = 260;
constexpr int kCellBottom = 404;
constexpr int kStickThickness = 6; // a match's width across its centre line
constexpr int kEqualsY = 320;      // the equals sign's upper stick picture; the lower one kEqualsGap below
constexpr int kEqualsGap = 24;

// Stick kinds: the picture a stick takes in a place.
enum StickKind {
    kHorizontal = 0,
    kVertical = 1,
    kRising = 2,
    kFalling = 3
};

struct MPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MPoint&) const = default;
};

// Right and bottom edges are outside the rectangle.
struct MRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(MPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const MRect&) const = default;
};

// The outline of one hit area: a rectangle, a quadrilateral (filled with the
// alternate rule) or an ellipse inside `box`; areas of the middle sticks leave
// the centre circle out.
struct AreaOutline {
    enum class Shape {
        Rectangle,
        Quadrilateral,
        Ellipse
    };
    Shape shape = Shape::Rectangle;
    MRect box;
    std::array<MPoint, 4> corners{};
    bool withoutCentre = false;
};
using AreaOutlines = std::array<AreaOutline, kAreaCount>;

// Point-in-area tests for the outlines of one cell, built by the screen.
class CellHitAreas {
public:
    virtual ~CellHitAreas() = default;
    virtual void build(const AreaOutlines& outlines) = 0;
    virtual bool contains(int area, MPoint point) const = 0;
};

// Where an equation's characters stand, centred across the screen: the
// character in slot i (the equals sign's slot included) has its left edge at
// left(i); the equals sign's upper stick picture is at equals.
struct EquationRow {
    int first = 0;
    int pitch = 0;
    int equalsIndex = 0; // the length when there is no equals sign
    MPoint equals;
    int left(int slot) const { return first + slot * pitch; }
};
EquationRow placeEquation(const std::string& equation);

// A stick's centre line.
struct StickLine {
    MPoint start, end;
};
// The equals sign's two sticks, drawn as horizontal sticks at equals and
// kEqualsGap below it.
std::array<StickLine, 2> equalsLines(MPoint equals);

class MatchGrid {
public:
    // The kind of stick a place shows, and the crossing place of a kind.
    static int kindOf(int place);
    static int crossingPlaceOf(int kind);
    // The pattern of a character ("0"-"9", "+", "-", "*", "/", 0 for empty);
    // empty text when the character has none.
    static std::string patternOf(char character);
    // The character a pattern spells, or a blank.
    static char charOf(const std::string& pattern);

    void layOut(int x);
    bool setChar(char character);
    char readChar();
    char character() const { return m_char; }

    bool hasStick(int place) const { return m_pattern[place] == '1'; }
    void setStick(int place, bool present) { m_pattern[place] = present ? '1' : '0'; }
    const std::string& pattern() const { return m_pattern; }
    int sticksAmongCrossing() const; // sticks in places 3-6

    int left() const { return m_cell.left; }
    const MRect& cellRect() const { return m_cell; }
    const MRect& catchRect() const { return m_catch; }
    MPoint picturePoint(int place) const { return m_pictures[place]; }
    MPoint lineStart(int place) const { return m_lineStarts[place]; }
    MPoint lineEnd(int place) const { return m_lineEnds[place]; }
    const AreaOutlines& outlines() const { return m_outlines; }

    // Hit areas built from the outlines at every layOut; without them no
    // area contains anything.
    void attachHitAreas(std::unique_ptr<CellHitAreas> areas);
    bool catches(MPoint point) const { return m_catch.contains(point); }
    bool areaContains(int area, MPoint point) const;

private:
    char m_char = 0;
    std::string m_pattern = std::string(kPlaceCount, '0');
    MRect m_cell;
    MRect m_catch;
    std::array<MPoint, kPlaceCount> m_pictures{};
    std::array<MPoint, kPlaceCount> m_lineStarts{};
    std::array<MPoint, kPlaceCount> m_lineEnds{};
    AreaOutlines m_outlines{};
    std::unique_ptr<CellHitAreas> m_areas;
};

} // namespace matchstick
