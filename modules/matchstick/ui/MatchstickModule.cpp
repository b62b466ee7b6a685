#include "MatchstickScreen.h"

void registerMatchstickModule()
{
    registerModule(ModuleId::Matchstick, [](QWidget* host) -> ModuleScreen* { return new MatchstickScreen(host); });
}
