#include "PupilChoice.h"

#include "ChildName.h"

#include "record/Recorder.h"
#include "record/sync/ClassDirectory.h"
#include "record/sync/SchoolSync.h"
#include "record/sync/SyncPass.h"

#include <QMenu>
#include <QPointer>

namespace {

// The lists last read, so the next opening of the menu shows them at once.
QList<SchoolClass>& lastLists()
{
    static QList<SchoolClass> lists;
    return lists;
}

bool sameLists(const QList<SchoolClass>& a, const QList<SchoolClass>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].pupils != b[i].pupils)
            return false;
    return true;
}

void addNote(QMenu* menu, const QString& text, const QString& tip = {})
{
    QAction* note = menu->addAction(text);
    note->setEnabled(false);
    note->setToolTip(tip);
}

void fillClasses(QMenu* menu, const QList<SchoolClass>& lists,
                 const std::function<void(const QString&, const QString&)>& chosen)
{
    for (const SchoolClass& schoolClass : lists) {
        QMenu* names = menu->addMenu(childname::forMenu(schoolClass.name));
        names->setStyleSheet(menu->styleSheet());
        if (schoolClass.pupils.isEmpty())
            addNote(names, QStringLiteral("这个班还没有名单"));
        for (const QString& pupil : schoolClass.pupils)
            QObject::connect(names->addAction(childname::forMenu(pupil)), &QAction::triggered, menu,
                             [chosen, className = schoolClass.name, pupil] { chosen(className, pupil); });
    }
}

} // namespace

QMenu* addPupilChoice(QMenu* menu, const SchoolConfig& config,
                      std::function<void(const QString& className, const QString& pupil)> chosen)
{
    QMenu* classes = menu->addMenu(QStringLiteral("我是…（按班级找名字）"));
    classes->setStyleSheet(menu->styleSheet());
    classes->setToolTipsVisible(true);
    if (lastLists().isEmpty())
        addNote(classes, QStringLiteral("正在读取班级名单…"));
    else
        fillClasses(classes, lastLists(), chosen);

    QPointer<QMenu> target = classes;
    fetchClassLists(config, classes, [target, chosen](bool ok, const QList<SchoolClass>& lists, const QString& error) {
        if (!target)
            return;
        if (ok && !lastLists().isEmpty() && sameLists(lists, lastLists()))
            return; // as shown: leave an open submenu alone
        if (ok)
            lastLists() = lists;
        target->clear();
        if (!ok) {
            // Names read before still serve; the line says they may be old.
            addNote(target, QStringLiteral("连不上学校服务器，稍后再试"), error);
            fillClasses(target, lastLists(), chosen);
            return;
        }
        if (lists.isEmpty())
            addNote(target, QStringLiteral("服务器上还没有班级名单"));
        fillClasses(target, lists, chosen);
    });
    return classes;
}

bool choosePupil(record::Recorder& recorder, SchoolSync* sync, const QString& className, const QString& pupil,
                 QString* error)
{
    std::optional<record::Profile> profile;
    QString why = QStringLiteral("学习记录文件现在打不开。");
    recorder.run([&](record::RecordStore* store) {
        if (!store)
            return;
        const QHash<QString, PupilLink> links = pupilLinks(store->connection());
        QUuid uuid;
        for (auto link = links.begin(); link != links.end(); ++link)
            if (link->className == className && link->pupilName == pupil)
                uuid = QUuid::fromString(link.key());
        if (uuid.isNull())
            for (const record::Profile& child : store->profiles())
                if (child.name == pupil && !links.contains(child.uuid.toString(QUuid::WithoutBraces))) {
                    uuid = child.uuid;
                    break;
                }
        if (uuid.isNull())
            uuid = QUuid::createUuid();
        profile = store->ensureProfile(uuid, pupil);
        if (profile
            && !linkProfileToPupil(store->connection(), uuid.toString(QUuid::WithoutBraces), className, pupil, &why))
            profile.reset();
    });
    if (!profile) {
        if (error)
            *error = why;
        return false;
    }
    recorder.setCurrentProfile(*profile);
    if (sync)
        sync->syncSoon();
    return true;
}
