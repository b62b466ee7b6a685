/*
 * Starts the program and takes it down again. runProgram checks the screen and the picture library
 * before it prepares the configuration folder, sound, fonts, school sync and learning record, then
 * runs the main window until it reports that it has finished. The chosen folder is shared through
 * one variable, so whatever reads it has to come after prepareConfigDir. A pair of functions
 * around the making of the QApplication swaps the message handler to catch a missing window
 * system.
 */
#include "PebblecountApp.h"

#include "app/ConfigFolder.h"
#include "app/DisplayScale.h"

#include "record/Recorder.h"

#include "MainWindow.h"
#include "RecordNotice.h"
#include "SchoolLink.h"
#include "SoundSetting.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Units.h"
#include "record/sync/SchoolSync.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
const char* const kLibraryFile = "pictures.rcc";
const char* const kFontFolder = "fonts";

const char16_t* const kScreenTooSmall = u"您的屏幕分辨率太低，程序无法正常运行。\n"
                                        u"请把分辨率设置成1024×768或更高，然后重新运行程序";
const char16_t* const kLibraryMissing = u"加载pictures.rcc失败！";

QString text(const char16_t* s) { return QString::fromUtf16(s); }

// Registers every font file in the fonts folder beside the program (they keep
// their own file names) and returns the first family of each.
QStringList registerFontFolder(QList<int>& ids)
{
    QStringList families;
    const QDir folder(pebble::programFile(QString::fromLatin1(kFontFolder)));
    // Sorted by name, so which family firstStartingWith finds does not depend on the order of the
    // directory.
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(file.filePath());
        if (id < 0)
            continue;
        // Kept even when the font reports no family, so that removeFonts takes it out too.
        ids.append(id);
        const QStringList own = QFontDatabase::applicationFontFamilies(id);
        if (!own.isEmpty())
            families.append(own.first());
    }
    return families;
}

QString firstStartingWith(const QStringList& families, QLatin1String prefix)
{
    for (const QString& family : families)
        if (family.startsWith(prefix))
            return family;
    return {};
}

void replaceSubstitutes(const QString& face, QStringList substitutes)
{
    // An empty name stands for a family that was not found beside the program; the rest keep their
    // order of preference.
    substitutes.removeAll(QString());
    // insertSubstitutions adds to an existing list, so the old one goes first and a repeated call
    // does not leave earlier choices in front.
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, substitutes);
}

QtMessageHandler g_previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> g_heldMessages;

// While Qt looks for a window system its complaints are held: if none
// starts, one line says why instead of a page of them and an abort.
void holdWindowSystemMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        g_heldMessages.push_back({type, message});
        return;
    }
    std::fputs("pebblecount: no window system to open the window on: neither an X display (DISPLAY) nor a "
               "Wayland display (WAYLAND_DISPLAY, with the package qt6-wayland) could be used\n",
               stderr);
    std::fflush(stderr);
    // Returning from a fatal message would let Qt abort. _Exit runs no destructors or exit
    // handlers, hence the flush before it.
    std::_Exit(1);
}

QString g_configDir;
QList<int> g_fontIds;
QTranslator* g_translator = nullptr;
} // namespace

void exitIfNoWindowSystem() { g_previousHandler = qInstallMessageHandler(holdWindowSystemMessages); }

void windowSystemStarted()
{
    // Put back before the replay: a message logged during it would otherwise be added to the list
    // being walked.
    qInstallMessageHandler(g_previousHandler);
    // Just type and text were held, so the replayed messages carry an empty context.
    const QMessageLogContext context;
    for (const HeldMessage& message : g_heldMessages)
        if (g_previousHandler)
            g_previousHandler(message.type, context, message.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(message.text));
    g_heldMessages.clear();
}

QString configDir() { return g_configDir; }

void setConfigDir(const QString& folder) { g_configDir = folder; }

// Both sides must fit: 1366 x 768 passes, 1280 x 720 fails on height and 768 x 1024 on width.
bool screenLargeEnough(QSize screen) { return screen.width() >= 1024 && screen.height() >= 768; }

QString configDirFor(const QString& allUsersProfile, const QString& userConfigDir)
{
    const QString base = allUsersProfile.isEmpty() ? userConfigDir : allUsersProfile;
    // cleanPath drops doubled and trailing slashes, so the final one is added afterwards; file
    // names are appended directly to the result. "/srv/all/" becomes
    // "/srv/all/Pebblecount/Config/".
    return QDir::cleanPath(base + QStringLiteral("/Pebblecount/Config")) + QLatin1Char('/');
}

