#include "app/ModuleHost.h"

void registerColumnModule()
{
}
