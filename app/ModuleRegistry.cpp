/*
 * Holds the registered modules in one map shared by the program, created on first use, so modules
 * can register at any point in start-up.
 */
#include "ModuleRegistry.h"

#include <utility>

namespace {
std::map<ModuleId, ModuleRegistration>& registry()
{
    static std::map<ModuleId, ModuleRegistration> modules;
    return modules;
}
} // namespace

void registerModule(ModuleRegistration registration)
{
    const ModuleId id = registration.id;
    // A later registration with the same id replaces the earlier one.
    registry().insert_or_assign(id, std::move(registration));
}

const std::map<ModuleId, ModuleRegistration>& registeredModules() { return registry(); }

const ModuleRegistration* registeredModule(ModuleId id)
{
    const auto found = registry().find(id);
    return found == registry().end() ? nullptr : &found->second;
}
