#pragma once

#include <QQuickPaintedItem>
#include <QString>

#include <optional>
#include <vector>

namespace brantel {

// The modules of a QR code, row by row; version chosen automatically, error correction L.
struct QrMatrix
{
    int size = 0;
    std::vector<bool> dark;

    bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
    // One of the three 7 × 7 position markers in the corners.
    bool isFinder(int x, int y) const;
};

// None for a text that cannot be encoded (an empty one, or one too long for any version).
std::optional<QrMatrix> encodeQr(const QString &text);

// Draws the QR code of its text: square position markers in the bar colour, square data
// modules in black, a padding around them, a transparent background.
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)
public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int moduleCount() const { return m_matrix ? m_matrix->size : 0; }

    void paint(QPainter *painter) override;

signals:
    void textChanged();

private:
    QString m_text;
    std::optional<QrMatrix> m_matrix;
};

} // namespace brantel
