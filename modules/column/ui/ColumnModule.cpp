#include "CPrac2Dlg.h"

// The column arithmetic practice opens from the menu's button 1008.
void registerColumnModule()
{
    registerModule(CPrac2Dlg::kSpec.moduleNumber, [](QWidget* host) { return new CPrac2Dlg(host); });
}
