#pragma once
#include <map>
#include <string>
#include <vector>

// The reference table shown between boards, read from a small UTF-8 .ini file
// of display texts. A missing file, section or key reads as an empty text;
// a damaged line is skipped.
namespace linkmatch {

class FactsFile {
public:
    // Longest text a cell holds; anything longer is cut.
    static constexpr std::size_t kMaxTextLength = 19;

    FactsFile() = default;
    // Reads the file; false (and an empty table) when it is missing or is
    // no readable facts file (see pebble::readDataFile).
    bool load(const std::string& path);
    // The last load found something it could not read as a facts file.
    bool damaged() const { return m_damaged; }
    void parse(const std::string& utf8Text);

    // Section and key names match without regard to ASCII case.
    std::wstring get(const std::string& section, const std::string& key) const;

private:
    std::map<std::string, std::map<std::string, std::wstring>> m_sections;
    bool m_damaged = false;
};

// The first row of the list when the facts file is damaged.
inline constexpr const wchar_t* kDamagedFactsHeading = L"资料文件已损坏";

// One row of the reference list: a heading row carries its heading in the
// first cell and nothing in the second.
struct ReferenceRow {
    std::wstring first;
    std::wstring second;
    bool heading = false;
    bool operator==(const ReferenceRow&) const = default;
};

struct FactSection {
    const wchar_t* heading;
    const char* section;
    int keys;
};

// The six sections in the order the list shows them.
const std::vector<FactSection>& factSections();

// Section by section (after a row telling a damaged file): a heading row, then the values two per row (odd keys
// on the left, even keys on the right).
std::vector<ReferenceRow> referenceRows(const FactsFile& facts);

} // namespace linkmatch
