#pragma once
#include <map>
#include <string>

// The level file: section [LEVEL] of "Game4Level.ini", one value per level
// number. A value reads "<operators><number size><operator set><letters>",
// for example "110AS": one operator, numbers 1-9, only "+" and "-", and one
// stick taken from one character and added to another.
namespace matchstick {

constexpr int kHighestLevelKey = 68;
constexpr int kMostMoves = 3;

struct LevelRules {
    int operators = 0;         // the left side has operators + 1 numbers
    int numberSize = 1;        // 1: 1-9, 2: 10-99, 3: 100-999, else every number is the operator flag
    bool allOperators = false; // "+-*/" rather than "+-"
    std::string letters;       // "M" move within a character, "A" add, "S" take away

    int movesAllowed() const;
};

// The [LEVEL] section of a level file, as text. A missing file, or one that
// is no readable level file (a pipe, a device, more than 1 MB), has no
// levels, and reading any level tells why.
class LevelFile {
public:
    static LevelFile load(const std::string& path);
    static LevelFile fromText(const std::string& text, const std::string& name = "Game4Level.ini");

    const std::string& name() const { return m_name; }
    bool found() const { return m_problem.empty(); }
    // Key of a level: its number, or the last key above it.
    static int keyOf(int level);
    // The level's settings, or false with a Chinese message naming the file
    // and the level.
    bool read(int level, LevelRules& rules, std::wstring& error) const;

private:
    std::string m_name;
    std::wstring m_problem; // why the file gave no levels
    std::map<std::string, std::string> m_values;
};

// The message for a level whose settings make no puzzle.
std::wstring unusableLevelMessage(const std::string& fileName, int level, const std::wstring& reason);
// UTF-8 to wide text (see pebble::WideFromUtf8).
std::wstring widen(const std::string& utf8);

} // namespace matchstick
