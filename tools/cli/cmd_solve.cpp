// pebblecount-cli solve: the card game's four-number solver from the command line.
#include "CliCommand.h"
#include "CliOptions.h"

#include "modules/cards/model/Solver.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace {

// parseValue uses these limits for both the check and its message. The help text below spells out
// 0 to 999 by hand and must be changed with them.
constexpr int kLowestValue = 0;
constexpr int kHighestValue = 999;

// target and targetText describe the same number and are set together in parseTarget: the solver
// gets the first, displayForm the second.
struct SolveOptions {
    bool display = false;
    double target = 24;
    std::string targetText = "24"; // as the display form writes it
};

// A problem with the input, described for standard error.
using Problem = std::optional<std::string>;

Problem parseValue(const std::string& text, int& value)
{
    // from_chars ignores the locale and skips no leading spaces or plus sign, so " 3" and "+3" are
    // refused. It accepts a minus sign, so "-1" is read as a number and then fails the range
    // check.
    const char* first = text.data();
    const char* last = first + text.size();
    const auto result = std::from_chars(first, last, value);
    // Two cases count as out of range: a number too big for an int, and one read to its end but
    // outside the limits. "1000" is therefore out of range, while "1000x" falls through to the
    // next check and is not a whole number.
    if (result.ec == std::errc::result_out_of_range
        || (result.ec == std::errc() && result.ptr == last && (value < kLowestValue || value > kHighestValue)))
        return "value out of range " + std::to_string(kLowestValue) + "-" + std::to_string(kHighestValue) + ": '" + text
            + "'";
    if (result.ec != std::errc() || result.ptr != last)
        return "not a whole number: '" + text + "'";
    return std::nullopt;
}

Problem parseValues(const std::vector<std::string>& texts, std::array<int, 4>& values)
{
    // The count is checked before any value is read, so five texts with a bad one among them are
    // reported as too many. After that the first bad value ends the reading.
    if (texts.size() < 4)
        return "missing value: four are needed, got " + std::to_string(texts.size());
    if (texts.size() > 4)
        return "too many values: four are needed, got " + std::to_string(texts.size());
    for (std::size_t i = 0; i < 4; ++i) {
        if (Problem problem = parseValue(texts[i], values[i]))
            return problem;
    }
    return std::nullopt;
}

Problem parseTarget(const std::string& text, SolveOptions& options)
{
    double target = 0;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, target);
    // from_chars also reads "inf" and "nan" as numbers, which is why isfinite is needed. The
    // options are changed only after this check, so a bad target leaves the earlier one in place.
    if (text.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(target))
        return "--target needs a number, got '" + text + "'";
    // Writes the shortest text that reads back as the same double, so "24.0" is shown as "24" and
    // "2.50" as "2.5". That takes at most 24 characters for a finite double, so the buffer cannot
    // run out.
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, target);
    options.target = target;
    options.targetText.assign(shortest, written.ptr);
    return std::nullopt;
}

// "8 / ( 3 - 8 / 3 )" becomes "8 ÷ ( 3 - 8 ÷ 3 ) = 24" (UTF-8).
std::string displayForm(const std::string& answer, const std::string& targetText)
{
    std::string text;
    // Each sign is one character in the answer but two bytes in UTF-8, so the text is built anew
    // instead of being changed in place.
    for (char c : answer) {
        if (c == '*')
            text += "\xC3\x97";
        else if (c == '/')
            text += "\xC3\xB7";
        else
            text += c;
    }
    return text + " = " + targetText;
}

std::string answerLine(const std::array<int, 4>& values, const SolveOptions& options)
{
    // Room for every answer: other values and targets can have many more
    // than the game's list holds.
    std::vector<std::wstring> answers(kSolverMaxAnswers);
    // Only the first count entries are read below. A count of 0 leaves the line empty, which the
    // callers print as a blank line.
    const int count = findSolutions(values.data(), options.target, answers.data(), kSolverMaxAnswers);
    std::string line;
    for (int i = 0; i < count; ++i) {
        const std::string answer(answers[i].begin(), answers[i].end()); // ASCII
        if (i > 0)
            line += "; ";
        line += options.display ? displayForm(answer, options.targetText) : answer;
    }
    return line;
}

