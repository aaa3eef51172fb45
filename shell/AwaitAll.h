#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <vector>

namespace brantel {

// Waits for every task, already running side by side, to end; then passes on the failure that
// came first in time, if any. No task is left running when a sibling fails.
inline QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> tasks)
{
    std::exception_ptr first;
    std::vector<QCoro::Task<>> caught;
    caught.reserve(tasks.size());
    auto guard = [](QCoro::Task<> task, std::exception_ptr *failure) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!*failure)
                *failure = std::current_exception();
        }
    };
    for (auto &task : tasks)
        caught.push_back(guard(std::move(task), &first));
    for (auto &task : caught)
        co_await std::move(task);
    if (first)
        std::rethrow_exception(first);
}

} // namespace brantel
