#include "MulBlocksScreen.h"

void registerMulBlocksModule()
{
    registerModule(ModuleId::MulBlocks, [](QWidget* host) -> ModuleScreen* { return new MulBlocksScreen(host); });
}
