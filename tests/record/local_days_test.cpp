#include "TimeZone.h"
#include "record/LocalDays.h"
#include "record/RecordTypes.h"

#include <gtest/gtest.h>

using namespace record;

// One LocalDays over times running forward and back across the zones'
// transitions gives what the C library says for each (the cached stretch
// must end at the transition, not an hour off).
TEST(LocalDays, AgreesWithTheSystemAcrossTransitions)
{
    const char* zones[] = {"Asia/Shanghai", "America/New_York", "Europe/London", "Australia/Lord_Howe", "UTC"};
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        const TimeZone here(zone);
        LocalDays local;
        for (int step : {1, -1})
            for (qint64 minutes = 0; minutes < 366 * 24 * 60; minutes += 17) {
                const QDateTime utc = start.addSecs((step > 0 ? minutes : 366 * 24 * 60 - minutes) * 60);
                const QDateTime wall = utc.toLocalTime();
                ASSERT_EQ(local.offsetAt(utc), wall.offsetFromUtc()) << utc.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(local.day(utc), wall.date());
            }
        const QString stored = QStringLiteral("2025-07-01T03:04:05.678Z");
        const QDateTime wall = fromIsoUtc(stored).toLocalTime();
        EXPECT_EQ(local.wallClock(stored).left(19), wall.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
}

TEST(LocalDays, TextThatIsNoTimeStaysAsItIs)
{
    LocalDays local;
    for (const char* text : {"", "yesterday", "2025-13-01T00:00:00Z", "2025-02-30T00:00:00.000Z"}) {
        EXPECT_EQ(local.wallClock(QString::fromLatin1(text)), QString::fromLatin1(text)) << text;
        EXPECT_FALSE(local.dayOfStored(QString::fromLatin1(text)).isValid()) << text;
    }
}
