/*
 * Turns a small text of sections and key=value lines into a lookup table, then lays its values out
 * as rows for a two-column list. load reads the bytes and hands them to parse, which rebuilds
 * m_sections; get looks texts up there. parse and get both pass names through lower, so stored and
 * queried names agree. referenceRows asks get for the keys "1", "2" and so on of each section in
 * factSections, so a failed load still yields the headings, over empty cells.
 */
#include "modules/linkmatch/model/FactsFile.h"

#include "platform/core/DataFile.h"
#include "platform/core/Utf8.h"

#include <sstream>

namespace linkmatch {

namespace {

// Changes A to Z only; the bytes of multi-byte UTF-8 characters pass through untouched.
std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trim(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    // Text of blanks alone stops here; the length below would otherwise be computed from npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

bool FactsFile::load(const std::string& path)
{
    m_sections.clear();
    const pebble::ReadResult read = pebble::readDataFile(path);
    // Something there that is no readable facts file: a pipe, a device, a
    // huge file. Reported in the list; a missing file just leaves it empty.
    m_damaged = !read && read.error != pebble::ReadError::Missing;
    if (!read)
        return false;
    parse(read.bytes);
    return true;
}

void FactsFile::parse(const std::string& utf8Text)
{
    m_sections.clear();
    std::string text = utf8Text;
    // A byte order mark left in place would hide a '[' at the start of the text, and that section
    // would be skipped.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::istringstream lines(text);
    std::string section;
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            // A heading without ']' also closes the current section: the keys below it are dropped
            // instead of landing in the section before.
            inSection = close != std::string::npos;
            if (inSection)
                section = lower(trim(line.substr(1, close - 1)));
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        const std::string key = lower(trim(line.substr(0, equals)));
        auto& keys = m_sections[section];
        if (!key.empty() && !keys.count(key)) // the first of two equal keys counts
            keys[key] = pebble::wideFromUtf8(trim(line.substr(equals + 1)));
    }
}

std::wstring FactsFile::get(const std::string& section, const std::string& key) const
{
    const auto s = m_sections.find(lower(section));
    if (s == m_sections.end())
        return {};
    const auto k = s->second.find(lower(key));
    if (k == s->second.end())
        return {};
    return k->second.substr(0, kMaxTextLength);
}

const std::vector<FactSection>& factSections()
{
    static const std::vector<FactSection> sections = {
        {L"乘法表", "Times Table", 45},   {L"特殊结果乘法", "Special Multiplication", 5},
        {L"平方数", "Square Numbers", 9}, {L"分数", "Fraction", 13},
        {L"2的次方", "Power of Two", 9},  {L"π的倍数（π取3.14）", "Pi", 15},
    };
    return sections;
}

std::vector<ReferenceRow> referenceRows(const FactsFile& facts)
{
    std::vector<ReferenceRow> rows;
    if (facts.damaged())
        rows.push_back({kDamagedFactsHeading, L"", true});
    for (const FactSection& section : factSections()) {
        rows.push_back({section.heading, L"", true});
        // 45 keys make 23 rows; the last holds key 45 with its right cell empty.
        for (int key = 1; key <= section.keys; key += 2) {
            ReferenceRow row;
            row.first = facts.get(section.section, std::to_string(key));
            if (key + 1 <= section.keys)
                row.second = facts.get(section.section, std::to_string(key + 1));
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace linkmatch
