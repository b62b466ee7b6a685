// What a practice's set leaves in the learning record, answer by answer.
#include "app/PracticeRecorder.h"
#include "record/Recorder.h"
#include "tests/support/RecordFolder.h"

#include <gtest/gtest.h>

using practice::SetState;
using practice::Verdict;
using Row = PracticeRecorder::Row;

namespace {

// A set of three problems whose rows the test sets as the rules would.
struct Set {
    pebble::test::RecordFolder folder;
    PracticeRecorder recorder{record::kMixed};
    std::vector<Row> rows{{"1 + 1", "2", {}}, {"2 + 2", "4", {}}, {"3 + 3", "6", {}}};

    void begin() { change(SetState::Running); }
    void change(SetState state, int score = -1)
    {
        recorder.stateChanged(
            state, int(rows.size()), [this](int i) { return rows[std::size_t(i)]; }, score, QStringLiteral("3题"));
    }
    void answer(int i, const QString& given, Verdict verdict)
    {
        rows[std::size_t(i)].given = given;
        rows[std::size_t(i)].verdict = verdict;
        recorder.rowChanged(i, rows[std::size_t(i)]);
    }
    std::vector<record::ExportRow> stored()
    {
        std::vector<record::ExportRow> result;
        record::Recorder& r = folder.recorder();
        r.run([&](record::RecordStore* store) {
            if (store)
                result = store->exportRows(r.currentProfile().uuid);
        });
        return result;
    }
};

} // namespace

// A wrong answer is in the file the moment it is judged, with its notebook
// entry; the next try replaces that item with both answers.
TEST(PracticeRecorder, EveryJudgedAnswerIsWrittenAtOnce)
{
    Set set;
    set.begin();
    set.answer(1, "5", Verdict::Wrong);
    auto rows = set.stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].verdict, QLatin1String(record::kWrong));
    EXPECT_EQ(record::fromJsonList(rows[0].given), QStringList{"5"});
    int waiting = 0;
    set.folder.recorder().run([&](record::RecordStore* store) {
        waiting = store->notebookCount(set.folder.recorder().currentProfile().uuid, QLatin1String(record::kMixed));
    });
    EXPECT_EQ(waiting, 1);

    set.answer(1, "5", Verdict::Wrong); // the same answer again is no new try
    set.answer(1, "3", Verdict::Wrong);
    set.answer(1, "4", Verdict::Right);
    rows = set.stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].verdict, QLatin1String(record::kRight));
    EXPECT_EQ(record::fromJsonList(rows[0].given), (QStringList{"5", "3", "4"}));
    EXPECT_EQ(rows[0].seq, QStringLiteral("1"));
}

// Ended early: problems never answered are skipped, each item keeps its
// place in the set, and the score is the share right at the first answer.
TEST(PracticeRecorder, AnEndedSetWritesItsSkippedProblemsAndFirstTryScore)
{
    Set set;
    set.begin();
    set.answer(2, "6", Verdict::Right);
    set.answer(0, "3", Verdict::Wrong);
    set.answer(0, "2", Verdict::Right);
    set.rows[1].verdict = Verdict::Shown; // shown by the end of the set, not asked for
    set.recorder.rowChanged(1, set.rows[1]);
    set.change(SetState::Over);
    const auto rows = set.stored();
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        const char* verdict;
        int number;
    } const expected[] = {{record::kRight, 3}, {record::kRight, 1}, {record::kSkipped, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].verdict));
        EXPECT_EQ(rows[i].problem, set.rows[std::size_t(expected[i].number - 1)].problem);
    }
    EXPECT_EQ(rows[0].outcome, QStringLiteral("ended"));
    EXPECT_EQ(rows[0].score, QStringLiteral("50")) << "one of two answered right at the first answer";
}

TEST(PracticeRecorder, ShownAtTheChildsAskingIsShownAndASetWithoutAnswersIsNone)
{
    Set set;
    set.begin();
    set.change(SetState::Over); // ended at once: nothing
    EXPECT_TRUE(set.stored().empty());

    set.change(SetState::Running);
    set.recorder.setChildAsksForAnswer(true);
    set.answer(0, "", Verdict::Shown);
    set.recorder.setChildAsksForAnswer(false);
    set.change(SetState::NotStarted); // left for a new set
    const auto rows = set.stored();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].verdict, QLatin1String(record::kShown));
    EXPECT_EQ(rows[0].shown, QStringLiteral("1"));
    EXPECT_EQ(rows[1].verdict, QLatin1String(record::kSkipped));
    EXPECT_EQ(rows[0].outcome, QStringLiteral("left"));
}
