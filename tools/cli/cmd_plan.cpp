// pebblecount-cli plan: the set 今日练习 gives a child on a day.
#include "CliCommand.h"
#include "CliOptions.h"
#include "learning_common.h"

#include <cstdio>

namespace {

// Settles the options first, then finds the child and the grade in the record, and last asks the
// store for the day's plan. Each step that fails returns its own status, and no problem is printed
// before the plan is complete.
int runPlan(const std::vector<std::string>& args)
{
    // Optional values keep "not given" apart from an empty text.
    std::optional<std::string> profile, database, term;
    std::optional<QDate> day;
    // Zero means not given for both numbers, which works because their options accept nothing
    // below 1.
    int grade = 0, count = 0;
    CliOptions options("plan");
    options.value({"--profile"}, [&](const std::string& v) { profile = v; })
        .value({"--database"}, [&](const std::string& v) { database = v; })
        .wholeNumber({"--grade"}, 1, 6, grade)
        .value({"--term"},
               [&](const std::string& v) {
                   // Grade 1 serves only to test the term word here, since --grade may still
                   // follow on the command line. The real pair is built after parsing.
                   term = v;
                   if (!record::gradeFrom(1, QString::fromLocal8Bit(v.c_str())))
                       options.fail("--term must be 上 or 下, not '" + v + "'");
               })
        .value({"--date"},
               [&](const std::string& v) {
                   day = cli::dayFrom(v);
                   if (!day)
                       options.fail("not a date (YYYY-MM-DD): '" + v + "'");
               })
        .wholeNumber({"--count"}, 1, 100, count);
    if (!options.parse(args))
        return kCliBadInput;
    if (!profile) {
        options.fail("--profile NAME is needed");
        return kCliBadInput;
    }
    // True when just one of the two was given: --grade 3 alone compares true with false and is
    // refused.
    if ((grade != 0) != term.has_value()) {
        options.fail("--grade and --term go together");
        return kCliBadInput;
    }
    // Declared before the store, so it is destroyed after it and is there for the store's whole
    // life.
    const auto app = cli::sqlApplication();
    const QString path = database ? QString::fromLocal8Bit(database->c_str()) : cli::defaultRecordPath();
    record::RecordStore store(record::StoreConfig::sqliteFile(path));
    if (const int status = cli::openForReading("plan", path, store); status != 0)
        return status;
    const auto child = cli::childNamed("plan", store, QString::fromLocal8Bit(profile->c_str()));
    if (!child)
        return kCliBadInput;
    // A grade from the command line wins over the child's stored one. Without --term, given is
    // empty and the store is asked; if that has none either, the user must supply it.
    const auto given = term ? record::gradeFrom(grade, QString::fromLocal8Bit(term->c_str())) : std::nullopt;
    const auto chosen = given ? given : store.grade(child->uuid);
    if (!chosen) {
        options.fail("no grade is set for '" + *profile + "': give --grade and --term");
        return kCliBadInput;
    }
    // A missing --date means today, and a count of 0 is passed on when --count was not given.
    const auto plan = store.todaysPlan(child->uuid, day.value_or(QDate::currentDate()), *chosen, count);
    if (!plan) {
        std::fprintf(stderr, "pebblecount-cli plan: cannot read '%s': %s\n", cli::local(path).c_str(),
                     cli::local(store.lastError()).c_str());
        return kCliWriteFailure;
    }
    for (const skills::PlannedProblem& p : plan->problems)
        std::printf("%s\t%s\n", p.made.problem.c_str(), p.made.answer.c_str());
    return 0;
}

const CliRegistration registration(
    {"plan", 74, "the set 今日练习 gives a child on a day",
     "plan --profile NAME [--grade 1-6 --term 上|下] [--date YYYY-MM-DD] [--count N] [--database FILE]\n"
     "  Prints the problems 今日练习 would set the child on that day (today unless\n"
     "  --date), for the child's grade or the one given, one a line: the problem as\n"
     "  the learning record writes it, a tab, its answer. --count: problems (1-100;\n"
     "  the grade's own number unless given). The record is only read.",
     runPlan});

} // namespace
