#include "platform/core/DataFile.h"
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using pebble::readDataFile;
using pebble::ReadError;

namespace {

class DataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("pebble_data_file_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return m_folder / name;
    }

    fs::path m_folder;
};

// Only a regular file within the bound is read; a pipe with no writer must
// not block and a device that never ends must not be read at all.
TEST_F(DataFile, ReadsOnlyRegularFilesWithinTheBound)
{
    const std::size_t bound = 1000;
    ASSERT_EQ(::mkfifo((m_folder / "pipe.ini").c_str(), 0644), 0);
    const struct {
        fs::path file;
        ReadError error;
        std::string bytes;
    } table[] = {
        {Write("levels.ini", "[LEVEL]\n1=110M\n"), ReadError::None, "[LEVEL]\n1=110M\n"},
        {Write("empty.ini", ""), ReadError::None, ""},
        {Write("full.ini", std::string(bound, 'x')), ReadError::None, std::string(bound, 'x')},
        {Write("over.ini", std::string(bound + 1, 'x')), ReadError::TooLarge, ""},
        {m_folder / "missing.ini", ReadError::Missing, ""},
        {m_folder / "full.ini" / "below-a-file.ini", ReadError::Missing, ""},
        {m_folder, ReadError::NotAFile, ""},
        {m_folder / "pipe.ini", ReadError::NotAFile, ""},
        {"/dev/zero", ReadError::NotAFile, ""},
    };
    for (const auto& row : table) {
        const pebble::ReadResult result = readDataFile(row.file, bound);
        EXPECT_EQ(result.error, row.error) << row.file;
        EXPECT_EQ(result.bytes, row.bytes) << row.file;
    }
    // A regular file that claims no size still stops at the bound.
    EXPECT_EQ(readDataFile("/proc/self/maps", 10).error, ReadError::TooLarge);
    EXPECT_EQ(readDataFile(Write("big.ini", std::string(pebble::kMaxDataFileBytes + 1, ' '))).error,
              ReadError::TooLarge);
}

TEST(Utf8, DecodesEveryCharacterAndOneReplacementPerBadByte)
{
    const struct {
        std::string utf8;
        std::wstring wide;
    } table[] = {
        {"Game4Level.ini", L"Game4Level.ini"},
        {"关卡/\xF0\x9F\x98\x80.ini", L"关卡/\U0001F600.ini"},
        {"a\xC3(b", L"a\uFFFD(b"},         // a lead byte without its follower takes nothing along
        {"a\xE4\xB8z", L"a\uFFFD\uFFFDz"}, // a cut sequence: one per byte
        {"\xFF\xFE!", L"\uFFFD\uFFFD!"},
        {"\xC0\xAF", L"\uFFFD\uFFFD"},           // overlong "/"
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"x\xF0\x9F\x98", L"x\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(pebble::wideFromUtf8(row.utf8), row.wide) << row.utf8;
        // Valid text comes back byte for byte.
        if (row.wide.find(L'\uFFFD') == std::wstring::npos) {
            EXPECT_EQ(pebble::utf8FromWide(row.wide), row.utf8);
        }
    }
    EXPECT_EQ(pebble::utf8FromWide(L"a\uFFFD(b"), "a\xEF\xBF\xBD(b");
    EXPECT_EQ(pebble::utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

} // namespace
