#pragma once

#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"
#include "tests/support/TestAwait.h"

#include <chrono>

namespace brantel::test {

// Whether no task awaited under the loading overlay runs, those still in the overlay's delay
// too: the overlay's depth counts only the one on screen.
inline bool noOverlayTaskRuns()
{
    return serviceLocator().get<LoadingOverlay>().running() == 0;
}

// Until the work the page started has ended.
inline bool waitUntilSettled(std::chrono::milliseconds timeout = 5s)
{
    return waitUntil(noOverlayTaskRuns, timeout);
}

} // namespace brantel::test