void substituteFaces(const QString& digitFamily, const QString& cartoonFamily)
{
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    using pebble::Face;
    using pebble::faceFamily;
    replaceSubstitutes(faceFamily(Face::Digits), {digitFamily, QStringLiteral("DSEG7 Classic"), sans});
    replaceSubstitutes(faceFamily(Face::Cartoon), {cartoonFamily, QStringLiteral("LXGW WenKai"), sans});
    replaceSubstitutes(faceFamily(Face::Text), {serif, sans});
    replaceSubstitutes(faceFamily(Face::Sans), {QStringLiteral("Liberation Sans"), sans});
    replaceSubstitutes(faceFamily(Face::Serif), {QStringLiteral("Liberation Serif"), serif});
}

void loadTranslations()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (g_translator)
        return;
    // Owned by the application object, which must exist by now.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        g_translator = translator;
    } else {
        // g_translator stays null, so a later call tries again; until then Qt's own texts stay
        // untranslated.
        delete translator;
    }
}

void registerFonts()
{
    // Without the folder (an installed package uses the system's copies) the
    // substitutes below still find the same families among the system fonts.
    const QStringList families = registerFontFolder(g_fontIds);
    // A family that was not found is passed as an empty string and dropped from the substitutes.
    substituteFaces(firstStartingWith(families, QLatin1String("DSEG7")),
                    firstStartingWith(families, QLatin1String("LXGW")));
}

void removeFonts()
{
    for (int id : g_fontIds)
        QFontDatabase::removeApplicationFont(id);
    // Cleared so that a second call does not remove the same ids again.
    g_fontIds.clear();
}

void prepareConfigDir()
{
    // A variable that is set but empty counts as unset, both for the path and for the kind of
    // folder.
    const QString shared = qEnvironmentVariable("ALLUSERSPROFILE");
    g_configDir = configDirFor(shared, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // A folder that cannot be made only means settings are not kept.
    prepareConfigFolder(g_configDir, shared.isEmpty() ? FolderUse::Private : FolderUse::Shared);
}

int runProgram()
{
    // Closing a window does not end the event loop; the main window's finished signal does,
    // through the connection below.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(pebble::programIcon());
    loadTranslations();

    // Judged in the screen's own pixels: the factor makes the design fit any
    // screen that holds 1024 x 768 of them.
    if (!screenLargeEnough(screenPixels(screenToOpenOn()))) {
        pebble::showMessage(nullptr, text(kScreenTooSmall), QStringLiteral("警告"), QMessageBox::Warning);
        return 1;
    }

    // Both early returns come before anything that the tear-down at the end would have to undo.
    if (!pebble::loadResourceLibrary(pebble::programFile(QString::fromLatin1(kLibraryFile)))) {
        pebble::showMessage(nullptr, text(kLibraryMissing), QStringLiteral("消息"), QMessageBox::Information);
        return 1;
    }
    prepareConfigDir();
    applySoundSetting(g_configDir);
    registerFonts();
    startSchoolSync(g_configDir);

    // The learning record lives beside 001.cfg; trouble with it is told once,
    // on a notice that takes no click, and the program goes on.
    record::Recorder recorder(record::StoreConfig::sqliteFile(g_configDir + QLatin1String(kRecordFileName)));
    // Connected before start, so trouble met while starting is told as well. Queued, so the notice
    // is shown from the event loop and not inside the recorder's call.
    QObject::connect(&recorder, &record::Recorder::trouble, qApp, &RecordNotice::tell, Qt::QueuedConnection);
    recorder.start();
    // Without school sync there is nothing to tell about written sessions.
    if (SchoolSync* sync = schoolSync())
        QObject::connect(&recorder, &record::Recorder::sessionWritten, sync, &SchoolSync::syncSoon);

    int exitCode = 0;
    {
        // The inner block destroys the main window before the pictures and fonts it draws with are
        // unloaded. The recorder, declared outside, outlives it.
        auto host = std::make_unique<MainWindow>();
        // Queued, so a finish signalled during setUp waits for the event loop; a direct quit
        // before exec would have no effect.
        QObject::connect(host.get(), &MainWindow::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        host->setUp();
        exitCode = QApplication::exec();
    }

    stopSchoolSync();
    pebble::unloadResourceLibrary();
    removeFonts();
    return exitCode;
}
