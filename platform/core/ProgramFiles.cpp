/*
 * Locates the running program through Linux's /proc and picks between two places for its files;
 * file system errors are taken as "not found", not thrown.
 */
#include "ProgramFiles.h"

#include <filesystem>
#include <system_error>

namespace pebble {

namespace fs = std::filesystem;

std::string runningProgramDir()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string findProgramFile(const std::string& programDir, const std::string& relativePath)
{
    const fs::path dir(programDir);
    const fs::path beside = dir / relativePath;
    const fs::path shared = dir / ".." / "share" / "pebblecount" / relativePath;
    std::error_code error;
    // From /usr/bin the shared path normalizes to /usr/share/pebblecount.
    if (!fs::exists(beside, error) && fs::exists(shared, error))
        return shared.lexically_normal().string();
    return beside.string();
}

} // namespace pebble
