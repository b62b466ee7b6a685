#pragma once
#include "pdf/PageWriter.h"

#include <QList>
#include <QStringList>

#include "modules/column/model/ColumnLayout.h"
#include "modules/matchstick/model/PuzzleMaker.h"
#include "modules/mixed/model/Worksheet.h"

#include <string>
#include <vector>

// The printable sheets, each drawn from the same rules and geometry as its
// screen, with its answer key on pages of its own after the problems.
namespace pdfsheet {

// Mixed problems in up to four columns by their length, a blank to write
// each answer in (numbering and blank as the options say), titled by the
// problems (see MixedSheet.h for the layout and its other choices). The key
// follows on pages of its own unless options.m_answerStyle is 0: 1 lists the
// answers, 2 repeats the problems with their answers filled in.
Sheet mixedSheet(const std::vector<mixed::Problem>& problems, const mixed::WorksheetOptions& options,
                 const QString& homepage);

// Column problems: each headed "1. 352 + 1479 = ?" and worked on squared
// paper as the practice lays it out (layouts[i] of problems[i], laid out
// with every answer cell to fill). The sheet leaves the answer cells empty;
// the key, when asked for, shows the whole working.
Sheet columnSheet(const std::vector<std::wstring>& problems, const std::vector<column::ColumnLayout>& layouts,
                  bool withKey, const QString& homepage);

// Matchstick puzzles drawn as matches in the game's cells, each with the
// number of sticks to move; the key shows the true equation with the sticks
// taken away dashed and the sticks put down filled.
Sheet matchstickSheet(const std::vector<matchstick::MadePuzzle>& puzzles, bool withKey, const QString& homepage);

// A table across as many pages as it needs, its heading repeated on each:
// columns as wide as their widest text allows, text too long for its column
// cut with "…". For the teacher's reports (no name line).
Sheet tableSheet(const QString& title, const QString& homepage, const QStringList& heading,
                 const QList<QStringList>& rows);

} // namespace pdfsheet
