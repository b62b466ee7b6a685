/*
 * Builds and runs the menu for choosing and managing the children on this computer.
 * showProfileMenu reads the children and the current child, lets the menu run until it closes, and
 * only then opens the dialog or does the work that the chosen entry needs. Record access goes
 * through Recorder::run, whose callback may get a null store, so the results start out as failed
 * or empty and are set only when a store is there. Children are told apart by uuid, since two of
 * them may share a name.
 */
#include "ProfileMenu.h"

#include "ChildName.h"
#include "ChildSwitch.h"
#include "PebblecountApp.h"
#include "PupilChoice.h"
#include "SchoolLink.h"
#include "SoundSetting.h"

#include "platform/MessageBox.h"
#include "record/Recorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace {

// An empty result means "change nothing", both for a cancelled dialog and for a name that
// fromTyped leaves empty. Only the second is told to the user, because a cancel needs no
// explanation.
QString askName(QWidget* parent, const QString& title, const QString& current)
{
    bool ok = false;
    const QString typed
        = QInputDialog::getText(parent, title, QStringLiteral("名字："), QLineEdit::Normal, current, &ok);
    const QString name = ok ? childname::fromTyped(typed) : QString();
    if (ok && name.isEmpty())
        pebble::showInfo(parent, QStringLiteral("名字是空的，什么也没有改。"));
    return name;
}

// The current child is part of the result even when the store is null or does not hold them yet.
// The menu can then tick an entry, and the list is not empty.
std::vector<record::Profile> childrenOf(record::Recorder& recorder)
{
    std::vector<record::Profile> children;
    recorder.run([&](record::RecordStore* store) {
        if (store)
            children = store->profiles();
    });
    const record::Profile current = recorder.currentProfile();
    const bool listed = std::any_of(children.begin(), children.end(),
                                    [&](const record::Profile& p) { return p.uuid == current.uuid; });
    if (!listed)
        children.push_back(current); // not yet in the file
    return children;
}

// Counts what would be lost, asks with No as the default button, removes, and then makes sure the
// recorder does not stay on the removed child. children is the caller's list from before the
// removal, used to find the next child.
void removeChild(QWidget* parent, record::Recorder& recorder, const record::Profile& child,
                 const std::vector<record::Profile>& children)
{
    // With no store the question shows 0 for both counts, and the removal below then ends in the
    // "cannot delete" message.
    int sessions = 0, items = 0;
    recorder.run([&](record::RecordStore* store) {
        if (store) {
            sessions = store->sessionCount(child.uuid);
            items = store->itemCount(child.uuid);
        }
    });
    const QString question = QStringLiteral("真的要删除“%1”吗？\n%2 次练习和游戏、%3 道题的记录会一起删除，不能恢复。")
                                 .arg(childname::shortened(child.name, 40), QString::number(sessions),
                                      QString::number(items)); // one arg(): a "%2" in a name stays as typed
    if (pebble::showMessage(parent, question, QStringLiteral("删除孩子"), QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Stays false when there is no store, so an unreadable record is reported as a failure and the
    // current child is left as it was.
    bool removed = false;
    recorder.run([&](record::RecordStore* store) {
        if (!store)
            return;
        // Already gone (removed from another copy of the program, or never
        // written) counts as removed.
        const auto all = store->profiles();
        const bool listed
            = std::any_of(all.begin(), all.end(), [&](const record::Profile& p) { return p.uuid == child.uuid; });
        removed = !listed || store->removeProfile(child.uuid);
    });
    if (!removed) {
        pebble::showInfo(parent, QStringLiteral("现在无法删除，学习记录文件不能写入。"));
        return;
    }
    // Removing a child who is not the current one needs no switch. Otherwise the first other child
    // in the list takes over, and if there is none a new child with a default name is made, so
    // that there is still a current child.
    if (recorder.currentProfile().uuid == child.uuid) {
        for (const record::Profile& other : children)
            if (other.uuid != child.uuid) {
                recorder.setCurrentProfile(other);
                return;
            }
        recorder.setCurrentProfile({0, QUuid::createUuid(), QStringLiteral("小朋友")});
    }
}

// The second click of a double click on the badge would land outside the
// menu it just opened and close it again: outside presses are let go for a
// double click's time after the menu opens.
class SecondClickGuard : public QObject {
public:
    // The menu is the parent, so the guard is deleted with it. The clock starts here, so the guard
    // has to be made just before the menu is shown.
    explicit SecondClickGuard(QMenu* menu) : QObject(menu), m_menu(menu)
    {
        m_opened.start();
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::MouseButtonRelease)
            return false;
        // The cast holds because the types let through above are all delivered as QMouseEvent.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Returning true swallows the event. Clicks inside the menu pass at once, so a quick
        // choice still works; clicks outside pass once the double-click interval is over and then
        // close the menu as usual.
        return !m_menu->rect().contains(mouse->position().toPoint())
            && m_opened.elapsed() < QApplication::doubleClickInterval();
    }

private:
    QMenu* m_menu;
    QElapsedTimer m_opened;
};

} // namespace

