/*
 * Encodes a text into a square grid of modules with libqrencode and paints that grid centred in
 * the item. Setting the text encodes it once and keeps the matrix, so repaints only read it.
 * Without a matrix nothing is drawn.
 */
#include "ui_kit/documents/QrCodeItem.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace brantel {

namespace {

constexpr qreal padding = 10;
const QColor finderColour(0x3D, 0x24, 0xA1);

} // namespace

bool QrMatrix::isFinder(int x, int y) const
{
    // With size 21, columns 0 to 6 count as left and 14 to 20 as right. The bottom right corner is
    // left out because a QR code has no position marker there.
    const bool left = x < 7;
    const bool right = x >= size - 7;
    const bool top = y < 7;
    const bool bottom = y >= size - 7;
    return (left && top) || (right && top) || (left && bottom);
}

std::optional<QrMatrix> encodeQr(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    // The length is passed along, so the bytes need no terminator. The deleter releases the
    // library's result on every way out.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code)
        return std::nullopt;
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(static_cast<std::size_t>(code->width * code->width));
    // Each byte of the library's data describes one module; only its lowest bit says dark, the
    // others are flags.
    for (std::size_t i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = (code->data[i] & 1) != 0;
    return matrix;
}

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void QrCodeItem::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Encoded before the signal, because moduleCount shares textChanged and its readers must find
    // the new matrix.
    m_matrix = encodeQr(text);
    emit textChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter)
{
    if (!m_matrix)
        return;
    // An item of 230 by 250 leaves a side of 210; 21 modules are then 10 wide, starting at left 10
    // and top 20.
    const qreal side = std::min(width(), height()) - 2 * padding;
    if (side <= 0)
        return;
    const qreal module = side / m_matrix->size;
    const qreal left = (width() - side) / 2;
    const qreal top = (height() - side) / 2;
    painter->setPen(Qt::NoPen);
    for (int y = 0; y < m_matrix->size; ++y) {
        for (int x = 0; x < m_matrix->size; ++x) {
            if (!m_matrix->isDark(x, y))
                continue;
            painter->setBrush(m_matrix->isFinder(x, y) ? finderColour : QColor(Qt::black));
            // Gapless: neighbouring modules touch.
            painter->drawRect(
                QRectF(left + x * module, top + y * module, module + 0.5, module + 0.5));
        }
    }
}

} // namespace brantel
