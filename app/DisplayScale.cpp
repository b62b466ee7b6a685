#include "DisplayScale.h"

#include "PebblecountApp.h"
#include "platform/Resources.h"
#include "platform/Timing.h"
#include "platform/core/DataFile.h"
#include "platform/core/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
constexpr double kSmallestSetting = 1.0;
constexpr double kLargestSetting = 4.0;

double fittingScale(QSize screen)
{
    if (screen.width() < kDesignWidth || screen.height() < kDesignHeight)
        return 1.0;
    return std::min(double(screen.width()) / kDesignWidth, double(screen.height()) / kDesignHeight);
}

// No application object yet to ask where the program is: plain C++ does.
QString programIni()
{
    const std::string ini = pebble::findProgramFile(pebble::runningProgramDir(), "pebblecount.ini");
    return QString::fromStdString(ini);
}
} // namespace

double displayScale(QSize screenPixels, const QString& setting)
{
    const double fits = fittingScale(screenPixels);
    bool isNumber = false;
    const double asked = setting.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(asked) || asked < kSmallestSetting || asked > kLargestSetting)
        return fits;
    return std::min(asked, fits);
}

QStringList settingsFiles(const QString& configDir, const QString& systemIni, const QString& programIni)
{
    QStringList files;
    if (!configDir.isEmpty())
        files << QDir(configDir).filePath(QStringLiteral("pebblecount.ini"));
    for (const QString& file : {systemIni, programIni})
        if (!file.isEmpty())
            files << file;
    return files;
}

QString systemSettingsFile() { return QStringLiteral(PEBBLE_SYSCONFDIR "/pebblecount/pebblecount.ini"); }

QStringList readableSettingsFiles(const QString& configDir)
{
    return readableSettingsFiles(
        settingsFiles(configDir, systemSettingsFile(), pebble::programFile(QStringLiteral("pebblecount.ini"))));
}

QStringList readableSettingsFiles(const QStringList& files)
{
    static QSet<QString> warned;
    QStringList readable;
    for (const QString& file : files) {
        // Read once through the bounded reader: QSettings itself would wait on
        // a pipe and take in a file of any size.
        const pebble::ReadResult read = pebble::readDataFile(QFile::encodeName(file).toStdString());
        if (read) {
            readable << file;
            continue;
        }
        if (read.error != pebble::ReadError::Missing && !warned.contains(file)) {
            warned.insert(file);
            qWarning("%s is not a regular file of at most 1 MB and is ignored", qPrintable(file));
        }
    }
    return readable;
}

QString displayScaleSetting(const QStringList& files)
{
    for (const QString& file : readableSettingsFiles(files)) {
        const QString value = QSettings(file, QSettings::IniFormat).value(QStringLiteral("display/scale")).toString();
        if (!value.trimmed().isEmpty())
            return value;
    }
    return {};
}

QSize primaryMonitor(const std::vector<QRect>& monitors, int primaryIndex, QSize wholeScreen)
{
    if (primaryIndex >= 0 && primaryIndex < int(monitors.size()))
        return monitors[std::size_t(primaryIndex)].size();
    if (!monitors.empty())
        return monitors.front().size();
    return wholeScreen;
}

namespace {
// The monitors RandR (1.5) reports, and which one is primary (-1: none).
std::vector<QRect> randrMonitors(xcb_connection_t* connection, xcb_window_t root, int* primaryIndex)
{
    std::vector<QRect> monitors;
    *primaryIndex = -1;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present)
        return monitors;
    xcb_randr_get_monitors_reply_t* reply
        = xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr);
    if (!reply)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem > 0; xcb_randr_monitor_info_next(&it)) {
        if (it.data->primary)
            *primaryIndex = int(monitors.size());
        monitors.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
    }
    std::free(reply);
    return monitors;
}
} // namespace

QSize xScreenPixels()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    QSize size;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; it.rem > 0 && i < screenNumber; ++i)
            xcb_screen_next(&it);
        if (it.rem > 0) {
            // With several monitors the X screen spans them all; the window
            // opens full screen on the primary one, so that is what must fit.
            int primary = -1;
            const std::vector<QRect> monitors = randrMonitors(connection, it.data->root, &primary);
            size = primaryMonitor(monitors, primary, QSize(it.data->width_in_pixels, it.data->height_in_pixels));
        }
    }
    xcb_disconnect(connection);
    return size;
}

void prepareDisplayScale()
{
    // Fractional factors are used as they are: 1.40625 fills a 1080-line screen.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return;
    const QSize screen = xScreenPixels();
    if (!screen.isValid())
        return;
    const QString configDir = configDirFor(qEnvironmentVariable("ALLUSERSPROFILE"),
                                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const double factor
        = displayScale(screen, displayScaleSetting(settingsFiles(configDir, systemSettingsFile(), programIni())));
    pebble::reportTiming(QStringLiteral("display scale: %1").arg(factor));
    // Our factor already answers the screen's density: the desktop's own
    // scaling would come on top of it and push the design off the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 12));
}
