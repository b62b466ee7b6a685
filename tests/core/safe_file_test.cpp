/*
 * Saves files into a scratch folder through saveFileSafely and SafeFileWriter, and checks that the
 * old content stays until the new one is complete. Failures are made real with the process's file
 * size limit: with its signal ignored a write returns an error, with the signal at its default the
 * process dies half way. Most checks compare the sorted list of names in the folder before and
 * after, so a left-over temporary shows up as a difference. Mode, owner and links of the file
 * saved over are compared as well.
 */
#include "platform/core/SafeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using pebble::SaveError;
using pebble::saveFileSafely;

namespace {

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("pebble_safe_file_" + std::to_string(::getpid()));
        // A run that died before TearDown may have left a folder under the same process id; its
        // files would turn up in Names().
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "其他");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string Read(const fs::path& file)
    {
        // A file that can't be opened reads as an empty string, so a missing file fails a
        // comparison with "old" instead of ending the test.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static struct stat Stat(const fs::path& file)
    {
        // ::stat follows symbolic links, so mode and owner are those of the file the link leads
        // to.
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info;
    }
    // Every name in the folder tree, so that a left-over temporary shows.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            names.push_back(entry.path().lexically_relative(m_folder).string());
        // Directory iteration has no fixed order; without the sort two equal folders could give
        // different lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs f with writes beyond 4 KB refused (EFBIG), as on a full disk.
    template <typename F> static auto WithSmallFileLimit(F f)
    {
        struct rlimit saved {};
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // SIGXFSZ kills the process by default. Ignored, it lets the write return EFBIG, which the
        // code under test can then report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered: a process without privileges may raise that again up to
        // the hard limit, but could not get a lowered hard limit back.
        small.rlim_cur = 4096;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is held while limit and signal handling are put back, because both apply to
        // the whole process and would also hit later tests.
        const auto result = f();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        return result;
    }

    fs::path m_folder;
};

// The files an export meets; each must keep what it should.
TEST_F(SafeFile, KeepsWhatTheExistingFileShouldKeep)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> prepare; // returns the file the bytes must end in
        SaveError error;
        mode_t mode;
        uid_t owner;
    };
    const fs::path file = m_folder / "练习.txt";
    const std::vector<Case> cases = {
        {"read-only file",
         [](const fs::path& f) {
             Write(f, "old");
             // This case runs for root too, whom mode 0444 does not keep from writing, so the
             // expected ReadOnly can't rest on a failed open alone.
             fs::permissions(f, fs::perms(0444));
             return f;
         },
         SaveError::ReadOnly, 0444, ::geteuid()},
        {"private file",
         [](const fs::path& f) {
             Write(f, "old");
             fs::permissions(f, fs::perms(0600));
             return f;
         },
         SaveError::None, 0600, ::geteuid()},
        {"symbolic link",
         [this](const fs::path& f) {
             const fs::path target = m_folder / "其他" / "真的.txt";
             Write(target, "old");
             fs::permissions(target, fs::perms(0640));
             // The link text is relative and is resolved from the folder holding the link, not
             // from the working directory. The test later compares this very text, so a link
             // rewritten with an absolute path would fail.
             fs::create_symlink("其他/真的.txt", f);
             return target;
         },
         SaveError::None, 0640, ::geteuid()},
        {"another user's file",
         [](const fs::path& f) {
             Write(f, "old");
             fs::permissions(f, fs::perms(0664));
             if (::chown(f.c_str(), 4321, 4321) != 0)
                 ADD_FAILURE() << "chown";
             return f;
         },
         SaveError::None, 0664, 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != ::geteuid() && !root)
            continue; // only the superuser can give a file away to set this up
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "其他");
        const fs::path real = c.prepare(file);
        // Taken after prepare, so that the link and its target belong to the expected names.
        const std::vector<std::string> before = Names();

        const pebble::SaveResult result = saveFileSafely(file, "new worksheet");
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(Read(real), c.error == SaveError::None ? "new worksheet" : "old");
        // The mask drops the file type bits and keeps the permission and set-id bits: a regular
        // file's 0100640 becomes 0640.
        EXPECT_EQ(Stat(real).st_mode & 07777, c.mode);
        EXPECT_EQ(Stat(real).st_uid, c.owner);
        EXPECT_EQ(Names(), before) << "a file was added, removed or replaced by another kind";
        if (real != file) {
            EXPECT_TRUE(fs::is_symlink(file));
            EXPECT_EQ(fs::read_symlink(file), fs::path("其他/真的.txt"));
        }
    }
}

