/*
 * Hands the menu its entry for the card game: a button position, skin and picture, plus a factory.
 * Registering builds no screen; a new CardGameScreen on the given host is made whenever the
 * factory is called.
 */
#include "CardsModule.h"

#include "CardGameScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerCardsModule()
{
    registerModule({
        .id = ModuleId::Cards,
        .factory = [](QWidget* host) -> ModuleScreen* { return new CardGameScreen(host); },
        .menuButton = MenuButton{.top = 292,
                                 .skin = {.normal = pics::MenuButtonCardsNormal,
                                          .down = pics::MenuButtonCardsDown,
                                          .over = pics::MenuButtonCardsOver,
                                          .caption = "24点扑克牌"},
                                 .picture = pics::MenuPictureCards},
    });
}
