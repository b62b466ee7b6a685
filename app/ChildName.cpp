/*
 * Shapes a child's name for menus, dialogs and file names. Each function first turns control
 * characters and line separators into spaces and trims the ends, then cuts through one helper that
 * counts whole graphemes, so an emoji made of several UTF-16 units stays in one piece.
 */
#include "ChildName.h"

#include <QTextBoundaryFinder>

namespace childname {

namespace {
// The length of the longest start of text that ends at a character boundary
// and holds at most `units` UTF-16 units and `characters` characters.
qsizetype wholeCharacters(const QString& text, qsizetype units, int characters)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int counted = 0; counted < characters; ++counted) {
        // toNextBoundary gives -1 at the end of the text; a character that would cross the unit
        // limit is left out whole.
        const qsizetype next = boundaries.toNextBoundary();
        if (next < 0 || next > units)
            break;
        end = next;
    }
    return end;
}

QString oneLine(const QString& name)
{
    QString line = name;
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line.trimmed();
}
} // namespace

QString fromTyped(const QString& typed)
{
    const QString name = oneLine(typed);
    return name.left(wholeCharacters(name, kLongest, kLongest));
}

QString shortened(const QString& name, int characters)
{
    const QString line = oneLine(name);
    const qsizetype end = wholeCharacters(line, line.size(), characters);
    return end < line.size() ? line.left(end) + QChar(0x2026) : line;
}

// Doubling comes after the cut, so the added "&" neither counts towards the limit nor loses its
// pair.
QString forMenu(const QString& name) { return shortened(name).replace(QLatin1Char('&'), QStringLiteral("&&")); }

QString forFileName(const QString& name)
{
    QString safe = oneLine(name);
    for (QChar& c : safe)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    // "../a" is ".._a" by now and ends as "_a".
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe = safe.left(wholeCharacters(safe, safe.size(), 40)).trimmed();
    return safe.isEmpty() ? QStringLiteral("孩子") : safe;
}

} // namespace childname
