#include "app/ConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The process's umask as a desktop session leaves it, restored after each case.
class ConfigFolderTest : public ::testing::Test {
protected:
    void SetUp() override { m_mask = ::umask(022); }
    void TearDown() override { ::umask(m_mask); }

    QTemporaryDir m_home;

private:
    mode_t m_mask = 022;
};

} // namespace

// A child's own record is closed to the other accounts of the computer, also
// when an earlier version made the folders 755 and the files 644.
TEST_F(ConfigFolderTest, APrivateFolderIsClosedToOtherAccounts)
{
    const QString config = m_home.filePath(QStringLiteral(".config/Pebblecount/Config/"));
    ASSERT_TRUE(prepareConfigFolder(config, FolderUse::Private));
    EXPECT_EQ(modeOf(config), 0700u);
    EXPECT_EQ(modeOf(m_home.filePath(QStringLiteral(".config/Pebblecount"))), 0700u);
    EXPECT_EQ(modeOf(config + QLatin1String(kRecordFileName)), 0600u);

    ::chmod(QFile::encodeName(config).constData(), 0755);
    QFile old(config + QStringLiteral("001.cfg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ::chmod(QFile::encodeName(old.fileName()).constData(), 0644);
    ASSERT_TRUE(prepareConfigFolder(config, FolderUse::Private));
    EXPECT_EQ(modeOf(config), 0700u);
    EXPECT_EQ(modeOf(old.fileName()), 0600u);
    EXPECT_EQ(QFileInfo(config + QLatin1String(kRecordFileName)).size(), 0) << "an existing record is left as it is";
}

// In a folder the administrator made set-gid for a group, what the program
// makes is group-writable and keeps the group, so a second account of the
// group saves there too.
TEST_F(ConfigFolderTest, ASharedFolderIsWritableForTheGroup)
{
    const QString top = m_home.filePath(QStringLiteral("srv"));
    ASSERT_TRUE(QDir().mkpath(top));
    ASSERT_EQ(::chmod(QFile::encodeName(top).constData(), 02775), 0);
    const QString config = top + QStringLiteral("/Pebblecount/Config/");
    ASSERT_TRUE(prepareConfigFolder(config, FolderUse::Shared));
    EXPECT_EQ(modeOf(config), 02775u);
    EXPECT_EQ(modeOf(config + QLatin1String(kRecordFileName)), 0664u);
    // Files the program writes later (001.cfg, its lock) are group-writable too.
    QFile later(config + QStringLiteral("001.cfg.lock"));
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));
    EXPECT_EQ(modeOf(later.fileName()), 0664u);
}

TEST_F(ConfigFolderTest, AFolderThatCannotBeMadeIsReported)
{
    const QString blocked = m_home.filePath(QStringLiteral("file"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(prepareConfigFolder(blocked + QStringLiteral("/Pebblecount/Config/"), FolderUse::Private));
}
