/*
 * Hands one list of problems from the screen that asks for them to the practice that opens next,
 * and looks up what the current child's notebook holds. A new request replaces one not yet taken,
 * since there is a single slot. The lookups go through the recorder's store and give empty results
 * without one.
 */
#include "NotebookPractice.h"

#include "record/Recorder.h"

#include <QHash>

namespace notebook {

namespace {
QString g_module;
Problems g_problems;
} // namespace

void request(const QString& module, Problems problems)
{
    g_module = module;
    g_problems = std::move(problems);
}

Problems take(const QString& module)
{
    // A practice of another module leaves the request waiting.
    if (module != g_module)
        return {};
    g_module.clear();
    return std::exchange(g_problems, {});
}

std::vector<QStringList> wrongAnswers(const QString& module, const Problems& problems)
{
    std::vector<QStringList> lists(problems.size());
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return lists;
    QHash<QString, QStringList> kept;
    const QUuid child = recorder->currentProfile().uuid;
    recorder->run([&](record::RecordStore* store) {
        if (store)
            for (const record::NotebookEntry& entry : store->notebook(child, module))
                kept.insert(entry.problem, entry.wrongAnswers);
    });
    // A problem the notebook no longer holds gets an empty list, so lists[i] still belongs to
    // problems[i].
    for (std::size_t i = 0; i < problems.size(); ++i)
        lists[i] = kept.value(problems[i].first);
    return lists;
}

int waiting(const QString& module)
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return 0;
    int count = 0;
    const QUuid child = recorder->currentProfile().uuid;
    recorder->run([&](record::RecordStore* store) {
        if (store)
            count = store->notebookCount(child, module);
    });
    return count;
}

} // namespace notebook
