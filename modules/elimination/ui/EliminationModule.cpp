/*
 * Hands the menu registry one record for the elimination game: its id, a factory for its screen,
 * and its menu button with pictures and caption.
 */
#include "EliminationModule.h"

#include "EliminationScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerEliminationModule()
{
    // Registering builds no screen: the factory makes a new one on each call, for the host it is
    // given. Designated initializers must keep the order of the struct's fields.
    registerModule({
        .id = ModuleId::Elimination,
        .factory = [](QWidget* host) -> ModuleScreen* { return new EliminationScreen(host); },
        .menuButton = MenuButton{.top = 401,
                                 .skin = {.normal = pics::MenuButtonEliminationNormal,
                                          .down = pics::MenuButtonEliminationDown,
                                          .over = pics::MenuButtonEliminationOver,
                                          .caption = "等式消除"},
                                 .picture = pics::MenuPictureElimination},
    });
}
