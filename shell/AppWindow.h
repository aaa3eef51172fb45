#pragma once

#include <QSize>

class QWindow;

namespace brantel {

inline constexpr QSize appWindowSize {450, 750};

// Size, minimum size (the same), title, normal title bar, transparent
// background; then shown as the active window with the keyboard focus.
void setupWindow(QWindow &window);

// A desktop window has no orientation of its own; the content is laid out in
// portrait and says so.
void lockPortraitOrientation(QWindow &window);

} // namespace brantel
