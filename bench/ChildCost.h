#pragma once

// What one step costs, measured in a child process of its own: its peak resident size less its
// size at the start is what the step alone took, so freed blocks of earlier runs do not hide it.

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

namespace brantel::bench {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline double statusBytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

struct Cost
{
    double grownBytes = 0;
    double seconds = 0;
    bool read = false;
};

// Made in the child right before the step: what the parent freed goes back first, so that the
// step cannot hide in it; and the peak a fork inherits from its parent starts again here.
class PeakWatch
{
public:
    PeakWatch()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_start = statusBytes("VmRSS");
        m_began = std::chrono::steady_clock::now();
    }

    // The step's cost so far; `read` whether it did what it was for.
    Cost cost(bool read) const
    {
        Cost cost;
        cost.seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_began).count();
        cost.grownBytes = statusBytes("VmHWM") - m_start;
        cost.read = read;
        return cost;
    }

private:
    double m_start = 0;
    std::chrono::steady_clock::time_point m_began;
};

// Runs `measure` in a child process and hands back the cost it measured.
template<class Measure> Cost costInChild(Measure measure)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const Cost cost = measure();
        const ssize_t written = write(pipeEnds[1], &cost, sizeof cost);
        _exit(written == sizeof cost ? 0 : 1);
    }
    close(pipeEnds[1]);
    Cost cost;
    if (read(pipeEnds[0], &cost, sizeof cost) != sizeof cost)
        cost = {};
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return cost;
}

} // namespace brantel::bench
