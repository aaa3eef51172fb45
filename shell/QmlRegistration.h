#pragma once

class QQmlEngine;

namespace brantel {

class ScreenScale;

// The shell's objects as QML singletons of "Brantel.Shell", taken from the
// service locator when an engine first asks for them.
void registerQmlTypes();

// The screen scale of the window, fixed once the start-up has computed it.
ScreenScale &screenScale();

} // namespace brantel
