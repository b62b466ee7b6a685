#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

// What the modules report and what the progress screen reads back. Plain
// values; the store turns them into rows.
namespace record {

// Module keys as stored in sessions.module.
inline constexpr const char* kMixed = "mixed";
inline constexpr const char* kCards = "cards";
inline constexpr const char* kColumn = "column";
inline constexpr const char* kElimination = "elimination";
inline constexpr const char* kMulBlocks = "mulblocks";
inline constexpr const char* kMatchstick = "matchstick";
inline constexpr const char* kLinkMatch = "linkmatch";

// The seven modules in menu order, with the name a child reads.
struct ModuleName {
    const char* key;
    const char* title;
};
const std::vector<ModuleName>& moduleNames();
QString moduleTitle(const QString& key);

// Item verdicts.
inline constexpr const char* kRight = "right";
inline constexpr const char* kWrong = "wrong";
inline constexpr const char* kShown = "shown";     // the child asked for the answer
inline constexpr const char* kSkipped = "skipped"; // the set ended before an answer

// The two practices (their score is the right share of a set, in percent);
// the other modules are games scored in points.
bool isPractice(const QString& module);

// How an item counts in every figure: a skipped item was never answered; a
// shown one was answered (it is a miss); it is right only when right at the
// first try, the child's answers holding at most that one.
bool isAnswered(const QString& verdict);
bool isRightFirstTry(const QString& verdict, int answers);

// A game's round (“第2局 得分1200 ...”, won, lost or left) is recorded as an item
// with no answer: the child's activity, not an answer to weigh in accuracy.
bool isGameRound(const QString& problem, const QString& answer, const QString& givenJson);

struct Profile {
    qint64 id = 0;
    QUuid uuid;
    QString name;
};

struct SessionStart {
    QUuid uuid;
    QUuid profileUuid;
    QString profileName; // so a profile made while the file was away is made with it
    QString module;
    QString settings;
    QDateTime startedAt; // UTC
};

struct ItemResult {
    QUuid uuid;
    QUuid sessionUuid;
    int seq = 0;
    int number = 0; // the problem's number in its set, 0 none
    QString problem;
    QString answer;
    QStringList given; // every answer the child gave, in order
    QString verdict;
    bool shown = false;
    double seconds = 0;
    QDateTime answeredAt;  // UTC
    bool notebook = false; // practice problems go to (and leave) the wrong-problem notebook
};

struct SessionEnd {
    QUuid sessionUuid;
    QDateTime endedAt; // UTC
    QString outcome;   // "finished", "ended", "left", "won", "lost", ...
    int score = -1;    // -1: none
    int level = -1;    // -1: none
};

// A problem waiting in the notebook.
struct NotebookEntry {
    QString module;
    QString problem;
    QString answer;
    QStringList wrongAnswers;
    QDateTime missedAt;
};

// The progress screen's figures for one child.
struct ModuleTotals {
    QString module;
    int sessions = 0; // sets or visits with something answered
    double seconds = 0;
    int bestScore = -1;
    int highestLevel = -1;
};
struct DayFigures {
    QDate day;
    int items = 0;      // practice problems answered (not skipped)
    int right = 0;      // of them right at the first try
    double seconds = 0; // answering time of those items
};
struct ProgressSummary {
    std::vector<ModuleTotals> modules; // those played, menu order
    // Days with something answered in any module, oldest first (the local day
    // a set began); the figures count the practices' problems of the charts' days.
    std::vector<DayFigures> days;
    bool empty() const { return modules.empty(); }
};

// One row of the CSV export: an item with its session repeated.
struct ExportRow {
    QString profile, module, sessionUuid, startedAt, endedAt, settings, outcome;
    QString score, level;
    QString seq, problem, answer, given, verdict, shown, seconds, answeredAt;
    QString number; // the problem's number in its set, "0" none
};

// ISO-8601 UTC text, as stored.
QString isoUtc(const QDateTime& time);
QDateTime fromIsoUtc(const QString& text);

// JSON array text of the given answers and back.
QString jsonList(const QStringList& list);
QStringList fromJsonList(const QString& text);

} // namespace record
