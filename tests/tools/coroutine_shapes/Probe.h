// What the shape programs share: a coroutine that starts at once and waits until main resumes
// it, and a class value that counts how many of it were made and ended.
#pragma once

#include <coroutine>
#include <cstdlib>
#include <string>
#include <utility>

struct Task
{
    struct promise_type
    {
        Task get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() { std::abort(); }
    };
};

inline std::coroutine_handle<> waiting;

template<class T> struct Later
{
    T value;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { waiting = handle; }
    T await_resume() { return std::move(value); }
};

inline void resumeAll()
{
    while (auto handle = std::exchange(waiting, nullptr))
        handle.resume();
}

inline int made = 0;
inline int ended = 0;

// Long enough texts that each copy holds memory of its own, which AddressSanitizer watches.
struct Probe
{
    std::string text;
    explicit Probe(const char *from)
        : text(from)
    {
        ++made;
    }
    Probe(const Probe &other)
        : text(other.text)
    {
        ++made;
    }
    Probe(Probe &&other) noexcept
        : text(std::move(other.text))
    {
        ++made;
    }
    ~Probe() { ++ended; }
    bool ok() const { return !text.empty(); }
};
