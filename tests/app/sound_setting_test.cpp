/*
 * Checks that the sound settings are read key by key from an ordered list of INI files, and that
 * saving them leaves the other keys in the file as they were. The tests write literal text into a
 * temporary folder, run the real reading and writing functions on it and compare the results.
 * Folders are made anew for each case, so nothing carries over between them.
 */
#include "app/SoundSetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The QFile closes as it leaves scope, so the text is flushed to disk before a caller opens the
// returned path.
QString writeIni(const QTemporaryDir& dir, const QString& name, const char* text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

// Each key from the first file that has a usable value: a parent's choice
// in the settings folder wins over the computer's, the computer's over the
// program's; what is no boolean or number is passed over.
TEST(SoundSetting, EachKeyFromTheFirstFileThatGivesIt)
{
    struct Case {
        const char* user;
        const char* computer;
        bool enabled;
        int volume;
    };
    // A number out of range is clamped, not passed over: 250 gives 100 and -5 gives 0, while
    // "loud" falls through to the computer's 30. With nothing usable in any file the result is
    // enabled at 100.
    const Case cases[] = {
        {"", "", true, 100},
        {"[sound]\nenabled=false\n", "[sound]\nenabled=true\nvolume=40\n", false, 40},
        {"[sound]\nvolume=75\n", "[sound]\nenabled=false\nvolume=40\n", false, 75},
        {"[sound]\nenabled=maybe\nvolume=loud\n", "[sound]\nenabled=false\nvolume=30\n", false, 30},
        {"[sound]\nenabled=0\nvolume=250\n", "", false, 100},
        {"[sound]\nenabled=1\nvolume=-5\n", "[sound]\nenabled=false\n", true, 0},
        {"[display]\nscale=2\n", "[sound]\nvolume= 60 \n", true, 60},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The order here is the order of precedence. The last path is not created, so each case
        // also covers a listed file that does not exist.
        const QStringList files{writeIni(dir, "user.ini", c.user), writeIni(dir, "computer.ini", c.computer),
                                dir.filePath("missing.ini")};
        const pebble::SoundLevel level = readSoundLevel(files);
        EXPECT_EQ(level.enabled, c.enabled) << c.user << " / " << c.computer;
        EXPECT_EQ(level.volume, c.volume) << c.user << " / " << c.computer;
    }
}

TEST(SoundSetting, WrittenToTheSettingsFolderKeepingTheOtherKeys)
{
    QTemporaryDir dir;
    // writeSoundLevel is handed just the folder, so this name must be the one it chooses itself,
    // or the values read back below would not be the ones written.
    const QString ini = writeIni(dir, "pebblecount.ini", "[display]\nscale=2\n[web]\nhomepage=https://example.org/\n");
    ASSERT_TRUE(writeSoundLevel(dir.path(), {.enabled = false, .volume = 25}));
    const pebble::SoundLevel read = readSoundLevel({ini});
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.volume, 25);
    const QSettings settings(ini, QSettings::IniFormat);
    EXPECT_EQ(settings.value("display/scale").toString(), QStringLiteral("2"));
    EXPECT_EQ(settings.value("web/homepage").toString(), QStringLiteral("https://example.org/"));

    // A folder where the file should be is left alone.
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("pebblecount.ini")));
    EXPECT_FALSE(writeSoundLevel(other.path(), {}));
}

} // namespace
