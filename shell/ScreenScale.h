#pragma once

#include <QQmlPropertyMap>
#include <QSizeF>

namespace brantel {

// Screen-dependent sizes of every page: sizeN = N times the height factor,
// computed once from the first view and kept.
class ScreenScale final : public QQmlPropertyMap
{
    Q_OBJECT
public:
    explicit ScreenScale(QObject *parent = nullptr);

    // The view's logical size less its insets.
    void init(const QSizeF &viewSize, double leftInset = 0, double rightInset = 0,
              double topInset = 0, double bottomInset = 0);

    static double easedHeightFactor(double usableHeight);

    double usableWidth() const { return m_usableWidth; }
    double usableHeight() const { return m_usableHeight; }
    double heightFactor() const { return m_heightFactor; }
    double size(int n) const { return n * m_heightFactor; }

private:
    double m_usableWidth = 0;
    double m_usableHeight = 0;
    double m_heightFactor = 1;
};

} // namespace brantel
