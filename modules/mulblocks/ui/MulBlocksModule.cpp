/*
 * Adds the multiplication blocks game to the program through one registerModule() call, which
 * passes its id, a factory that makes the screen on a given host widget, and the menu button's
 * position, skins and picture.
 */
#include "MulBlocksModule.h"

#include "MulBlocksScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerMulBlocksModule()
{
    registerModule({
        .id = ModuleId::MulBlocks,
        .factory = [](QWidget* host) -> ModuleScreen* { return new MulBlocksScreen(host); },
        .menuButton = MenuButton{.top = 346,
                                 .skin = {.normal = pics::MenuButtonMulBlocksNormal,
                                          .down = pics::MenuButtonMulBlocksDown,
                                          .over = pics::MenuButtonMulBlocksOver,
                                          .caption = "乘法方块"},
                                 .picture = pics::MenuPictureMulBlocks},
    });
}
