/*
 * Registers one entry for the matchstick game: its id, a factory that creates the screen on the
 * host widget it is given, and the look and place of its menu button. The factory captures
 * nothing, so it depends on no local state.
 */
#include "MatchstickModule.h"

#include "MatchstickScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerMatchstickModule()
{
    registerModule({
        .id = ModuleId::Matchstick,
        .factory = [](QWidget* host) -> ModuleScreen* { return new MatchstickScreen(host); },
        .menuButton = MenuButton{.top = 508,
                                 .skin = {.normal = pics::MenuButtonMatchstickNormal,
                                          .down = pics::MenuButtonMatchstickDown,
                                          .over = pics::MenuButtonMatchstickOver,
                                          .caption = "火柴棒游戏"},
                                 .picture = pics::MenuPictureMatchstick},
    });
}
