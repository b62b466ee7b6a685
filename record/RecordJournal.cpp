/*
 * Turns reports into single JSON lines and back, and keeps them in a per-copy file guarded by
 * flock(). A copy calls open(), appends reports, hands the number append() returned to written()
 * once they are stored, and calls finish() at quit. Leftovers are listed by orphans(), locked by a
 * JournalClaim, parsed by read() and deleted by remove(). The lock belongs to the open descriptor,
 * so closing that descriptor is what gives a journal up. append(), written() and finish() share
 * the descriptor and both counters under m_mutex.
 */
#include "RecordJournal.h"
#include "record/StoreText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace record {

namespace {

const QString kPending = QStringLiteral(".pending-");

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString uuidOrEmpty(const QUuid& uuid) { return uuid.isNull() ? QString() : uuidText(uuid); }

// The keys written here and in the next three functions must match those in fromJsonLine(): a key
// missing there raises no error, the field just gets its default.
QJsonObject childJson(const Profile& p)
{
    return {{QStringLiteral("k"), QStringLiteral("child")},
            {QStringLiteral("uuid"), uuidOrEmpty(p.uuid)},
            {QStringLiteral("name"), p.name}};
}

QJsonObject sessionJson(const SessionStart& s)
{
    return {{QStringLiteral("k"), QStringLiteral("session")},
            {QStringLiteral("uuid"), uuidOrEmpty(s.uuid)},
            {QStringLiteral("profile"), uuidOrEmpty(s.profileUuid)},
            {QStringLiteral("name"), s.profileName},
            {QStringLiteral("module"), s.module},
            {QStringLiteral("settings"), s.settings},
            {QStringLiteral("started"), isoUtc(s.startedAt)}};
}

QJsonObject itemJson(const ItemResult& i)
{
    return {{QStringLiteral("k"), QStringLiteral("item")},
            {QStringLiteral("uuid"), uuidOrEmpty(i.uuid)},
            {QStringLiteral("session"), uuidOrEmpty(i.sessionUuid)},
            {QStringLiteral("seq"), i.seq},
            {QStringLiteral("number"), i.number},
            {QStringLiteral("problem"), i.problem},
            {QStringLiteral("answer"), i.answer},
            {QStringLiteral("given"), QJsonArray::fromStringList(i.given)},
            {QStringLiteral("verdict"), i.verdict},
            {QStringLiteral("shown"), i.shown},
            {QStringLiteral("seconds"), i.seconds},
            {QStringLiteral("answered"), isoUtc(i.answeredAt)},
            {QStringLiteral("notebook"), i.notebook}};
}

QJsonObject endJson(const SessionEnd& e)
{
    return {{QStringLiteral("k"), QStringLiteral("end")}, {QStringLiteral("session"), uuidOrEmpty(e.sessionUuid)},
            {QStringLiteral("ended"), isoUtc(e.endedAt)}, {QStringLiteral("outcome"), e.outcome},
            {QStringLiteral("score"), e.score},           {QStringLiteral("level"), e.level}};
}

QStringList stringList(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        list << v.toString();
    return list;
}

// The start of a record's journal names in folder: beside the record its own
// name; elsewhere with a hash of the record's path, so two records' journals
// never mix.
QString prefixFor(const QString& folder, const QString& recordPath)
{
    const QFileInfo record(recordPath);
    // For a record rec.db the names begin "rec.db.pending-" beside it, and "rec.db-", 12 hex
    // digits, ".pending-" elsewhere. Changing either form would hide journals already on disk from
    // orphans().
    if (QDir(folder) == record.absoluteDir())
        return record.fileName() + kPending;
    const QByteArray hash
        = QCryptographicHash::hash(native(record.absoluteFilePath()), QCryptographicHash::Sha1).toHex().left(12);
    return record.fileName() + QLatin1Char('-') + QString::fromLatin1(hash) + kPending;
}

// No write bit at all is read-only, also for root (as for the record itself).
bool folderWritable(const QString& folder)
{
    struct stat info {};
    const QByteArray name = native(folder);
    // access() grants root write access whatever the mode says, so the mode bits are tested as
    // well.
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(name.constData(), W_OK) == 0;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, or the loop could spin forever.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

// Compact JSON escapes line breaks inside strings, so a report stays on one line and append() can
// use a line break as the separator.
QByteArray toJsonLine(const Report& report)
{
    QJsonObject object;
    switch (report.kind) {
    case Report::Kind::Child:
        object = childJson(report.child);
        break;
    case Report::Kind::Session:
        object = sessionJson(report.start);
        break;
    case Report::Kind::Item:
        object = itemJson(report.item);
        break;
    case Report::Kind::End:
        object = endJson(report.end);
        break;
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Gives nothing for broken JSON or an unknown kind. JSON that is not an object yields an empty one
// and so ends as an unknown kind too.
std::optional<Report> fromJsonLine(const QByteArray& line)
{
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    const QString kind = o.value(QStringLiteral("k")).toString();
    const auto text = [&](const char* key) { return o.value(QLatin1String(key)).toString(); };
    const auto uuid = [&](const char* key) { return QUuid(text(key)); };
    const auto time = [&](const char* key) { return fromIsoUtc(text(key)); };
    Report r;
    if (kind == QLatin1String("child")) {
        r.kind = Report::Kind::Child;
        r.child = {0, uuid("uuid"), text("name")};
    } else if (kind == QLatin1String("session")) {
        r.kind = Report::Kind::Session;
        r.start = {uuid("uuid"), uuid("profile"), text("name"), text("module"), text("settings"), time("started")};
    } else if (kind == QLatin1String("item")) {
        r.kind = Report::Kind::Item;
        ItemResult& i = r.item;
        i.uuid = uuid("uuid");
        i.sessionUuid = uuid("session");
        i.seq = o.value(QStringLiteral("seq")).toInt();
        i.number = o.value(QStringLiteral("number")).toInt();
        i.problem = text("problem");
        i.answer = text("answer");
        i.given = stringList(o.value(QStringLiteral("given")));
        i.verdict = text("verdict");
        i.shown = o.value(QStringLiteral("shown")).toBool();
        i.seconds = o.value(QStringLiteral("seconds")).toDouble();
        i.answeredAt = time("answered");
        i.notebook = o.value(QStringLiteral("notebook")).toBool();
    } else if (kind == QLatin1String("end")) {
        r.kind = Report::Kind::End;
        r.end = {uuid("session"), time("ended"), text("outcome"), o.value(QStringLiteral("score")).toInt(-1),
                 o.value(QStringLiteral("level")).toInt(-1)};
    } else {
        return std::nullopt;
    }
    return r;
}

QStringList RecordJournal::foldersFor(const QString& recordPath)
{
    // open() tries the folders in this order; stillRunning() and orphans() search the whole list,
    // because a copy may have landed in either.
    QStringList folders{QFileInfo(recordPath).absolutePath()};
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        folders << QDir(data).filePath(QStringLiteral("Pebblecount/pending"));
    return folders;
}

bool RecordJournal::makeFolder(const QString& folder, const QString& recordPath)
{
    if (QDir(folder) == QFileInfo(recordPath).absoluteDir())
        return QFileInfo(folder).isDir();
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        ::chmod(native(folder).constData(), 0700);
    return QFileInfo(folder).isDir();
}

QString RecordJournal::fileName(const QString& folder, const QString& recordPath, const QString& id)
{
    return QDir(folder).filePath(prefixFor(folder, recordPath) + id);
}

// For "rec.db.pending-42" this gives "42". The last marker is taken because the record's own name
// may contain the same text. Without a marker the id is empty, which stillRunning() answers with
// false.
QString RecordJournal::idOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype at = name.lastIndexOf(kPending);
    return at < 0 ? QString() : name.mid(at + kPending.size());
}

RecordJournal::RecordJournal(QString recordPath)
    : m_recordPath(std::move(recordPath)), m_id(QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

RecordJournal::~RecordJournal()
{
    // Closing releases the lock but leaves the file, so a journal that never saw finish() becomes
    // an orphan.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RecordJournal::open()
{
    for (const QString& folder : foldersFor(m_recordPath)) {
        if (!makeFolder(folder, m_recordPath) || !folderWritable(folder))
            continue;
        const QString path = fileName(folder, m_recordPath, m_id);
        // O_EXCL refuses a file that already exists, O_APPEND keeps writes at the end even after
        // ftruncate() has shortened the file, and O_CLOEXEC stops a started program from
        // inheriting the descriptor and the lock with it.
        const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;
        // A journal without its lock would look like an orphan to other copies, so the file is
        // removed again and the next folder tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            ::unlink(native(path).constData());
            continue;
        }
        m_fd = fd;
        m_path = path;
        return true;
    }
    return false;
}

qint64 RecordJournal::append(const Report& report)
{
    const QByteArray line = toJsonLine(report) + '\n';
    const QMutexLocker lock(&m_mutex);
    if (m_fd < 0)
        return 0;
    if (!writeAll(m_fd, line)) {
        // A torn line would hide the ones after it: cut back to the last whole one.
        [[maybe_unused]] const int cut = ::ftruncate(m_fd, m_bytes);
        return 0;
    }
    // Counts whole lines only, as this is the length a failed write is cut back to. The report
    // number, in contrast, keeps rising after written() has emptied the file.
    m_bytes += line.size();
    return ++m_appended;
}

void RecordJournal::written(qint64 upTo)
{
    const QMutexLocker lock(&m_mutex);
    // With five reports appended, written(4) leaves the file alone because report 5 is still
    // needed; written(5) empties it.
    if (m_fd < 0 || upTo != m_appended || m_bytes == 0)
        return;
    if (::ftruncate(m_fd, 0) == 0)
        m_bytes = 0;
}

void RecordJournal::finish(bool everythingWritten)
{
    const QMutexLocker lock(&m_mutex);
    if (m_fd < 0)
        return;
    // Unlinked while the lock is still held, so no other copy can claim a file that is about to
    // go. An empty journal is removed even when everythingWritten is false, as it holds nothing to
    // replay.
    if (everythingWritten || m_bytes == 0)
        ::unlink(native(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

bool RecordJournal::stillRunning(const QString& recordPath, const QString& id)
{
    if (id.isEmpty())
        return false;
    for (const QString& folder : foldersFor(recordPath)) {
        const int fd = ::open(native(fileName(folder, recordPath, id)).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A shared lock lets several probes run at once, yet fails against an exclusive holder.
        // flock() treats separately opened descriptors as rivals even within one process, so a
        // copy sees its own journal as held.
        const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (held)
            return true;
    }
    return false;
}

// A journal locked by a JournalClaim counts as running too and is left out. The list is a
// snapshot: another copy may take a file right after, so held() must be checked before replaying.
QStringList RecordJournal::orphans(const QString& recordPath)
{
    std::vector<QFileInfo> found;
    for (const QString& folder : foldersFor(recordPath)) {
        const QString prefix = prefixFor(folder, recordPath);
        for (const QFileInfo& file :
             QDir(folder).entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
            if (!stillRunning(recordPath, idOf(file.filePath())))
                found.push_back(file);
    }
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& file : found)
        paths << file.filePath();
    return paths;
}

std::vector<Report> RecordJournal::read(const QString& path)
{
    std::vector<Report> reports;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return reports;
    // Pieces "a", "b", "c" without a final line break give a and b; with one, a fourth, empty
    // piece follows and c is read as well. A line that does not parse is skipped and the later
    // ones still count.
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    // The last piece is empty after a whole line, else torn by a kill.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (auto report = fromJsonLine(lines[i]))
            reports.push_back(*report);
    return reports;
}

JournalClaim::JournalClaim(const QString& path) : m_path(path)
{
    const int fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // Locked, and still the file under that name (not one another copy has
    // just replayed and removed).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

JournalClaim::~JournalClaim()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void JournalClaim::remove()
{
    // Only the name goes; the lock lasts until the object does. A copy that opened the file
    // earlier then finds a link count of 0 and gives up its claim.
    if (m_fd >= 0)
        ::unlink(native(m_path).constData());
}

} // namespace record
