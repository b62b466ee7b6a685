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
enum StickKind { kHorizontal = 0, kVertical = 1, kRising = 2, kFalling = 3 };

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
    bool Contains(MPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const MRect&) const = default;
};

// The outline of one hit area: a rectangle, a quadrilateral (filled with the
// alternate rule) or an ellipse inside `box`; areas of the middle sticks leave
// the centre circle out.
struct AreaOutline {
    enum Shape { Rectangle, Quadrilateral, Ellipse };
    Shape shape = Rectangle;
    MRect box;
    std::array<MPoint, 4> corners{};
    bool withoutCentre = false;
};
using AreaOutlines = std::array<AreaOutline, kAreaCount>;

// Point-in-area tests for the outlines of one cell, built by the screen.
class CellHitAreas {
public:
    virtual ~CellHitAreas() = default;
    virtual void Build(const AreaOutlines& outlines) = 0;
    virtual bool Contains(int area, MPoint point) const = 0;
};

// Where an equation's characters stand, centred across the screen: the
// character in slot i (the equals sign's slot included) has its left edge at
// Left(i); the equals sign's upper stick picture is at equals.
struct EquationRow {
    int first = 0;
    int pitch = 0;
    int equalsIndex = 0; // the length when there is no equals sign
    MPoint equals;
    int Left(int slot) const { return first + slot * pitch; }
};
EquationRow PlaceEquation(const std::string& equation);

// A stick's centre line.
struct StickLine {
    MPoint start, end;
};
// The equals sign's two sticks, drawn as horizontal sticks at equals and
// kEqualsGap below it.
std::array<StickLine, 2> EqualsLines(MPoint equals);

class MatchGrid {
public:
    // The kind of stick a place shows, and the crossing place of a kind.
    static int KindOf(int place);
    static int CrossingPlaceOf(int kind);
    // The pattern of a character ("0"-"9", "+", "-", "*", "/", 0 for empty);
    // empty text when the character has none.
    static std::string PatternOf(char character);
    // The character a pattern spells, or a blank.
    static char CharOf(const std::string& pattern);

    void Layout(int x);
    bool SetChar(char character);
    char GetChar();
    char Char() const { return m_cChar; }

    bool HasStick(int place) const { return m_strPattern[place] == '1'; }
    void SetStick(int place, bool present) { m_strPattern[place] = present ? '1' : '0'; }
    const std::string& Pattern() const { return m_strPattern; }
    int SticksAmongCrossing() const; // sticks in places 3-6

    int Left() const { return m_rcCell.left; }
    const MRect& CellRect() const { return m_rcCell; }
    const MRect& CatchRect() const { return m_rcCatch; }
    MPoint PicturePoint(int place) const { return m_ptPicture[place]; }
    MPoint LineStart(int place) const { return m_ptLineStart[place]; }
    MPoint LineEnd(int place) const { return m_ptLineEnd[place]; }
    const AreaOutlines& Outlines() const { return m_outlines; }

    // Hit areas built from the outlines at every Layout; without them no
    // area contains anything.
    void AttachHitAreas(std::unique_ptr<CellHitAreas> areas);
    bool Catches(MPoint point) const { return m_rcCatch.Contains(point); }
    bool AreaContains(int area, MPoint point) const;

private:
    char m_cChar = 0;
    std::string m_strPattern = std::string(kPlaceCount, '0');
    MRect m_rcCell;
    MRect m_rcCatch;
    std::array<MPoint, kPlaceCount> m_ptPicture{};
    std::array<MPoint, kPlaceCount> m_ptLineStart{};
    std::array<MPoint, kPlaceCount> m_ptLineEnd{};
    AreaOutlines m_outlines{};
    std::unique_ptr<CellHitAreas> m_pAreas;
};

} // namespace matchstick
