#pragma once
// Runs the built pebblecount-cli and collects what it printed.
//
// A test program that uses it needs the path of the binary:
//   target_compile_definitions(NAME PRIVATE PEBBLE_CLI_PATH="$<TARGET_FILE:pebblecount-cli>")
//   add_dependencies(NAME pebblecount-cli)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace clitest {

struct CliResult {
    int exitStatus = -1; // -1 when the program did not end normally
    std::string out;     // standard output
    std::string err;     // standard error
};

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Temporary files stand in for the three streams, so that neither side can
// block on a full pipe whatever the amount of input or output.
class TempFile {
public:
    explicit TempFile(const std::string& contents = {})
    {
        char name[] = "/tmp/pebblecount-cli-test-XXXXXX";
        const int fd = mkstemp(name);
        m_path = name;
        if (fd >= 0) {
            std::size_t written = 0;
            while (written < contents.size()) {
                const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
                if (n <= 0)
                    break;
                written += static_cast<std::size_t>(n);
            }
            close(fd);
        }
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Runs pebblecount-cli with args, feeding input to its standard input and
// sending its standard output to outputFile ("/dev/full" for a full disk).
inline CliResult runCliInto(const std::string& outputFile, const std::vector<std::string>& args,
                            const std::string& input = {})
{
    TempFile in(input), err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

    std::string program = PEBBLE_CLI_PATH;
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(args);
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    CliResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = "could not start " + program;
        return result;
    }
    int status = 0;
    int waited = 0;
    do
        waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited == pid && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    struct stat info {};
    if (stat(outputFile.c_str(), &info) == 0 && S_ISREG(info.st_mode)) // never read /dev/full: it never ends
        result.out = readWholeFile(outputFile);
    result.err = readWholeFile(err.path());
    return result;
}

// Runs pebblecount-cli with args, feeding input to its standard input.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& input = {})
{
    TempFile out;
    return runCliInto(out.path(), args, input);
}

// The lines of a text that ends each line with "\n".
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

} // namespace clitest
