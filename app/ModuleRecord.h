#pragma once
#include <cstddef>
#include <filesystem>

namespace record {
class Recorder;
}

// The shared settings file "001.cfg": 28000 bytes, the record of module n at
// n * 4000, a 16-bit marker (0x0031 once written) followed by the module's block.
// Copies of the program that save at the same moment take turns through a
// lock on "001.cfg.lock" beside it; a copy that holds it for more than two
// seconds makes the save fail rather than wait longer.
namespace records {

constexpr std::size_t kFileSize = 28000;
constexpr std::size_t kRecordStride = 4000;
constexpr unsigned short kMarker = 0x0031;
// The file's layout is stored and does not grow: it has records for module
// numbers 0 to 7 only. A module numbered higher keeps its settings in a file
// of its own.
constexpr int kHighestModule = 7;
// The records of modules 0 to 7: all a save reads and keeps of a longer file.
constexpr std::size_t kKnownSize = (kHighestModule + 1) * kRecordStride;

// Fills block from the record when its marker is set; a missing file, a zero
// marker or a short file leave (the rest of) the block as it was.
bool readModuleRecord(const std::filesystem::path& file, int module, void* block, std::size_t size);

// Writes marker and block, leaving every other byte of the known records
// unchanged (an oversized file loses what lies beyond them). The file is
// replaced atomically, so a crash never leaves it half-written; a read-only
// or unreadable file, or one that is no regular file, is refused and kept.
bool writeModuleRecord(const std::filesystem::path& file, int module, const void* block, std::size_t size);

// A child's settings: the child's own block in the learning record, else
// the file's record, which a child with no block of its own starts from (and
// which is read, quietly, while the record cannot be). A save goes to both:
// copies of the program and the companion that read only the file see the
// settings saved last. Without a recorder the file alone keeps them. True
// when the block was filled, or kept in at least one of the two.
bool readChildRecord(record::Recorder* recorder, const std::filesystem::path& file, int module, void* block,
                     std::size_t size);
bool writeChildRecord(record::Recorder* recorder, const std::filesystem::path& file, int module, const void* block,
                      std::size_t size);

// What every module calls: the current child's settings, with the
// configuration folder's file (configDir(); none while there is no folder).
std::filesystem::path settingsFilePath();
bool readModuleRecord(int module, void* block, std::size_t size);
bool writeModuleRecord(int module, const void* block, std::size_t size);

} // namespace records
