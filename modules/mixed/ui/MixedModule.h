#pragma once

// Announces the mixed arithmetic practice (四则混合运算) to the menu; called once at start-up by registerAllModules().
void registerMixedModule();
