#include "BoardLayout.h"

#include <QFontMetrics>

namespace {

constexpr int kBoardLeft = 45;
constexpr int kBoardWidth = 720;
constexpr int kBoardTop = 300;
constexpr int kBoardHeight = 300;

// Room kept free in a line: a pixel above the ink; below it a pixel of air,
// the blank's rule and a pixel under the rule.
constexpr int kInkTopGap = 1;
constexpr int kRuleBand = 3;

bool isNumberChar(QChar c) { return c.isDigit() || c == u'.'; }

QChar shownChar(QChar c)
{
    if (c == u'*')
        return u'×';
    if (c == u'/')
        return u'÷';
    return c;
}

// Baseline origin that centres c horizontally in cell by its advance, as
// text is centred everywhere, so the digits of a number keep an even pitch.
QPoint centredOrigin(const QRect& cell, int baselineY, const QFontMetrics& metrics, QChar c)
{
    return {cell.left() + (cell.width() - metrics.horizontalAdvance(c)) / 2, baselineY};
}

bool isSpaceAt(const QString& text, int i) { return i < 0 || i >= text.size() || text[i] == u' '; }

} // namespace

int boardCellWidth(int fontTenths) { return fontTenths == 220 ? 15 : fontTenths == 160 ? 12 : 10; }

QFont fitBoardFont(QFont font, int cellWidth)
{
    // Digits stand side by side in numbers, so each must fit its own cell.
    auto widestDigit = [](const QFont& f) {
        const QFontMetrics metrics(f);
        int widest = 0;
        for (QChar c : QStringLiteral("0123456789"))
            widest = std::max(widest, metrics.boundingRect(c).width());
        return widest;
    };
    while (font.pixelSize() > 6 && widestDigit(font) > cellWidth - 1)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

int boardLineBreak(const QString& text, int perLine)
{
    if (text.size() <= perLine)
        return text.size();
    int cut = perLine;
    QChar before = text[cut - 1], after = text[cut];
    bool splitsNumber = isNumberChar(before) && isNumberChar(after);
    bool splitsBlank = before == u'_' && after == u'_';
    if (!splitsNumber && !splitsBlank)
        return cut;
    auto sameRun = [&](QChar c) { return splitsNumber ? isNumberChar(c) : c == u'_'; };
    int start = cut - 1;
    while (start > 0 && sameRun(text[start - 1]))
        --start;
    return start > 0 ? start : cut; // a run longer than a whole line is cut after all
}

BoardLayout layoutBoard(const QString& problem, int answerLength, const GlyphMeasure& measure)
{
    QString text = problem;
    text.replace(u'×', u'*').replace(u'÷', u'/');
    text.replace(u'?', QString(answerLength + 2, u'_'));

    BoardLayout layout;
    const int n = text.size();
    if (n >= 660)
        layout.fontTenths = 130, layout.lineHeight = 20;
    else if (n >= 380)
        layout.fontTenths = 160, layout.lineHeight = 25;
    layout.cellWidth = boardCellWidth(layout.fontTenths);
    // The nominal grid suits the faces it was made for; a face whose ink
    // reaches further gets taller lines, so nothing is cut and the rule stays
    // clear of the descenders.
    GlyphReach reach{layout.lineHeight * 3 / 4, layout.lineHeight / 8};
    if (measure)
        reach = measure(layout.fontTenths);
    const int inkHeight = reach.above + reach.below;
    layout.lineHeight = std::max(layout.lineHeight, kInkTopGap + inkHeight + kRuleBand);
    const int spare = layout.lineHeight - kInkTopGap - inkHeight - kRuleBand;
    layout.baseline = kInkTopGap + spare / 2 + reach.above;

    const int perLine = kBoardWidth / layout.cellWidth;
    int y = ((kBoardHeight / layout.lineHeight - n / perLine) / 2) * layout.lineHeight + kBoardTop;
    while (!text.isEmpty()) {
        int length = boardLineBreak(text, perLine);
        BoardLine line{text.left(length), ((perLine - length) / 2) * layout.cellWidth + kBoardLeft, y};
        text.remove(0, length);
        int blankAt = line.text.indexOf(u'_');
        if (blankAt >= 0 && layout.blankLine.isNull()) {
            int left = line.x + blankAt * layout.cellWidth;
            int right = left + (answerLength + 2) * layout.cellWidth - 1;
            layout.blankLine = QRect(QPoint(left, y), QPoint(right, y + layout.lineHeight - 1));
            layout.blankRule = QRect(QPoint(left, y + layout.lineHeight - 2), QPoint(right, y + layout.lineHeight - 2));
        }
        layout.lines.push_back(line);
        y += layout.lineHeight;
    }
    return layout;
}

GlyphReach measureBoardGlyphs(const QFontMetrics& metrics)
{
    GlyphReach reach;
    for (QChar c : QStringLiteral("0123456789.+-×÷=()[]{}gjpqy")) {
        const QRect ink = metrics.boundingRect(c);
        reach.above = std::max(reach.above, -ink.top());
        reach.below = std::max(reach.below, ink.bottom() + 1);
    }
    return reach;
}

std::vector<BoardGlyph> placeBoardGlyphs(const BoardLayout& layout, const QFontMetrics& metrics)
{
    std::vector<BoardGlyph> glyphs;
    for (const BoardLine& line : layout.lines) {
        for (int i = 0; i < line.text.size(); ++i) {
            const QChar c = line.text[i];
            if (c == u'_' || c == u' ')
                continue;
            QRect cell(line.x + i * layout.cellWidth, line.y, layout.cellWidth, layout.lineHeight);
            const QChar shown = shownChar(c);
            // Operators and brackets stand between spaces: their cell may take
            // from a blank neighbour what their ink needs ("×" and "÷" always
            // get 2 pixels a side).
            const int minimum = shown != c ? 2 : 0;
            const int overflow = (metrics.boundingRect(shown).width() - layout.cellWidth + 1) / 2;
            const int widen = std::clamp(overflow, minimum, layout.cellWidth);
            if (widen > 0) {
                cell.adjust(isSpaceAt(line.text, i - 1) ? -widen : 0, 0, isSpaceAt(line.text, i + 1) ? widen : 0, 0);
            }
            glyphs.push_back({shown, cell, centredOrigin(cell, line.y + layout.baseline, metrics, shown)});
        }
    }
    return glyphs;
}

QPoint blankTextOrigin(const BoardLayout& layout, const QFontMetrics& metrics, const QString& text)
{
    const QRect& blank = layout.blankLine;
    return {blank.left() + (blank.width() - metrics.horizontalAdvance(text)) / 2, blank.top() + layout.baseline};
}
