#include "app/DisplayScale.h"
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

int main(int argc, char* argv[])
{
    // The whole 1024 x 768 design is scaled to fill the screen.
    prepareDisplayScale();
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
    return theApp.InitInstance();
}
