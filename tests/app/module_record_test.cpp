#include "app/ModuleRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A settings block like the column practice's: 56 bytes of mixed fields.
struct Block {
    std::array<unsigned char, 56> bytes{};
    static Block pattern(unsigned char seed)
    {
        Block b;
        for (std::size_t i = 0; i < b.bytes.size(); ++i)
            b.bytes[i] = static_cast<unsigned char>(seed + i * 7);
        return b;
    }
};

class ModuleRecordTest : public ::testing::Test {
protected:
    fs::path file() const { return fs::path(m_dir.path().toStdString()) / "001.cfg"; }
    QTemporaryDir m_dir;
};

TEST_F(ModuleRecordTest, FirstWriteCreatesAFullZeroFileWithOnlyThatRecord)
{
    const Block block = Block::pattern(3);
    ASSERT_TRUE(records::WriteModuleRecord(file(), 4, block.bytes.data(), block.bytes.size()));

    const Bytes bytes = readAll(file());
    ASSERT_EQ(bytes.size(), 28000u);
    Bytes expected(28000, 0);
    expected[16000] = 0x31;
    expected[16001] = 0x00;
    std::copy(block.bytes.begin(), block.bytes.end(), expected.begin() + 16002);
    EXPECT_EQ(bytes, expected);

    // The other module's record stays unset: it keeps its defaults.
    Block other = Block::pattern(99);
    EXPECT_FALSE(records::ReadModuleRecord(file(), 1, other.bytes.data(), other.bytes.size()));
    EXPECT_EQ(other.bytes, Block::pattern(99).bytes);

    Block back;
    EXPECT_TRUE(records::ReadModuleRecord(file(), 4, back.bytes.data(), back.bytes.size()));
    EXPECT_EQ(back.bytes, block.bytes);
}

TEST_F(ModuleRecordTest, WritingOneRecordLeavesEveryOtherByteUnchanged)
{
    Bytes before(28000);
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = static_cast<unsigned char>(i * 31 + 5);
    writeAll(file(), before);

    const Block block = Block::pattern(40);
    ASSERT_TRUE(records::WriteModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));

    Bytes expected = before;
    expected[4000] = 0x31;
    expected[4001] = 0x00;
    std::copy(block.bytes.begin(), block.bytes.end(), expected.begin() + 4002);
    EXPECT_EQ(readAll(file()), expected);
    // Written beside and renamed over: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ModuleRecordTest, ZeroMarkerIsIgnoredEvenWithBytesBehindIt)
{
    Bytes bytes(28000, 0);
    std::fill(bytes.begin() + 16002, bytes.begin() + 16058, 0xAB);
    writeAll(file(), bytes);

    Block block = Block::pattern(1);
    EXPECT_FALSE(records::ReadModuleRecord(file(), 4, block.bytes.data(), block.bytes.size()));
    EXPECT_EQ(block.bytes, Block::pattern(1).bytes);
}

TEST_F(ModuleRecordTest, ShortFileGivesWhatIsThereAndGrowsToFullSizeOnWrite)
{
    // A file cut off eight bytes into the mixed practice's block.
    Bytes bytes(4010, 0x11);
    bytes[4000] = 0x31;
    bytes[4001] = 0x00;
    std::fill(bytes.begin() + 4002, bytes.end(), 0x5A);
    writeAll(file(), bytes);

    Block block = Block::pattern(0);
    EXPECT_TRUE(records::ReadModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    for (std::size_t i = 0; i < block.bytes.size(); ++i)
        EXPECT_EQ(block.bytes[i], i < 8 ? 0x5A : Block::pattern(0).bytes[i]) << i;

    // The record behind the end of the file reads as nothing stored.
    Block column = Block::pattern(2);
    EXPECT_FALSE(records::ReadModuleRecord(file(), 4, column.bytes.data(), column.bytes.size()));

    const Block written = Block::pattern(77);
    ASSERT_TRUE(records::WriteModuleRecord(file(), 4, written.bytes.data(), written.bytes.size()));
    const Bytes after = readAll(file());
    ASSERT_EQ(after.size(), 28000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
    EXPECT_TRUE(std::all_of(after.begin() + 4010, after.begin() + 16000, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(std::equal(written.bytes.begin(), written.bytes.end(), after.begin() + 16002));
}

TEST_F(ModuleRecordTest, MissingOrUnwritablePlacesLeaveDefaultsAndReportFailure)
{
    Block block = Block::pattern(9);
    EXPECT_FALSE(records::ReadModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    EXPECT_EQ(block.bytes, Block::pattern(9).bytes);

    // A folder that cannot exist: its parent is a plain file.
    writeAll(file(), Bytes(10, 0));
    const fs::path impossible = file() / "001.cfg";
    EXPECT_FALSE(records::WriteModuleRecord(impossible, 1, block.bytes.data(), block.bytes.size()));
    EXPECT_FALSE(records::ReadModuleRecord(impossible, 1, block.bytes.data(), block.bytes.size()));
}

TEST_F(ModuleRecordTest, RecordsThatDoNotFitAreRefused)
{
    std::array<unsigned char, 3999> tooLarge{};
    EXPECT_FALSE(records::WriteModuleRecord(file(), 1, tooLarge.data(), tooLarge.size()));
    EXPECT_FALSE(records::WriteModuleRecord(file(), -1, tooLarge.data(), 10));
    EXPECT_FALSE(fs::exists(file()));
}

} // namespace
