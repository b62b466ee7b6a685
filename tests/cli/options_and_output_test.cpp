/*
 * Checks two behaviours the commands share: how they report a failed write and how they refuse bad
 * options. Each test walks a table of command lines, runs each one and compares the status and the
 * message. A failed write gives status 1, a refused command line gives status 2, and both say so
 * in a single line on standard error. The second test also changes the working directory, so that
 * a file written by mistake would be noticed.
 */
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using clitest::lines;
using clitest::runCli;

// Every command that prints: with standard output on a full disk it fails
// with status 1 and says so in one line.
TEST(CliOutput, AFailedWriteToStandardOutputIsAFailure)
{
    // Covers short and long outputs, arguments and standard input, and the help and version texts.
    // PEBBLE_SHIPPED_LEVELS is a macro supplied by the build.
    const struct {
        std::vector<std::string> args;
        std::string input;
    } commands[] = {
        {{"calc", "1+1"}, ""},
        {{"calc"}, "1+2\n2*3\n"},
        {{"solve", "3", "3", "8", "8"}, ""},
        {{"solve"}, "3 3 8 8\n1 2 3 4\n"},
        {{"problems", "--seed", "1"}, ""},
        {{"columns", "--seed", "1"}, ""},
        {{"matchsticks", "--seed", "1", "--levels", PEBBLE_SHIPPED_LEVELS}, ""},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"problems", "--help"}, ""},
    };
    for (const auto& [args, input] : commands) {
        // /dev/full is a Linux device that fails every write with "no space left". A short output
        // may sit in a buffer until it is flushed, so a command has to check the flush too, not
        // just its print calls.
        const clitest::CliResult r = clitest::runCliInto("/dev/full", args, input);
        // Names the command in a failure message, with its first argument if it has one.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
        EXPECT_EQ(r.exitStatus, 1);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("could not write to standard output: No space left on device"), std::string::npos)
            << r.err;
    }
}

// One wording for every command: an unknown option, a repeated one, a
// missing value, a value on a flag, an argument where none is taken.
TEST(CliOptions, EveryCommandRefusesTheSameWay)
{
    // Two spellings of one option count as the same: --seed 1 with --seed=2, or -o with --output,
    // which is reported as -o. A -1 after --seed is taken as its value and fails by range. The
    // school rows show that options belong to the subcommand: report takes --class, init does not
    // know it.
    const struct {
        std::vector<std::string> args;
        // The complete message without its line break, so a change in wording has to be made here
        // as well.
        const char* said;
    } table[] = {
        {{"problems", "--bogus"}, "pebblecount-cli problems: unknown option '--bogus' (try --help)"},
        {{"worksheet", "--bogus=3", "-o", "x.txt"}, "pebblecount-cli worksheet: unknown option '--bogus' (try --help)"},
        {{"columns", "--bogus"}, "pebblecount-cli columns: unknown option '--bogus' (try --help)"},
        {{"matchsticks", "--bogus"}, "pebblecount-cli matchsticks: unknown option '--bogus' (try --help)"},
        {{"solve", "--bogus", "1", "2", "3", "4"}, "pebblecount-cli solve: unknown option '--bogus' (try --help)"},
        {{"problems", "--seed", "1", "--seed=2"}, "pebblecount-cli problems: --seed is given more than once"},
        {{"columns", "--seed", "1", "--seed=2"}, "pebblecount-cli columns: --seed is given more than once"},
        {{"columns", "-o", "a.txt", "--output", "b.txt"}, "pebblecount-cli columns: -o is given more than once"},
        {{"columns", "--blank", "--blank"}, "pebblecount-cli columns: --blank is given more than once"},
        {{"matchsticks", "--count", "2", "--count", "3"},
         "pebblecount-cli matchsticks: --count is given more than once"},
        {{"matchsticks", "--levels", "a", "--levels", "b"},
         "pebblecount-cli matchsticks: --levels is given more than once"},
        {{"solve", "--display", "--display", "1", "2", "3", "4"},
         "pebblecount-cli solve: --display is given more than once"},
        {{"matchsticks", "--seed"}, "pebblecount-cli matchsticks: --seed needs a value"},
        {{"columns", "--count"}, "pebblecount-cli columns: --count needs a value"},
        {{"matchsticks", "--count", "x"},
         "pebblecount-cli matchsticks: --count must be a whole number from 1 to 1000, not 'x'"},
        {{"columns", "--count", "x"}, "pebblecount-cli columns: --count must be a whole number from 1 to 100, not 'x'"},
        {{"matchsticks", "--seed", "-1"},
         "pebblecount-cli matchsticks: --seed must be a whole number from 0 to 4294967295, not '-1'"},
        {{"columns", "--blank=yes"}, "pebblecount-cli columns: --blank takes no value"},
        {{"problems", "extra"}, "pebblecount-cli problems: unexpected argument 'extra' (try --help)"},
        {{"matchsticks", "3"}, "pebblecount-cli matchsticks: unexpected argument '3' (try --help)"},
        {{"school", "report", "--bogus"}, "pebblecount-cli school: unknown option '--bogus' (try --help)"},
        {{"school", "init", "--class", "x"}, "pebblecount-cli school: unknown option '--class' (try --help)"},
        {{"school", "report", "--class", "a", "--class=b"}, "pebblecount-cli school: --class is given more than once"},
        {{"school", "report", "--class", "x", "-o", "a.csv", "--output", "b.csv"},
         "pebblecount-cli school: -o is given more than once"},
        {{"school", "import", "--class", "x", "--csv"}, "pebblecount-cli school: --csv needs a value"},
        {{"school", "init", "--port", "x"},
         "pebblecount-cli school: --port must be a whole number from 1 to 65535, not 'x'"},
        {{"school", "report", "--class", "x", "extra"},
         "pebblecount-cli school: unexpected argument 'extra' (try --help)"},
    };
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("pebble_cli_options_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Remembered because the working directory belongs to the whole process and would otherwise
    // stay changed for later tests.
    const fs::path previous = fs::current_path();
    fs::current_path(folder); // where -o a.txt would land
    // The checks from here on are EXPECT, not ASSERT: an ASSERT would return at once and skip
    // restoring the directory and removing the folder.
    for (const auto& row : table) {
        const clitest::CliResult r = runCli(row.args);
        SCOPED_TRACE(row.said);
        EXPECT_EQ(r.exitStatus, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(row.said) + "\n");
    }
    // Several rows name an output file such as a.txt or x.txt, so an empty folder shows that the
    // options were refused before any file was opened.
    EXPECT_TRUE(fs::is_empty(folder)) << "a refused command writes nothing";
    // Must come before remove_all, so that the process does not stand in a folder that is being
    // deleted.
    fs::current_path(previous);
    fs::remove_all(folder);
}

} // namespace
