/*
 * Ties module number 3 to a factory that builds EliminationScreen.
 */
#include "EliminationScreen.h"

void registerEliminationModule()
{
    registerModule(3, [](QWidget* host) -> ModuleScreen* { return new EliminationScreen(host); });
}
