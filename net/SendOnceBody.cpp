/*
 * Serves a byte array as a forward-only device, with m_read marking how much has been handed out.
 */
#include "net/SendOnceBody.h"

#include <algorithm>
#include <cstring>

namespace brantel {

SendOnceBody::SendOnceBody(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

qint64 SendOnceBody::bytesAvailable() const
{
    // The base class adds what QIODevice has buffered, which m_read already counts as read.
    return m_bytes.size() - m_read + QIODevice::bytesAvailable();
}

qint64 SendOnceBody::readData(char *data, qint64 maxSize)
{
    // With 10 bytes held and 8 read, a request for 4 copies 2.
    const qint64 count = std::min(maxSize, qint64(m_bytes.size()) - m_read);
    std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}

qint64 SendOnceBody::writeData(const char *data, qint64 maxSize)
{
    (void)data;
    (void)maxSize;
    return -1;
}

} // namespace brantel
