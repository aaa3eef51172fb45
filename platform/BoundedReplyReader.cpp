#include "platform/BoundedReplyReader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <new>
#include <utility>

namespace brantel {

BoundedReplyReader::BoundedReplyReader(QNetworkReply &reply, qint64 maxBytes)
    : m_reply(&reply)
    , m_maxBytes(std::max<qint64>(maxBytes, 0))
{
    // 0 would be no bound at all.
    const qint64 bound = std::min(m_maxBytes + 1, readAhead);
    reply.setReadBufferSize(bound);
    // The transport hands the bound on only to a request it has started, which it starts from the
    // event loop: given again right after that start, it is in place before the answer's first
    // bytes are read, and once more, should the start come later, when the request is out.
    const auto bindReadBuffer = [this, bound] {
        if (m_reply)
            m_reply->setReadBufferSize(bound);
    };
    QMetaObject::invokeMethod(this, bindReadBuffer, Qt::QueuedConnection);
    connect(&reply, &QNetworkReply::requestSent, this, bindReadBuffer);
    connect(&reply, &QNetworkReply::metaDataChanged, this, [this, bindReadBuffer] {
        bindReadBuffer();
        if (m_reply)
            refuseLongerThan(m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(&reply, &QNetworkReply::readyRead, this, &BoundedReplyReader::readAvailable);
    // What is left at the end counts before anyone asks whether the body was taken.
    connect(&reply, &QNetworkReply::finished, this, &BoundedReplyReader::readAvailable);
}

void BoundedReplyReader::readAvailable()
{
    if (m_oversized || m_outOfMemory || !m_reply)
        return;
    const qint64 available = m_reply->bytesAvailable();
    refuseLongerThan(m_body.size() + available);
    if (m_oversized || available <= 0)
        return;
    // This runs in the reply's signal, which no exception may leave.
    try {
        m_body.append(m_reply->read(available));
    } catch (const std::bad_alloc &) {
        m_outOfMemory = true;
        abandon();
    }
}

void BoundedReplyReader::refuseLongerThan(qint64 length)
{
    if (m_oversized || !m_reply || length <= m_maxBytes)
        return;
    m_oversized = true;
    abandon();
}

void BoundedReplyReader::abandon()
{
    m_body = QByteArray();
    if (m_reply)
        m_reply->abort();
}

QByteArray BoundedReplyReader::takeBody()
{
    readAvailable();
    if (m_oversized || m_outOfMemory)
        return {};
    return std::exchange(m_body, QByteArray());
}

QCoro::Task<> replyFinished(QNetworkReply &reply)
{
    QTimer resume;
    resume.setSingleShot(true);
    if (reply.isFinished())
        resume.start(0);
    else
        QObject::connect(&reply, &QNetworkReply::finished, &resume, [&resume] { resume.start(0); });
    co_await qCoro(&resume, &QTimer::timeout);
}

} // namespace brantel
