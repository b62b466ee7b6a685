#pragma once
#include <string>

namespace pebble {

// Folder of the running executable, links resolved; empty when it cannot be told.
std::string runningProgramDir();

// Where a file that comes with the program (pictures.rcc, wav/, the level and
// fact files) is found: beside the program first, so a build folder or a
// copied folder works as it is, else in the shared data folder of an
// installation, <prefix>/share/pebblecount for a program in <prefix>/bin.
// When neither exists the path beside the program is returned, so a message
// about the missing file names the first place looked at.
std::string findProgramFile(const std::string& programDir, const std::string& relativePath);

} // namespace pebble
