#include "app/PebblecountApp.h"

#include <QApplication>

// Each module announces itself to the menu.
void registerMixedModule();
void registerCardsModule();
void registerColumnModule();
void registerEliminationModule();
void registerMulBlocksModule();
void registerMatchstickModule();
void registerLinkMatchModule();
void registerProgressModule();

int main(int argc, char* argv[])
{
    // Every screen is laid out in pixels: scale by whole factors only, so a
    // 1920 x 1080 screen at 150 % still offers 1920 x 1080 and not 1280 x 720.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pebblecount"));
    // No display name: Qt would append it to every caption under a window
    // manager. The main window's caption and the desktop file carry the name.
    QGuiApplication::setDesktopFileName(QStringLiteral("pebblecount"));
    registerMixedModule();
    registerCardsModule();
    registerColumnModule();
    registerEliminationModule();
    registerMulBlocksModule();
    registerMatchstickModule();
    registerLinkMatchModule();
    registerProgressModule();
    return theApp.InitInstance();
}
