/*
 * Runs the calc and solve commands and the help through runCli and compares exit status, standard
 * output and standard error with fixed texts. Both commands take their work from the arguments or,
 * when none are given, line by line from the input string that is runCli's second argument. An
 * expression without a value still counts as an answer and leaves the status at 0. Input that
 * cannot be taken at all gives a message and status 2, while good input lines around it are still
 * answered.
 */
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using clitest::lines;
using clitest::runCli;

using Lines = std::vector<std::string>;

TEST(CliCalc, PrintsValueTextAndDouble)
{
    // The literals are split after the UTF-8 bytes of × and ÷ because a hex escape takes in as
    // many hex digits as follow: "\x972" would be read as one escape instead of a byte and the
    // digit 2.
    const auto result = runCli({"calc",
                                "3+4\xC3\x97"
                                "2",
                                "1\xC3\xB7"
                                "2+1\xC3\xB7"
                                "3",
                                "-3*2", "0*(-3)", "6/(3-3)", "2*-3", ""});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    // The second column is worked out in doubles, not converted from the fraction. 1/2 + 1/3 added
    // as doubles gives 0.83333333333333326, whereas 5/6 divided once would print
    // 0.83333333333333337.
    EXPECT_EQ(lines(result.out),
              (Lines{"11\t11", "5/6\t0.83333333333333326", "-6\t-6", "0\t0", "Error: Divide by 0.\tError: Divide by 0.",
                     "Bad expression.\tBad expression.", "0\t0"}));
}

