#include "app/ModuleRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
    ASSERT_TRUE(records::writeModuleRecord(file(), 4, block.bytes.data(), block.bytes.size()));

    const Bytes bytes = readAll(file());
    ASSERT_EQ(bytes.size(), 28000u);
    Bytes expected(28000, 0);
    expected[16000] = 0x31;
    expected[16001] = 0x00;
    std::copy(block.bytes.begin(), block.bytes.end(), expected.begin() + 16002);
    EXPECT_EQ(bytes, expected);

    // The other module's record stays unset: it keeps its defaults.
    Block other = Block::pattern(99);
    EXPECT_FALSE(records::readModuleRecord(file(), 1, other.bytes.data(), other.bytes.size()));
    EXPECT_EQ(other.bytes, Block::pattern(99).bytes);

    Block back;
    EXPECT_TRUE(records::readModuleRecord(file(), 4, back.bytes.data(), back.bytes.size()));
    EXPECT_EQ(back.bytes, block.bytes);
}

TEST_F(ModuleRecordTest, WritingOneRecordLeavesEveryOtherByteUnchanged)
{
    Bytes before(28000);
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = static_cast<unsigned char>(i * 31 + 5);
    writeAll(file(), before);

    const Block block = Block::pattern(40);
    ASSERT_TRUE(records::writeModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));

    Bytes expected = before;
    expected[4000] = 0x31;
    expected[4001] = 0x00;
    std::copy(block.bytes.begin(), block.bytes.end(), expected.begin() + 4002);
    EXPECT_EQ(readAll(file()), expected);
    // Written beside and renamed over: nothing but the lock file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"001.cfg", "001.cfg.lock"}));
}

