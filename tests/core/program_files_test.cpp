#include "platform/core/ProgramFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An installation prefix with bin/ and share/pebblecount/, the build tree's
// way (files in bin/) and the package's way (files in share/) side by side.
class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prefix = fs::temp_directory_path() / ("pebble_program_files_" + std::to_string(::getpid()));
        fs::remove_all(m_prefix);
        fs::create_directories(m_prefix / "bin");
        fs::create_directories(Shared() / "wav");
    }
    void TearDown() override { fs::remove_all(m_prefix); }

    fs::path Bin() const { return m_prefix / "bin"; }
    fs::path Shared() const { return m_prefix / "share" / "pebblecount"; }
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

    fs::path m_prefix;
};

TEST_F(ProgramFiles, BesideTheProgramComesFirstThenTheSharedDataFolder)
{
    Touch(Bin() / "both.ini");
    Touch(Shared() / "both.ini");
    Touch(Bin() / "beside.ini");
    Touch(Shared() / "shared.ini");
    Touch(Shared() / "wav" / "ok.wav");
    struct Case {
        const char* file;
        fs::path expected;
    };
    const Case cases[] = {
        {"both.ini", Bin() / "both.ini"},
        {"beside.ini", Bin() / "beside.ini"},
        {"shared.ini", Shared() / "shared.ini"},
        {"wav/ok.wav", Shared() / "wav" / "ok.wav"},
        {"wav", Shared() / "wav"},
        // Missing everywhere: named where it was looked for first.
        {"absent.ini", Bin() / "absent.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pebble::findProgramFile(Bin().string(), c.file), c.expected.string()) << c.file;
        // A folder given with its trailing slash finds the same files.
        EXPECT_EQ(fs::path(pebble::findProgramFile(Bin().string() + "/", c.file)).lexically_normal(),
                  c.expected.lexically_normal())
            << c.file;
    }
}

TEST(RunningProgram, IsTheFolderOfThisTestProgram)
{
    const fs::path dir = pebble::runningProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "core_tests"));
}

} // namespace
