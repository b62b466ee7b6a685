#pragma once

// The learning modules and the progress screen. The numbers are stored (the
// record's module column, the per-module blocks of 001.cfg): never renumber.
enum class ModuleId {
    Mixed = 1,
    Cards = 2,
    Elimination = 3,
    Column = 4,
    MulBlocks = 5,
    LinkMatch = 6,
    Matchstick = 7,
    Progress = 8,
};

constexpr int moduleNumber(ModuleId id) { return static_cast<int>(id); }
