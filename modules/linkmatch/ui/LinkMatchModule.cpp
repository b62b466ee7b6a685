#include "LinkMatchScreen.h"

void registerLinkMatchModule()
{
    registerModule(ModuleId::LinkMatch, [](QWidget* host) -> ModuleScreen* { return new LinkMatchScreen(host); });
}
