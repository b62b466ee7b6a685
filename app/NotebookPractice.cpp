#include "NotebookPractice.h"

#include "record/Recorder.h"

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
    if (module != g_module)
        return {};
    g_module.clear();
    return std::exchange(g_problems, {});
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
