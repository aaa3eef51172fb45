/*
 * Dresses the desktop window in three free functions that keep no state, so the caller decides
 * when the splash colour gives way to transparency.
 */
#include "shell/AppWindow.h"

#include "BuildSettings.h"

#include <QQuickWindow>
#include <QWindow>

namespace brantel {

void setupWindow(QWindow &window)
{
    window.setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window.resize(appWindowSize);
    window.setMinimumSize(appWindowSize);
    // Set before show(), so the first frame already has the colour; a plain QWindow gives a null
    // cast and skips it.
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(&window))
        quickWindow->setColor(QColor(0xF6, 0xF4, 0xFE));
    window.setTitle(QString::fromUtf8(settings::productTitle));
    window.show();
    window.requestActivate();
}

void useRootAppBackground(QWindow &window)
{
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(&window))
        quickWindow->setColor(Qt::transparent);
}

void lockPortraitOrientation(QWindow &window)
{
    window.reportContentOrientationChange(Qt::PortraitOrientation);
}

} // namespace brantel
