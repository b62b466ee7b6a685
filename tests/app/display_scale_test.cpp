#include "app/DisplayScale.h"
#include "app/ShellGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

TEST(DisplayScale, ByScreenAndSetting)
{
    struct Case {
        QSize screen;
        const char* setting;
        double factor;
    };
    const Case cases[] = {
        // The largest factor at which 1024 x 768 fits: the height or the width decides.
        {{1024, 768}, "", 1.0},
        {{1366, 768}, "", 1.0},
        {{1280, 800}, "", 800.0 / 768},
        {{1280, 1024}, "", 1.25},
        {{1600, 900}, "auto", 1.171875},
        {{1920, 1080}, "auto", 1.40625},
        {{1920, 1200}, "", 1.5625},
        {{2048, 1536}, "", 2.0},
        {{2560, 1440}, "", 1.875},
        {{3840, 2160}, "", 2.8125},
        {{768, 1024}, "", 1.0}, // too small: the program refuses it, unscaled
        {{800, 600}, "2", 1.0},
        {{}, "", 1.0}, // size unknown
        // A number from 1 to 4 is taken, up to what fits.
        {{1920, 1080}, "1", 1.0},
        {{1920, 1080}, " 1.25 ", 1.25},
        {{1920, 1080}, "2", 1.40625},
        {{3840, 2160}, "2", 2.0},
        {{4096, 3072}, "4", 4.0},
        // Anything else keeps the fitting factor.
        {{1920, 1080}, "0.5", 1.40625},
        {{1920, 1080}, "4.5", 1.40625},
        {{4096, 3072}, "5", 4.0},
        {{1920, 1080}, "0", 1.40625},
        {{1920, 1080}, "-2", 1.40625},
        {{1920, 1080}, "big", 1.40625},
        {{1920, 1080}, "nan", 1.40625},
        {{1920, 1080}, "inf", 1.40625},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(displayScale(c.screen, QString::fromLatin1(c.setting)), c.factor)
            << c.screen.width() << " x " << c.screen.height() << " with \"" << c.setting << '"';
}

// Two monitors side by side or stacked: the window opens on the primary
// one, else the one under the pointer, and takes its factor from it.
TEST(DisplayScale, MonitorTheWindowOpensOn)
{
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024), below(0, 1080, 1920, 1080);
    const QPoint nowhere(-5, -5);
    struct Case {
        const char* name;
        std::vector<QRect> monitors;
        int primary;
        QPoint pointer;
        int expected;
    };
    const Case cases[] = {
        {"primary on the right", {left, right}, 1, nowhere, 1},
        {"primary on the left", {left, right}, 0, {2000, 10}, 0},
        {"none primary: the one under the pointer", {left, below}, -1, {10, 1500}, 1},
        {"none primary, the pointer nowhere: the first", {left, below}, -1, nowhere, 0},
        {"a primary index out of range: under the pointer", {right, left}, 5, {2000, 10}, 0},
        {"a primary index out of range, the pointer nowhere: the first", {right, left}, 5, nowhere, 0},
        {"no monitor at all", {}, -1, {10, 10}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monitorFor(c.monitors, c.primary, c.pointer), c.expected) << c.name;
}

TEST(DisplayScale, DesignAndWindowStayOnTheScreen)
{
    const QSize screens[]
        = {{1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}, {1024, 3000}};
    for (const QSize& pixels : screens) {
        const double factor = displayScale(pixels, {});
        // What the screens see: the screen in design units.
        const QSize units(int(pixels.width() / factor), int(pixels.height() / factor));
        const QRect screen(QPoint(0, 0), units);
        EXPECT_GE(units.width(), 1024) << pixels.width();
        EXPECT_GE(units.height(), 768) << pixels.width();
        EXPECT_TRUE(screen.contains(contentRectFor(DisplayMode::FullScreen, units))) << pixels.width();
        EXPECT_TRUE(screen.contains(windowRectFor(DisplayMode::Window, units))) << pixels.width();
    }
}

TEST(DisplayScale, SettingComesFromTheFirstFileThatHasIt)
{
    QTemporaryDir config, system, program;
    ASSERT_TRUE(config.isValid() && system.isValid() && program.isValid());
    const QStringList files = settingsFiles(config.path(), system.filePath(QStringLiteral("pebblecount.ini")),
                                            program.filePath(QStringLiteral("pebblecount.ini")));
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(displayScaleSetting(files), QString());

    auto write = [](const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(files[2], "[display]\nscale=1\n");
    EXPECT_EQ(displayScaleSetting(files), QStringLiteral("1"));
    // The computer's own file (/etc) comes before the program's ...
    write(files[1], "[display]\nscale=2\n");
    EXPECT_EQ(displayScaleSetting(files), QStringLiteral("2"));
    // ... and the settings folder's before both, but only where it has the key.
    write(files[0], "[web]\nhomepage=https://example.org/\n");
    EXPECT_EQ(displayScaleSetting(files), QStringLiteral("2"));
    write(files[0], "[display]\nscale=auto\n");
    EXPECT_EQ(displayScaleSetting(files), QStringLiteral("auto"));
    // A damaged file is read as far as it goes and never stops the program.
    write(files[0], QByteArray("\xff\xfe[display\nscale", 16));
    EXPECT_EQ(displayScaleSetting(files), QStringLiteral("2"));
    EXPECT_EQ(settingsFiles(QString(), QString(), files[2]), QStringList{files[2]});
    EXPECT_TRUE(systemSettingsFile().endsWith(QStringLiteral("etc/pebblecount/pebblecount.ini")));
}

// A pipe, a folder or a huge file named pebblecount.ini is passed over: read
// by QSettings, the pipe would hold the start for ever and the huge file
// slow it down.
TEST(DisplayScale, OnlyRegularFilesOfSaneSizeAreRead)
{
    QTemporaryDir config, program;
    ASSERT_TRUE(config.isValid() && program.isValid());
    const QStringList files
        = settingsFiles(config.path(), QString(), program.filePath(QStringLiteral("pebblecount.ini")));
    const QByteArray good = "[display]\nscale=1\n";
    {
        QFile f(files[1]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
    }
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"pipe", [](const QString& file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); }},
        {"folder", [](const QString& file) { ASSERT_TRUE(QDir().mkdir(file)); }},
        {"huge file",
         [&](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(good);
             f.write(QByteArray(2 << 20, ' '));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(files[0]);
        EXPECT_EQ(readableSettingsFiles(files), QStringList{files[1]});
        EXPECT_EQ(displayScaleSetting(files), QStringLiteral("1"));
        QFileInfo(files[0]).isDir() ? QDir(files[0]).removeRecursively() : QFile::remove(files[0]);
    }
}

} // namespace
