#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QNetworkReply;

namespace brantel {

// Takes a reply's body into a buffer of its own as it arrives, with the transport holding at
// most a small buffer ahead of these reads, and aborts the reply once its announced length or
// the bytes counted pass `maxBytes`. The transport left unbounded takes in an answer without a
// length faster than the event loop gets to count it; bounded, it stops reading the connection
// until this has read, so an answer costs about its cap however fast it comes.
// Made right after the request is sent, before the event loop runs again; on the reply's thread.
class BoundedReplyReader final : public QObject
{
public:
    BoundedReplyReader(QNetworkReply &reply, qint64 maxBytes);

    // The reply was aborted for its length; its body is gone.
    bool oversized() const { return m_oversized; }

    // The reply was aborted because its body did not fit in memory; its body is gone.
    bool outOfMemory() const { return m_outOfMemory; }

    // The whole body, once the reply has finished. Empty when the reply was aborted for its body.
    QByteArray takeBody();

    // What the transport keeps ahead of the reads at most: each buffer read costs a round trip
    // to the transport's thread, so a long answer takes few of them.
    static constexpr qint64 readAhead = 1024 * 1024;

private:
    void readAvailable();
    void refuseLongerThan(qint64 length);
    void abandon();

    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes;
    QByteArray m_body;
    bool m_oversized = false;
    bool m_outOfMemory = false;
};

// Resumes from the event loop once the reply has finished. An abort() emits `finished` from
// inside itself; resuming there would let the caller destroy the reply, or its manager, under
// the running abort().
QCoro::Task<> replyFinished(QNetworkReply &reply);

} // namespace brantel
