#pragma once

// Announces the multiplication blocks (乘法方块) to the menu; called once at start-up by registerAllModules().
void registerMulBlocksModule();
