#pragma once

namespace brantel {

// The session's and the start-up's objects as QML singletons of "Brantel.App".
void registerAppQmlTypes();

} // namespace brantel
