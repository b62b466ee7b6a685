#pragma once
#include "pdf/PageWriter.h"

#include "modules/mixed/model/Worksheet.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

// The mixed sheet's layout, apart from its drawing so that tests can check
// it: every item (a problem or an answer) is laid out in glyph runs with the
// line metrics of each face it uses, and only ever broken between tokens.
namespace pdfsheet {

// What the mixed sheet may be asked for beyond the worksheet's options.
struct MixedLayout {
    QString title;     // empty: by the problems (口算练习, 解方程, 四则混合运算试题)
    QString subtitle;  // under the title on the problem pages
    int columns = 0;   // 0: as many as the problems' length allows
    int perPage = 0;   // problems on a page; 0: as many rows as fit
    bool card = false; // a 口算 card: short problems packed 100 to a page
    int perLine = 0;   // a new row after every n problems (and no more columns); 0: rows full
    bool parentSignature = false;
    QString pupil; // written into the name line, and heads the key
};

// One line of an item: its text (tokens joined by single spaces), the room
// it takes (its natural width, and the highest ascent and deepest descent of
// every face its glyphs come from) and the ink of its glyphs, in page units.
struct LaidLine {
    QString text;
    QRectF box;
    QRectF ink;
};

// An item where it stands: its whole text (tokens joined by single spaces),
// the page (from 0 within its part), the cell of its column and row (or of
// the whole row, for one too long for a column), its size in points and its
// lines.
struct LaidItem {
    QString text;
    int page = 0;
    QRectF cell;
    double points = 0;
    std::vector<LaidLine> lines;
};

struct LaidPart {
    int columns = 1;
    int pages = 1;
    std::vector<LaidItem> items;
};

// The problem pages and the key (empty when the options ask for none).
struct MixedLaidOut {
    LaidPart sheet;
    LaidPart key;
    QString title;
};

MixedLaidOut layoutMixed(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                         const MixedLayout& layout = {});

// The title a sheet of these problems gets unless one is given.
QString mixedTitle(const std::vector<mixed::Problem>& problems);

// Figures in each blank: the longest answer of the set and one more.
int blankFigures(const std::vector<mixed::Problem>& problems);

Sheet mixedSheet(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                 const QString& homepage, const MixedLayout& layout);

// A sheet for each pupil of a class, the name on its name line and its own
// problems (problemsFor(n) for pupil n, from 0), then the keys in the same
// order, each headed by the pupil's name; every pupil's pages numbered apart.
Sheet classSheet(const QStringList& pupils, const std::function<std::vector<mixed::Problem>(int)>& problemsFor,
                 const mixed::WorksheetOptions& options, const QString& homepage, MixedLayout layout);

} // namespace pdfsheet
