#include "app/ModuleHost.h"

void registerEliminationModule()
{
}
