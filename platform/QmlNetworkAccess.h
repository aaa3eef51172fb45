#pragma once

class QQmlEngine;

namespace brantel {

// The QML engine fetches nothing from elsewhere: its own network access (which has no bound on
// what it takes) answers only inline data and the app's own resources and local files, and
// refuses anything else at once. The app's pages name no picture from elsewhere, and a text
// from a peer shown as rich text may name any, which the engine would fetch as it lays the text
// out. Set before the engine's first load.
void refuseRemoteQmlFetches(QQmlEngine &engine);

} // namespace brantel
