#pragma once

#include "net/WorkGeneration.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <vector>

namespace brantel {

// Waits for every task, already running side by side, to end; then passes on the failure that
// came first in time, if any. No task is left running when a sibling fails.
inline QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> tasks)
{
    const std::optional<WorkGeneration> since = workGenerationToBind();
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
    // A failure of work that ended with its company or session is nobody's to see.
    throwIfWorkEnded(since);
    if (first)
        std::rethrow_exception(first);
}

} // namespace brantel
