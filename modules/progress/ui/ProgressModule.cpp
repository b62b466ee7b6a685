#include "ProgressModule.h"

#include "ProgressScreen.h"
#include "app/ModuleRegistry.h"

// No button in the menu's column: 成长记录 opens from its own button at the
// top right of the menu (MenuScreen).
void registerProgressModule()
{
    registerModule({
        .id = ProgressScreen::kInfo.id,
        .factory = [](QWidget* host) -> ModuleScreen* { return new ProgressScreen(host); },
        .menuButton = std::nullopt,
    });
}
