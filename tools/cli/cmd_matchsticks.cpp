#include "CliCommand.h"

#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/PuzzleMaker.h"
#include "platform/core/ProgramFiles.h"
#include "platform/core/RandomSource.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

const char* const kHelp =
    "matchsticks [--level N] [--count K] [--seed S] [--levels FILE]\n"
    "  Makes matchstick puzzles as the game does, from its level file, and prints\n"
    "  one per line: the puzzle, a tab, the sticks to move, a tab, the true\n"
    "  equation it was made from (\"5+4=6<TAB>1<TAB>5+1=6\").\n"
    "  --level N     level 1 and up (above 68 the last level's settings), default 1\n"
    "  --count K     puzzles to make, 1 to 1000, default 10\n"
    "  --seed S      a whole number for the same puzzles again; default the time\n"
    "  --levels FILE the level file; default the game's Game4Level.ini";

std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t w : text) {
        const auto c = static_cast<std::uint32_t>(w);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Where the game finds it: beside this program or in the installed data folder.
std::string DefaultLevelFile() { return pebble::findProgramFile(pebble::runningProgramDir(), "Game4Level.ini"); }

int BadInput(const std::string& message)
{
    std::fprintf(stderr, "pebblecount-cli matchsticks: %s\n", message.c_str());
    return kCliBadInput;
}

bool ParseNumber(const std::string& text, long long low, long long high, long long& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

int RunMatchsticks(const std::vector<std::string>& args)
{
    long long level = 1, count = 10, seed = static_cast<long long>(std::time(nullptr));
    std::string levelFile = DefaultLevelFile();
    struct Number {
        const char* name;
        long long* value;
        long long low, high;
    };
    const Number numbers[] = {{"--level", &level, 1, 1000000}, {"--count", &count, 1, 1000},
                              {"--seed", &seed, 0, 4294967295LL}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        const auto equals = name.find('=');
        if (equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return BadInput(name + " needs a value (try --help)");
        }
        bool known = name == "--levels";
        if (known)
            levelFile = value;
        for (const Number& number : numbers) {
            if (name != number.name)
                continue;
            known = true;
            if (!ParseNumber(value, number.low, number.high, *number.value))
                return BadInput(name + " must be a whole number from " + std::to_string(number.low) + " to " +
                                std::to_string(number.high) + ", not '" + value + "'");
        }
        if (!known)
            return BadInput("unknown option '" + name + "' (try --help)");
    }

    const matchstick::LevelFile levels = matchstick::LevelFile::Load(levelFile);
    matchstick::LevelRules rules;
    std::wstring error;
    if (!levels.Read(static_cast<int>(level), rules, error))
        return BadInput(Utf8(error));
    RandomSource random(static_cast<std::uint32_t>(seed));
    matchstick::PuzzleMaker maker(random);
    for (long long k = 0; k < count; ++k) {
        matchstick::MadePuzzle made;
        if (!maker.Make(rules, made))
            return BadInput(Utf8(matchstick::UnusableLevelMessage(
                levels.Name(), matchstick::LevelFile::KeyOf(static_cast<int>(level)), L"按这一关的设置出不了题")));
        std::printf("%s\t%d\t%s\n", made.puzzle.c_str(), made.moves, made.truth.c_str());
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

const CliRegistration reg({"matchsticks", 60, "make printable matchstick puzzles with their solutions", kHelp,
                           RunMatchsticks});

} // namespace
