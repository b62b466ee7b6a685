/*
 * Reads one level's rules from the level file and prints the requested number of matchstick
 * puzzles, one per line with the move count and the true equation. RunMatchsticks parses the
 * options, loads the rules, then calls one PuzzleMaker repeatedly. An unusable level, whether
 * found while reading or while making, ends the run through BadInput.
 */
#include "CliCommand.h"
#include "CliOptions.h"

#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/PuzzleMaker.h"
#include "platform/core/ProgramFiles.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Utf8.h"

#include <cstdio>
#include <ctime>
#include <optional>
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

// Where the game finds it: beside this program or in the installed data folder.
std::string DefaultLevelFile() { return pebble::findProgramFile(pebble::runningProgramDir(), "Game4Level.ini"); }

// Returns the status as well as printing, so a caller can report and leave in one statement.
int BadInput(const std::string& message)
{
    std::fprintf(stderr, "pebblecount-cli matchsticks: %s\n", message.c_str());
    return kCliBadInput;
}

int RunMatchsticks(const std::vector<std::string>& args)
{
    int level = 1, count = 10;
    std::optional<std::uint32_t> seed;
    std::string levelFile;
    CliOptions options("matchsticks");
    options.wholeNumber({"--level"}, 1, 1000000, level)
        .wholeNumber({"--count"}, 1, 1000, count)
        .seed(seed)
        .value({"--levels"}, [&](const std::string& file) {
            if (file.empty())
                options.fail("--levels needs a file name");
            levelFile = file;
        });
    if (!options.parse(args))
        return kCliBadInput;
    // The default file is looked up only when --levels was not given.
    if (levelFile.empty())
        levelFile = DefaultLevelFile();

    const matchstick::LevelFile levels = matchstick::LevelFile::Load(levelFile);
    matchstick::LevelRules rules;
    std::wstring error;
    if (!levels.Read(level, rules, error))
        return BadInput(pebble::Utf8FromWide(error));
    // The time counts in whole seconds on common platforms, so two unseeded runs within the same
    // second start from the same seed.
    RandomSource random(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
    // One source and one maker serve the whole loop. Reseeding inside it would start every puzzle
    // from the same state and repeat the first.
    matchstick::PuzzleMaker maker(random);
    for (int k = 0; k < count; ++k) {
        matchstick::MadePuzzle made;
        // A failure here can come after some puzzles were printed. Those lines stay on standard
        // output, and the exit status tells that the set is incomplete.
        if (!maker.Make(rules, made))
            return BadInput(pebble::Utf8FromWide(matchstick::UnusableLevelMessage(
                levels.Name(), matchstick::LevelFile::KeyOf(level), L"按这一关的设置出不了题")));
        std::printf("%s\t%d\t%s\n", made.puzzle.c_str(), made.moves, made.truth.c_str());
    }
    return 0;
}

const CliRegistration reg({"matchsticks", 60, "make printable matchstick puzzles with their solutions", kHelp,
                           RunMatchsticks});

} // namespace
