#include "app/CtallyfoxApp.h"

#include <QApplication>

// Each module announces itself to the menu.
void registerMixedModule();
void registerCardsModule();

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    registerMixedModule();
    registerCardsModule();
    return theApp.InitInstance();
}
