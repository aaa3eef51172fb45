#include "platform/WebViews.h"

#include <QtGlobal>
#include <QtWebView/QtWebView>

#include <unistd.h>

namespace brantel {

void prepareWebViews()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebView::initialize();
}

} // namespace brantel
