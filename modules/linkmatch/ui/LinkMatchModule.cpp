/*
 * Registers a factory under number 6 that builds the link-matching screen.
 */
#include "LinkMatchScreen.h"

void registerLinkMatchModule()
{
    registerModule(6, [](QWidget* host) -> ModuleScreen* { return new LinkMatchScreen(host); });
}
