#include "CPrac4Dlg.h"

// The mixed arithmetic practice opens from the menu's first button.
void registerMixedModule()
{
    registerModule(CPrac4Dlg::kSpec.moduleNumber, [](QWidget* host) { return new CPrac4Dlg(host); });
}
