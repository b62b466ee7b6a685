/*
 * Checks how a typed child's name is cleaned and cut, and how it is shortened or adapted for menus
 * and file names. Both tests run tables of input and expected output, with emoji among them
 * because one visible character may take several UTF-16 units. The limit on typed names counts
 * units, while the shorter forms count characters.
 */
#include "app/ChildName.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Cutting a name must never leave half a surrogate pair or split a joined
// emoji: the record would keep a broken character.
bool wholeCharacters(const QString& text)
{
    // Half a surrogate pair does not survive the trip through UTF-8, so the comparison fails on
    // it. U+200D joins emoji, so a text ending in one was cut inside a joined emoji.
    return QString::fromUtf8(text.toUtf8()) == text && !text.endsWith(QChar(0x200D));
}

TEST(ChildName, TypedNamesAreTrimmedAndCutAtAWholeCharacter)
{
    const QString emoji = QStringLiteral("😀");
    const QString family = QStringLiteral("👨‍👩‍👧"); // 8 UTF-16 units, one character
    struct Case {
        const char* what;
        QString typed;
        QString kept;
    };
    // 😀 takes two units, so 199 letters leave no room for it and 150 of them are cut to 100. The
    // family takes eight: after 195 letters it is dropped whole although five units are free.
    const Case cases[] = {
        {"plain", QStringLiteral("  小明 "), QStringLiteral("小明")},
        {"blanks only", QStringLiteral(" \t　 "), QString()},
        {"quotes kept", QStringLiteral("O'Brien \"小\""), QStringLiteral("O'Brien \"小\"")},
        {"line break made a blank", QStringLiteral("小\n明"), QStringLiteral("小 明")},
        {"200 letters kept whole", QString(200, QLatin1Char('a')), QString(200, QLatin1Char('a'))},
        {"201 letters cut", QString(201, QLatin1Char('a')), QString(200, QLatin1Char('a'))},
        {"an emoji across the limit left out", QString(199, QLatin1Char('a')) + emoji, QString(199, QLatin1Char('a'))},
        {"150 emoji: 100 fit", emoji.repeated(150), emoji.repeated(100)},
        {"a joined emoji is not split", QString(195, QLatin1Char('a')) + family, QString(195, QLatin1Char('a'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString kept = childname::fromTyped(c.typed);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(kept.size(), childname::kLongest);
        EXPECT_TRUE(wholeCharacters(kept));
    }
}

TEST(ChildName, ShortenedForMenusTitlesAndFileNames)
{
    const QString emoji = QStringLiteral("😀");
    EXPECT_EQ(childname::shortened(QStringLiteral("小明")), QStringLiteral("小明"));
    // The limit of 3 covers the emoji alone; the ellipsis is added on top.
    EXPECT_EQ(childname::shortened(emoji.repeated(20), 3), emoji.repeated(3) + QChar(0x2026));
    EXPECT_EQ(childname::shortened(QStringLiteral("a\nb"), 5), QStringLiteral("a b"));
    // "&" would otherwise underline the next letter and vanish.
    EXPECT_EQ(childname::forMenu(QStringLiteral("Tom & Jerry")), QStringLiteral("Tom && Jerry"));

    struct Case {
        QString name;
        QString file;
    };
    // Separators become "_" and leading dots go, so "../.." ends as "_..". A blank name gets a
    // default, and 40 emoji are kept although they take 80 units.
    const Case files[] = {
        {QStringLiteral("小明"), QStringLiteral("小明")}, {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {QStringLiteral("../.."), QStringLiteral("_..")}, {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("   "), QStringLiteral("孩子")},  {QString(200, QChar(0x5B66)), QString(40, QChar(0x5B66))},
        {emoji.repeated(60), emoji.repeated(40)},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(childname::forFileName(c.name), c.file);
    }
}

} // namespace
