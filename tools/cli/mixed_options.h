#pragma once
// Options shared by the "problems" and "worksheet" subcommands.
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct MixedOptionParser {
    explicit MixedOptionParser(const char* command) : m_command(command) {}

    // Takes the option at args[i] (and its value) when it is one of the
    // problem options; false when it is not. On bad input reports on
    // standard error and sets failed().
    bool takeProblemOption(const std::vector<std::string>& args, std::size_t& i);

    // Reads the value of a whole-number option from low to high.
    bool takeInt(const std::vector<std::string>& args, std::size_t& i, const char* name, int low, int high, int& value);
    // The value of option args[i], from "--name=value" or the next argument.
    std::optional<std::string> takeValue(const std::vector<std::string>& args, std::size_t& i, const char* name);
    bool matches(const std::string& arg, const char* name) const;
    // False, after reporting, when the option args[i] names was given before
    // ("-o" and "--output" are one option). Values are skipped by the caller.
    bool firstTime(const std::string& arg);

    // The range check, once every option has been read (its limit depends on
    // the decimals). False after reporting.
    bool finish();

    // The problem set of the parsed settings: seeded with --seed when given,
    // else with the time. Both commands make theirs here, so the same seed
    // always gives the same problems.
    std::vector<mixed::Problem> makeProblems() const;

    void fail(const std::string& message);
    bool failed() const { return m_failed; }

    mixed::MixedSettings m_settings;
    std::optional<std::uint32_t> m_seed;

private:
    const char* m_command;
    bool m_failed = false;
    bool m_rangeGiven = false;
    std::set<std::string> m_given;
};

// UTF-8 for standard output.
std::string mixedUtf8(const std::wstring& text);

inline constexpr const char* kMixedProblemOptionsHelp =
    "  --count N      problems in the set, 1..100 (10)\n"
    "  --steps N      operations per problem, 1..100 (2)\n"
    "  --range N      largest number, 10 up to 100000000 for 0 or 1 decimals,\n"
    "                 ten times less for each further decimal (50, or the\n"
    "                 largest the decimals allow when that is less)\n"
    "  --decimals N   most decimal places, 0..8 (0)\n"
    "  --brackets N   deepest bracket nesting, 0..2 (0)\n"
    "  --ops OPS      operations to use, some of +-*/ (+-*/)\n"
    "  --equations    equations with one number missing instead of \"... = ?\"\n"
    "  --seed N       seed of the random source (default: the time)\n";
