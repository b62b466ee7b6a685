#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// "练错题": the progress screen leaves here the notebook problems (problem
// text, answer; most recent first) a practice screen should ask next; the
// practice takes them when it opens.
namespace notebook {

using Problems = std::vector<std::pair<QString, QString>>;

void request(const QString& module, Problems problems);
// The problems waiting for module, taken away; empty when none were asked for.
Problems take(const QString& module);
// The wrong answers the current child's notebook keeps for each of problems
// of module, in the child's order (empty lists without a record).
std::vector<QStringList> wrongAnswers(const QString& module, const Problems& problems);
// How many problems of module the current child's notebook holds (0 without a record).
int waiting(const QString& module);

} // namespace notebook
