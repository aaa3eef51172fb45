#pragma once

#include "net/WorkGeneration.h"
#include "shell/ShownFailure.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace brantel {

// Awaits a read that a form makes while it opens (its record, its lists, a pick's look-up).
// `stands` tells whether that opening still answers for the form: no other opening came since,
// and the user is still where it opens. The caller asks it again before it puts the answer in or
// starts the next read. A failure while it stands is the caller's to show; once the user has
// left the opening, it ends it quietly, since what the user sees now is another form's.
template<typename T, typename Stands>
QCoro::Task<T> readOfOpening(Stands stands, QCoro::Task<T> read)
{
    try {
        co_return co_await std::move(read);
    } catch (const WorkEndedError &) {
        throw;
    } catch (const ShownFailure &) {
        throw;
    } catch (...) {
        if (stands())
            throw;
        // Not shown: a fault among them still reaches the uncaught-error log.
        throw ShownFailure(QString(), std::current_exception());
    }
}

} // namespace brantel
