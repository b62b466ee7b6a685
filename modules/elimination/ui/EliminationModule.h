#pragma once

// Announces the equation elimination game (等式消除) to the menu; called once at start-up by registerAllModules().
void registerEliminationModule();
