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
    int sessions = 0;
    double seconds = 0;
    int bestScore = -1;
    int highestLevel = -1;
};
struct DayFigures {
    QDate day;
    int items = 0;
    int right = 0;
    double seconds = 0; // answering time of those items
};
struct ProgressSummary {
    std::vector<ModuleTotals> modules; // those played, menu order
    std::vector<DayFigures> days;      // practice days, oldest first (local days)
    bool empty() const { return modules.empty(); }
};

// One row of the CSV export: an item with its session repeated.
struct ExportRow {
    QString profile, module, sessionUuid, startedAt, endedAt, settings, outcome;
    QString score, level;
    QString seq, problem, answer, given, verdict, shown, seconds, answeredAt;
};

// ISO-8601 UTC text, as stored.
QString isoUtc(const QDateTime& time);
QDateTime fromIsoUtc(const QString& text);

// JSON array text of the given answers and back.
QString jsonList(const QStringList& list);
QStringList fromJsonList(const QString& text);

} // namespace record
