#pragma once
// A scripted week of two children, written into a record as the modules
// would: practices and games, right at once and right after wrong tries,
// shown and skipped problems, a practice ended early, a game visit left at
// once and a set whose every problem was skipped. Tests count what they
// expect from these lists, never from the store.
#include "record/RecordStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <vector>

namespace weekfixture {

struct Item {
    QString problem;
    QString answer;
    QStringList given; // every answer, in order
    const char* verdict;
    int number = 0; // the problem's number in its set, 0 none
    double seconds = 4;
};

struct Set {
    int child;   // index into children()
    int daysAgo; // 0: today
    QTime at;    // local time the set began
    const char* module;
    const char* outcome;
    int score = -1;
    int level = -1;
    std::vector<Item> items;
};

struct Child {
    QUuid uuid;
    QString name;
};

inline const std::vector<Child>& children()
{
    static const std::vector<Child> list = {
        {QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000000a}")), QStringLiteral("小明")},
        {QUuid(QStringLiteral("{00000000-0000-4000-8000-00000000000b}")), QStringLiteral("=1+2")},
    };
    return list;
}

// The item of a game's round as the games report it.
inline Item round(int n, int score, const char* verdict)
{
    return {QStringLiteral("第%1局 得分%2 用时30秒").arg(n).arg(score), QString(), {}, verdict};
}

inline const std::vector<Set>& week()
{
    using namespace record;
    static const std::vector<Set> sets = {
        // 小明
        {0,
         6,
         QTime(9, 0),
         kMixed,
         "finished",
         80,
         -1,
         {{"3 + 4 = ?", "7", {"7"}, kRight, 1},
          {"5 × 6 = ?", "30", {"36", "30"}, kRight, 2}, // right at the second try
          {"8 - 2 = ?", "6", {"6"}, kRight, 3},
          {"9 ÷ 3 = ?", "3", {"2"}, kWrong, 4},
          {"7 + 8 = ?", "15", {"15"}, kRight, 5}}},
        {0,
         5,
         QTime(14, 26),
         kColumn,
         "ended",
         20,
         -1,
         {{"352 + 479 = ?", "831", {"831"}, kRight, 1},
          {"47 - 18 = ?", "29", {}, kShown, 2},
          {"63 + 9 = ?", "72", {}, kSkipped, 3},
          {"18 × 3 = ?", "54", {}, kSkipped, 4},
          {"96 ÷ 4 = ?", "24", {}, kSkipped, 5}}},
        {0,
         5,
         QTime(19, 5),
         kCards,
         "played",
         190,
         -1,
         {{"3 3 8 8", "8÷(3-8÷3)", {"8÷(3-8÷3)"}, kRight}, {"1 1 1 1", QString(), {}, kSkipped}}},
        // A visit to the blocks left after two seconds: its round is skipped.
        {0, 4, QTime(8, 30), kMulBlocks, "left", 0, 1, {round(1, 0, kSkipped)}},
        // 再做一遍 twice: the set began again and ended at once.
        {0,
         3,
         QTime(16, 0),
         kMixed,
         "ended",
         0,
         -1,
         {{"2 + 2 = ?", "4", {}, kSkipped, 1},
          {"6 + 1 = ?", "7", {}, kSkipped, 2},
          {"9 - 4 = ?", "5", {}, kSkipped, 3}}},
        {0,
         2,
         QTime(10, 15),
         kMixed,
         "finished",
         100,
         -1,
         {{"3 - 6 + 9 = ?", "6", {"6"}, kRight, 1}, {"2 - 5 = ?", "-3", {"-3"}, kRight, 2}}},
        {0,
         1,
         QTime(17, 40),
         kElimination,
         "won",
         1200,
         -1,
         {{"3+4=7", QString(), {"3+4=7"}, kRight}, {"2×6=12", QString(), {}, kShown}, round(1, 1200, kRight)}},
        {0,
         1,
         QTime(18, 0),
         kLinkMatch,
         "lost",
         300,
         2,
         {{"6×7", "42", {"42"}, kRight}, {"8×9", "72", {"63"}, kWrong}, round(1, 300, kWrong)}},
        {0,
         0,
         QTime(7, 50),
         kMixed,
         "ended",
         50,
         -1,
         {{"4 × 4 = ?", "16", {"12", "14", "16"}, kRight, 3}, // the third problem of the set, reported first
          {"1 + 9 = ?", "10", {"10"}, kRight, 1},
          {"5 + 5 = ?", "10", {}, kSkipped, 2},
          {"=SUM(1)", "1", {"=1"}, kWrong, 4}}},
        {0, 0, QTime(8, 10), kMatchstick, "played", 40, 3, {{"6+4=4", "0+4=4", {"0+4=4"}, kRight}}},
        // =1+2
        {1,
         3,
         QTime(15, 0),
         kColumn,
         "finished",
         50,
         -1,
         {{"12 + 9 = ?", "21", {"11", "21"}, kRight, 1}, {"40 - 7 = ?", "33", {"33"}, kRight, 2}}},
        {1, 0, QTime(11, 0), kMixed, "left", -1, -1, {{"7 × 7 = ?", "49", {"48"}, kWrong, 1}}},
    };
    return sets;
}

inline QDateTime localTime(const QDate& today, int daysAgo, const QTime& at)
{
    return QDateTime(today.addDays(-daysAgo), at).toUTC();
}

// Writes the week up to today into store; false at the first refused write.
inline bool write(record::RecordStore& store, const QDate& today)
{
    for (const Child& child : children())
        if (!store.ensureProfile(child.uuid, child.name))
            return false;
    for (const Set& set : week()) {
        const Child& child = children()[std::size_t(set.child)];
        QDateTime time = localTime(today, set.daysAgo, set.at);
        const record::SessionStart start{
            QUuid::createUuid(), child.uuid, child.name, QString::fromLatin1(set.module), QStringLiteral("一组"), time};
        if (!store.beginSession(start))
            return false;
        int seq = 0;
        for (const Item& item : set.items) {
            time = time.addSecs(qint64(item.seconds));
            record::ItemResult result;
            result.uuid = QUuid::createUuid();
            result.sessionUuid = start.uuid;
            result.seq = ++seq;
            result.number = item.number;
            result.problem = item.problem;
            result.answer = item.answer;
            result.given = item.given;
            result.verdict = QString::fromLatin1(item.verdict);
            result.shown = result.verdict == QLatin1String(record::kShown);
            result.seconds = item.seconds;
            result.answeredAt = time;
            if (!store.addItem(result))
                return false;
        }
        if (!store.endSession({start.uuid, time.addSecs(10), QString::fromLatin1(set.outcome), set.score, set.level}))
            return false;
    }
    return true;
}

} // namespace weekfixture
