/*
 * Turns a board's state into words and passes them to accessibility support through the widget's
 * description.
 */
#include "Announce.h"

#include <QAccessible>
#include <QWidget>

namespace pebble {

void announce(QWidget* widget, const QString& text)
{
    if (!widget || widget->accessibleDescription() == text)
        return;
    // The description is set even with no screen reader active, so one started later finds it and
    // the comparison above keeps working.
    widget->setAccessibleDescription(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

namespace {
QString verdictWords(practice::Verdict verdict)
{
    switch (verdict) {
    case practice::Verdict::Wrong:
        return QStringLiteral("答错了，再试一次");
    case practice::Verdict::Right:
        return QStringLiteral("答对了");
    case practice::Verdict::Shown:
        return QStringLiteral("已看答案");
    case practice::Verdict::Open:
        break;
    }
    return QStringLiteral("等你回答");
}
} // namespace

QString problemAnnouncement(int row, int rowCount, const QString& problem, practice::Verdict verdict)
{
    // Rows count from 0, so row 2 of 10 reads "第 3 题，共 10 题"; a row out of range gives an empty
    // string.
    if (row < 0 || row >= rowCount)
        return QString();
    return QStringLiteral("第 %1 题，共 %2 题：%3，%4")
        .arg(QString::number(row + 1), QString::number(rowCount), problem, verdictWords(verdict));
}

} // namespace pebble
