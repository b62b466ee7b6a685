#pragma once

// Announces the column arithmetic practice (列竖式计算) to the menu; called once at start-up by registerAllModules().
void registerColumnModule();
