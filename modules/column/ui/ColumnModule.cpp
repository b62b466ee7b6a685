#include "ColumnPracticeScreen.h"

// The column arithmetic practice opens from the menu's button 1008.
void registerColumnModule()
{
    registerModule(ColumnPracticeScreen::kSpec.id, [](QWidget* host) { return new ColumnPracticeScreen(host); });
}
