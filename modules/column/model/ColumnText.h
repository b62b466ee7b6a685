#pragma once
#include <string>
#include <vector>

// A column problem and its working as a person writes them on one line, for
// the learning record: the problem "123 + 597 + 733", its answer "1453" (a
// division's quotient and remainder "14……2", the quotient alone when nothing
// remains), and the child's working the same way.
namespace column {

// The list's "352 + 1479 = ?" without its " = ?", and back.
std::wstring writtenProblem(const std::wstring& problem);
std::wstring listProblem(const std::wstring& written);

// The answer of a problem (the list's text or the written one); empty for a
// text that is no column problem.
std::wstring writtenAnswer(const std::wstring& problem);

// The child's working: entry holds the child's digits one per cell index,
// asked the working's answer string (the cells left for the child; a cell
// printed for the child is the right digit in the text). An empty cell reads
// "?". When a row above the result is wrong, every such row follows the
// result, top to bottom: "5435（竖式 615 482）".
std::wstring writtenEntry(const std::wstring& problem, const std::wstring& asked, const std::wstring& entry);

// The cells a written working stands for (one character per cell index, the
// digit or kNoEntry); rows above the result the text does not name were
// right. Empty when the text does not fit the problem's working.
std::wstring entryOfWritten(const std::wstring& problem, const std::wstring& written);

// The cells of a written working that differ from the right one: kNoEntry
// where the digit was right, the right digit where it was missed. Empty when
// the text does not fit the working.
std::wstring missedCells(const std::wstring& problem, const std::wstring& written);

// Rewrites a problem stored in the working's cell code (the answer and each
// answer given as one character per cell) into written text. False for texts
// already written, or not of a column problem.
bool convertCodedTexts(std::wstring& problem, std::wstring& answer, std::vector<std::wstring>& given);

} // namespace column
