/*
 * Checks from outside that each program answers --version and --help and leaves with status 0 when
 * no display is set. The helper runs one command through the shell and hands back its exit status
 * and standard output, and the test compares both for the two programs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Answer {
    // Stays -1 when the command could not be started, so a failed popen() cannot pass for an exit
    // status of 0.
    int status = -1;
    std::string out;
};

// Runs a command line with no display at all: --version and --help must not
// need one (help2man and a school's scripts call them over ssh).
Answer runWithoutDisplay(const std::string& program, const char* option)
{
    // The single quotes keep a program path with spaces in one piece.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + program + "' " + option;
    Answer answer;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return answer;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        answer.out.append(buffer, n);
    const int status = pclose(pipe);
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

TEST(Version, BothProgramsTellTheProjectVersionAndTheirHelpWithoutADisplay)
{
    struct Case {
        const char* program;
        const char* name;
        const char* helpStart;
    };
    const Case cases[] = {
        {PEBBLE_PROGRAM_PATH, "pebblecount", "Usage: pebblecount"},
        {PEBBLE_CLI_PATH, "pebblecount-cli", "pebblecount-cli: "},
    };
    for (const Case& c : cases) {
        const Answer version = runWithoutDisplay(c.program, "--version");
        EXPECT_EQ(version.status, 0) << c.name;
        // rfind(text, 0) looks at position 0 only, so 0 means that the output begins with the
        // text.
        EXPECT_EQ(version.out.rfind(std::string(c.name) + " " + PEBBLE_VERSION_TEXT + "\n", 0), 0u) << version.out;
        EXPECT_NE(version.out.find("GPL-3.0-or-later"), std::string::npos) << version.out;

        const Answer help = runWithoutDisplay(c.program, "--help");
        EXPECT_EQ(help.status, 0) << c.name;
        EXPECT_EQ(help.out.rfind(c.helpStart, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    }
}

} // namespace
