#include "CPrac3Dlg.h"

void registerLinkMatchModule()
{
    registerModule(6, [](QWidget* host) -> CModuleDlg* { return new CPrac3Dlg(host); });
}
