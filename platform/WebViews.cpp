#include "platform/WebViews.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QtGlobal>

#include <unistd.h>

#ifndef BRANTEL_WEB_VIEW
#define BRANTEL_WEB_VIEW 1
#endif

QT_BEGIN_NAMESPACE
// Qt's own setter of the context that the application shares (QOpenGLContext::globalShareContext).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace brantel {

namespace {

// The software scene graph draws without OpenGL; a shared context would only load the GL
// driver at start, and the engine draws its pages in software for it anyway.
bool sceneGraphIsSoftware()
{
    for (const char *name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"}) {
        if (qEnvironmentVariable(name) == QLatin1String("software"))
            return true;
    }
    return false;
}

} // namespace

void prepareWebViews()
{
    if constexpr (!BRANTEL_WEB_VIEW)
        return;
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!sceneGraphIsSoftware())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void readyWebViewPage()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace brantel