QString childLabel(const record::Profile& child) { return childname::forMenu(child.name); }

std::optional<record::Grade> askGrade(QWidget* parent, const QString& childName,
                                      const std::optional<record::Grade>& current)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("年级"));
    dialog.setStyleSheet(QStringLiteral("QWidget { font-size: 18px; }"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("“%1”在上几年级？").arg(childName), &dialog));
    auto* grade = new QComboBox(&dialog);
    // The order matters: the position in this list plus one is the grade number.
    for (const char* name : {"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"})
        grade->addItem(QString::fromUtf8(name));
    grade->setAccessibleName(QStringLiteral("年级"));
    auto* term = new QComboBox(&dialog);
    term->addItems({QStringLiteral("上学期"), QStringLiteral("下学期")});
    term->setAccessibleName(QStringLiteral("学期"));
    // Grades count from 1 and combo box entries from 0, so grade 3 selects index 2. The stored
    // grade has to lie between 1 and 6 to match an entry. With no grade given, the first entry of
    // each box stays selected.
    if (current) {
        grade->setCurrentIndex(current->grade - 1);
        term->setCurrentIndex(current->term == skills::Term::Second ? 1 : 0);
    }
    form->addRow(QStringLiteral("年级："), grade);
    form->addRow(QStringLiteral("学期："), term);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    grade->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The reverse of the mapping above: index 2 becomes grade 3 again, and the second term entry
    // becomes Term::Second.
    return record::Grade{grade->currentIndex() + 1,
                         term->currentIndex() == 1 ? skills::Term::Second : skills::Term::First};
}

// ensureProfile runs first because a newly added child may not be in the record yet, and the grade
// is stored under the child's uuid. No store, a failed ensureProfile or a failed setGrade all give
// false.
bool keepGrade(record::Recorder& recorder, const record::Profile& child, const record::Grade& grade)
{
    bool kept = false;
    recorder.run([&](record::RecordStore* store) {
        if (store && store->ensureProfile(child.uuid, child.name))
            kept = store->setGrade(child.uuid, grade);
    });
    return kept;
}

std::optional<record::Grade> childGrade(record::Recorder& recorder, const QUuid& child)
{
    std::optional<record::Grade> grade;
    recorder.run([&](record::RecordStore* store) {
        if (store)
            grade = store->grade(child);
    });
    // An empty result covers both "no grade set" and "no store"; the menu offers to set a grade in
    // either case.
    return grade;
}

