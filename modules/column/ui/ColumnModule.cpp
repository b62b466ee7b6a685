#include "ColumnModule.h"

#include "ColumnPracticeScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"

void registerColumnModule()
{
    registerModule({
        .id = ColumnPracticeScreen::kInfo.id,
        .factory = [](QWidget* host) -> ModuleScreen* { return new ColumnPracticeScreen(host); },
        .menuButton = MenuButton{.top = 186,
                                 .skin = {.normal = pics::MenuButtonColumnNormal,
                                          .down = pics::MenuButtonColumnDown,
                                          .over = pics::MenuButtonColumnOver,
                                          .caption = "列竖式计算"},
                                 .picture = pics::MenuPictureColumn},
    });
}
