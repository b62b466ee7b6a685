/*
 * Registers a factory for the matchstick screen under number 7.
 */
#include "MatchstickScreen.h"

void registerMatchstickModule()
{
    registerModule(7, [](QWidget* host) -> ModuleScreen* { return new MatchstickScreen(host); });
}
