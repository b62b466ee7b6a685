#pragma once
#include "record/Learning.h"
#include "record/RecordTypes.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSqlQuery;

// The learning record behind one SQL connection. SQLite today; a server
// database is the same class with another StoreConfig (driver, host, user),
// its schema files in sql/<driver>/. Every value is bound, never pasted.
namespace record {

struct StoreConfig {
    QString driver = QStringLiteral("QSQLITE");
    QString database; // the file for SQLite
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString options;
    int busyTimeoutMs = 3000;

    static StoreConfig sqliteFile(const QString& path);
    bool isSqlite() const { return driver == QLatin1String("QSQLITE"); }
};

enum class OpenResult {
    Ok,
    SetAside, // the file could not be read: renamed aside (setAsidePath) and a new one begun
    Newer,    // written by a newer version of the program: left alone, not written
    ReadOnly, // cannot be written: left alone
    Locked,   // another program holds it longer than the busy timeout
    Failed,   // cannot be opened at all (no permission, no driver, no server)
    Damaged,  // (reading only) the file fails its check: nothing was read or changed
};

// Rewrites one stored problem (its answer and the child's answers with it)
// from a module's old code into readable text; false leaves the row as it is.
// A converter must know text it has already written.
struct StoredTexts {
    QString problem;
    QString answer;
    QStringList given;
};
using StoredTextConverter = std::function<bool(StoredTexts& texts)>;
// The schema steps that rewrite a module's rows wait until the module has
// registered its converter (the program and the companion do at start).
void registerStoredTextConverter(const QString& module, StoredTextConverter converter);
// The same for a module's rules in plain C++, which know std::wstring only.
using PlainTextConverter
    = std::function<bool(std::wstring& problem, std::wstring& answer, std::vector<std::wstring>& given)>;
void registerStoredTextConverter(const QString& module, PlainTextConverter converter);

class RecordStore {
public:
    explicit RecordStore(StoreConfig config);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Opens and brings the schema up to date (each step in a transaction);
    // a version stops at that step, as an older program left the file. An
    // existing file is checked first on a read-only connection (quick_check,
    // every table's columns against the schema steps): one that fails is
    // renamed aside byte for byte before anything is written.
    OpenResult open(int upToVersion = -1);
    // Opens for reading only: never creates, renames, migrates or writes the
    // file (read-only media too). An older file is read from a migrated copy
    // in a temporary folder. Damaged when the check fails.
    OpenResult openForReading();
    void close();
    bool isOpen() const { return m_open; }
    const StoreConfig& config() const { return m_config; }
    QString lastError() const { return m_lastError; }
    // The last write failed for what it carried (a constraint, a session the
    // file does not have), not for the file: trying it again cannot help.
    bool lastWriteRefused() const;
    QString setAsidePath() const { return m_setAside; }
    // The last failure came from the file or its medium (locked, read-only,
    // full, damaged, gone), not from what was written: trying later may help.
    bool lastErrorIsTheFiles() const;
    // The last failure said the file is damaged.
    bool lastErrorIsDamage() const;
    // The last failure for a parent, in Chinese (no driver text).
    QString lastReason() const;
    // From now on, this connection and the next open.
    void setBusyTimeout(int ms);
    // The file at the configured path is no longer the one opened (deleted,
    // renamed, replaced by another copy).
    bool fileReplaced() const;
    // The schema version the file has, and the one this program writes.
    int schemaVersion();
    static int latestVersion(const QString& driver);
    // The first version that keeps memory states and grades; an older file
    // (opened at an earlier version) keeps the notebook's day rule.
    static constexpr int kLearningVersion = 5;
    // The connection, for tools that fill or inspect the file in bulk.
    QSqlDatabase connection() const { return db(); }

    // The child to start with, in one transaction so two copies starting
    // together agree: the last one used, else `known` (the child the program
    // showed last, when the file has it or none at all), else the first;
    // a file with no child gets `known` or a new child named defaultName.
    std::optional<Profile> startingProfile(const Profile& known, const QString& defaultName);

    // The copy of the program whose sessions are begun from now on (its
    // journal's id): a set still open when that copy is gone was interrupted.
    void setWriter(const QString& writer) { m_writer = writer; }
    // Closes the sets no running copy writes any more (stillWriting(writer)
    // false) as "interrupted", at their last answer's time. Returns how many.
    int closeInterrupted(const std::function<bool(const QString& writer)>& stillWriting);

    // Profiles. A profile is made on first use, by uuid.
    std::vector<Profile> profiles();
    std::optional<Profile> ensureProfile(const QUuid& uuid, const QString& name);
    bool renameProfile(const QUuid& uuid, const QString& name);
    bool removeProfile(const QUuid& uuid); // with its sessions, items and notebook
    bool isRemoved(const QUuid& uuid);
    int itemCount(const QUuid& profile);
    int sessionCount(const QUuid& profile);
    QUuid lastProfile();
    bool setLastProfile(const QUuid& uuid);

    // A child's own block of a module's settings (the layout 001.cfg keeps);
    // nullopt when the child has saved none.
    std::optional<QByteArray> moduleSettings(const QUuid& profile, int module);
    bool setModuleSettings(const QUuid& profile, int module, const QByteArray& block);

    // The last write was refused because its child has been removed (by
    // another copy of the program): the report belongs to no one now.
    bool lastWriteForRemovedProfile() const { return m_removedProfile; }