// An exact value beyond the calculator's range is a failure like the other
// two, in both columns; just below it the value is exact.
TEST(CliCalc, OutOfRangeFailsInBothColumns)
{
    // The second expression is only about -81, so it is not the value that is too large but the
    // exact fraction. Its common denominator 50 × 6179 × 7429 × 9889 is about 2.3e13, which puts
    // the numerator near 1.8e15.
    const auto result = runCli(
        {"calc", "99999*99999*99999", "-(81.22-19/61.79+57.72/74.29/98.89)", "99999999999999", "99999*99999*9"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(lines(result.out),
              (Lines{"Error: Out of range.\tError: Out of range.", "Error: Out of range.\tError: Out of range.",
                     "99999999999999\t99999999999999", "89998200009\t89998200009"}));
}

TEST(CliCalc, ReadsStandardInputLineByLine)
{
    // Lines are taken as they stand: blanks vanish, a tab does not, an empty
    // line is the empty expression; a Windows line break is still a break.
    const auto result = runCli({"calc"}, " 8 \xC3\xB7 3 \n\t1\n\n0.1+0.2\r\n3.5");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    // The last input line has no line break and still gives a row. 0.1+0.2 is exactly 3/10 in the
    // first column but shows the rounding of double addition in the second.
    EXPECT_EQ(lines(result.out),
              (Lines{"8/3\t2.6666666666666665", "Bad expression.\tBad expression.", "0\t0", "3/10\t0.30000000000000004",
                     "7/2\t3.5"}));
}

TEST(CliCalc, RefusesOverlongOrUndecodableInput)
{
    // Exactly 1000 characters is the longest expression accepted; adding "+1" makes 1002.
    const std::string longest(1000, '1');
    const std::string tooLong = longest + "+1";

    const auto fromArguments = runCli({"calc", "1+1", tooLong, "2*3"});
    // One refused argument sets the status to 2 but does not stop the others from being answered.
    EXPECT_EQ(fromArguments.exitStatus, 2);
    EXPECT_EQ(lines(fromArguments.out), (Lines{"2\t2", "6\t6"}));
    ASSERT_EQ(lines(fromArguments.err).size(), 1u);
    EXPECT_NE(fromArguments.err.find("longer than 1000"), std::string::npos) << fromArguments.err;

    const auto fromInput = runCli({"calc"}, "1+1\n" + tooLong + "\n\xFF\xFE\n" + longest + "\n2*3\n");
    EXPECT_EQ(fromInput.exitStatus, 2);
    ASSERT_EQ(lines(fromInput.out).size(), 3u);
    EXPECT_EQ(lines(fromInput.out)[0], "2\t2");
    EXPECT_EQ(lines(fromInput.out)[2], "6\t6");
    const Lines errors = lines(fromInput.err);
    ASSERT_EQ(errors.size(), 2u) << fromInput.err;
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("line 3"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("UTF-8"), std::string::npos) << errors[1];
}

TEST(CliSolve, PrintsAnswersInStoredOrder)
{
    // Without --target the answers must make 24, and they share one line, separated by "; ".
    const auto plain = runCli({"solve", "1", "2", "3", "4"});
    EXPECT_EQ(plain.exitStatus, 0);
    EXPECT_EQ(plain.out, "1 * 2 * 3 * 4; ( 1 + 2 + 3 ) * 4; ( 1 + 3 ) * ( 2 + 4 )\n");

    const auto none = runCli({"solve", "1", "1", "1", "1"});
    EXPECT_EQ(none.exitStatus, 0);
    // No answer is not an error: an empty line is printed, so a reader can still match output
    // lines to puzzles.
    EXPECT_EQ(none.out, "\n");

    // Only answers by a lone 1 reach 24: they are printed, not an empty line.
    const auto loneOnes = runCli({"solve", "1", "1", "1", "12"});
    EXPECT_EQ(loneOnes.out, "( 1 + 1 ) * 1 * 12; ( 1 + 1 ) * 12 / 1; ( 1 * 1 + 1 ) * 12; ( 1 / 1 + 1 ) * 12\n");

    const auto display = runCli({"solve", "--display", "3", "3", "8", "8"});
    // 8 ÷ 3 is not whole, so this answer needs exact fractions: 3 - 8/3 = 1/3, and 8 ÷ 1/3 = 24.
    EXPECT_EQ(display.out, "8 \xC3\xB7 ( 3 - 8 \xC3\xB7 3 ) = 24\n");

    const auto target = runCli({"solve", "1", "2", "3", "4", "--target", "10", "--display"});
    EXPECT_EQ(target.exitStatus, 0);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(target.out.rfind("1 + 2 + 3 + 4 = 10; ", 0), 0u) << target.out;
}

TEST(CliSolve, ReadsFourValuesPerLineAndReportsBadLines)
{
    const auto result = runCli({"solve"}, "4 4 10 10\n1 2 3\nx 1 2 3\n1000 1 1 1\n1 1 1 1\n  3\t8 3 8  \n");
    EXPECT_EQ(result.exitStatus, 2);
    // The empty row belongs to 1 1 1 1, which has no answer; the three bad lines leave no row
    // here. The last input line shows that tabs and repeated blanks both separate values.
    EXPECT_EQ(lines(result.out), (Lines{"( 10 * 10 - 4 ) / 4", "", "8 / ( 3 - 8 / 3 )"}));
    const Lines errors = lines(result.err);
    ASSERT_EQ(errors.size(), 3u) << result.err;
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("line 3"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("line 4"), std::string::npos) << errors[2];
}

TEST(CliSolve, RefusesBadArguments)
{
    struct Case {
        std::vector<std::string> args;
        std::string problem; // a word the error line must contain
    };
    // -1 is read as a value and fails by range, while --fast is taken for an option. The
    // twenty-digit number must also be reported by range, although it does not fit in 64 bits.
    const std::vector<Case> cases = {
        {{"solve", "1", "2", "3"}, "missing"},
        {{"solve", "1", "2", "3", "4", "5"}, "too many"},
        {{"solve", "1", "2", "three", "4"}, "not a whole number"},
        {{"solve", "1", "2", "2.5", "4"}, "not a whole number"},
        {{"solve", "1", "2", "3", "1000"}, "out of range"},
        {{"solve", "-1", "2", "3", "4"}, "out of range"},
        {{"solve", "99999999999999999999", "2", "3", "4"}, "out of range"},
        {{"solve", "--target", "abc", "1", "2", "3", "4"}, "--target"},
        {{"solve", "1", "2", "3", "4", "--target"}, "--target"},
        {{"solve", "--fast", "1", "2", "3", "4"}, "unknown option"},
    };
    for (const Case& c : cases) {
        const auto result = runCli(c.args);
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        ASSERT_EQ(lines(result.err).size(), 1u) << result.err;
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << result.err;
    }
}

TEST(CliHelp, DescribesBothCommands)
{
    const auto result = runCli({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* text : {"calc [EXPR ...]", "solve [--display] [--target N] [A B C D]"})
        EXPECT_NE(result.out.find(text), std::string::npos) << text;

    const auto calcHelp = runCli({"calc", "--help"});
    EXPECT_EQ(calcHelp.exitStatus, 0);
    // A command's own help has to open with its usage line, not merely contain it.
    EXPECT_EQ(calcHelp.out.rfind("calc [EXPR ...]", 0), 0u);
}

} // namespace
