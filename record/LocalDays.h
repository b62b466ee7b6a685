#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Stored UTC times as the clock on the wall here read them. The zone is
// looked up once, and its offset kept for the stretch between two of its
// transitions: a long list of rows costs one look-up per stretch instead of
// a look at the zone file per row (QDateTime::toLocalTime's cost when TZ is
// not set). One instance per pass over the rows; it follows no later change
// of the system's zone.
namespace record {

class LocalDays {
public:
    LocalDays(); // the system's zone as it is now
    explicit LocalDays(const QTimeZone& zone);

    int offsetAt(qint64 utcMsecs); // seconds east of UTC
    int offsetAt(const QDateTime& time) { return offsetAt(time.toMSecsSinceEpoch()); }
    QDateTime local(const QDateTime& time); // the same instant, with the local offset
    QDate day(const QDateTime& time);
    // The local day of a stored time; invalid for text that is no time.
    QDate dayOfStored(const QString& storedUtc);
    // "2026-01-02 11:04:05+08:00"; text that is no time comes back as it is.
    QString wallClock(const QString& storedUtc);
    // The first instant of a local day.
    QDateTime startOfDay(const QDate& day) const;

private:
    QTimeZone m_zone;
    qint64 m_from = 1; // [m_from, m_until): where m_offset holds, in ms since 1970
    qint64 m_until = 0;
    int m_offset = 0;
};

// A stored time ("2026-01-02T03:04:05.678Z", the store's own form, read
// without QDateTime's general parser; other ISO forms through it) in ms
// since 1970. False for text that is no time.
bool storedUtcMsecs(const QString& text, qint64& msecs);

} // namespace record
