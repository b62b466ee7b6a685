/*
 * Checks that announce stores its text as a widget's accessible description, replacing the earlier
 * one, and that problemAnnouncement puts a practice row into words.
 */
#include "platform/Announce.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using practice::Verdict;

TEST(Announce, SetsTheBoardsDescription)
{
    QWidget board;
    pebble::announce(&board, QStringLiteral("四张牌：1 2 3 4"));
    EXPECT_EQ(board.accessibleDescription(), QStringLiteral("四张牌：1 2 3 4"));
    pebble::announce(&board, QString());
    EXPECT_TRUE(board.accessibleDescription().isEmpty());
    pebble::announce(nullptr, QStringLiteral("nobody")); // nothing to tell
}

TEST(Announce, APracticeProblemInWords)
{
    struct Case {
        int row, count;
        Verdict verdict;
        const char* words;
    };
    // Rows count from zero but the words count from one, so row 2 of 10 reads as problem 3. Row 9
    // is therefore the last of ten, and row 10 lies just past the end.
    const Case cases[] = {
        {0, 10, Verdict::Open, "第 1 题，共 10 题：25+17=，等你回答"},
        {2, 10, Verdict::Wrong, "第 3 题，共 10 题：25+17=，答错了，再试一次"},
        {9, 10, Verdict::Right, "第 10 题，共 10 题：25+17=，答对了"},
        {4, 5, Verdict::Shown, "第 5 题，共 5 题：25+17=，已看答案"},
        {10, 10, Verdict::Open, ""}, // no such row: nothing to say
        {-1, 10, Verdict::Open, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pebble::problemAnnouncement(c.row, c.count, QStringLiteral("25+17="), c.verdict),
                  QString::fromUtf8(c.words))
            << c.row;
}

} // namespace
