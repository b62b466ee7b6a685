#include "app/ModuleHost.h"

void registerMulBlocksModule()
{
}
