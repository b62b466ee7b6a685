#include "CGame1Dlg.h"

void registerCardsModule()
{
    registerModule(2, [](QWidget* host) -> CModuleDlg* { return new CGame1Dlg(host); });
}
