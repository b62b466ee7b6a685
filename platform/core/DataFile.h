#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace pebble {

// Why a data file could not be read.
enum class ReadError {
    None,
    Missing,  // nothing of that name
    NotAFile, // a folder, pipe, device or other special file
    TooLarge, // more than the bound: no sensible data file is that big
    System,   // the system refused; ReadResult::code holds errno
};

struct ReadResult {
    ReadError error = ReadError::None;
    int code = 0; // errno, for ReadError::System
    std::string bytes;
    explicit operator bool() const { return error == ReadError::None; }
};

// Bound for the program's small text data files (levels, facts): far above
// any real one, far below what could hurt.
constexpr std::size_t kMaxDataFileBytes = 1 << 20;

// Reads a whole regular file of at most maxBytes. Anything else is refused
// without reading it: a pipe never blocks, a device never fills memory.
ReadResult readDataFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxDataFileBytes) noexcept;

} // namespace pebble