TEST_F(SafeFile, NewFilesDanglingLinksAndWhatIsInTheWay)
{
    const fs::path fresh = m_folder / "新的.txt";
    ASSERT_TRUE(saveFileSafely(fresh, "a"));
    EXPECT_EQ(Read(fresh), "a");

    // A link to a file not made yet makes that file.
    const fs::path link = m_folder / "link.txt";
    fs::create_symlink(m_folder / "其他" / "later.txt", link);
    ASSERT_TRUE(saveFileSafely(link, "b"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(m_folder / "其他" / "later.txt"), "b");

    const fs::path loop = m_folder / "loop.txt";
    fs::create_symlink("loop.txt", loop);
    EXPECT_EQ(saveFileSafely(loop, "c").code, ELOOP);
    // Removed here, so that it is not in the list of names at the end.
    fs::remove(loop);

    const fs::path folder = m_folder / "其他";
    EXPECT_EQ(saveFileSafely(folder, "d").code, EISDIR);
    EXPECT_EQ(saveFileSafely(m_folder / "没有" / "x.txt", "e").code, ENOENT);
    // A device must be refused, not replaced by a regular file of that name.
    EXPECT_EQ(saveFileSafely("/dev/null", "f").error, SaveError::NotAFile);

    // A file name near the longest allowed still gets a temporary beside it.
    std::string longName;
    // Each character takes 3 bytes in UTF-8, so the loop ends at 83 characters or 249 bytes, and
    // ".txt" makes it 253. With the usual limit of 255 bytes, a temporary's name can't hold this
    // whole name plus a number and ".tmp".
    while (longName.size() + 3 <= 250)
        longName += "题";
    ASSERT_TRUE(saveFileSafely(m_folder / (longName + ".txt"), "g"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.txt", "其他", "其他/later.txt", "新的.txt", longName + ".txt"}));
}

// A write that fails half way (here: the file size limit) leaves the old file
// whole and no temporary behind.
TEST_F(SafeFile, AFailedWriteLeavesTheOldFileWhole)
{
    const fs::path file = m_folder / "w.txt";
    Write(file, "old");
    const std::vector<std::string> before = Names();

    // 100000 bytes are far beyond the 4096 allowed, so the failure comes after part of the text
    // could be written.
    const pebble::SaveResult result
        = WithSmallFileLimit([&] { return saveFileSafely(file, std::string(100000, 'x')); });

    EXPECT_EQ(result.error, SaveError::System);
    EXPECT_EQ(result.code, EFBIG);
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(), before);
}

// A save killed half way (here by the file size limit's signal) leaves its
// temporary; the next save to that folder removes it once it is a minute old,
// and nothing that only looks like ours.
TEST_F(SafeFile, TheNextSaveRemovesAKilledSavesTemporary)
{
    const fs::path file = m_folder / "w.txt";
    Write(file, "old");
    // The save runs in a child process, because the signal that interrupts it ends the whole
    // process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // An ignored signal would be inherited from the parent and turn the kill into a plain
        // EFBIG, after which the save could clean up.
        std::signal(SIGXFSZ, SIG_DFL);
        saveFileSafely(file, std::string(100000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child whose save returned leaves through _exit(0) and fails here, so the test can't go on
    // without a real kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    std::vector<std::string> leftovers;
    for (const std::string& name : Names())
        if (name.starts_with(".w.txt."))
            leftovers.push_back(name);
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(Read(file), "old");

    const auto age = [this](const std::string& name, int seconds) {
        // Sets access and modification time. With AT_SYMLINK_NOFOLLOW a link is aged itself, not
        // the file it points to.
        const struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ::utimensat(AT_FDCWD, (m_folder / name).c_str(), times, AT_SYMLINK_NOFOLLOW);
    };
    age(leftovers[0], 120);
    // Near misses, all made old enough to be removed by age: among them a missing leading dot, a
    // letter between the digits, an ending after ".tmp" and a file in another folder.
    const char* const keptOld[] = {".w.txt.1234567.tmp", "w.txt.123.tmp",      ".w.txt.12a.tmp",
                                   ".123.tmp",           ".w.txt.123.tmp.bak", "其他/.x.txt.5.tmp"};
    for (const char* name : keptOld) {
        Write(m_folder / name, "not ours");
        age(name, 120);
    }
    // Not aged, so its fresh time alone must protect it.
    Write(m_folder / ".v.txt.77.tmp", "a save still running");
    // This folder and the link below have a fitting name and age, but neither is a regular file.
    fs::create_directory(m_folder / ".d.txt.8.tmp");
    age(".d.txt.8.tmp", 120);
    fs::create_symlink(file, m_folder / ".l.txt.9.tmp");
    age(".l.txt.9.tmp", 120);

    // Saving under another name shows that the clean-up covers the folder, not just temporaries of
    // the file being saved.
    ASSERT_TRUE(saveFileSafely(m_folder / "新的.txt", "new"));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{".123.tmp", ".d.txt.8.tmp", ".l.txt.9.tmp", ".v.txt.77.tmp",
                                        ".w.txt.123.tmp.bak", ".w.txt.1234567.tmp", ".w.txt.12a.tmp", "w.txt",
                                        "w.txt.123.tmp", "其他", "其他/.x.txt.5.tmp", "新的.txt"}));
    EXPECT_EQ(Read(file), "old");
}

} // namespace

// Written piece by piece, the old file stays whole until commit: cancelled,
// dropped unfinished or failed half way, nothing new is left beside it.
TEST_F(SafeFile, APieceByPieceWriteReplacesOnlyAtCommit)
{
    const fs::path file = m_folder / "p.csv";
    Write(file, "old");
    const std::vector<std::string> before = Names();
    for (const char* ending : {"cancel", "drop", "fail"}) {
        SCOPED_TRACE(ending);
        // Made anew in each round, so "drop" is tested by the destructor at the end of the loop
        // body.
        pebble::SafeFileWriter writer;
        ASSERT_TRUE(writer.begin(file));
        ASSERT_TRUE(writer.append("new "));
        EXPECT_EQ(Read(file), "old");
        if (std::string(ending) == "cancel") {
            writer.cancel();
            EXPECT_FALSE(writer.commit());
        } else if (std::string(ending) == "fail") {
            const pebble::SaveResult failed
                = WithSmallFileLimit([&] { return writer.append(std::string(100000, 'x')); });
            EXPECT_EQ(failed.code, EFBIG);
            // The size limit is lifted again by now, so these four bytes would fit; they are
            // refused because of the earlier failure.
            EXPECT_FALSE(writer.append("more")) << "the first failure is kept";
            EXPECT_FALSE(writer.commit());
        }
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(), before);

    pebble::SafeFileWriter writer;
    ASSERT_TRUE(writer.begin(file));
    ASSERT_TRUE(writer.append("new "));
    ASSERT_TRUE(writer.append("file"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(Read(file), "new file");
    EXPECT_EQ(Names(), before);
}
