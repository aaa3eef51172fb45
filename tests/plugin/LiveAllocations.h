#pragma once

#include <cstddef>

// Watches the heap blocks allocated while it records, until each is freed again. It replaces
// the global operator new and delete of the test program, so it sees the plug-in library's
// allocations too. One at a time; single-threaded.
class LiveAllocations
{
public:
    LiveAllocations();
    LiveAllocations(const LiveAllocations &) = delete;
    LiveAllocations &operator=(const LiveAllocations &) = delete;
    ~LiveAllocations();

    void stopRecording();
    // Blocks recorded and not yet freed.
    std::size_t count() const;
    // More blocks were allocated than it can watch; count() is then too low.
    bool overflowed() const;
};
