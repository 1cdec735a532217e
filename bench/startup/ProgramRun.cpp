/*
 * Starts a child process with its standard streams on /dev/null, reads its memory figures from
 * /proc, and ends and reaps it on destruction. The process id is the only state, and -1 marks a
 * spawn that failed.
 */
#include "ProgramRun.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The number in kB after "<key>:" in a /proc file, in MiB; 0 when missing.
double procValueMiB(const std::string& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Matching the colon too keeps a key from hitting a longer one that begins alike. stod
        // skips the padding and stops at the unit: "VmHWM:  2048 kB" gives 2.0.
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0;
}

} // namespace

ProgramRun::ProgramRun(const std::string& path)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // posix_spawn returns its error instead of -1 and leaves the pid unspecified then, so it is
    // reset.
    if (posix_spawn(&m_pid, path.c_str(), &files, nullptr, argv, environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&files);
}

ProgramRun::~ProgramRun()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // A hundred tries of 20 ms allow about two seconds for an orderly end before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool ProgramRun::running()
{
    return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0;
}

ProgramRun::Memory ProgramRun::memory() const
{
    const std::string proc = "/proc/" + std::to_string(m_pid);
    return Memory{procValueMiB(proc + "/status", "VmHWM"),
                  procValueMiB(proc + "/smaps_rollup", "Pss")};
}
