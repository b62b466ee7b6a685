/*
 * Lets a pupil pick themselves from the school's class lists and ties that choice to a local
 * profile. addPupilChoice fills a submenu from the lists read last and refreshes it when the
 * background read answers. choosePupil then finds or makes the uuid, signs the pupil in, writes
 * and links the profile, and only after that makes it current. Both halves share lastLists: the
 * menu shows its names, and the sign-in looks up the login in it, so the lists have to be read
 * before a pupil can sign in for the first time.
 */
#include "PupilChoice.h"

#include "ChildName.h"
#include "PupilSignIn.h"
#include "SchoolLink.h"

#include "record/Recorder.h"
#include "record/sync/ClassDirectory.h"
#include "record/sync/SchoolSync.h"
#include "record/sync/SyncPass.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace {

// The lists last read, so the next opening of the menu shows them at once.
QList<SchoolClass>& lastLists()
{
    static QList<SchoolClass> lists;
    return lists;
}

// Order counts: the same names in another order are a change, because the menu shows them in list
// order.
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
        // The handler carries the full class and pupil names, not the text made for the menu,
        // because later lookups compare them exactly.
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
    // Without this the tip on the "cannot reach the server" line, which holds the error text,
    // would not show.
    classes->setToolTipsVisible(true);
    if (lastLists().isEmpty())
        addNote(classes, QStringLiteral("正在读取班级名单…"));
    else
        fillClasses(classes, lastLists(), chosen);

    // The menu may be closed and destroyed before the server answers; the pointer is then null and
    // the answer is dropped.
    QPointer<QMenu> target = classes;
    fetchClassLists(config, classes, [target, chosen](bool ok, const QList<SchoolClass>& lists, const QString& error) {
        if (!target)
            return;
        // The test for an empty cache matters: if the server has no classes, the new lists equal
        // the empty cache, and returning here would leave the "reading" line standing. Going on
        // replaces it with the "no lists yet" line.
        if (ok && !lastLists().isEmpty() && sameLists(lists, lastLists()))
            return; // as shown: leave an open submenu alone
        // Only a successful read replaces the cache, so a failed one leaves the earlier names for
        // this menu and the next.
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

namespace {

// logins runs parallel to pupils: the name's position in one is its position in the other. An
// unknown class or name, or a logins list too short to reach that position, gives an empty string,
// which signIn reports as a missing account.
QString loginOf(const QString& className, const QString& pupil)
{
    for (const SchoolClass& schoolClass : lastLists())
        if (schoolClass.name == className) {
            const qsizetype at = schoolClass.pupils.indexOf(pupil);
            return at >= 0 && at < schoolClass.logins.size() ? schoolClass.logins[at] : QString();
        }
    return {};
}

// The local profile for the pupil: the one linked to them, else an unlinked
// one of the same name, else none yet (a null uuid).
QUuid profileFor(record::RecordStore* store, const QString& className, const QString& pupil)
{
    const QHash<QString, PupilLink> links = pupilLinks(store->connection());
    for (auto link = links.begin(); link != links.end(); ++link)
        if (link->className == className && link->pupilName == pupil)
            return QUuid::fromString(link.key());
    // A profile of the same name that is linked to someone else is passed over, so two pupils with
    // one name do not end up sharing records.
    for (const record::Profile& child : store->profiles())
        if (child.name == pupil && !links.contains(child.uuid.toString(QUuid::WithoutBraces)))
            return child.uuid;
    return {};
}

// Asks the pupil's password when this computer keeps none for them (once per
// computer). False when the pupil gave up or it could not be kept.
bool signIn(const QUuid& profile, const QString& className, const QString& pupil, QString* error)
{
    const QString file = pupilCredentialFile();
    if (!schoolConfig() || file.isEmpty())
        return true;
    const QString key = profile.toString(QUuid::WithoutBraces);
    const PupilCredential kept = readPupilCredentials(file).value(key);
    // The kept login has to be for this very class and name, not just this profile; otherwise the
    // pupil is asked again. A profile with no entry yields an empty role and is asked too.
    if (!kept.role.isEmpty() && kept.className == className && kept.pupilName == pupil)
        return true;
    const QString role = loginOf(className, pupil);
    if (role.isEmpty()) {
        *error = QStringLiteral(
            "学校服务器的名单里没有这位同学的登录账号，请老师用 pebblecount-cli school import 重新导入名单。");
        return false;
    }
    PupilSignIn dialog(QApplication::activeWindow(), *schoolConfig(), className, pupil, role);
    if (dialog.exec() != QDialog::Accepted)
        return false; // the pupil closed it: nothing to say
    if (!savePupilCredential(file, key, {className, pupil, role, dialog.password()})) {
        *error = QStringLiteral("登录信息保存不了（%1）。").arg(file);
        return false;
    }
    return true;
}

} // namespace

// The record is visited twice, with the sign-in between the two visits, so the dialog does not run
// inside a run callback. Each failure returns before setCurrentProfile, so the child learning here
// stays the same.
bool choosePupil(record::Recorder& recorder, SchoolSync* sync, const QString& className, const QString& pupil,
                 QString* error)
{
    QString why = QStringLiteral("学习记录文件现在打不开。");
    bool readable = false;
    QUuid uuid;
    recorder.run([&](record::RecordStore* store) {
        if (!store)
            return;
        readable = true;
        uuid = profileFor(store, className, pupil);
    });
    if (!readable) {
        if (error)
            *error = why;
        return false;
    }
    // Chosen before signing in because the login is saved under this uuid; the profile made below
    // has to use the same one.
    if (uuid.isNull())
        uuid = QUuid::createUuid();
    // Signed in before the profile is made: a pupil who gives up leaves nothing behind.
    why.clear();
    if (!signIn(uuid, className, pupil, &why)) {
        if (error)
            *error = why;
        return false;
    }
    std::optional<record::Profile> profile;
    // Covers a null store and a failed ensureProfile; linkProfileToPupil gets why to put its own
    // reason there.
    why = QStringLiteral("学习记录文件现在打不开。");
    recorder.run([&](record::RecordStore* store) {
        if (!store)
            return;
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
    // Comes after the link is written, so the sync asked for next finds the profile already tied
    // to its pupil.
    recorder.setCurrentProfile(*profile);
    if (sync)
        sync->syncSoon();
    return true;
}

QString shownPupilName(record::Recorder& recorder, const record::Profile& profile)
{
    QString shown = profile.name;
    recorder.run([&](record::RecordStore* store) {
        if (!store)
            return;
        const QHash<QString, PupilLink> links = pupilLinks(store->connection());
        const auto link = links.constFind(profile.uuid.toString(QUuid::WithoutBraces));
        if (link == links.constEnd())
            return;
        // The class is added only for a linked profile whose exact name another local profile also
        // has. An unlinked child has no class to show and keeps the plain name, as does everyone
        // when there is no store.
        for (const record::Profile& other : store->profiles())
            if (other.uuid != profile.uuid && other.name == profile.name) {
                shown = QStringLiteral("%1·%2").arg(profile.name, link->className);
                return;
            }
    });
    return shown;
}
