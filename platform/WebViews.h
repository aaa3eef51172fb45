#pragma once

namespace brantel {

// Readies the support page's web view, before the application object is made, without loading
// its engine: the engine loads with the page's QML when the page opens. Only what has to be set
// before the application object is set here: resource sharing between OpenGL contexts where the
// scene graph draws with OpenGL (the engine then composes its pages on the GPU), and, for the
// root user, the engine's process sandbox left out, as it cannot start then.
void prepareWebViews();

// Readies a web view's page just before its QML loads, on the GUI thread. The engine wants a
// shared OpenGL context when its QML module loads, and makes one itself otherwise, on the QML
// loader's thread, where it fails; without the one the application made (the software scene
// graph), one is made here. The engine draws without the GPU where the context does not come up.
void readyWebViewPage();

} // namespace brantel
