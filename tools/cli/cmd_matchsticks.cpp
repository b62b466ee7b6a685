/*
 * Makes matchstick puzzles by the rules of one level and gives them out as tab-separated lines or
 * as a PDF sheet. The level file is read first and fills the rules, then one maker with one random
 * source produces the puzzles in a loop. Each puzzle is kept both as a line of text and as an
 * object, because the output name decides only at the end which form is needed. If the level can't
 * be read or a puzzle can't be made, the command ends with nothing written.
 */
#include "CliCommand.h"
#include "CliOptions.h"

#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/PuzzleMaker.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/core/ProgramFiles.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Utf8.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

namespace {

// The order of the three columns told here is the one runMatchsticks builds into each line; change
// both together.
const char* const kHelp = "matchsticks [--level N] [--count K] [--seed S] [--levels FILE] [-o FILE]\n"
                          "  Makes matchstick puzzles as the game does, from its level file, and prints\n"
                          "  one per line: the puzzle, a tab, the sticks to move, a tab, the true\n"
                          "  equation it was made from (\"5+4=6<TAB>1<TAB>5+1=6\").\n"
                          "  --level N     level 1 and up (above 68 the last level's settings), default 1\n"
                          "  --count K     puzzles to make, 1 to 1000, default 10\n"
                          "  --seed S      a whole number for the same puzzles again; default the time\n"
                          "  --levels FILE the level file; default the game's Game4Level.ini\n"
                          "  -o FILE       write the lines to FILE instead; FILE.pdf is a printable\n"
                          "                sheet: each puzzle drawn as matches with the sticks to move,\n"
                          "                then the answer key with the moved sticks marked (taken\n"
                          "                away: black dashes; put down: filled) and every other\n"
                          "                solution within the moves (\"答案不唯一\")";

// Where the game finds it: beside this program or in the installed data folder.
std::string defaultLevelFile() { return pebble::findProgramFile(pebble::runningProgramDir(), "Game4Level.ini"); }

// Takes the name by value, so lower-casing works on a copy and the caller still writes to the name
// as given. The size test keeps size() - 4 from wrapping round on short names and wants something
// before the ending: "a.pdf" passes, ".pdf" does not.
bool isPdf(std::string file)
{
    for (char& c : file)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".pdf") == 0;
}

// Prints the message and hands back the status, so a caller can report and leave in one return
// statement.
int badInput(const std::string& message)
{
    std::fprintf(stderr, "pebblecount-cli matchsticks: %s\n", message.c_str());
    return kCliBadInput;
}

int runMatchsticks(const std::vector<std::string>& args)
{
    int level = 1, count = 10;
    std::optional<std::uint32_t> seed;
    std::string levelFile;
    std::string output;
    CliOptions options("matchsticks");
    // The range here only bounds the number. Whether the level file has usable rules for it is
    // settled by levels.read below.
    options.wholeNumber({"--level"}, 1, 1000000, level)
        .wholeNumber({"--count"}, 1, 1000, count)
        .seed(seed)
        .value({"--levels"},
               [&](const std::string& file) {
                   // An empty levelFile stands for "not given" and would quietly select the
                   // default file, so an empty value is refused.
                   if (file.empty())
                       options.fail("--levels needs a file name");
                   levelFile = file;
               })
        .value({"-o", "--output"}, [&](const std::string& file) {
            // Refused for the same reason: an empty output means standard output.
            if (file.empty())
                options.fail("-o needs a file name");
            output = file;
        });
    if (!options.parse(args))
        return kCliBadInput;
    // The default is looked up only now, once it is known that --levels named no file.
    if (levelFile.empty())
        levelFile = defaultLevelFile();

    // The result of load is not tested by itself; read reports failure with a text, which becomes
    // the command's message.
    const matchstick::LevelFile levels = matchstick::LevelFile::load(levelFile);
    matchstick::LevelRules rules;
    std::wstring error;
    if (!levels.read(level, rules, error))
        return badInput(pebble::utf8FromWide(error));
    // The maker gets this one source for the whole run, so the same seed, level, count and level
    // file give the same lines again.
    RandomSource random(seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr)));
    matchstick::PuzzleMaker maker(random);
    std::vector<matchstick::MadePuzzle> puzzles;
    std::string lines;
    for (int k = 0; k < count; ++k) {
        // A fresh object for each round, so nothing of the puzzle before can remain in it.
        matchstick::MadePuzzle made;
        // One failure ends the whole command. The lines gathered so far are dropped, so the user
        // never gets a shorter set than asked for, and the message names the level file and the
        // level's key.
        if (!maker.make(rules, made))
            return badInput(pebble::utf8FromWide(matchstick::unusableLevelMessage(
                levels.name(), matchstick::LevelFile::keyOf(level), L"按这一关的设置出不了题")));
        // For a puzzle 5+4=6 with one stick to move and the truth 5+1=6, the line is "5+4=6", a
        // tab, "1", a tab, "5+1=6".
        lines += made.puzzle + "\t" + std::to_string(made.moves) + "\t" + made.truth + "\n";
        puzzles.push_back(made);
    }
    if (output.empty()) {
        std::fwrite(lines.data(), 1, lines.size(), stdout);
        return 0; // a failed standard output is told once by main()
    }
    // Both writers below report through this text, and empty means success, so one check serves
    // the two.
    std::wstring writeError;
    if (isPdf(output)) {
        // Kept in a variable so that it lasts through both building and writing the sheet.
        const pdfsheet::GuiSession gui;
        writeError = pdfsheet::writePdf(
            pdfsheet::matchstickSheet(puzzles, true, QString::fromStdWString(mixed::kDefaultWebAddress)), output);
    } else {
        writeError = mixed::detail::writeFileAtomically(output, lines).m_error;
    }
    if (writeError.empty())
        return 0;
    std::fprintf(stderr, "pebblecount-cli matchsticks: %s\n", pebble::utf8FromWide(writeError).c_str());
    return kCliWriteFailure;
}

const CliRegistration registration({"matchsticks", 60, "make printable matchstick puzzles with their solutions", kHelp,
                                    runMatchsticks});

} // namespace
