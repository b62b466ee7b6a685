#include "MixedPracticeScreen.h"

// The mixed arithmetic practice opens from the menu's first button.
void registerMixedModule()
{
    registerModule(MixedPracticeScreen::kSpec.id, [](QWidget* host) { return new MixedPracticeScreen(host); });
}
