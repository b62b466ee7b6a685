#include "platform/ShellOpen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A desktop whose opener is a script: it writes what it was asked to open
// into a file, then exits with the given status (xdg-open exits 3 when no
// program for the address is found).
class FakeDesktop {
public:
    explicit FakeDesktop(int exitStatus) : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                         .arg(askedFile())
                         .arg(exitStatus)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~FakeDesktop() { qputenv("PATH", m_path); }

    QString askedFile() const { return m_dir.filePath(QStringLiteral("asked")); }
    QString asked() const
    {
        QFile file(askedFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// Opens url and waits until the opener has run (when `ran` exists) and a
// little after; true when a failure was reported.
bool openAndWait(const QUrl& url, const QString& ran = {})
{
    QObject context;
    bool failed = false;
    pebble::shellOpen(url, &context, [&failed] { failed = true; });
    QDeadlineTimer deadline(3000);
    while (!failed && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
        if (!ran.isEmpty() && QFile::exists(ran) && deadline.remainingTime() > 300)
            deadline.setRemainingTime(300);
    }
    return failed;
}

TEST(ShellOpen, ReportsWhenNoProgramCouldOpenTheAddress)
{
    struct Case {
        QUrl url;
        int exitStatus;
        bool failed;
        QString asked;
    };
    const Case cases[] = {
        {QUrl(QStringLiteral("https://www.pebblecount.com/p.html")), 0, false,
         QStringLiteral("https://www.pebblecount.com/p.html")},
        {QUrl(QStringLiteral("https://www.pebblecount.com/p.html")), 3, true,
         QStringLiteral("https://www.pebblecount.com/p.html")},
        {QUrl::fromLocalFile(QStringLiteral("/tmp/练习 1.docx")), 4, true, QStringLiteral("/tmp/练习 1.docx")},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop(c.exitStatus);
        EXPECT_EQ(openAndWait(c.url, desktop.askedFile()), c.failed) << c.exitStatus;
        EXPECT_EQ(desktop.asked(), c.asked);
    }
}

TEST(ShellOpen, ReportsWhenThereIsNoOpenerAtAll)
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_TRUE(openAndWait(QUrl(QStringLiteral("https://www.pebblecount.com/"))));
    qputenv("PATH", path);
}

} // namespace
