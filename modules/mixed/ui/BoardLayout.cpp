#include "BoardLayout.h"

namespace {

constexpr int kBoardLeft = 45;
constexpr int kBoardWidth = 720;
constexpr int kBoardTop = 300;
constexpr int kBoardHeight = 300;

bool isNumberChar(QChar c) { return c.isDigit() || c == u'.'; }

} // namespace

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

BoardLayout layoutBoard(const QString& problem, int answerLength)
{
    QString text = problem;
    text.replace(u'×', u'*').replace(u'÷', u'/');
    text.replace(u'?', QString(answerLength + 2, u'_'));

    BoardLayout layout;
    const int n = text.size();
    if (n >= 660)
        layout.fontTenths = 130, layout.cellWidth = 10, layout.lineHeight = 20;
    else if (n >= 380)
        layout.fontTenths = 160, layout.cellWidth = 12, layout.lineHeight = 25;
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
