#include "CGame4Dlg.h"

void registerMatchstickModule()
{
    registerModule(7, [](QWidget* host) -> CModuleDlg* { return new CGame4Dlg(host); });
}
