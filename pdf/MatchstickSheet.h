#pragma once
#include "modules/matchstick/model/MatchGrid.h"
#include "modules/matchstick/model/PuzzleMaker.h"

#include <QString>

#include <string>
#include <vector>

// What the matchstick sheet decides, open to checks.
namespace pdfsheet {

// Where the sheet puts an equation's cells, in the game's pixels from the
// body's left edge (drawn 1.5 times as large): spaced as the game spaces
// short equations, long ones as wide as the page allows, so neighbouring
// digits never nearly touch.
matchstick::EquationRow sheetRow(const std::string& equation);

// A key's list of the puzzle's other solutions within its moves, and how
// many of them fit the line ("、" between them).
struct PuzzleKey {
    std::vector<std::string> others;
    std::size_t listed = 0;
    QString text;
};
PuzzleKey puzzleKey(const matchstick::MadePuzzle& made);

} // namespace pdfsheet
