#pragma once
#include <QRect>
#include <QString>
#include <vector>

// How the current problem is laid out on the practice board: a grid of equal
// cells whose size depends on the length of the problem, lines centred, no
// number and no blank ever split across two lines.
struct BoardLine {
    QString text; // "*" and "/" stand for "×" and "÷", "_" for the blank
    int x = 0;    // left of the first cell
    int y = 0;    // top of the line
};

struct BoardLayout {
    int fontTenths = 220; // "宋体" size in tenths of a point
    int cellWidth = 15;
    int lineHeight = 32;
    std::vector<BoardLine> lines;
    QRect blankLine; // the line of the blank where the answer text stands (null when none)
    QRect blankRule; // the 1-pixel rule under the blank
};

// problem: the problem text with "×", "÷" and one "?"; answerLength: the
// length of its answer text (the blank is two characters longer).
BoardLayout layoutBoard(const QString& problem, int answerLength);

// Where to cut text so that the first line has at most perLine characters
// and neither a number nor a run of underscores is split.
int boardLineBreak(const QString& text, int perLine);
