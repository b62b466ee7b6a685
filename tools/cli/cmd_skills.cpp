// pebblecount-cli skills: what a child's answers say about each skill and fact.
#include "CliCommand.h"
#include "CliOptions.h"
#include "learning_common.h"

#include "skills/Classify.h"
#include "skills/DailyPlan.h"

#include <cstdio>

namespace {

// One row of output. skillLine and factLine each fill one and print turns it into text, so a field
// left at its default must still print sensibly: mastery 0 becomes "0%" and an empty due becomes
// "-".
struct Line {
    QString kind, key, name, state;
    double mastery = 0;
    record::AnswerFigures figures;
    std::optional<skills::Day> due;
};

// Rounds to whole percent: a share of 0.456 becomes 45.6, then "46%".
QString percent(double share) { return QString::number(qRound(share * 100)) + QLatin1Char('%'); }

void print(const Line& line)
{
    // Accuracy is worked out only when something was answered. The "-" keeps a skill never tried
    // apart from one answered wrongly every time, which shows "0%".
    const bool answered = line.figures.answered > 0;
    const QString accuracy = answered ? percent(line.figures.accuracy()) : QStringLiteral("-");
    // A negative median means there is none. Zero is a real value here and prints as "0.0".
    const QString median
        = line.figures.medianSeconds >= 0 ? QString::number(line.figures.medianSeconds, 'f', 1) : QStringLiteral("-");
    const QString due = line.due ? record::dateOf(*line.due).toString(Qt::ISODate) : QStringLiteral("-");
    // The order must match the header line that runSkills prints and the column list in the help
    // text. A new column has to be added in all three places.
    const QStringList fields = {line.kind,
                                line.key,
                                line.name,
                                line.state,
                                percent(line.mastery),
                                accuracy,
                                QString::number(line.figures.answered),
                                median,
                                due};
    std::printf("%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
}

QString factName(const std::string& key)
{
    const auto fact = skills::parseFactKey(key);
    // A key that does not parse is shown as it is, so the row still has a name.
    if (!fact)
        return QString::fromStdString(key);
    // Whatever is not '*', '/' or '-' is written as plus. With a = 7, b = 8 and '*' the name
    // becomes "7 × 8".
    const char* op = fact->op == '*' ? "×" : fact->op == '/' ? "÷" : fact->op == '-' ? "-" : "+";
    return QStringLiteral("%1 %2 %3").arg(fact->a).arg(QString::fromUtf8(op)).arg(fact->b);
}

double strength(const skills::ItemState& state, skills::Day day)
{
    // Scales the chance of recall by how far stability has come towards kKnownStability, capped at
    // 1. A recall of 0.9 at half that stability gives 0.45, printed as 45%; at twice that
    // stability it stays 0.9.
    return skills::retrievabilityOn(state, day) * std::min(1.0, state.memory.stability / skills::kKnownStability);
}

// A skill's line: its one item's state, or for a fact skill the facts' together.
Line skillLine(const skills::Skill& s, const skills::ItemStates& states, const record::LearningFigures& figures,
               skills::Day today)
{
    Line line;
    line.kind = QStringLiteral("skill");
    line.key = QString::fromUtf8(s.key.data(), int(s.key.size()));
    line.name = QString::fromUtf8(s.name.data(), int(s.name.size()));
    line.mastery = skills::mastery(states, s.id, today);
    if (const auto it = figures.skillTotals.find(s.id); it != figures.skillTotals.end())
        line.figures = it->second;
    // A fact skill is spread over its facts, while any other skill is a single item stored under
    // its own key.
    const std::vector<std::string> items = s.byFacts ? skills::factsOf(s.id) : std::vector{std::string(s.key)};
    bool seen = false;
    for (const std::string& item : items) {
        const auto found = states.find(item);
        if (found == states.end())
            continue;
        seen = true;
        // Keeps the earliest review day among the items that have a state. Items without one are
        // skipped above and do not affect it.
        if (!line.due || found->second.due < *line.due)
            line.due = found->second.due;
    }
    // The order of these cases matters: a fact skill that counts as known shows 已掌握 whatever its
    // earliest review day is, because that day is looked at only in the last case.
    if (!s.byFacts) {
        const auto found = states.find(std::string(s.key));
        line.state = record::stateText(found == states.end() ? nullptr : &found->second, today);
    } else if (!seen) {
        line.state = record::stateText(nullptr, today);
    } else if (skills::isSkillKnown(states, s.id, today)) {
        line.state = QStringLiteral("已掌握");
    } else {
        // A review day of today already counts as due; one of tomorrow still gives 学习中.
        line.state = line.due && *line.due <= today ? QStringLiteral("待复习") : QStringLiteral("学习中");
    }
    return line;
}

Line factLine(const std::string& fact, const skills::ItemStates& states, const record::LearningFigures& figures,
              skills::Day today)
{
    Line line;
    line.kind = QStringLiteral("fact");
    line.key = QString::fromStdString(fact);
    line.name = factName(fact);
    const auto found = states.find(fact);
    // Points into the caller's map, so it holds only while that map is left alone. Null stands for
    // a fact without a state.
    const skills::ItemState* state = found == states.end() ? nullptr : &found->second;
    line.state = record::stateText(state, today);
    if (state) {
        line.mastery = strength(*state, today);
        line.due = state->due;
    }
    if (const auto it = figures.items.find(fact); it != figures.items.end())
        line.figures = it->second;
    return line;
}

int runSkills(const std::vector<std::string>& args)
{
    std::optional<std::string> profile, database;
    CliOptions options("skills");
    options.value({"--profile"}, [&](const std::string& v) { profile = v; })
        .value({"--database"}, [&](const std::string& v) { database = v; });
    if (!options.parse(args))
        return kCliBadInput;
    if (!profile) {
        options.fail("--profile NAME is needed");
        return kCliBadInput;
    }
    // Held in a variable until the command returns. It is declared before the store, so the store
    // is destroyed first.
    const auto app = cli::sqlApplication();
    const QString path = database ? QString::fromLocal8Bit(database->c_str()) : cli::defaultRecordPath();
    record::RecordStore store(record::StoreConfig::sqliteFile(path));
    if (const int status = cli::openForReading("skills", path, store); status != 0)
        return status;
    const auto child = cli::childNamed("skills", store, QString::fromLocal8Bit(profile->c_str()));
    if (!child)
        return kCliBadInput;
    const auto states = store.itemStates(child->uuid);
    const auto figures = store.learningFigures(child->uuid);
    if (!states || !figures) {
        std::fprintf(stderr, "pebblecount-cli skills: cannot read '%s': %s\n", cli::local(path).c_str(),
                     cli::local(store.lastError()).c_str());
        return kCliWriteFailure;
    }
    // Taken once, so that all rows are judged by the same day even if midnight passes during the
    // run.
    const skills::Day today = record::dayOf(QDate::currentDate());
    std::printf("kind\tkey\tname\tstate\tmastery\taccuracy\tanswered\tmedian_seconds\tnext_review\n");
    for (const skills::Skill& s : skills::skillMap()) {
        print(skillLine(s, *states, *figures, today));
        for (const std::string& fact : skills::factsOf(s.id))
            print(factLine(fact, *states, *figures, today));
        // Checked after each skill with its facts, so the loop ends early once the output cannot
        // be written.
        if (!flushOutput())
            break;
    }
    return 0;
}

// Constructed before main runs, which is how runSkills becomes known without being called by name
// elsewhere in this code.
const CliRegistration registration(
    {"skills", 72, "what a child's answers say about each skill and fact",
     "skills --profile NAME [--database FILE]\n"
     "  Prints every skill, each followed by its basic facts, one a line, tab-separated:\n"
     "  kind (skill or fact), key, name, state (未学, 学习中, 待复习 or 已掌握), mastery,\n"
     "  accuracy (right at the first try), problems answered, median seconds an answer\n"
     "  and the next review day (- where there is none). The record is only read.",
     runSkills});

} // namespace
