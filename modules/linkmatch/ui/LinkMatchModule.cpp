#include "app/ModuleHost.h"

void registerLinkMatchModule()
{
}
