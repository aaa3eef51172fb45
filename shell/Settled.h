#pragma once

#include "net/WorkGeneration.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace brantel {

// How a load ended: its failure, none when it succeeded. A task cannot carry an exception_ptr
// as its value by itself.
struct Outcome
{
    std::exception_ptr failure;
};

// Runs the load to its end; its failure is handed back rather than thrown.
inline QCoro::Task<Outcome> settled(QCoro::Task<> load)
{
    try {
        co_await std::move(load);
    } catch (const WorkEndedError &) {
        throw; // nothing goes on after work whose company or session has ended
    } catch (...) {
        co_return Outcome {std::current_exception()};
    }
    co_return Outcome {};
}

} // namespace brantel