TEST_F(ModuleRecordTest, ZeroMarkerIsIgnoredEvenWithBytesBehindIt)
{
    Bytes bytes(28000, 0);
    std::fill(bytes.begin() + 16002, bytes.begin() + 16058, 0xAB);
    writeAll(file(), bytes);

    Block block = Block::pattern(1);
    EXPECT_FALSE(records::readModuleRecord(file(), 4, block.bytes.data(), block.bytes.size()));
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
    EXPECT_TRUE(records::readModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    for (std::size_t i = 0; i < block.bytes.size(); ++i)
        EXPECT_EQ(block.bytes[i], i < 8 ? 0x5A : Block::pattern(0).bytes[i]) << i;

    // The record behind the end of the file reads as nothing stored.
    Block column = Block::pattern(2);
    EXPECT_FALSE(records::readModuleRecord(file(), 4, column.bytes.data(), column.bytes.size()));

    const Block written = Block::pattern(77);
    ASSERT_TRUE(records::writeModuleRecord(file(), 4, written.bytes.data(), written.bytes.size()));
    const Bytes after = readAll(file());
    ASSERT_EQ(after.size(), 28000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
    EXPECT_TRUE(std::all_of(after.begin() + 4010, after.begin() + 16000, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(std::equal(written.bytes.begin(), written.bytes.end(), after.begin() + 16002));
}

TEST_F(ModuleRecordTest, MissingOrUnwritablePlacesLeaveDefaultsAndReportFailure)
{
    Block block = Block::pattern(9);
    EXPECT_FALSE(records::readModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    EXPECT_EQ(block.bytes, Block::pattern(9).bytes);

    // A folder that cannot exist: its parent is a plain file.
    writeAll(file(), Bytes(10, 0));
    const fs::path impossible = file() / "001.cfg";
    EXPECT_FALSE(records::writeModuleRecord(impossible, 1, block.bytes.data(), block.bytes.size()));
    EXPECT_FALSE(records::readModuleRecord(impossible, 1, block.bytes.data(), block.bytes.size()));
}

TEST_F(ModuleRecordTest, RecordsThatDoNotFitAreRefused)
{
    std::array<unsigned char, 3999> tooLarge{};
    EXPECT_FALSE(records::writeModuleRecord(file(), 1, tooLarge.data(), tooLarge.size()));
    EXPECT_FALSE(records::writeModuleRecord(file(), -1, tooLarge.data(), 10));
    EXPECT_FALSE(records::writeModuleRecord(file(), records::kHighestModule + 1, tooLarge.data(), 10));
    EXPECT_FALSE(fs::exists(file()));
}

// Two copies of the program closing practices at the same moment: each keeps
// saving its own module while the other saves another. Neither may ever see
// its record rolled back, and every other byte stays as it was.
TEST_F(ModuleRecordTest, TwoCopiesSavingAtOnceNeverLoseEachOthersRecord)
{
    Bytes before(28000);
    for (std::size_t i = 0; i < before.size(); ++i)
        before[i] = static_cast<unsigned char>(i * 13 + 1);
    writeAll(file(), before);

    constexpr int kSaves = 100;
    // Saves its module kSaves times; false when its own last record was ever
    // found changed by someone else.
    const auto hammer = [this](int module, unsigned char seed) {
        Block last;
        for (int i = 0; i < kSaves; ++i) {
            Block now;
            if (i > 0
                && (!records::readModuleRecord(file(), module, now.bytes.data(), now.bytes.size())
                    || now.bytes != last.bytes))
                return false;
            last = Block::pattern(static_cast<unsigned char>(seed + i));
            if (!records::writeModuleRecord(file(), module, last.bytes.data(), last.bytes.size()))
                return false;
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(hammer(1, 10) ? 0 : 1);
    const bool parentKept = hammer(4, 50);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(parentKept) << "module 4 was rolled back";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "module 1 was rolled back";

    Bytes expected = before;
    for (const auto& [module, last] :
         {std::pair{1, Block::pattern(10 + kSaves - 1)}, std::pair{4, Block::pattern(50 + kSaves - 1)}}) {
        const std::size_t at = std::size_t(module) * 4000;
        expected[at] = 0x31;
        expected[at + 1] = 0x00;
        std::copy(last.bytes.begin(), last.bytes.end(), expected.begin() + at + 2);
    }
    EXPECT_EQ(readAll(file()), expected);
}

// What stands in the place of 001.cfg is kept as it is, and nothing blocks:
// the program runs as root at some schools, where the permission bits alone
// say "read-only".
TEST_F(ModuleRecordTest, WhatCannotBeReplacedIsKept)
{
    const Block block = Block::pattern(5);
    const Bytes old(28000, 0x44);

    writeAll(file(), old);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(records::writeModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    EXPECT_EQ(readAll(file()), old);
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::remove(file());

    // A pipe: opening it must not wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    Block read = Block::pattern(8);
    EXPECT_FALSE(records::readModuleRecord(file(), 1, read.bytes.data(), read.bytes.size()));
    EXPECT_FALSE(records::writeModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    EXPECT_TRUE(fs::is_fifo(file()));
    fs::remove(file());

    // Another copy that holds the lock and never lets go: this one gives up.
    writeAll(file(), old);
    const int holder = ::open((file().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_FALSE(records::writeModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    ::close(holder);
    EXPECT_EQ(readAll(file()), old);
    EXPECT_TRUE(records::writeModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
}

// Another copy that holds the lock for a moment: this one waits for it and
// saves as soon as it is let go, not at the end of its patience.
TEST_F(ModuleRecordTest, ALockHeldForAMomentIsWaitedFor)
{
    const Block block = Block::pattern(9);
    const int holder = ::open((file().string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::close(holder);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(records::writeModuleRecord(file(), 1, block.bytes.data(), block.bytes.size()));
    const auto waited = std::chrono::steady_clock::now() - start;
    release.join();
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    Block back;
    EXPECT_TRUE(records::readModuleRecord(file(), 1, back.bytes.data(), back.bytes.size()));
    EXPECT_EQ(back.bytes, block.bytes);
}

// Bytes this process has read through read() and its kin, from the kernel's count.
std::size_t bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        std::size_t value = 0;
        io >> value;
        if (key == "rchar:")
            return value;
    }
    return 0;
}

// A 300 MB file (sparse, so the test costs no disk): a save reads only the
// known records, keeps them, and writes only them back.
TEST_F(ModuleRecordTest, OversizedFileIsNeitherReadNorWrittenWhole)
{
    Bytes known(records::kKnownSize);
    for (std::size_t i = 0; i < known.size(); ++i)
        known[i] = static_cast<unsigned char>(i * 7 + 3);
    writeAll(file(), known);
    fs::resize_file(file(), 300u << 20);

    const std::size_t readBefore = bytesReadSoFar();
    const Block block = Block::pattern(21);
    ASSERT_TRUE(records::writeModuleRecord(file(), 4, block.bytes.data(), block.bytes.size()));
    EXPECT_LT(bytesReadSoFar() - readBefore, std::size_t(1) << 20);

    Bytes expected = known;
    expected[16000] = 0x31;
    expected[16001] = 0x00;
    std::copy(block.bytes.begin(), block.bytes.end(), expected.begin() + 16002);
    EXPECT_EQ(readAll(file()), expected);
}

} // namespace
