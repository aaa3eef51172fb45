#pragma once

#include <QQuickView>

#include <qcoro/qcorotask.h>

#include <memory>

namespace brantel {

class AppLifecycleObserver;
class QtTranslations;

// What the start-up makes and the process keeps: the window, the
// lifecycle observer and Qt's own translations.
struct AppShell
{
    AppShell();
    ~AppShell();

    std::unique_ptr<QQuickView> window;
    std::unique_ptr<AppLifecycleObserver> lifecycleObserver;
    std::unique_ptr<QtTranslations> qtTranslations;
};

// The start-up body, run inside the guarded zone: locator, lifecycle
// observer, window, log file, orientation, then the root app.
QCoro::Task<> bootstrap(AppShell &shell);

// Puts the root app into the window.
void startRootApp(QQuickView &window);

// After the event loop: the window with its pages, then the stores.
void endApp(AppShell &shell);

} // namespace brantel
