#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>

namespace brantel {

// One page of a PDF file, drawn at the item's width. The page renders on a pool thread from the
// item's own copy of the document, so nothing the item owns is ever in use there: going away
// mid-render cancels a render not yet started and drops the result of one that has, which then
// ends by itself. A page that cannot be read stays blank.
class PdfPageItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)
public:
    explicit PdfPageItem(QQuickItem *parent = nullptr);
    ~PdfPageItem() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    int page() const { return m_page; }
    void setPage(int page);
    bool rendered() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

    // Renders the page of the file at the given pixel width (height as the page's shape asks);
    // a null image when the file or the page cannot be read. Safe on any thread.
    static QImage renderPage(const QString &path, int page, int width);
    // Renders started and not yet finished, over every item.
    static int rendersInFlight();

signals:
    void sourceChanged();
    void pageChanged();
    void renderedChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void scheduleRender();
    void startRender();
    void cancelRender();

    QUrl m_source;
    int m_page = 0;
    int m_renderedWidth = 0;
    bool m_scheduled = false;
    QImage m_image;
    QFutureWatcher<QImage> m_watcher;
};

} // namespace brantel
