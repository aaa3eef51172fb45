/*
 * Writes time-stamped start-up steps to stderr when tracing is switched on; one shared flag tells
 * frames before the root QML from the first one after it.
 */
#include "app/StartupTrace.h"

#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace brantel {

namespace {

bool tracing()
{
    // Read once per process; setting the variable later changes nothing.
    static const bool on = std::getenv("BRANTEL_STARTUP_TRACE") != nullptr;
    return on;
}

// Set on the UI thread, read where the frame is swapped (the render thread with a threaded
// render loop).
std::atomic<bool> rootShown {false};

void write(const char *what)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup-trace %lld %s\n",
                 static_cast<long long>(std::chrono::nanoseconds(now).count()), what);
    std::fflush(stderr);
}

} // namespace

void traceStartupStep(const char *step)
{
    if (tracing())
        write(step);
}

void traceFirstFrames(QQuickWindow &window)
{
    if (!tracing())
        return;
    // Shared with the lambda because the connection's handle exists only once connect() has
    // returned.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [connection] {
            if (!rootShown) {
                write("frame empty");
                return;
            }
            write("frame content");
            QObject::disconnect(*connection);
        },
        Qt::DirectConnection);
}

void traceRootShown()
{
    if (!tracing())
        return;
    // Raised before the line is written, so "frame content" from another thread may precede "root
    // shown".
    rootShown = true;
    write("root shown");
}

} // namespace brantel
