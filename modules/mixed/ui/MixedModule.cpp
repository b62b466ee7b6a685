#include "app/ModuleHost.h"

// Connects this module's menu button; nothing to connect until its screen exists.
void registerMixedModule() {}
