/*
 * Hands the module registry a factory for the block game's screen.
 */
#include "MulBlocksScreen.h"

void registerMulBlocksModule()
{
    registerModule(5, [](QWidget* host) -> ModuleScreen* { return new MulBlocksScreen(host); });
}
