/*
 * Derives accessible names from where a form's labels stand, and links Tab stops from a list of
 * object names. Naming reads the current geometry of labels and controls, so the form must be laid
 * out before it runs. A control that already has a name keeps it, so a second run changes none
 * given by the first.
 */
#include "platform/ControlNames.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <limits>

namespace pebble {

namespace {

bool needsName(const QWidget* widget)
{
    return widget->accessibleName().isEmpty()
        && (qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QLineEdit*>(widget)
            || qobject_cast<const QAbstractSpinBox*>(widget));
}

// A label's words without the colon or dash that leads to its control.
QString wordsOf(const QLabel* label)
{
    QString words = label->text().trimmed();
    // Strips one mark at a time, so "数量： -" ends as "数量"; a label made only of such marks becomes
    // empty and names nothing.
    while (!words.isEmpty() && QStringLiteral("：:- ").contains(words.back()))
        words.chop(1);
    return words;
}

// The label whose middle lies in the control's rows and that ends nearest to
// its left edge; labels that only show a value (digits) name nothing.
const QLabel* labelLeftOf(const QWidget* control, const QList<QLabel*>& labels)
{
    const QRect box = control->geometry();
    const QLabel* best = nullptr;
    int bestGap = std::numeric_limits<int>::max();
    for (const QLabel* label : labels) {
        const QRect at = label->geometry();
        const QString words = wordsOf(label);
        bool isNumber = false;
        words.toDouble(&isNumber);
        // Geometry is relative to the parent, so edges are comparable only between siblings.
        if (label->parentWidget() != control->parentWidget() || words.isEmpty() || isNumber)
            continue;
        // right() is left + width - 1: a label at x 10, 50 wide, ends at 59, and a control at 60
        // has gap 1. A gap of -2 still passes, so a slight overlap is allowed; on equal gaps the
        // first label found stays.
        const int gap = box.left() - at.right();
        if (at.center().y() < box.top() || at.center().y() > box.bottom() || gap < -2 || gap >= bestGap)
            continue;
        best = label;
        bestGap = gap;
    }
    return best;
}

} // namespace

void nameControlsByTheirLabels(QWidget* form)
{
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!needsName(control))
            continue;
        if (const QLabel* label = labelLeftOf(control, labels))
            control->setAccessibleName(wordsOf(label));
    }
}

void orderTabStopsByName(QWidget* screen, std::initializer_list<const char*> names)
{
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* widget = screen->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        if (previous && widget)
            QWidget::setTabOrder(previous, widget);
        // A missing name keeps the last widget found, so A, missing, C links A to C.
        previous = widget ? widget : previous;
    }
}

} // namespace pebble
