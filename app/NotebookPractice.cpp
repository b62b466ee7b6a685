#include "NotebookPractice.h"

namespace notebook {

namespace {
QString g_module;
Problems g_problems;
}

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

} // namespace notebook
