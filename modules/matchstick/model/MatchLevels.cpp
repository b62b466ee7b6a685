/*
 * Reads the matchstick levels from an INI-style text and turns one level's value into rules.
 * Loading only collects the trimmed key and value texts of the LEVEL section and notes a problem
 * with the file itself. Values are checked when a level is read, so one bad entry leaves the other
 * levels usable. A failure comes back as a message naming the file and the level.
 */
#include "MatchLevels.h"

#include "platform/core/DataFile.h"
#include "platform/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace matchstick {

namespace {

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The lambda takes unsigned char because toupper is undefined for negative values, which UTF-8
// bytes can be in a plain char.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

// S is not counted: read() demands as many S as A, so each such pair is one move. "MAS" gives 2.
int LevelRules::movesAllowed() const
{
    return static_cast<int>(std::count(letters.begin(), letters.end(), 'M')
                            + std::count(letters.begin(), letters.end(), 'A'));
}

std::wstring widen(const std::string& utf8) { return pebble::wideFromUtf8(utf8); }

// A file that can't be read still yields a LevelFile; its stored problem then makes every read()
// fail with that reason.
LevelFile LevelFile::load(const std::string& path)
{
    const pebble::ReadResult read = pebble::readDataFile(path);
    LevelFile levels = fromText(read.bytes, path);
    switch (read.error) {
    case pebble::ReadError::None:
        break;
    case pebble::ReadError::Missing:
        levels.m_problem = L"找不到关卡文件";
        break;
    case pebble::ReadError::NotAFile:
        levels.m_problem = L"文件已损坏（不是普通文件）";
        break;
    case pebble::ReadError::TooLarge:
        levels.m_problem = L"文件已损坏（大于 1 MB）";
        break;
    case pebble::ReadError::System:
        levels.m_problem = L"读不出关卡文件";
        break;
    }
    return levels;
}

LevelFile LevelFile::fromText(const std::string& text, const std::string& name)
{
    LevelFile levels;
    levels.m_name = name;
    // A UTF-8 byte order mark is skipped, or a section header on the first line would not start
    // with '['.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    bool inLevels = false;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            // Any other header, or one without its closing bracket, ends the section, and its keys
            // are ignored until the next LEVEL header.
            inLevels = close != std::string::npos && upper(trimmed(line.substr(1, close - 1))) == "LEVEL";
            continue;
        }
        const auto equals = line.find('=');
        if (!inLevels || equals == std::string::npos)
            continue;
        const std::string key = upper(trimmed(line.substr(0, equals)));
        // The first of two equal keys counts, as with the system's profile reader.
        levels.m_values.emplace(key, trimmed(line.substr(equals + 1)));
    }
    return levels;
}

int LevelFile::keyOf(int level) { return std::clamp(level, 1, kHighestLevelKey); }

// rules is written only after all checks have passed, so a failed read leaves the caller's rules
// as they were. "120MAS" gives operators 1, numberSize 2, allOperators false and the letters
// "MAS".
bool LevelFile::read(int level, LevelRules& rules, std::wstring& error) const
{
    const int key = keyOf(level);
    auto fail = [&](const std::wstring& reason) {
        error = unusableLevelMessage(m_name, key, reason);
        return false;
    };
    if (!m_problem.empty())
        return fail(m_problem);
    // The lookup compares text, so a key written "01" is not found for level 1.
    const auto it = m_values.find(std::to_string(key));
    if (it == m_values.end())
        return fail(L"文件里没有这一关");
    const std::string& value = it->second;
    // This check must come first, as the next lines index the first three characters.
    if (value.size() < 3)
        return fail(L"设置不足 3 个字符");
    if (!std::isdigit(static_cast<unsigned char>(value[0])) || !std::isdigit(static_cast<unsigned char>(value[1])))
        return fail(L"前两个字符应是数字");
    LevelRules read;
    read.operators = value[0] - '0';
    read.numberSize = value[1] - '0';
    read.allOperators = value[2] != '0';
    read.letters = value.substr(3);
    // Values are not upper-cased as keys are, so a small 'm' is refused.
    if (read.letters.find_first_not_of("MAS") != std::string::npos)
        return fail(L"只能用字母 M、A、S 表示火柴的变化");
    // Catches a value with no letters and also one with only S.
    if (read.movesAllowed() == 0)
        return fail(L"没有要移动的火柴");
    if (read.movesAllowed() > kMostMoves)
        return fail(L"要移动的火柴超过 3 根");
    if (std::count(read.letters.begin(), read.letters.end(), 'A')
        != std::count(read.letters.begin(), read.letters.end(), 'S'))
        return fail(L"添加（A）和拿走（S）的火柴数目不相等");
    rules = read;
    return true;
}

std::wstring unusableLevelMessage(const std::string& fileName, int level, const std::wstring& reason)
{
    return L"关卡文件“" + widen(fileName) + L"”的第 " + std::to_wstring(level) + L" 关不能用：" + reason + L"。";
}

} // namespace matchstick
