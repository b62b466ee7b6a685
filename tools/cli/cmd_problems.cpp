/*
 * Reads the options for mixed problems, then prints each problem made from them with its answer on
 * a tab-separated line.
 */
#include "CliCommand.h"
#include "mixed_options.h"

#include "modules/mixed/model/ProblemGenerator.h"

#include <cstdio>
#include <string>

namespace {

// Defined above the registration, which takes its c_str() and so needs the string already built.
const std::string kHelp = std::string("problems [OPTIONS]\n"
                                      "  Makes a set of mixed arithmetic problems as the practice does and prints\n"
                                      "  one per line: the problem, a tab, the answer.\n")
    + kMixedProblemOptionsHelp;

int runProblems(const std::vector<std::string>& args)
{
    CliOptions options("problems");
    MixedProblemOptions problems(options);
    // finish is called only after parse has succeeded; if either fails, no problem is made.
    if (!options.parse(args) || !problems.finish())
        return kCliBadInput;

    for (const mixed::Problem& p : problems.makeProblems())
        std::printf("%s\t%s\n", mixedUtf8(p.m_problem).c_str(), mixedUtf8(p.m_answer).c_str());
    return 0;
}

const CliRegistration registration({"problems", 30, "make a set of mixed arithmetic problems", kHelp.c_str(),
                                    runProblems});

} // namespace
