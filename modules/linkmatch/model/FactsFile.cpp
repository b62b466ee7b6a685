#include "modules/linkmatch/model/FactsFile.h"

#include <fstream>
#include <sstream>

namespace linkmatch {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

std::wstring WideFromUtf8(const std::string& text)
{
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (!valid || overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            wide += L'\uFFFD';
            ++i;
            continue;
        }
        if constexpr (sizeof(wchar_t) == 2) {
            if (code >= 0x10000) {
                code -= 0x10000;
                wide += static_cast<wchar_t>(0xD800 + (code >> 10));
                wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
                i += length;
                continue;
            }
        }
        wide += static_cast<wchar_t>(code);
        i += length;
    }
    return wide;
}

bool FactsFile::Load(const std::string& path)
{
    m_sections.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

void FactsFile::Parse(const std::string& utf8Text)
{
    m_sections.clear();
    std::string text = utf8Text;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::istringstream lines(text);
    std::string section;
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            inSection = close != std::string::npos;
            if (inSection)
                section = Lower(Trim(line.substr(1, close - 1)));
            continue;
        }
        const auto equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        const std::string key = Lower(Trim(line.substr(0, equals)));
        auto& keys = m_sections[section];
        if (!key.empty() && !keys.count(key)) // the first of two equal keys counts
            keys[key] = WideFromUtf8(Trim(line.substr(equals + 1)));
    }
}

std::wstring FactsFile::Get(const std::string& section, const std::string& key) const
{
    const auto s = m_sections.find(Lower(section));
    if (s == m_sections.end())
        return {};
    const auto k = s->second.find(Lower(key));
    if (k == s->second.end())
        return {};
    return k->second.substr(0, kMaxTextLength);
}

const std::vector<FactSection>& FactSections()
{
    static const std::vector<FactSection> sections = {
        {L"乘法表", "Times Table", 45},      {L"特殊结果乘法", "Special Multiplication", 5},
        {L"平方数", "Square Numbers", 9},    {L"分数", "Fraction", 13},
        {L"2的次方", "Power of Two", 9},     {L"π的倍数（π取3.14）", "Pi", 15},
    };
    return sections;
}

std::vector<ReferenceRow> ReferenceRows(const FactsFile& facts)
{
    std::vector<ReferenceRow> rows;
    for (const FactSection& section : FactSections()) {
        rows.push_back({section.heading, L"", true});
        for (int key = 1; key <= section.keys; key += 2) {
            ReferenceRow row;
            row.first = facts.Get(section.section, std::to_string(key));
            if (key + 1 <= section.keys)
                row.second = facts.Get(section.section, std::to_string(key + 1));
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace linkmatch
