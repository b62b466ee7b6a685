/*
 * Registers under number 2 a factory that builds the card game's screen.
 */
#include "CardGameScreen.h"

void registerCardsModule()
{
    registerModule(2, [](QWidget* host) -> ModuleScreen* { return new CardGameScreen(host); });
}