void reportProblem(const std::string& where, const std::string& problem)
{
    std::fprintf(stderr, "pebblecount-cli solve: %s%s\n", where.c_str(), problem.c_str());
}

// Splits the arguments into options and values; false after reporting.
bool parseArguments(const std::vector<std::string>& args, SolveOptions& solve, std::vector<std::string>& values)
{
    // The callbacks write straight into the caller's solve and values while parse runs. A bad
    // target goes through options.fail, so it is reported in the same way as other option errors.
    CliOptions options("solve");
    options.flag({"--display"}, [&] { solve.display = true; })
        .value({"--target"},
               [&](const std::string& text) {
                   if (Problem problem = parseTarget(text, solve))
                       options.fail(*problem);
               })
        .operands([&](const std::string& value) { values.push_back(value); });
    return options.parse(args);
}

int solveStandardInput(const SolveOptions& options)
{
    bool allGood = true;
    std::string line;
    // Every line is counted, bad and blank ones too, so the reported number is the line's place in
    // the input. A blank line holds no fields and is reported as "got 0".
    for (long number = 1; std::getline(std::cin, line); ++number) {
        std::istringstream fields(line);
        std::vector<std::string> texts;
        for (std::string field; fields >> field;)
            texts.push_back(field);
        std::array<int, 4> values{};
        if (Problem problem = parseValues(texts, values)) {
            reportProblem("line " + std::to_string(number) + ": ", *problem);
            // One bad line does not stop the run: it prints nothing on standard output, the
            // following lines are still solved, and the exit status remembers it.
            allGood = false;
            continue;
        }
        std::printf("%s\n", answerLine(values, options).c_str());
        if (!flushOutput())
            break; // nowhere to write
    }
    return allGood ? 0 : kCliBadInput;
}

int runSolve(const std::vector<std::string>& args)
{
    SolveOptions options;
    std::vector<std::string> texts;
    if (!parseArguments(args, options, texts))
        return kCliBadInput;
    // Having no values selects standard input. --target and --display have been parsed by now and
    // apply to every line read.
    if (texts.empty())
        return solveStandardInput(options);
    std::array<int, 4> values{};
    if (Problem problem = parseValues(texts, values)) {
        reportProblem("", *problem);
        return kCliBadInput;
    }
    std::printf("%s\n", answerLine(values, options).c_str());
    return 0;
}

// In the help text the space after \xB7 is needed: a hex escape takes in every hex digit that
// follows, so a 3 right behind it would become part of the escape.
const CliRegistration registration({
    "solve",
    20,
    "list the answers of the 24 card game for four values",
    "solve [--display] [--target N] [A B C D]\n"
    "  Lists the answers the card game shows for four card values: every\n"
    "  essentially different way of combining A, B, C and D (in dealt order)\n"
    "  with + - * / and brackets into the target, in the order the game\n"
    "  stores them, separated by \"; \". Like the game, it leaves out answers\n"
    "  that multiply or divide by a lone 1 and keeps at most one that starts\n"
    "  with the factor 1, unless that would leave none. A set without answers\n"
    "  prints an empty line.\n"
    "  Without A B C D, reads four values per line of standard input and\n"
    "  prints one line of answers for each.\n"
    "  Values are whole numbers from 0 to 999 (the cards are 1 to 13).\n"
    "  --display   write the answers as the game shows them:\n"
    "              8 \xC3\xB7 ( 3 - 8 \xC3\xB7 3 ) = 24\n"
    "  --target N  reach N instead of 24.\n"
    "  A missing value, a value that is not a whole number or lies outside\n"
    "  0-999, or an unknown option is reported on standard error and gives\n"
    "  exit status 2 (with standard input: after the remaining lines).\n"
    "  Example: pebblecount-cli solve 3 3 8 8\n"
    "           8 / ( 3 - 8 / 3 )",
    runSolve,
});

} // namespace
