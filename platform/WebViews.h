#pragma once

namespace brantel {

// Readies the support page's web view, before the application object is made, without loading
// its engine: the engine loads with the page's QML when the page opens. Only what has to be set
// before the application object is set here: resource sharing between OpenGL contexts where the
// scene graph draws with OpenGL (the engine then composes its pages on the GPU), and, for the
// root user, the engine's process sandbox left out, as it cannot start then.
void prepareWebViews();

} // namespace brantel
