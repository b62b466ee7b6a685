#include "mixed_options.h"

#include "CliCommand.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "platform/core/RandomSource.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

bool MixedOptionParser::matches(const std::string& arg, const char* name) const
{
    const std::size_t n = std::strlen(name);
    return arg.compare(0, n, name) == 0 && (arg.size() == n || arg[n] == '=');
}

bool MixedOptionParser::firstTime(const std::string& arg)
{
    std::string name = arg.substr(0, arg.find('='));
    if (name == "--output")
        name = "-o";
    if (name.size() < 2 || name[0] != '-' || m_given.insert(name).second)
        return true;
    fail(name + " is given more than once");
    return false;
}

void MixedOptionParser::fail(const std::string& message)
{
    if (!m_failed)
        std::fprintf(stderr, "pebblecount-cli %s: %s\n", m_command, message.c_str());
    m_failed = true;
}

std::optional<std::string> MixedOptionParser::takeValue(const std::vector<std::string>& args, std::size_t& i,
                                                        const char* name)
{
    const std::string& arg = args[i];
    if (arg.size() > std::strlen(name))
        return arg.substr(std::strlen(name) + 1);
    if (i + 1 >= args.size()) {
        fail(std::string(name) + " needs a value");
        return std::nullopt;
    }
    return args[++i];
}

bool MixedOptionParser::takeInt(const std::vector<std::string>& args, std::size_t& i, const char* name, int low,
                                int high, int& value)
{
    const std::optional<std::string> text = takeValue(args, i, name);
    if (!text)
        return true;
    int parsed = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, error] = std::from_chars(text->data(), end, parsed);
    if (text->empty() || error != std::errc() || ptr != end || parsed < low || parsed > high)
        fail(std::string(name) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
             ", not '" + *text + "'");
    else
        value = parsed;
    return true;
}

bool MixedOptionParser::takeProblemOption(const std::vector<std::string>& args, std::size_t& i)
{
    mixed::MixedSettings& s = m_settings;
    const std::string& arg = args[i];
    if (matches(arg, "--count"))
        return takeInt(args, i, "--count", 1, 100, s.m_nCount);
    if (matches(arg, "--steps"))
        return takeInt(args, i, "--steps", 1, 100, s.m_nSteps);
    if (matches(arg, "--range")) {
        m_rangeGiven = true;
        // The upper limit depends on the decimals: finish() checks it.
        return takeInt(args, i, "--range", 10, mixed::MixedSettings::MaxRange(0), s.m_nRange);
    }
    if (matches(arg, "--decimals"))
        return takeInt(args, i, "--decimals", 0, 8, s.m_nDecimals);
    if (matches(arg, "--brackets"))
        return takeInt(args, i, "--brackets", 0, 2, s.m_nBracketLevels);
    if (arg == "--equations") {
        s.m_bComputeMode = false;
        return true;
    }
    if (matches(arg, "--seed")) {
        const std::optional<std::string> text = takeValue(args, i, "--seed");
        std::uint32_t seed = 0;
        const char* end = text ? text->data() + text->size() : nullptr;
        if (text) {
            const auto [ptr, error] = std::from_chars(text->data(), end, seed);
            if (text->empty() || error != std::errc() || ptr != end)
                fail("--seed must be a whole number from 0 to 4294967295, not '" + *text + "'");
            else
                m_seed = seed;
        }
        return true;
    }
    if (matches(arg, "--ops")) {
        const std::optional<std::string> ops = takeValue(args, i, "--ops");
        if (!ops)
            return true;
        if (ops->empty() || ops->find_first_not_of("+-*/") != std::string::npos) {
            fail("--ops takes some of the characters +-*/, not '" + *ops + "'");
            return true;
        }
        s.m_bAdd = ops->find('+') != std::string::npos;
        s.m_bSubtract = ops->find('-') != std::string::npos;
        s.m_bMultiply = ops->find('*') != std::string::npos;
        s.m_bDivide = ops->find('/') != std::string::npos;
        return true;
    }
    return false;
}

bool MixedOptionParser::finish()
{
    const int limit = mixed::MixedSettings::MaxRange(m_settings.m_nDecimals);
    // Without --range the default comes down with the decimals, as the
    // settings dialog does.
    if (!m_rangeGiven)
        m_settings.m_nRange = std::min(m_settings.m_nRange, limit);
    if (!m_failed && (m_settings.m_nRange < 10 || m_settings.m_nRange > limit))
        fail("--range must be from 10 to " + std::to_string(limit) + " with " + std::to_string(m_settings.m_nDecimals) +
             " decimals, not " + std::to_string(m_settings.m_nRange));
    return !m_failed;
}

std::string mixedUtf8(const std::wstring& text)
{
    return mixed::detail::ToUtf8(text);
}

std::vector<mixed::Problem> MixedOptionParser::makeProblems() const
{
    RandomSource random;
    if (m_seed)
        random.seed(*m_seed);
    else
        random.seedWithTime();
    return mixed::MakeProblemSet(m_settings, random);
}
