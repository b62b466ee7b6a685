/*
 * Hands the module registry what the menu needs for this game: its id, a factory that builds a new
 * screen inside the host widget at each call, and its button's place, skin and picture.
 */
#include "LinkMatchModule.h"

#include "LinkMatchScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerLinkMatchModule()
{
    registerModule({
        .id = ModuleId::LinkMatch,
        .factory = [](QWidget* host) -> ModuleScreen* { return new LinkMatchScreen(host); },
        .menuButton = MenuButton{.top = 455,
                                 .skin = {.normal = pics::MenuButtonLinkMatchNormal,
                                          .down = pics::MenuButtonLinkMatchDown,
                                          .over = pics::MenuButtonLinkMatchOver,
                                          .caption = "记忆连连看"},
                                 .picture = pics::MenuPictureLinkMatch},
    });
}
