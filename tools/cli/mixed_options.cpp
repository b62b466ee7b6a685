/*
 * Turns the shared problem options into settings and then into problem sets. The constructor hands
 * the parser handlers that write into this object, so it must stay alive while the options are
 * read. After parsing, finish() settles what depends on several options together, and only then
 * should a set be made. Each set comes from a fresh random source, so making one does not disturb
 * the next.
 */
#include "mixed_options.h"

#include "modules/mixed/model/WorksheetFile.h"
#include "platform/core/RandomSource.h"

#include <algorithm>

MixedProblemOptions::MixedProblemOptions(CliOptions& options) : m_options(options)
{
    mixed::MixedSettings& s = m_settings;
    options.wholeNumber({"--count"}, 1, kMostProblems, m_count)
        .wholeNumber({"--steps"}, 1, 100, s.m_steps)
        // The upper limit depends on the decimals: finish() checks it.
        .value({"--range"},
               [this](const std::string& text) {
                   // Set before parsing, so finish() knows that the range was chosen and does not
                   // lower it. The bound here is the widest one, that of 0 decimals, because
                   // --decimals may still follow.
                   m_rangeGiven = true;
                   if (const auto range
                       = m_options.parseWholeNumber("--range", text, 10, mixed::MixedSettings::maxRange(0)))
                       m_settings.m_range = static_cast<int>(*range);
               })
        .wholeNumber({"--decimals"}, 0, 8, s.m_decimals)
        .wholeNumber({"--brackets"}, 0, 2, s.m_bracketLevels)
        .value({"--ops"}, [this](const std::string& ops) { takeOperations(ops); })
        .flag({"--equations"}, [this] { m_settings.m_computeMode = false; })
        .seed(m_seed);
}

// The text replaces the whole choice: "+*" turns adding and multiplying on and the other two off.
// Order and repeats make no difference.
void MixedProblemOptions::takeOperations(const std::string& ops)
{
    if (ops.empty() || ops.find_first_not_of("+-*/") != std::string::npos) {
        m_options.fail("--ops takes some of the characters +-*/, not '" + ops + "'");
        return;
    }
    mixed::MixedSettings& s = m_settings;
    s.m_add = ops.find('+') != std::string::npos;
    s.m_subtract = ops.find('-') != std::string::npos;
    s.m_multiply = ops.find('*') != std::string::npos;
    s.m_divide = ops.find('/') != std::string::npos;
}

bool MixedProblemOptions::finish()
{
    m_settings.m_count = std::min(m_count, 100); // the practice's own limit, for what reads the settings
    const int limit = mixed::MixedSettings::maxRange(m_settings.m_decimals);
    // Without --range the default comes down with the decimals, as the
    // settings dialog does.
    if (!m_rangeGiven)
        m_settings.m_range = std::min(m_settings.m_range, limit);
    // Skipped after an earlier failure, which has already been reported. The default passes
    // because it was lowered above: with 8 decimals the limit is 10, so 50 becomes 10.
    if (!m_options.failed() && (m_settings.m_range < 10 || m_settings.m_range > limit))
        m_options.fail("--range must be from 10 to " + std::to_string(limit) + " with "
                       + std::to_string(m_settings.m_decimals) + " decimals, not "
                       + std::to_string(m_settings.m_range));
    return !m_options.failed();
}

std::string mixedUtf8(const std::wstring& text) { return mixed::detail::toUtf8(text); }

namespace {

// Problem by problem, as makeProblemSet makes them: a set longer than the
// practice's 100 starts with the same problems.
std::vector<mixed::Problem> problemsFrom(RandomSource& random, const mixed::MixedSettings& settings, int count)
{
    // All problems draw from one random stream, so each depends on the draws before it, and a
    // higher count only adds problems at the end.
    std::vector<mixed::Problem> problems;
    for (int i = 0; i < count; ++i)
        problems.push_back(mixed::makeProblem(settings, random));
    return problems;
}

} // namespace

std::vector<mixed::Problem> MixedProblemOptions::makeProblems() const
{
    RandomSource random;
    if (m_seed)
        random.seed(*m_seed);
    else
        random.seedWithTime();
    return problemsFrom(random, m_settings, m_count);
}

std::vector<mixed::Problem> MixedProblemOptions::makeProblemsFor(std::uint32_t pupil) const
{
    // Kept from the first call on, so that later pupils build on the same number even when the
    // clock has moved. With --seed 7, pupil 2 gets seed 9, which is also the seed of pupil 1 in a
    // class with --seed 8.
    if (!m_classSeed) {
        RandomSource clock;
        clock.seedWithTime();
        m_classSeed = m_seed ? *m_seed : static_cast<std::uint32_t>(clock.next()) << 16 | clock.next();
    }
    RandomSource random(*m_classSeed + pupil); // wraps around: a seed is any 32 bits
    return problemsFrom(random, m_settings, m_count);
}
