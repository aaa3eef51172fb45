#pragma once

class QQuickWindow;

namespace brantel {

// With the environment variable BRANTEL_STARTUP_TRACE set, the start-up writes its steps and
// the window's first frames to stderr, each stamped with the monotonic clock in nanoseconds
// ("startup-trace <ns> <what>"), for bench/first-frame. Unset, both return at once.
void traceStartupStep(const char *step);

// Writes "frame empty" for each frame swapped before the root QML is in the window and
// "frame content" for the first one after it, then stops listening.
void traceFirstFrames(QQuickWindow &window);

// Tells the frame trace that the root QML is in the window.
void traceRootShown();

} // namespace brantel
