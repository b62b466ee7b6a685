/*
 * Runs the daily set from the plan to the end screen. start makes sure there is a grade, reads the
 * child's item states and today's plan, turns the plan into problems for one practice and parks
 * them in g_waiting before it calls open. The practice collects the problems once through take;
 * child, day and earlier states stay behind for setOver, which reads the states again, books the
 * day's star and shows what changed. The calls have to come in that order, and the next set
 * started overwrites what is kept here.
 */
#include "DailyPractice.h"

#include <QTimer>

#include "PictureIds.h"
#include "app/ProfileMenu.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Units.h"
#include "record/RecordTypes.h"
#include "record/Recorder.h"
#include "skills/SkillMap.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace daily {

namespace {

// The child's star days ("2025-03-01" a line), kept as a block of the
// child's settings under a number no module uses.
constexpr int kStarBlock = 100;
constexpr int kShownFacts = 8;
constexpr int kStarsShown = 10;
// Stars needed for each stage of the growing picture: seed, sprout, plant,
// bud, flower.
constexpr int kStageStars[] = {0, 2, 5, 10, 20};

// Carries one set from start to setOver. take empties module and problems; the other members stay
// for the comparison at the end.
struct Waiting {
    QString module;
    notebook::Problems problems;
    skills::ItemStates before;
    QUuid child;
    QDate day;
};
Waiting g_waiting;

QString q(const std::string& text) { return QString::fromStdString(text); }

// "46 × 23" as a mental problem, or back: the two practices write the same
// operation differently. Only one plain operation goes over.
const QRegularExpression kPlainMental(QStringLiteral("^(\\d+) ([+\\-×÷]) (\\d+) = \\? $"));
// A problem with brackets or a second sign fails the match, so prepare drops it when the mixed
// practice is chosen.
const QRegularExpression kPlainColumn(QStringLiteral("^\\d+ [+\\-×÷] \\d+$"));

std::optional<std::pair<QString, QString>> asMental(const skills::MadeProblem& made)
{
    const QString problem = q(made.problem), answer = q(made.answer);
    if (made.form == skills::ProblemForm::Mental)
        return std::pair{problem, answer};
    if (answer.contains(QStringLiteral("……")) || !kPlainColumn.match(problem).hasMatch())
        return std::nullopt; // a remainder cannot be typed in the mixed practice
    // "46 × 23" becomes "46 × 23 = ? ", the form kPlainMental reads back.
    return std::pair{problem + QStringLiteral(" = ? "), answer};
}

std::optional<std::pair<QString, QString>> asColumn(const skills::MadeProblem& made)
{
    const QString problem = q(made.problem), answer = q(made.answer);
    if (made.form == skills::ProblemForm::Column)
        return std::pair{problem, answer};
    const QRegularExpressionMatch plain = kPlainMental.match(problem);
    if (!plain.hasMatch())
        return std::nullopt;
    return std::pair{plain.captured(1) + u' ' + plain.captured(2) + u' ' + plain.captured(3), answer};
}

QString moduleOf(ModuleId id) { return QString::fromLatin1(id == ModuleId::Column ? record::kColumn : record::kMixed); }

// Retrievability on the day, scaled down while the stability is below kKnownStability: at half of
// it, a retrievability of 0.9 counts as 0.45.
double strength(const skills::ItemState& state, skills::Day day)
{
    return skills::retrievabilityOn(state, day) * std::min(1.0, state.memory.stability / skills::kKnownStability);
}

QStringList starDays(const std::optional<QByteArray>& block)
{
    return block ? QString::fromUtf8(*block).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

// Takes the grade from the record and asks only when the record opens but has none. readable tells
// the caller why the result is empty: false means no record, true means the question was left
// unanswered.
std::optional<record::Grade> gradeOrAsk(QWidget* parent, record::Recorder& recorder, const record::Profile& child,
                                        bool& readable)
{
    std::optional<record::Grade> grade;
    recorder.run([&](record::RecordStore* store) {
        readable = store != nullptr;
        if (store)
            grade = store->grade(child.uuid);
    });
    if (grade || !readable)
        return grade;
    grade = askGrade(parent, childLabel(child), std::nullopt);
    if (grade && !keepGrade(recorder, child, *grade))
        pebble::showInfo(parent, QStringLiteral("年级现在记不下来，学习记录文件不能写入。"));
    // An answer that could not be saved still serves for this set.
    return grade;
}

} // namespace

PreparedSet prepare(const skills::Plan& plan)
{
    const auto columns = std::count_if(plan.problems.begin(), plan.problems.end(),
                                       [](const auto& p) { return p.made.form == skills::ProblemForm::Column; });
    PreparedSet set;
    // The column practice needs more than half: 8 of 15 gives 16 > 15, while 5 of 10 stays with
    // the mixed one. The size is cast because count_if returns a signed number.
    set.practice = 2 * columns > std::ptrdiff_t(plan.problems.size()) ? ModuleId::Column : ModuleId::Mixed;
    // Problems that do not convert are skipped, so the set can be shorter than the plan, or empty.
    for (const skills::PlannedProblem& planned : plan.problems)
        if (auto problem = set.practice == ModuleId::Column ? asColumn(planned.made) : asMental(planned.made))
            set.problems.push_back(std::move(*problem));
    return set;
}

bool start(QWidget* parent, const std::function<void(ModuleId)>& open)
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return false;
    // Read once and used throughout, so grade, states and plan belong to the same child even if
    // the current one changes while the grade is being asked.
    const record::Profile child = recorder->currentProfile();
    bool readable = false;
    const std::optional<record::Grade> grade = gradeOrAsk(parent, *recorder, child, readable);
    if (!readable) {
        pebble::showInfo(parent, QStringLiteral("学习记录现在打不开，今日练习要等一会儿再试。"));
        return false;
    }
    if (!grade)
        return false;
    const QDate today = QDate::currentDate();
    std::optional<skills::Plan> plan;
    std::optional<skills::ItemStates> before;
    recorder->run([&](record::RecordStore* store) {
        if (!store)
            return;
        // These states are from before the first answer; setOver measures the gains against them.
        before = store->itemStates(child.uuid);
        plan = store->todaysPlan(child.uuid, today, *grade);
    });
    if (!plan || !before) {
        pebble::showInfo(parent, QStringLiteral("学习记录现在读不出来，今日练习要等一会儿再试。"));
        return false;
    }
    PreparedSet set = prepare(*plan);
    // Checked before g_waiting is written, so an empty set leaves the earlier contents alone.
    if (set.problems.empty())
        return false;
    // Has to be filled before open, since the practice may call take while it opens.
    g_waiting = {moduleOf(set.practice), std::move(set.problems), std::move(*before), child.uuid, today};
    open(set.practice);
    return true;
}

