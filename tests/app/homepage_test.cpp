/*
 * Writes one pebblecount.ini after another into a temporary configuration folder and checks which
 * homepage the program then takes: http and https addresses are used, while a missing file, an
 * empty value, a file address or a bare path gives the default.
 */
#include "app/Homepage.h"
#include "app/PebblecountApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("https://www.pebblecount.com/Pebblecount/pebblecount.html");

TEST(Homepage, TakenFromTheConfigurationFolderWhenItIsAWebAddress)
{
    QTemporaryDir dir;
    // The folder path is passed with its closing slash.
    setConfigDir(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(homepageAddress(), kDefault);

    struct Case {
        const char* setting;
        QString expected;
    };
    const Case cases[] = {
        {"https://school.example.org/pebble/", QStringLiteral("https://school.example.org/pebble/")},
        {"http://intranet.local/maths.html", QStringLiteral("http://intranet.local/maths.html")},
        {"file:///etc/passwd", kDefault},
        {"/usr/bin/xterm", kDefault},
        {"", kDefault},
    };
    for (const Case& c : cases) {
        QFile ini(dir.filePath(QStringLiteral("pebblecount.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[web]\nhomepage=") + c.setting + "\n");
        ini.close();
        EXPECT_EQ(homepageAddress(), c.expected) << c.setting;
    }
    // The configuration folder is shared state, so it is reset before later tests run.
    setConfigDir({});
}

} // namespace
