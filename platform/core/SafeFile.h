#pragma once
#include <filesystem>
#include <string_view>

namespace pebble {

// Why a file could not be saved.
enum class SaveError {
    None,
    ReadOnly,     // the existing file may not be written
    OwnedByOther, // the existing file belongs to someone whose ownership could not be kept
    NotAFile,     // a folder, device or other special file is in the way
    System,       // the system refused; SaveResult::code holds errno
};

struct SaveResult {
    SaveError error = SaveError::None;
    int code = 0; // errno, for SaveError::System
    explicit operator bool() const { return error == SaveError::None; }
};

// Saves bytes as file so that it is never left half written: the bytes go to
// a new file in the same folder, reach the disk, and then take the old file's
// place in one step. An existing file keeps its permissions and owner; a
// symbolic link is followed and the file it names is replaced, the link
// stays. A read-only file is refused. On any failure the old file is left
// exactly as it was and nothing else remains. A save that was killed before
// it finished leaves its temporary (".name.123456.tmp"); the next save to
// the same folder removes such files once they are a minute old.
SaveResult saveFileSafely(const std::filesystem::path& file, std::string_view bytes) noexcept;

// The same, written piece by piece, for a file too big to hold in memory:
// begin() makes the new file beside the old one, append() adds to it and
// commit() puts it in the old one's place. Until commit() the old file is
// untouched; cancel() (or the writer's end) removes the new one. The first
// failure is kept and returned by every later call.
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    ~SafeFileWriter() { cancel(); }
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    SaveResult begin(const std::filesystem::path& file) noexcept;
    SaveResult append(std::string_view bytes) noexcept;
    SaveResult commit() noexcept;
    void cancel() noexcept;

private:
    std::filesystem::path m_file;
    std::filesystem::path m_temporary;
    int m_fd = -1;
    SaveResult m_result;
};

} // namespace pebble
