#pragma once

// The squared paper the column working is laid out on, in the practice
// screen's pixels; the screen, its pictures and the printed sheets share it.
namespace column {

constexpr int kGridPitch = 40; // one square
constexpr int kGridLeft = 10;  // where the squares start
constexpr int kGridTop = 9;
constexpr int kRuleThickness = 3;     // a rule is drawn from one pixel above its cell's top
constexpr int kRuleOffset = 29;       // a rule's top in its row
constexpr int kBracketTopOffset = 52; // the division bracket's top rule, lower, under the quotient

// The long division's bracket: a curve from the left end of the rule over
// the dividend down beside the dividend's first digit, drawn in the divisor's
// last square. Its picture's box (relative to the bracket cell's top-left)
// and the curve in that box, with its pen width.
struct BracketCurve {
    double left, top, width, height;
    double fromX, fromY, c1X, c1Y, c2X, c2Y, toX, toY;
    double pen;
};
constexpr BracketCurve kBracket{30, 3, 11, 40, 1.5, 1.5, 10, 10, 10, 28, 1.5, 38, 3};

} // namespace column
