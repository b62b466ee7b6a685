#include "EliminationScreen.h"

void registerEliminationModule()
{
    registerModule(ModuleId::Elimination, [](QWidget* host) -> ModuleScreen* { return new EliminationScreen(host); });
}