notebook::Problems take(const QString& module)
{
    // A call for another module leaves the set waiting for its own.
    if (module != g_waiting.module)
        return {};
    // With the name cleared and the problems moved out, a second take comes back empty.
    g_waiting.module.clear();
    return std::exchange(g_waiting.problems, {});
}

QString caption(int problems) { return QStringLiteral("今日练习 %1题").arg(problems); }

QString itemText(const std::string& key)
{
    // Skill keys are tried first, then facts; a key that is neither is shown as it stands.
    if (const auto id = skills::skillByKey(key))
        return q(std::string(skills::skill(*id).name));
    static const QRegularExpression fact(QStringLiteral("^(add|sub|mul|div):(\\d+)([+\\-x/])(\\d+)$"));
    const QRegularExpressionMatch m = fact.match(q(key));
    if (!m.hasMatch())
        return q(key);
    // "sub:15-7" becomes "15 − 7", with a true minus sign in place of the key's hyphen.
    const QString sign = m.captured(3) == u"+" ? QStringLiteral("+")
        : m.captured(3) == u"-"                ? QStringLiteral("−")
        : m.captured(3) == u"x"                ? QStringLiteral("×")
                                               : QStringLiteral("÷");
    return m.captured(2) + u' ' + sign + u' ' + m.captured(4);
}

