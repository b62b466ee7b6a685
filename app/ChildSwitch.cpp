/*
 * Moves the program on to another child when the current one has been removed from the record. The
 * check runs on the recorder's report of a removed profile or when checkShownChild is called. It
 * changes the recorder's current profile first, then refreshes the menu badge and shows a notice
 * that does not block.
 */
#include "ChildSwitch.h"

#include "ChildName.h"
#include "MenuScreen.h"
#include "ModuleHost.h"

#include "record/Recorder.h"

#include <QMessageBox>
#include <QWidget>
#include <algorithm>

namespace {

const QString kNewChildName = QStringLiteral("小朋友");

// The child to go on with, found in the record; null when there is none.
record::Profile successorOf(record::RecordStore& store, const QUuid& removed)
{
    const std::vector<record::Profile> all = store.profiles();
    const QUuid last = store.lastProfile();
    const auto lastUsed
        = std::find_if(all.begin(), all.end(), [&](const record::Profile& p) { return p.uuid == last; });
    // The profile used last can be the removed one itself, which must not be chosen again.
    if (lastUsed != all.end() && lastUsed->uuid != removed)
        return *lastUsed;
    for (const record::Profile& p : all)
        if (p.uuid != removed)
            return p;
    return {};
}

} // namespace

std::optional<ChildReplaced> replaceRemovedChild(record::Recorder& recorder)
{
    const record::Profile shown = recorder.currentProfile();
    bool removed = false;
    record::Profile next;
    recorder.run([&](record::RecordStore* store) {
        // Without a store this stays false, so an unreadable record leaves the current child in
        // place.
        removed = store && store->isRemoved(shown.uuid);
        if (removed)
            next = successorOf(*store, shown.uuid);
    });
    if (!removed)
        return std::nullopt;
    // A null uuid means no other child was found; the new one gets its own, which tells it apart
    // from the removed one.
    if (next.uuid.isNull())
        next = {0, QUuid::createUuid(), kNewChildName};
    recorder.setCurrentProfile(next);
    return ChildReplaced{shown, next};
}

QString replacedNotice(const ChildReplaced& replaced)
{
    // One arg() for both: a "%1" typed in a name stays as typed.
    return QStringLiteral("“%1”已在另一个打开的卵石算盘里删除了。\n现在学习的是“%2”。")
        .arg(childname::shortened(replaced.removed.name), childname::shortened(replaced.now.name));
}

ChildSwitch::ChildSwitch(MenuScreen* menu, const ModuleHost* host) : QObject(menu), m_menu(menu), m_host(host)
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return;
    // A refused report comes during a set; the set is left alone and the
    // check waits for the return to the menu.
    connect(recorder, &record::Recorder::profileRemoved, this, [this](const QUuid& uuid) {
        record::Recorder* recorder = record::Recorder::instance();
        // After a switch the current uuid differs, so further reports for the same removed child
        // bring up no second notice.
        if (recorder && recorder->currentProfile().uuid == uuid && !m_host->openModule())
            checkShownChild();
    });
}

void ChildSwitch::checkShownChild()
{
    record::Recorder* recorder = record::Recorder::instance();
    if (!recorder)
        return;
    const std::optional<ChildReplaced> change = replaceRemovedChild(*recorder);
    // The switch has already happened here; only the badge and the notice need the menu.
    if (!change || !m_menu)
        return;
    m_menu->refreshBadge();
    auto* notice = new QMessageBox(QMessageBox::Information, QStringLiteral("消息"), replacedNotice(*change),
                                   QMessageBox::Ok, m_menu->window());
    // show() returns at once and no pointer is kept, so the box has to delete itself.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(Qt::NonModal);
    notice->show();
}
