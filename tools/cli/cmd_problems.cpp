#include "CliCommand.h"
#include "mixed_options.h"

#include "modules/mixed/model/ProblemGenerator.h"

#include <cstdio>
#include <string>

namespace {

const std::string kHelp = std::string(
    "problems [OPTIONS]\n"
    "  Makes a set of mixed arithmetic problems as the practice does and prints\n"
    "  one per line: the problem, a tab, the answer.\n") + kMixedProblemOptionsHelp;

int runProblems(const std::vector<std::string>& args)
{
    MixedOptionParser parser("problems");
    for (std::size_t i = 0; i < args.size() && !parser.failed(); ++i)
        if (parser.firstTime(args[i]) && !parser.takeProblemOption(args, i))
            parser.fail("unknown option '" + args[i] + "' (try --help)");
    if (!parser.finish())
        return kCliBadInput;

    for (const mixed::Problem& p : parser.makeProblems())
        std::printf("%s\t%s\n", mixedUtf8(p.m_strProblem).c_str(), mixedUtf8(p.m_strAnswer).c_str());
    return 0;
}

const CliRegistration reg({"problems", 30, "make a set of mixed arithmetic problems", kHelp.c_str(), runProblems});

} // namespace