    // Writes, each whole or not at all. An item also updates the memory
    // states of the facts and skills its problem exercises (a later try at
    // the same problem only when it changes the answer's rating) and, for a
    // practice problem, the notebook: a miss puts the problem in, and it
    // leaves once every item of it is known (skills::isProblemKnown); a
    // problem the skills cannot read leaves when right on two different days.
    bool beginSession(const SessionStart& start);
    bool addItem(const ItemResult& item);
    bool endSession(const SessionEnd& end);
    // A whole set at once (worked on paper, entered later): the session, its
    // items and its end in one transaction.
    bool recordSet(const SessionStart& start, const std::vector<ItemResult>& items, const SessionEnd& end);

    // Adaptive practice (RecordLearning.cpp). The child's grade and term;
    // nullopt when none has been set (or the read failed).
    std::optional<Grade> grade(const QUuid& profile);
    // Kept with its time: answers are read for the grade the child was in.
    bool setGrade(const QUuid& profile, const Grade& grade);
    // Every memory state of a child (empty for a child with none); nullopt
    // when the read failed.
    std::optional<skills::ItemStates> itemStates(const QUuid& profile);
    // The states rebuilt from the items, oldest answer first, in one
    // transaction; a null profile rebuilds every child's.
    bool rebuildItemStates(const QUuid& profile = {});
    // Accuracy and median time per item and per skill, from the items;
    // nullopt when the read failed.
    std::optional<LearningFigures> learningFigures(const QUuid& profile);
    // The set 今日练习 gives a child on a day for a grade (count 0: the
    // grade's own size). The same child, day, grade and states give the same
    // set. nullopt when the states cannot be read.
    std::optional<skills::Plan> todaysPlan(const QUuid& profile, const QDate& day, const Grade& grade, int count = 0);

    // Reads.
    ProgressSummary progress(const QUuid& profile, const QDate& today, int chartDays = 30);
    std::vector<NotebookEntry> notebook(const QUuid& profile, const QString& module, int limit = -1);
    int notebookCount(const QUuid& profile, const QString& module = {});
    // Items with their sessions, oldest first; a null profile means every child.
    std::vector<ExportRow> exportRows(const QUuid& profile, const QDateTime& since = {});
    // The same rows handed one at a time straight from the query, so an export
    // keeps no list of them; false when the query failed.
    bool forEachExportRow(const QUuid& profile, const QDateTime& since, const std::function<void(const ExportRow&)>& f);

private:
    bool exec(QSqlQuery& query);
    bool execScript(const QString& script);
    bool runInTransaction(const std::function<bool()>& work);
    bool applyStep(int version);
    bool convertStoredTexts();
    int reachableVersion(int wanted) const;
    bool migrateTo(int version);
    bool writeVersion(int version);
    bool configureConnection();
    bool writable(int version);
    OpenResult classifyFailure() const;
    OpenResult checkExisting();
    OpenResult checkFailure();
    OpenResult checkPlace(const class QFileInfo& file);
    OpenResult judge(QSqlDatabase connection, int& version);
    OpenResult closeFailing();
    bool switchToWal();
    OpenResult setAside(int upToVersion);
    OpenResult refuseWhenReadOnlyByMode();
    bool openConnection(const QString& name, const QString& database, const QString& options);
    OpenResult openMigratedCopy();
    void rememberFile();
    void fail(const QSqlError& error);
    std::optional<qint64> profileId(const QUuid& uuid);
    std::optional<qint64> sessionId(const QUuid& uuid);
    // An item's row before a later try replaces it.
    struct PreviousAnswer {
        QString verdict;
        int tries = 1;
        double seconds = 0;
        QString answeredAt;
    };
    bool writeSession(const SessionStart& start);
    bool writeItem(const ItemResult& item);
    bool writeEnd(const SessionEnd& end);
    std::optional<PreviousAnswer> previousAnswer(const ItemResult& item, qint64 sessionId);
    bool updateItemStates(const ItemResult& item, qint64 sessionId, const std::optional<PreviousAnswer>& previous,
                          std::optional<bool>& known);
    bool updateNotebook(const ItemResult& item, qint64 sessionId, std::optional<bool> known);
    bool rebuildStatesOf(std::optional<qint64> profile);
    std::optional<skills::ItemStates> loadStates(qint64 profile, const std::vector<std::string>* only);
    bool saveStates(qint64 profile, const skills::ItemStates& states);
    int gradeAt(qint64 profile, const QString& isoTime);
    QSqlDatabase db() const;

    StoreConfig m_config;
    QString m_connection;
    bool m_open = false;
    QString m_lastError;
    int m_lastNativeCode = 0;
    bool m_refusedReport = false;
    bool m_removedProfile = false;
    QString m_setAside;
    QString m_writer;
    int m_version = 0;
    bool m_notAFile = false;
    quint64 m_device = 0, m_inode = 0;
    quint64 m_checkedInode = 0;
    std::unique_ptr<QTemporaryDir> m_copyFolder; // reading an older file
};

// What an SQLite result code means for a parent, in a few Chinese words.
QString describeSqliteCode(int primaryCode);

// Describes an open result for a parent, in one sentence.
QString describe(OpenResult result, const RecordStore& store);

} // namespace record
