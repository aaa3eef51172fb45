#pragma once

#include <QSize>

class QWindow;

namespace brantel {

inline constexpr QSize appWindowSize {450, 750};

// Size, minimum size (the same), title, normal title bar; then shown as the active window
// with the keyboard focus. Until the root app is set, the background is the splash page's
// colour, so a start-up that waits for the first connectivity check shows no black window.
void setupWindow(QWindow &window);

// The background the running app draws on: fully transparent.
void useRootAppBackground(QWindow &window);

// A desktop window has no orientation of its own; the content is laid out in
// portrait and says so.
void lockPortraitOrientation(QWindow &window);

} // namespace brantel
