#pragma once

// Announces the 24 card game (24点扑克牌) to the menu; called once at start-up by registerAllModules().
void registerCardsModule();
