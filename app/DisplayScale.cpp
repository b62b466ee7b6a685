#include "DisplayScale.h"

#include "PebblecountApp.h"
#include "platform/Resources.h"
#include "platform/Timing.h"
#include "platform/core/DataFile.h"
#include "platform/core/ProgramFiles.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

namespace {
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
constexpr double kSmallestSetting = 1.0;
constexpr double kLargestSetting = 4.0;

double fittingScale(QSize screen)
{
    // An unknown size is an invalid QSize of -1 by -1, so it ends here too and gets 1.
    if (screen.width() < kDesignWidth || screen.height() < kDesignHeight)
        return 1.0;
    // The tighter direction decides: 1920 x 1080 gives 1.875 across and 1.40625 down, so the
    // factor is 1.40625.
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
    // On a 1920 x 1080 screen "1.2" stays 1.2, while "3" comes down to 1.40625.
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
    // Kept for the life of the process, since the files are checked again on each call and would
    // otherwise be warned about each time.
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
        // A missing file is normal and passed over silently.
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
        // A blank value lets the next file answer, but any other text ends the search. "auto" in
        // the settings folder therefore hides a number in the program's file, and displayScale
        // then falls back to the fitting factor.
        if (!value.trimmed().isEmpty())
            return value;
    }
    return {};
}

int monitorFor(const std::vector<QRect>& monitors, int primaryIndex, QPoint pointer)
{
    if (primaryIndex >= 0 && primaryIndex < int(monitors.size()))
        return primaryIndex;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].contains(pointer))
            return int(i);
    return monitors.empty() ? -1 : 0;
}

QScreen* screenToOpenOn()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> monitors;
    for (const QScreen* screen : screens)
        monitors.push_back(screen->geometry());
    const int chosen = monitorFor(monitors, int(screens.indexOf(QGuiApplication::primaryScreen())), QCursor::pos());
    return chosen < 0 ? nullptr : screens[chosen];
}

QSize screenPixels(const QScreen* screen)
{
    // The platform's own figures: on Wayland the geometry is in the output's
    // logical units and its ratio is the output's scale; on X11 the ratio is 1.
    const QPlatformScreen* platform = screen ? screen->handle() : nullptr;
    if (!platform)
        return {};
    return (QSizeF(platform->geometry().size()) * platform->devicePixelRatio()).toSize();
}

namespace {
// The factor asked for: the user's QT_SCALE_FACTOR, else display/scale.
QString g_wish;
// The scale variables as the desktop set them, put back once Qt has started.
struct DesktopVariable {
    const char* name;
    bool wasSet;
    QByteArray value;
};
std::vector<DesktopVariable> g_desktopVariables;

void clearForQt(const char* name, const QByteArray& value = {})
{
    g_desktopVariables.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void putBackDesktopVariables()
{
    for (const DesktopVariable& variable : g_desktopVariables)
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    g_desktopVariables.clear();
}

void followScreen(QScreen* screen)
{
    scaleScreen(screen);
    QObject::connect(screen, &QScreen::geometryChanged, qApp, [screen] { scaleScreen(screen); });
}
} // namespace

void scaleScreen(QScreen* screen)
{
    const QSize pixels = screenPixels(screen);
    if (!pixels.isValid())
        return;
    const double factor = displayScale(pixels, g_wish);
    pebble::reportTiming(QStringLiteral("display scale of %1: %2").arg(screen->name()).arg(factor));
    if (qFuzzyCompare(screen->devicePixelRatio(), factor))
        return;
    // Qt multiplies the output's own scale (Wayland's 2 at 200 %) with ours.
    const double platformRatio = screen->handle()->devicePixelRatio();
    QHighDpiScaling::setScreenFactor(screen, factor / platformRatio);
}

void prepareDisplayScale()
{
    // Fractional factors are used as they are: 1.40625 fills a 1080-line screen.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        g_wish = qEnvironmentVariable("QT_SCALE_FACTOR");
    } else {
        const QString configDir = configDirFor(qEnvironmentVariable("ALLUSERSPROFILE"),
                                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        g_wish = displayScaleSetting(settingsFiles(configDir, systemSettingsFile(), programIni()));
    }
    // Our factor already answers the screen's density: the desktop's own
    // scaling (Xft.dpi, QT_SCREEN_SCALE_FACTORS) would come on top of it and
    // push the design off the screen.
    clearForQt("QT_SCALE_FACTOR");
    clearForQt("QT_SCREEN_SCALE_FACTORS");
    clearForQt("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Only a Wayland display: Qt would look for an X display and give up.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        clearForQt("QT_QPA_PLATFORM", "wayland");
}

void startDisplayScale()
{
    putBackDesktopVariables();
    for (QScreen* screen : QGuiApplication::screens())
        followScreen(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, &followScreen);
}
