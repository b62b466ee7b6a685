#pragma once

// Announces 成长记录 (the progress screen) to the menu; called once at
// start-up by registerAllModules().
void registerProgressModule();
