/*
 * Translates a child's working between cell code, one character per cell index, and the line of
 * text a person would write. Each conversion lays the problem out again with every answer cell
 * asked, groups those cells into rows, and uses the rows to know which digits belong together and
 * which are right. Writing and reading share the same separators and the same row order, so a
 * change to one direction needs the same change in the other. A text that does not fit the
 * problem's rows yields an empty string.
 */
#include "modules/column/model/ColumnText.h"

#include "modules/column/model/ColumnLayout.h"

#include <algorithm>

namespace column {
namespace {

const std::wstring kQuestion = L" = ?";
const std::wstring kRemainder = L"……";
const std::wstring kRowsOpen = L"（竖式 ";
const std::wstring kRowsClose = L"）";
constexpr wchar_t kEmpty = L'?';

// The whole working, every answer cell asked, with its answer cells by row.
struct Working {
    ColumnLayout layout;
    std::vector<std::vector<int>> rows; // cell indexes, top to bottom
    bool division = false;

    // No rows is the sign that the text could not be laid out as a usable problem; callers test
    // this before they touch rows.front() or rows.back().
    bool empty() const { return rows.empty(); }
    // The rows the answer is made of: the quotient and the remainder, or the last row.
    bool isResult(std::size_t row) const { return row + 1 == rows.size() || (division && row == 0); }
    wchar_t right(int cell) const { return layout.cells[std::size_t(cell)].ch; }
};

Working working(const std::wstring& problem)
{
    Working w;
    ColumnSettings settings;
    // With all of the working asked, the rows do not depend on which cells a particular child was
    // given to fill in.
    settings.m_fillAll = true;
    RandomSource random(1);
    w.layout = layoutColumnProblem(problem, 0, settings, emptyEntries(), random);
    w.division = w.layout.operation == Operation::Divide;
    int lastRow = -1;
    for (int i = 0; i < int(w.layout.cells.size()); ++i) {
        const Cell& cell = w.layout.cells[std::size_t(i)];
        if (!cell.isAnswer())
            continue;
        // Cells are grouped by runs: a new row starts whenever the row number differs from the
        // previous answer cell's. This relies on the layout listing the cells of a row one after
        // another.
        if (w.rows.empty() || cell.row != lastRow)
            w.rows.emplace_back();
        w.rows.back().push_back(i);
        lastRow = cell.row;
    }
    // A division's result is read from its first and last rows, so with fewer than two the
    // quotient and the remainder would be the same row.
    if (w.division && w.rows.size() < 2)
        w.rows.clear();
    return w;
}

// The result rows put together: "1453", "14……2", "2" (10 ÷ 5).
std::wstring resultText(const Working& w, const std::vector<std::wstring>& rowTexts)
{
    if (!w.division)
        return rowTexts.back();
    const std::wstring& remainder = rowTexts.back();
    // Only an exact "0" is dropped. A remainder cell left empty reads "?" and is kept, as in
    // "2……?".
    return remainder == L"0" ? rowTexts.front() : rowTexts.front() + kRemainder + remainder;
}

std::vector<std::wstring> rowTexts(const Working& w, const std::wstring& digits)
{
    std::vector<std::wstring> texts;
    for (const auto& row : w.rows) {
        std::wstring text;
        for (int cell : row)
            text += std::size_t(cell) < digits.size() && digits[std::size_t(cell)] != kNoEntry
                ? digits[std::size_t(cell)]
                : kEmpty;
        texts.push_back(text);
    }
    return texts;
}

bool isCellCode(const std::wstring& text)
{
    // At least one kNoEntry is required, because a string of digits alone, such as "1453", is also
    // a valid written answer and must not be converted again.
    return text.find(kNoEntry) != std::wstring::npos
        && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == kNoEntry || (c >= L'0' && c <= L'9'); });
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator)
{
    // Starts with one part, so the result is never empty. Two separators in a row give an empty
    // part, which fill() then refuses because its length does not match the row.
    std::vector<std::wstring> parts(1);
    for (wchar_t c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A row's digits into the entry; false when the text is not that row's digits.
bool fill(std::wstring& entry, const std::vector<int>& row, const std::wstring& text)
{
    const auto digitOrEmpty = [](wchar_t c) { return c == kEmpty || (c >= L'0' && c <= L'9'); };
    // The whole text is checked before the first write, so a refused row leaves entry unchanged.
    if (text.size() != row.size() || !std::all_of(text.begin(), text.end(), digitOrEmpty))
        return false;
    for (std::size_t i = 0; i < row.size(); ++i)
        entry[std::size_t(row[i])] = text[i] == kEmpty ? kNoEntry : text[i];
    return true;
}

} // namespace

std::wstring writtenProblem(const std::wstring& problem)
{
    if (problem.size() >= kQuestion.size() && problem.ends_with(kQuestion))
        return problem.substr(0, problem.size() - kQuestion.size());
    return problem;
}

// Strips the ending first, so a text that already has it does not get it twice.
std::wstring listProblem(const std::wstring& written) { return writtenProblem(written) + kQuestion; }

std::wstring writtenAnswer(const std::wstring& problem)
{
    const Working w = working(problem);
    if (w.empty())
        return {};
    return resultText(w, rowTexts(w, w.layout.answer));
}

std::wstring writtenEntry(const std::wstring& problem, const std::wstring& asked, const std::wstring& entry)
{
    const Working w = working(problem);
    if (w.empty())
        return {};
    // What stands on the paper: the child's digits, and the printed ones.
    std::wstring paper = entry;
    paper.resize(std::size_t(kMaxCells), kNoEntry);
    // Cells that were not asked were printed for the child, so they take the right digit and
    // cannot count as mistakes.
    for (const auto& row : w.rows)
        for (int cell : row)
            if (std::size_t(cell) >= asked.size() || asked[std::size_t(cell)] == kNoEntry)
                paper[std::size_t(cell)] = w.right(cell);
    const std::vector<std::wstring> texts = rowTexts(w, paper);
    std::wstring text = resultText(w, texts);
    std::wstring above;
    bool wrongAbove = false;
    for (std::size_t r = 0; r < w.rows.size(); ++r) {
        if (w.isResult(r))
            continue;
        above += (above.empty() ? L"" : L" ") + texts[r];
        // One wrong or empty cell above the result brings in all of those rows. For 123 × 45 the
        // rows are 615 and 492; a child's 482 differs in one cell, so "615 482" is added. A
        // mistake in the result alone adds nothing.
        for (int cell : w.rows[r])
            wrongAbove = wrongAbove || paper[std::size_t(cell)] != w.right(cell);
    }
    return wrongAbove ? text + kRowsOpen + above + kRowsClose : text;
}

std::wstring entryOfWritten(const std::wstring& problem, const std::wstring& written)
{
    const Working w = working(problem);
    if (w.empty() || written.empty())
        return {};
    std::wstring result = written;
    std::vector<std::wstring> above;
    if (const auto open = written.find(kRowsOpen); open != std::wstring::npos) {
        if (!written.ends_with(kRowsClose))
            return {};
        result = written.substr(0, open);
        const std::size_t from = open + kRowsOpen.size();
        above = split(written.substr(from, written.size() - kRowsClose.size() - from), L' ');
    }
    std::wstring entry = emptyEntries();
    std::vector<std::size_t> resultRows, aboveRows;
    for (std::size_t r = 0; r < w.rows.size(); ++r)
        (w.isResult(r) ? resultRows : aboveRows).push_back(r);
    // Rows above the result not written out were right.
    if (above.empty()) {
        for (std::size_t r : aboveRows)
            for (int cell : w.rows[r])
                entry[std::size_t(cell)] = w.right(cell);
    } else if (above.size() != aboveRows.size()) {
        return {};
    }
    for (std::size_t i = 0; i < above.size(); ++i)
        if (!fill(entry, w.rows[aboveRows[i]], above[i]))
            return {};
    if (!w.division)
        return fill(entry, w.rows.back(), result) ? entry : std::wstring();
    // Without the mark the whole result is the quotient and the remainder is taken as "0", undoing
    // what resultText() leaves out. That "0" must still fit the last row, so a remainder row of
    // two cells makes the text fail.
    const auto mark = result.find(kRemainder);
    const std::wstring quotient = result.substr(0, mark);
    const std::wstring remainder = mark == std::wstring::npos ? L"0" : result.substr(mark + kRemainder.size());
    if (!fill(entry, w.rows.front(), quotient) || !fill(entry, w.rows.back(), remainder))
        return {};
    return entry;
}

std::wstring missedCells(const std::wstring& problem, const std::wstring& written)
{
    const std::wstring entry = entryOfWritten(problem, written);
    if (entry.empty())
        return {};
    const Working w = working(problem);
    // A cell left empty differs from the right digit and so counts as missed. A working that is
    // right throughout returns this value unchanged, which callers must tell apart from the empty
    // string for a text that does not fit.
    std::wstring missed = emptyEntries();
    for (const auto& row : w.rows)
        for (int cell : row)
            if (entry[std::size_t(cell)] != w.right(cell))
                missed[std::size_t(cell)] = w.right(cell);
    return missed;
}

bool convertCodedTexts(std::wstring& problem, std::wstring& answer, std::vector<std::wstring>& given)
{
    const bool coded = isCellCode(answer);
    const std::wstring written = writtenProblem(problem);
    if (!coded)
        return false;
    const std::wstring readable = writtenAnswer(written);
    if (readable.empty())
        return false;
    // The given answers are converted while answer still holds the cell code, since writtenEntry()
    // reads from it which cells were asked. The early returns above leave all three arguments
    // untouched.
    for (std::wstring& g : given)
        if (isCellCode(g))
            g = writtenEntry(written, answer, g);
    problem = written;
    answer = readable;
    return true;
}

} // namespace column
