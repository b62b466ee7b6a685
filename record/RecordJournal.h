#pragma once
#include "record/RecordTypes.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The reports not yet in the record, in a file of their own: one JSON line
// each, appended and handed to the kernel before the report is queued, so a
// killed program loses none. Each running copy has its own journal and holds
// a lock on it for as long as it runs; a journal nobody holds belongs to a
// copy that is gone and is written into the record by the next one.
namespace record {

// A report as the writer takes it and the journal keeps it.
struct Report {
    enum class Kind {
        Child, // the child chosen (made in the file if new, kept as the last one)
        Session,
        Item,
        End,
    };
    Kind kind = Kind::Item;
    Profile child;
    SessionStart start;
    ItemResult item;
    SessionEnd end;
};

QByteArray toJsonLine(const Report& report);
std::optional<Report> fromJsonLine(const QByteArray& line);

class RecordJournal {
public:
    // The folders a record's journals are kept in, first choice first: beside
    // the record, else in the user's data folder (the settings folder may not
    // be writable).
    static QStringList foldersFor(const QString& recordPath);
    // Makes a folder of foldersFor(); the one in the data folder is private
    // (the journals hold children's names).
    static bool makeFolder(const QString& folder, const QString& recordPath);
    // The journal file of copy `id` in folder.
    static QString fileName(const QString& folder, const QString& recordPath, const QString& id);

    explicit RecordJournal(QString recordPath);
    ~RecordJournal();
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;

    // Makes and locks this copy's journal in the first folder that takes it.
    bool open();
    bool isOpen() const { return m_fd >= 0; }
    QString id() const { return m_id; }
    QString path() const { return m_path; }

    // Appends one report; returns its number (1, 2, ...), 0 when it could
    // not be written (it then lives in memory only). Any thread.
    qint64 append(const Report& report);
    // Every report up to number `upTo` is in the record: empties the file
    // when nothing later has been appended.
    void written(qint64 upTo);
    // At quit: removes the file when everything is written, else leaves it
    // (unlocked) for the next start.
    void finish(bool everythingWritten);

    // Whether the copy with this journal id still runs (holds its lock).
    static bool stillRunning(const QString& recordPath, const QString& id);
    // Journals of copies that are gone, oldest first.
    static QStringList orphans(const QString& recordPath);
    // The reports of a journal file, in order; a torn last line is dropped.
    static std::vector<Report> read(const QString& path);
    // The journal id in a journal's file name.
    static QString idOf(const QString& path);

private:
    QString m_recordPath;
    QString m_id;
    QString m_path;
    int m_fd = -1;
    QMutex m_mutex;
    qint64 m_appended = 0;
    qint64 m_bytes = 0;
};

// Takes an exclusive lock on a journal a gone copy left, for replaying it;
// the lock goes with the object.
class JournalClaim {
public:
    explicit JournalClaim(const QString& path);
    ~JournalClaim();
    JournalClaim(const JournalClaim&) = delete;
    JournalClaim& operator=(const JournalClaim&) = delete;
    bool held() const { return m_fd >= 0; }
    // Removes the file (while still holding it).
    void remove();

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace record
