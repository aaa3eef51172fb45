#include "ui_kit/documents/PdfPageItem.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPromise>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <memory>

namespace brantel {

namespace {

std::atomic<int> inFlight {0};

} // namespace

PdfPageItem::PdfPageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(&m_watcher, &QFutureWatcher<QImage>::finished, this, [this] {
        const QFuture<QImage> future = m_watcher.future();
        if (future.isCanceled() || future.resultCount() == 0)
            return;
        const bool wasRendered = rendered();
        m_image = future.result();
        update();
        if (wasRendered != rendered())
            emit renderedChanged();
    });
}

PdfPageItem::~PdfPageItem()
{
    cancelRender();
}

void PdfPageItem::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    scheduleRender();
}

void PdfPageItem::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
    scheduleRender();
}

void PdfPageItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (int(std::lround(newGeometry.width())) != m_renderedWidth)
        scheduleRender();
}

void PdfPageItem::scheduleRender()
{
    // Several changes in one pass (source, page, size) make one render.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        startRender();
    });
}

void PdfPageItem::cancelRender()
{
    // A render not yet started never starts; one under way ends on its own thread, and its
    // result goes nowhere once the watcher has let go of it.
    if (m_watcher.future().isRunning() || m_watcher.future().isStarted())
        m_watcher.future().cancel();
    m_watcher.setFuture(QFuture<QImage>());
}

void PdfPageItem::startRender()
{
    cancelRender();
    const int width = int(std::lround(this->width()));
    if (!m_source.isLocalFile() || width <= 0 || m_page < 0)
        return;
    m_renderedWidth = width;
    // Sharp on a scaled screen: drawn at the screen's pixels, shown at the item's size.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixels = int(std::lround(width * ratio));
    auto promise = std::make_shared<QPromise<QImage>>();
    m_watcher.setFuture(promise->future());
    promise->start();
    ++inFlight;
    const QString path = m_source.toLocalFile();
    const int page = m_page;
    QThreadPool::globalInstance()->start([promise, path, page, pixels] {
        if (!promise->isCanceled())
            promise->addResult(renderPage(path, page, pixels));
        promise->finish();
        --inFlight;
    });
}

QImage PdfPageItem::renderPage(const QString &path, int page, int width)
{
    // Its own document on this thread: the page never reads one that another thread owns.
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || page >= document.pageCount())
        return {};
    const QSizeF points = document.pagePointSize(page);
    if (points.width() <= 0)
        return {};
    const QSize size(width, int(std::lround(points.height() * width / points.width())));
    return document.render(page, size);
}

int PdfPageItem::rendersInFlight()
{
    return inFlight.load();
}

void PdfPageItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_image);
}

} // namespace brantel
