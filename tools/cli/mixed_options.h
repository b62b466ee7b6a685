#pragma once
// Options shared by the "problems" and "worksheet" subcommands.
#include "CliOptions.h"
#include "modules/mixed/model/MixedSettings.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MixedProblemOptions {
public:
    // Adds the problem options (see kMixedProblemOptionsHelp) to options.
    explicit MixedProblemOptions(CliOptions& options);
    MixedProblemOptions(const MixedProblemOptions&) = delete;
    MixedProblemOptions& operator=(const MixedProblemOptions&) = delete;

    // The range check, once every option has been read (its limit depends on
    // the decimals). False after reporting.
    bool finish();

    // The problem set of the parsed settings: seeded with --seed when given,
    // else with the time. Both commands make theirs here, so the same seed
    // always gives the same problems.
    std::vector<mixed::Problem> makeProblems() const;
    // The set of pupil n (from 0) of a class: seeded with --seed + n, or with
    // the time taken once for the whole class, + n.
    std::vector<mixed::Problem> makeProblemsFor(std::uint32_t pupil) const;

    // The settings as read so far; a command adds its own options to them.
    mixed::MixedSettings& settings() { return m_settings; }

    // The problems in the set (a printed set may hold more than a practice).
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    static constexpr int kMostProblems = 500;

private:
    void takeOperations(const std::string& ops);

    mixed::MixedSettings m_settings;
    std::optional<std::uint32_t> m_seed;
    CliOptions& m_options;
    bool m_rangeGiven = false;
    int m_count = 10;
    mutable std::optional<std::uint32_t> m_classSeed;
};

// UTF-8 for standard output.
std::string mixedUtf8(const std::wstring& text);

inline constexpr const char* kMixedProblemOptionsHelp
    = "  --count N      problems in the set, 1..500 (10)\n"
      "  --steps N      operations per problem, 1..100 (2)\n"
      "  --range N      largest number, 10 up to 100000000 for 0 or 1 decimals,\n"
      "                 ten times less for each further decimal (50, or the\n"
      "                 largest the decimals allow when that is less)\n"
      "  --decimals N   most decimal places, 0..8 (0)\n"
      "  --brackets N   deepest bracket nesting, 0..2 (0)\n"
      "  --ops OPS      operations to use, some of +-*/ (+-*/)\n"
      "  --equations    equations with one number missing instead of \"... = ?\"\n"
      "  --seed N       seed of the random source (default: the time)\n";
