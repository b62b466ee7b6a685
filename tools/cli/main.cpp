#include "CliCommand.h"

#include "modules/column/model/ColumnText.h"
#include "platform/core/ProgramInfo.h"
#include "record/RecordStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// The list is built on first use, so a registration in another file finds it ready whatever order
// the files are initialized in.
std::vector<CliCommand>& commands()
{
    static std::vector<CliCommand> list;
    return list;
}

void printHelp(std::FILE* out)
{
    std::fprintf(out,
                 "pebblecount-cli: the Pebblecount maths engine from the command line.\n\n"
                 "usage: pebblecount-cli COMMAND [OPTIONS] [ARGS]\n"
                 "       pebblecount-cli COMMAND --help\n"
                 "       pebblecount-cli --version\n\ncommands:\n");
    for (const CliCommand& c : commands())
        std::fprintf(out, "  %-12s %s\n", c.name, c.summary);
    std::fprintf(out,
                 "\nexit status: 0 done, 1 a file or standard output could not be written, 2 bad input\n"
                 "(each failure is told in one line on standard error). Each option may be\n"
                 "given once, as \"--name VALUE\" or \"--name=VALUE\".\n");
    // A block at a time: a write that fails inside a long print would lose
    // its reason, a flush keeps it.
    for (const CliCommand& c : commands()) {
        std::fprintf(out, "\n%s\n", c.help);
        if (out == stdout)
            flushOutput();
    }
}

// Stays 0 if no flush has failed or no reason was given; checkedOutput then leaves the reason out
// of its message.
int outputError = 0; // errno of the first failed flush

// Whatever a command printed must have reached standard output: a full disk
// or a closed stream is a failed write, told once, whatever the command did.
int checkedOutput(const std::string& command, int status)
{
    if (flushOutput())
        return status;
    const int reason = outputError;
    std::fprintf(stderr, "pebblecount-cli%s%s: could not write to standard output%s%s\n", command.empty() ? "" : " ",
                 command.c_str(), reason != 0 ? ": " : "", reason != 0 ? std::strerror(reason) : "");
    return kCliWriteFailure;
}
} // namespace

bool flushOutput()
{
    // Cleared so that a value left by some earlier call is not taken for the reason of this flush.
    errno = 0;
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno;
    // The stream's error flag stays set, so a write that failed earlier, inside a printf for
    // instance, is noticed even when this flush succeeds.
    return !std::ferror(stdout);
}

CliRegistration::CliRegistration(const CliCommand& command)
{
    auto& list = commands();
    list.push_back(command);
    // Sorting after each insertion keeps the list in order however the files are initialized:
    // solve (20) comes before worksheet (40). Commands with equal order values would have no fixed
    // sequence.
    std::sort(list.begin(), list.end(), [](const CliCommand& a, const CliCommand& b) { return a.order < b.order; });
}

int main(int argc, char* argv[])
{
    // Old column rows are rewritten as text when a command opens the record.
    record::registerStoredTextConverter(QString::fromLatin1(record::kColumn),
                                        record::PlainTextConverter(column::convertCodedTexts));
    if (argc < 2) {
        printHelp(stderr);
        return kCliBadInput;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(stdout);
        return checkedOutput("", 0);
    }
    if (name == "--version") {
        std::printf("pebblecount-cli %s\n%s", pebble::kVersion, pebble::kCopyrightLines);
        return checkedOutput("", 0);
    }
    for (const CliCommand& c : commands()) {
        if (name != c.name)
            continue;
        std::vector<std::string> args(argv + 2, argv + argc);
        const auto asksForHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
        if (std::find_if(args.begin(), args.end(), asksForHelp) != args.end()) {
            std::printf("%s\n", c.help);
            return checkedOutput(c.name, 0);
        }
        return checkedOutput(c.name, c.run(args));
    }
    std::fprintf(stderr, "pebblecount-cli: unknown command '%s' (try --help)\n", name.c_str());
    return kCliBadInput;
}
