#include "CardGameScreen.h"

void registerCardsModule()
{
    registerModule(ModuleId::Cards, [](QWidget* host) -> ModuleScreen* { return new CardGameScreen(host); });
}