// Both sides are measured on the same day, so the difference comes from the changed states and not
// from time passing. An item missing from before counts as strength 0 and not known.
Change changeBetween(const skills::ItemStates& before, const skills::ItemStates& after, skills::Day day)
{
    Change change;
    std::vector<std::pair<double, std::string>> gains;
    for (const auto& [key, state] : after) {
        const auto was = before.find(key);
        const skills::ItemState* old = was == before.end() ? nullptr : &was->second;
        const double gain = strength(state, day) - (old ? strength(*old, day) : 0.0);
        if (skills::isKnown(state, day) && !(old && skills::isKnown(*old, day)))
            change.newlyKnown << itemText(key);
        // Only keys with a colon, as the facts have, are listed; the small threshold keeps
        // rounding noise out.
        if (gain > 1e-4 && key.find(':') != std::string::npos)
            gains.emplace_back(gain, key);
    }
    // Equal gains are ordered by key, because std::sort alone promises no order among them.
    std::sort(gains.begin(), gains.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [gain, key] : gains)
        change.strongerFacts << itemText(key);
    for (const skills::Skill& s : skills::skillMap()) {
        // Compared after rounding: 40.1 to 40.3 percent shows nothing, 40.4 to 40.6 shows as 40 →
        // 41.
        const int was = int(std::lround(100 * skills::mastery(before, s.id, day)));
        const int now = int(std::lround(100 * skills::mastery(after, s.id, day)));
        if (now > was)
            change.skills.push_back({q(std::string(s.name)), was, now});
    }
    std::sort(change.newlyKnown.begin(), change.newlyKnown.end());
    return change;
}

int growthStage(int stars)
{
    int stage = 0;
    // The last threshold reached wins, so the table must ascend: 7 stars pass 0, 2 and 5 and give
    // stage 2.
    for (int i = 0; i < int(std::size(kStageStars)); ++i)
        if (stars >= kStageStars[i])
            stage = i;
    return stage;
}

// Exactly half is enough: 5 of 10 earns the star, 7 of 15 does not (14 < 15). An empty set earns
// none.
bool earnsStar(int right, int total) { return total > 0 && 2 * right >= total; }

void setOver(QWidget* parent, int right, int total)
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return;
    const bool finished = earnsStar(right, total);
    // The star belongs to the day the set was made, so one finished after midnight counts for the
    // day before.
    const QString today
        = g_waiting.day.isValid() ? g_waiting.day.toString(Qt::ISODate) : QDate::currentDate().toString(Qt::ISODate);
    std::optional<skills::ItemStates> after;
    QStringList days;
    bool starToday = false;
    recorder->run([&](record::RecordStore* store) {
        if (!store)
            return;
        after = store->itemStates(g_waiting.child);
        days = starDays(store->moduleSettings(g_waiting.child, kStarBlock));
        // One star a day at most: a date already in the list is not added again.
        if (finished && !days.contains(today)) {
            days << today;
            starToday = store->setModuleSettings(g_waiting.child, kStarBlock, days.join(u'\n').toUtf8());
            // The day is taken out again when the write fails, so the dialog does not count a star
            // that was not kept.
            if (!starToday)
                days.removeLast();
        } else {
            // A star from an earlier set today still counts here, even when this set had too few
            // right.
            starToday = days.contains(today);
        }
    });
    // Without states the Change is empty, and the dialog still opens with the line about
    // practising again tomorrow.
    const Change change = after ? changeBetween(g_waiting.before, *after, record::dayOf(g_waiting.day)) : Change{};
    EndDialog dialog(change, int(days.size()), starToday, parent);
    dialog.exec();
}

// ---- the end screen ---------------------------------------------------------

