#include "CGame2Dlg.h"

void registerEliminationModule()
{
    registerModule(3, [](QWidget* host) -> CModuleDlg* { return new CGame2Dlg(host); });
}
