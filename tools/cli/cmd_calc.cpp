// pebblecount-cli calc: the expression calculator from the command line.
#include "CliCommand.h"

#include "engine/Calculator.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Counted in decoded characters, not bytes: a multiplication sign is two bytes but counts once.
constexpr std::size_t kMaxExpressionLength = 1000;

// Decodes UTF-8; nothing when the bytes are not valid UTF-8.
std::optional<std::wstring> fromUtf8(const std::string& bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // The lead byte gives the number of bytes that follow and the top bits of the code. 0xC0
        // and 0xC1 could only start overlong forms, and bytes above 0xF4 only codes beyond
        // 0x10FFFF, so they are refused together with stray continuation bytes.
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // i + extra is the index of the sequence's last byte. Checking it here keeps the loop
        // below inside the string: a lone 0xC3 at the end gives an index equal to the size.
        if (i + extra >= bytes.size())
            return std::nullopt; // cut short
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            // Each following byte adds six bits. For 0xC3 0x97, 0x03 becomes 0xC0, and adding 0x17
            // gives 0xD7, the multiplication sign.
            code = (code << 6) | (next & 0x3F);
        }
        // The lead byte alone does not settle these cases: 0xE0 0x80 0x80 would decode to 0, and
        // 0xF4 0x90 0x80 0x80 to 0x110000. Surrogate codes are not characters in UTF-8 either.
        const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        // One wide character per code point, which needs a 32-bit wchar_t as on Linux.
        text += static_cast<wchar_t>(code);
        i += extra + 1;
    }
    return text;
}

// Value texts and messages are plain ASCII.
std::string toAscii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string doubleText(double value)
{
    char chars[64];
    // 17 significant digits are enough to read the same double back. The general format drops
    // trailing zeros, so 14 prints as "14". to_chars writes no terminating null, hence the string
    // built from two pointers.
    const auto result = std::to_chars(chars, chars + sizeof chars, value, std::chars_format::general, 17);
    return std::string(chars, result.ptr);
}

// The output line of one expression: value text, tab, double.
std::string evaluate(const std::wstring& expression)
{
    // The line is returned only when both calculations succeed; an error in either gives the
    // message in both columns, never half a result.
    try {
        const std::wstring exact = Calculator::calculate(expression);
        return toAscii(exact) + '\t' + doubleText(Calculator::calculateValue(expression));
    } catch (const CalcError& error) {
        const std::string text = toAscii(error.message());
        return text + '\t' + text;
    }
}

// Prints the result of one expression, or reports why it is refused.
// where names the expression in the error ("argument 2", "line 7").
bool process(const std::string& bytes, const std::string& where)
{
    const std::optional<std::wstring> expression = fromUtf8(bytes);
    if (!expression) {
        std::fprintf(stderr, "pebblecount-cli calc: %s: not valid UTF-8\n", where.c_str());
        return false;
    }
    if (expression->size() > kMaxExpressionLength) {
        std::fprintf(stderr, "pebblecount-cli calc: %s: expression longer than %zu characters\n", where.c_str(),
                     kMaxExpressionLength);
        return false;
    }
    // An expression the calculator refuses also ends here and counts as processed, so it leaves
    // the exit status at 0.
    std::printf("%s\n", evaluate(*expression).c_str());
    return true;
}

// Reads its arguments without CliOptions, which would take an expression such as "-(1+2)" for an
// option.
int runCalc(const std::vector<std::string>& args)
{
    bool allGood = true;
    if (!args.empty()) {
        // process() stands first so that it runs for every argument; after the && it would be
        // skipped once one had failed.
        for (std::size_t i = 0; i < args.size(); ++i)
            allGood = process(args[i], "argument " + std::to_string(i + 1)) && allGood;
        return allGood ? 0 : kCliBadInput;
    }
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // a carriage return before the line break
        allGood = process(line, "line " + std::to_string(number)) && allGood;
        // Flushing after each line lets a waiting reader see the result at once and shows early
        // that output has failed. The status returned below speaks only of bad input.
        if (!flushOutput())
            break; // nowhere to write
    }
    return allGood ? 0 : kCliBadInput;
}

// Built before main() starts, which is how the command gets registered. In the help text the
// literal is split after \xB7 because a hex escape takes in all hex digits that follow, and the
// "2" or "3" would become part of it.
const CliRegistration registration({
    "calc",
    10,
    "evaluate arithmetic expressions exactly",
    "calc [EXPR ...]\n"
    "  Evaluates each expression the way the games judge a child's arithmetic\n"
    "  and prints one line per expression: the exact value (a whole number or\n"
    "  a reduced fraction such as 8/3), a tab, and the floating-point value\n"
    "  with 17 significant digits.\n"
    "  Without EXPR, evaluates each line of standard input exactly as it\n"
    "  stands (only the line break is removed).\n"
    "  An expression uses digits, a decimal point, + - * / (or the signs\n"
    "  \xC3\x97 and \xC3\xB7, UTF-8), brackets and blanks; a sign may open it or follow\n"
    "  \"(\". Every argument is an expression, even one that starts with \"-\".\n"
    "  A failing expression prints its message in both columns:\n"
    "  \"Bad expression.\", \"Error: Divide by 0.\" or, when an exact value or\n"
    "  a part of it would need a numerator or denominator of 10^14 or more,\n"
    "  \"Error: Out of range.\".\n"
    "  An expression longer than 1000 characters, or input that is not UTF-8,\n"
    "  is reported on standard error and skipped; the exit status is then 2.\n"
    "  Brackets nested more than 300 deep give \"Bad expression.\".\n"
    "  Example: pebblecount-cli calc '1\xC3\xB7"
    "2+1\xC3\xB7"
    "3' '(3+4)*2'\n"
    "           5/6<TAB>0.83333333333333326\n"
    "           14<TAB>14",
    runCalc,
});

} // namespace
