#pragma once
#include "pdf/PageWriter.h"

#include "modules/column/model/ColumnLayout.h"

#include <QRectF>
#include <QStringList>

#include <string>
#include <vector>

// The column sheet's own layout: problems packed onto the pages by their
// size, one square size for the whole sheet, headings fitted to the paper.
namespace pdfsheet {

struct ColumnSheetOptions {
    bool withKey = true;
    // Squared paper under the heading only: the pupil writes the operands
    // aligned himself, and no answer boxes tell how the working looks. The
    // key shows the carries and borrows as small marks either way.
    bool plain = false;
};

// Where one problem stands, in the body units of PageWriter.h.
struct PlacedColumnProblem {
    int page = 0;        // counted from 0 within the problems (the key repeats them)
    QRectF box;          // heading, paper and the room for a division's result line
    QStringList heading; // its lines: wrapped between terms, never inside a number
    double headingPoints = 0;
    double headingWidth = 0; // the widest line, drawn from box.left()
    QRectF paper;            // the squares
};

struct ColumnPlacement {
    double square = 0; // a square's side
    int pages = 0;
    std::vector<PlacedColumnProblem> problems;
};

// plain: the paper as options.plain draws it.
ColumnPlacement placeColumnProblems(const std::vector<std::wstring>& problems,
                                    const std::vector<column::ColumnLayout>& layouts, bool plain = false);

Sheet columnSheet(const std::vector<std::wstring>& problems, const std::vector<column::ColumnLayout>& layouts,
                  const ColumnSheetOptions& options, const QString& homepage);

// The text as the sheets print it: the true minus sign where the face has it.
QString sheetMath(const QString& text);

} // namespace pdfsheet
