#include "modules/column/model/ColumnWorksheet.h"

#include <algorithm>
#include <climits>
#include <map>

namespace column {

std::vector<std::wstring> columnWorkingText(const ColumnLayout& layout, bool blank)
{
    if (layout.cells.empty())
        return {};
    int leftmost = INT_MAX;
    int dividendColumn = INT_MAX; // columns from here move right to make room for ")"
    for (const Cell& cell : layout.cells) {
        leftmost = std::min(leftmost, cell.column);
        if (cell.ch == L'/')
            dividendColumn = cell.column + 1;
    }
    // Lines keyed by (row, 0) for the row itself and (row, 1) for the bracket's top rule under it.
    std::map<std::pair<int, int>, std::wstring> lines;
    auto put = [&](std::pair<int, int> line, int position, wchar_t ch) {
        std::wstring& text = lines[line];
        if (static_cast<int>(text.size()) <= position)
            text.resize(position + 1, L' ');
        text[position] = ch;
    };
    for (const Cell& cell : layout.cells) {
        const int shift = cell.column >= dividendColumn ? 1 : 0;
        int position = cell.column - leftmost + shift;
        wchar_t ch = cell.ch;
        if (cell.isLine())
            ch = L'-';
        else if (ch == L'*')
            ch = L'×';
        else if (ch == L'/') {
            ch = L')';
            position = dividendColumn - leftmost;
        } else if (blank && cell.isAnswer())
            ch = L' ';
        put({cell.row, cell.bracketTop ? 1 : 0}, position, ch);
    }
    std::vector<std::wstring> text;
    for (auto& [key, line] : lines) {
        line.erase(line.find_last_not_of(L' ') + 1);
        text.push_back(line);
    }
    return text;
}

} // namespace column
