#include "app/ModuleHost.h"

void registerMatchstickModule()
{
}
