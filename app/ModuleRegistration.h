#pragma once

// Each module announces itself to the menu. Defined in the modules' own
// screen libraries; called once by whatever starts the menu.
void registerMixedModule();
void registerCardsModule();
void registerColumnModule();
void registerEliminationModule();
void registerMulBlocksModule();
void registerMatchstickModule();
void registerLinkMatchModule();
void registerProgressModule();
