#include "app/CtallyfoxApp.h"

#include <QApplication>

// Each module announces itself to the menu.
void registerMixedModule();
void registerCardsModule();

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pebblecount"));
    QApplication::setApplicationDisplayName(QStringLiteral("卵石算盘"));
    QGuiApplication::setDesktopFileName(QStringLiteral("pebblecount"));
    registerMixedModule();
    registerCardsModule();
    return theApp.InitInstance();
}