void showProfileMenu(QWidget* parent, QPoint at)
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return;
    // Removed by another copy while the menu was shown: said before the list.
    if (const auto change = replaceRemovedChild(*recorder))
        pebble::showInfo(parent, replacedNotice(*change));
    // Read after the replacement above, so that the list and the ticked entry already reflect it.
    const std::vector<record::Profile> children = childrenOf(*recorder);
    const record::Profile current = recorder->currentProfile();
    QMenu menu(parent);
    menu.setStyleSheet(QStringLiteral("QMenu { font-size: 18px; }"));
    for (const record::Profile& child : children) {
        QAction* pick = menu.addAction(childname::forMenu(shownPupilName(*recorder, child)));
        pick->setCheckable(true);
        pick->setChecked(child.uuid == current.uuid);
        // The child is captured by value, since the loop variable is gone by the time the entry is
        // clicked. Switching happens in this handler, so nothing is left to do for these entries
        // after exec.
        QObject::connect(pick, &QAction::triggered, parent, [recorder, child] { recorder->setCurrentProfile(child); });
    }
    // In a school the child finds their name in their class's list.
    QString chosenClass, chosenPupil;
    // The callback only notes the choice. choosePupil may open a sign-in dialog, so it waits until
    // the menu has closed. exec blocks until then, which keeps the locals captured by reference
    // alive while an entry can be clicked.
    if (schoolConfig())
        addPupilChoice(&menu, *schoolConfig(), [&](const QString& className, const QString& pupil) {
            chosenClass = className;
            chosenPupil = pupil;
        });
    menu.addSeparator();
    QAction* add = menu.addAction(QStringLiteral("添加孩子…"));
    QAction* rename = menu.addAction(QStringLiteral("给“%1”改名…").arg(childname::forMenu(current.name)));
    QAction* remove = menu.addAction(QStringLiteral("删除“%1”…").arg(childname::forMenu(current.name)));
    const std::optional<record::Grade> grade = childGrade(*recorder, current.uuid);
    QAction* setGrade = menu.addAction(grade ? QStringLiteral("年级：%1…").arg(record::gradeText(*grade))
                                             : QStringLiteral("设置年级…"));
    // Kept per computer, where a parent finds it: beside the children.
    menu.addSeparator();
    addSoundMenu(&menu, configDir());
    // Not leaked: the menu owns it and deletes it when this function returns.
    new SecondClickGuard(&menu);
    QAction* chosen = menu.exec(at);
    // Tested before the other entries, because the pupil entries sit in submenus and match none of
    // the actions compared below. When the menu is dismissed, chosen is null and no branch runs.
    if (!chosenPupil.isEmpty()) {
        QString error;
        if (!choosePupil(*recorder, schoolSync(), chosenClass, chosenPupil, &error) && !error.isEmpty())
            pebble::showInfo(parent,
                             QStringLiteral("现在无法选择“%1”：%2").arg(childname::shortened(chosenPupil, 40), error));
        return;
    }
    if (chosen == add) {
        const QString name = askName(parent, QStringLiteral("添加孩子"), QString());
        // A fresh uuid makes this a separate child even when the name is already in use. The child
        // becomes the current one straight away.
        if (!name.isEmpty())
            recorder->setCurrentProfile({0, QUuid::createUuid(), name});
    } else if (chosen == rename) {
        const QString name = askName(parent, QStringLiteral("改名"), current.name);
        if (!name.isEmpty()) {
            recorder->run([&](record::RecordStore* store) {
                if (store)
                    store->renameProfile(current.uuid, name);
            });
            // The recorder holds its own current profile, so it is given the new name too; id and
            // uuid stay the same, which keeps this the same child.
            recorder->setCurrentProfile({current.id, current.uuid, name});
        }
    } else if (chosen == remove) {
        removeChild(parent, *recorder, current, children);
    } else if (chosen == setGrade) {
        const auto chosenGrade = askGrade(parent, childLabel(current), grade);
        // A cancelled dialog leaves chosenGrade empty and shows no message; only a grade that was
        // picked but not kept does.
        if (chosenGrade && !keepGrade(*recorder, current, *chosenGrade))
            pebble::showInfo(parent, QStringLiteral("年级现在记不下来，学习记录文件不能写入。"));
    }
}
