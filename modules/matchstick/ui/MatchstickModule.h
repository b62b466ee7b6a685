#pragma once

// Announces the matchstick puzzles (火柴棒游戏) to the menu; called once at start-up by registerAllModules().
void registerMatchstickModule();
