/*
 * Turns stored UTC times into local days and wall-clock text, calculating in milliseconds since
 * 1970. Text goes through a fixed-position parser first and through Qt's parsers only when that
 * refuses it. The instant is then shifted by offsetAt, which remembers the last offset and the
 * stretch of time it holds for. That memory is changed without a lock, so one object must not be
 * used from two threads at once.
 */
#include "LocalDays.h"

#include <cstdlib>
#include <limits>

namespace record {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;
// QDate counts Julian days; taking this away gives days since 1970-01-01.
constexpr qint64 kUnixEpochJulianDay = 2440588;

// Digits at text[at, at + count); -1 when any is not one.
int digits(const QChar* text, int at, int count)
{
    // There is no bounds check here: the caller has to know that the text is long enough.
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The store's own form: yyyy-MM-ddTHH:mm:ss, optionally .zzz, then Z.
bool parseStoredForm(const QString& text, qint64& msecs)
{
    // 20 characters without milliseconds, 24 with them. This must come first, since the code below
    // indexes fixed positions.
    const int n = int(text.size());
    if (n != 20 && n != 24)
        return false;
    const QChar* t = text.constData();
    if (t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' || t[16] != u':' || t[n - 1] != u'Z')
        return false;
    const int year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    const int hour = digits(t, 11, 2), minute = digits(t, 14, 2), second = digits(t, 17, 2);
    int milli = 0;
    if (n == 24) {
        if (t[19] != u'.')
            return false;
        milli = digits(t, 20, 3);
    }
    // Also catches the -1 that digits() gives for a non-digit. Upper limits of month and day are
    // left to QDate, which knows the month lengths.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59 || milli < 0)
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    // 1970-01-02T00:00:01.500Z is one day, 1000 ms and 500 ms: 86401500.
    msecs = (date.toJulianDay() - kUnixEpochJulianDay) * kMsecsPerDay
        + ((hour * 60 + minute) * 60 + second) * qint64(1000) + milli;
    return true;
}

// Fills from the right with leading zeros, so 7 at width 2 gives "07". The value must not be
// negative and the width must not exceed the buffer's 8.
void appendNumber(QString& out, int value, int width)
{
    char16_t buffer[8];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out.append(reinterpret_cast<const QChar*>(buffer), width);
}

} // namespace

bool storedUtcMsecs(const QString& text, qint64& msecs)
{
    // A refusal here only means another form; msecs is written on success alone.
    if (parseStoredForm(text, msecs))
        return true;
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        return false;
    msecs = time.toMSecsSinceEpoch();
    return true;
}

LocalDays::LocalDays() : LocalDays(QTimeZone::systemTimeZone()) {}

LocalDays::LocalDays(const QTimeZone& zone) : m_zone(zone) {}

int LocalDays::offsetAt(qint64 utcMsecs)
{
    // The members start out as the empty stretch [1, 0), so the first call always goes on to the
    // look-up.
    if (utcMsecs >= m_from && utcMsecs < m_until)
        return m_offset;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(utcMsecs, Qt::UTC);
    if (!m_zone.isValid()) // a zone Qt cannot read: the C library's answer, every time
        return at.toLocalTime().offsetFromUtc();
    m_offset = m_zone.offsetFromUtc(at);
    // The stretch begins as this instant onwards without end and is then widened or cut by the
    // transitions around it. If the start cannot be moved back, an earlier time simply causes a
    // new look-up.
    m_from = utcMsecs;
    m_until = std::numeric_limits<qint64>::max();
    if (!m_zone.hasTransitions())
        return m_offset;
    // The stretch back to the last transition, when that one began this offset.
    const QTimeZone::OffsetData before = m_zone.previousTransition(at);
    if (before.atUtc.isValid() && before.offsetFromUtc == m_offset)
        m_from = before.atUtc.toMSecsSinceEpoch();
    // The next transition is the first instant of the new offset, so it is the excluded end.
    const QTimeZone::OffsetData after = m_zone.nextTransition(at);
    if (after.atUtc.isValid())
        m_until = after.atUtc.toMSecsSinceEpoch();
    return m_offset;
}

QDateTime LocalDays::local(const QDateTime& time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offsetAt(ms));
}

QDate LocalDays::day(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const qint64 ms = time.toMSecsSinceEpoch();
    const qint64 local = ms + offsetAt(ms) * qint64(1000);
    // Rounds down, where plain division would round towards zero: a local time of -1 ms must fall
    // on day -1, 1969-12-31, and not on day 0.
    const qint64 days = local >= 0 ? local / kMsecsPerDay : -((-local + kMsecsPerDay - 1) / kMsecsPerDay);
    return QDate::fromJulianDay(kUnixEpochJulianDay + days);
}

QDate LocalDays::dayOfStored(const QString& storedUtc)
{
    qint64 ms = 0;
    if (!storedUtcMsecs(storedUtc, ms))
        return {};
    return day(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

QString LocalDays::wallClock(const QString& storedUtc)
{
    qint64 ms = 0;
    if (!storedUtcMsecs(storedUtc, ms))
        return storedUtc;
    const int offset = offsetAt(ms);
    const qint64 local = ms + offset * qint64(1000);
    qint64 days = local / kMsecsPerDay;
    qint64 inDay = local % kMsecsPerDay;
    // The same rounding down for times before 1970: -1 ms becomes day -1 with 86399999 ms in it,
    // which is 23:59:59.
    if (inDay < 0) {
        inDay += kMsecsPerDay;
        --days;
    }
    const QDate date = QDate::fromJulianDay(kUnixEpochJulianDay + days);
    // The year field has room for exactly four digits, so other years keep their stored text.
    if (date.year() < 0 || date.year() > 9999)
        return storedUtc;
    // Milliseconds are dropped, not rounded.
    const int seconds = int(inDay / 1000);
    QString out;
    out.reserve(25);
    appendNumber(out, date.year(), 4);
    out += u'-';
    appendNumber(out, date.month(), 2);
    out += u'-';
    appendNumber(out, date.day(), 2);
    out += u' ';
    appendNumber(out, seconds / 3600, 2);
    out += u':';
    appendNumber(out, seconds / 60 % 60, 2);
    out += u':';
    appendNumber(out, seconds % 60, 2);
    // The sign is written on its own and the parts come from the absolute value: -12600 seconds
    // gives "-03:30".
    out += offset < 0 ? u'-' : u'+';
    appendNumber(out, std::abs(offset) / 3600, 2);
    out += u':';
    appendNumber(out, std::abs(offset) % 3600 / 60, 2);
    return out;
}

QDateTime LocalDays::startOfDay(const QDate& day) const
{
    // Asks Qt for the day's first instant rather than assuming 00:00, which a clock change can
    // skip. An unreadable zone falls back to the system's local time, as in offsetAt.
    return m_zone.isValid() ? day.startOfDay(m_zone) : day.startOfDay();
}

} // namespace record
