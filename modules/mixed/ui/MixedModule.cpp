/*
 * Hands the menu one module entry: the screen's id, a factory that builds a new practice screen on
 * whatever host widget it is given, and the menu button's position, skin, caption and picture.
 */
#include "MixedModule.h"

#include "MixedPracticeScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerMixedModule()
{
    registerModule({
        .id = MixedPracticeScreen::kInfo.id,
        .factory = [](QWidget* host) -> ModuleScreen* { return new MixedPracticeScreen(host); },
        .menuButton = MenuButton{.top = 240,
                                 .skin = {.normal = pics::MenuButtonMixedNormal,
                                          .down = pics::MenuButtonMixedDown,
                                          .over = pics::MenuButtonMixedOver,
                                          .caption = "四则混合运算"},
                                 .picture = pics::MenuPictureMixed},
    });
}
