#pragma once
#include "record/Learning.h"
#include "record/RecordTypes.h"

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;
namespace record {
class Recorder;
}

// The children on this computer: pick one, add, rename or remove (removal
// asks first and says how many records go with it), and the current
// child's grade.
void showProfileMenu(QWidget* parent, QPoint at);

// Asks a child's grade and term (年级, 上/下学期), current chosen first;
// nothing when cancelled.
std::optional<record::Grade> askGrade(QWidget* parent, const QString& childName,
                                      const std::optional<record::Grade>& current);
// Keeps the grade in the record (the child is written first when new);
// false when the record cannot take it.
bool keepGrade(record::Recorder& recorder, const record::Profile& child, const record::Grade& grade);
// The child's grade as the record holds it, nothing when none is set or the
// record cannot be read.
std::optional<record::Grade> childGrade(record::Recorder& recorder, const QUuid& child);
// The child's name as a menu or a question shows it.
QString childLabel(const record::Profile& child);
