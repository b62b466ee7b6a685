#include "app/DisplayScale.h"
#include "app/ModuleRegistry.h"
#include "app/PebblecountApp.h"
#include "platform/Sound.h"
#include "platform/core/ProgramInfo.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {
// Also the source of the manual page pebblecount(6).
const char* const kHelp = "Usage: pebblecount [OPTION]\n"
                          "卵石算盘 (Pebblecount): maths practice and number games for primary-school\n"
                          "children, in Simplified Chinese: mixed arithmetic with worksheet export,\n"
                          "column arithmetic, the 24 card game, equation elimination, multiplication\n"
                          "blocks, matchstick puzzles and a link-matching memory game, opened from one\n"
                          "full-screen menu.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the version and exit\n"
                          "\n"
                          "Without an option the program starts; it needs a screen of at least\n"
                          "1024 x 768. Qt's own options, such as -platform, are accepted as well.\n";

// Answers --help and --version before any window system is needed, so they
// work over ssh and while the manual page is made. True when answered.
bool answeredAndDone(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kHelp, stdout);
            return true;
        }
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
            std::printf("pebblecount %s\n%s", pebble::kVersion, pebble::kCopyrightLines);
            return true;
        }
    }
    return false;
}
} // namespace

int main(int argc, char* argv[])
{
    if (answeredAndDone(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    // The whole 1024 x 768 design is scaled to fill the screen.
    prepareDisplayScale();
    exitIfNoWindowSystem();
    QApplication application(argc, argv);
    windowSystemStarted();
    startDisplayScale();
    QApplication::setApplicationName(QStringLiteral("pebblecount"));
    // No display name: Qt would append it to every caption under a window
    // manager. The main window's caption and the desktop entry carry the name;
    // the entry's id lets a desktop match the window to it and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(pebble::kAppId));
    // The mixer shows the program by name, not as the audio backend's connection.
    pebble::nameSoundStream(QStringLiteral("卵石算盘"), QString::fromLatin1(pebble::kAppId));
    registerAllModules();
    return runProgram();
}
