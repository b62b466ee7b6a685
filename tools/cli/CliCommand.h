#pragma once
#include <string>
#include <vector>

// A subcommand of pebblecount-cli. Each cmd_*.cpp registers one:
//   const CliRegistration registration({"calc", 10, "summary", "full help", runCalc});
// run() gets the arguments after the subcommand's name and returns the exit
// status: 0 done, 1 a file or standard output could not be written, 2 bad input (each failure
// after one line on standard error). Options are read with CliOptions; output
// that does not reach standard output is caught after run() returns.
struct CliCommand {
    const char* name;
    int order; // position in --help
    const char* summary;
    const char* help;
    int (*run)(const std::vector<std::string>& args);
};

struct CliRegistration {
    explicit CliRegistration(const CliCommand& command);
};

// Flushes standard output; false once anything failed to reach it. A command
// that prints as it reads stops reading then; the caller tells the failure.
bool flushOutput();

// Exit status for a file or standard output that could not be written.
constexpr int kCliWriteFailure = 1;
// Exit status for bad input.
constexpr int kCliBadInput = 2;
