#pragma once

#include <string>
#include <sys/types.h>

// One run of a program under test: spawned with the bench's environment, its output dropped,
// ended (SIGTERM, then SIGKILL) and reaped when this object goes.
class ProgramRun final
{
public:
    explicit ProgramRun(const std::string& path);
    ~ProgramRun();

    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return m_pid > 0; }
    bool running();

    struct Memory
    {
        double peakRssMiB = 0; // VmHWM
        double pssMiB = 0;     // proportional set size now
    };
    Memory memory() const;

private:
    pid_t m_pid = -1;
};
