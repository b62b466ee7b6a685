#include "ProgressScreen.h"

// 成长记录 opens from its own button on the menu.
void registerProgressModule()
{
    registerModule(ProgressScreen::kSpec.id, [](QWidget* host) { return new ProgressScreen(host); });
}