namespace {

QLabel* textLabel(const QString& text, int tenths, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(pebble::makeFont(pebble::Face::Text, tenths));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLabel* pictureLabel(int id, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    const QImage image = pebble::loadAlphaPng(id);
    QPixmap pixmap = QPixmap::fromImage(image);
    // Qt divides the picture's pixels by this ratio to get its size in the layout, so a denser
    // picture takes no more room.
    pixmap.setDevicePixelRatio(pebble::pictureScale());
    label->setPixmap(pixmap);
    label->setAccessibleName(name);
    return label;
}

// A fact is never broken over two lines.
QString joined(const QStringList& items, int most)
{
    QString text = items.mid(0, most).join(QStringLiteral("、")).replace(u' ', QChar(0x00A0));
    // The number is the whole count, not the rest: 12 items with most at 8 show eight and then
    // "等12个".
    if (items.size() > most)
        text += QStringLiteral(" 等%1个").arg(items.size());
    return text;
}

QString changeText(const Change& change)
{
    QStringList lines;
    if (!change.newlyKnown.isEmpty())
        lines << QStringLiteral("记住了：%1").arg(joined(change.newlyKnown, kShownFacts));
    QStringList stronger = change.strongerFacts; // the known ones are said once
    // Matching works on the shown text, as both lists were filled through itemText.
    stronger.removeIf([&](const QString& fact) { return change.newlyKnown.contains(fact); });
    if (!stronger.isEmpty())
        lines << QStringLiteral("更熟了：%1").arg(joined(stronger, kShownFacts));
    for (const Change::SkillGain& gain : change.skills)
        lines << QStringLiteral("%1：%2% → %3%").arg(gain.name).arg(gain.before).arg(gain.after);
    if (lines.isEmpty())
        lines << QStringLiteral("明天再来练一练，会记得更牢。");
    return lines.join(u'\n');
}

} // namespace

EndDialog::EndDialog(const Change& change, int stars, bool starToday, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("今日练习"));
    setAccessibleName(QStringLiteral("今日练习完成"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(24, 20, 24, 20);

    const QString title = starToday ? QStringLiteral("今天的星星得到了！") : QStringLiteral("今日练习结束了");
    auto* heading = textLabel(title, 200, this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: rgb(200, 60, 40);"));
    layout->addWidget(heading);

    auto* reward = new QHBoxLayout;
    // The stage is added to the first picture's id, so the five ids must follow one another. The
    // spoken number starts at 1: 7 stars are stage 2, read out as 3.
    const int stage = growthStage(stars);
    reward->addWidget(
        pictureLabel(pics::DailyGrowthSeed + stage, this, QStringLiteral("小树苗，第%1阶段").arg(stage + 1)));
    auto* starColumn = new QVBoxLayout;
    auto* starRow = new QHBoxLayout;
    starRow->setSpacing(2);
    // The row stops at ten stars; the words below give the full number.
    for (int i = 0; i < std::min(stars, kStarsShown); ++i)
        starRow->addWidget(pictureLabel(pics::DailyStar, this, QStringLiteral("星星")));
    starRow->addStretch();
    starColumn->addLayout(starRow);
    const QString starWords = stars == 0 ? QStringLiteral("做完今天的题，就能得到一颗星星。")
                                         : QStringLiteral("一共 %1 颗星星，每天一颗，小苗就会长大开花。").arg(stars);
    starColumn->addWidget(textLabel(starWords, 140, this));
    starColumn->addStretch();
    reward->addLayout(starColumn, 1);
    layout->addLayout(reward);

    auto* changes = textLabel(changeText(change), 130, this);
    changes->setObjectName(QStringLiteral("changes"));
    layout->addWidget(changes);

    auto* ok = new QPushButton(QStringLiteral("好的"), this);
    ok->setFont(pebble::makeFont(pebble::Face::Text, 150));
    ok->setDefault(true);
    ok->setMinimumSize(120, 44);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    ok->setFocus();
    // The same texts as on the screen, kept together so that summary() need not search the labels.
    m_summary = title + u'\n' + starWords + u'\n' + changeText(change);
    setMinimumWidth(560);
}

void setOverSoon(QWidget* parent, int right, int total, std::function<void()> afterwards)
{
    // A zero timer fires once control is back in the event loop. parent is also its context, so
    // nothing runs if parent is destroyed first. afterwards waits until the end screen is closed,
    // because setOver blocks in exec.
    QTimer::singleShot(0, parent, [parent, right, total, afterwards = std::move(afterwards)] {
        setOver(parent, right, total);
        if (afterwards)
            afterwards();
    });
}

} // namespace daily
