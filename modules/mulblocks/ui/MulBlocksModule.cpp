#include "CGame3Dlg.h"

void registerMulBlocksModule()
{
    registerModule(5, [](QWidget* host) -> CModuleDlg* { return new CGame3Dlg(host); });
}
