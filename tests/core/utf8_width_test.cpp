#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

// Terminal columns, so the companion's tables stay in line with Chinese names.
TEST(DisplayWidth, CountsWideCharactersTwiceAndMarksNone)
{
    const struct {
        const wchar_t* text;
        int width;
    } cases[] = {
        {L"", 0},
        {L"Tom", 3},
        {L"小明", 4},
        {L"小朋友 Lily", 11},
        {L"（１）", 6},       // fullwidth punctuation and digits
        {L"\U0001F600", 2},   // an emoji
        {L"e\u0301", 1},      // a combining accent
        {L"\u2764\uFE0F", 1}, // a variation selector adds nothing
        {L"\uAC00", 2},       // Hangul
        {L"a\tb", 2},         // a control character takes no column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(pebble::utf8FromWide(c.text)));
        EXPECT_EQ(pebble::displayWidth(c.text), c.width);
    }
}

TEST(DisplayWidth, PadsToTheColumnAndNeverCuts)
{
    EXPECT_EQ(pebble::padToWidth(L"小明", 6), L"小明  ");
    EXPECT_EQ(pebble::padToWidth(L"Tom", 6), L"Tom   ");
    EXPECT_EQ(pebble::padToWidth(L"小朋友小朋友小朋友", 6), L"小朋友小朋友小朋友");
}
