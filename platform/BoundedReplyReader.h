#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>

#include <qcoro/qcorotask.h>

class QNetworkReply;
class QNetworkRequest;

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
    ~BoundedReplyReader() override;

    // Readies a request whose reply this will read: it asks for gzip and deflate itself, so that
    // a compressed answer comes as it is and is decoded here, its decoded bytes held to the cap.
    static void prepare(QNetworkRequest &request);

    // The reply was aborted for its length; its body is gone.
    bool oversized() const { return m_oversized; }

    // The reply was aborted because its body did not fit in memory; its body is gone.
    bool outOfMemory() const { return m_outOfMemory; }

    // The body is in an encoding other than gzip, deflate or none (zstd, br), or the compressed
    // body does not decode, also when bytes follow its last gzip member that neither begin
    // another nor are zeros to the end (padding, which is ignored), or follow the end of a zlib or
    // raw deflate stream (aborted, its body gone); or it ended before its stream or its last
    // member did: it came cut short.
    bool undecodable() const { return m_undecodable; }
    bool cutShort() const { return m_cutShort; }
    // The encoding the answer named that is none of those (lower case), or empty; a body in it is
    // undecodable from its first byte.
    const QByteArray &foreignEncoding() const { return m_foreignEncoding; }

    // The whole body, once the reply has finished. Empty when the reply was aborted for its body.
    QByteArray takeBody();

    // What the transport keeps ahead of the reads at most: each buffer read costs a round trip
    // to the transport's thread, so a long answer takes few of them.
    static constexpr qint64 readAhead = 1024 * 1024;

private:
    void readAvailable();
    struct Inflater;

    void startDecoding(const QByteArray &encoding);
    void inflate(const QByteArray &wire);
    // The bytes of the stream under way it took, -1 when the reply was refused.
    qsizetype decode(const char *data, qsizetype size);
    void refuseUndecodable();
    void growTo(qint64 needed);
    void refuseLongerThan(qint64 length);
    void reserveFor(qint64 length);
    void abandon();

    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes;
    QByteArray m_body;
    bool m_oversized = false;
    bool m_outOfMemory = false;
    std::unique_ptr<Inflater> m_inflater;
    qint64 m_wireBytes = 0;
    bool m_undecodable = false;
    QByteArray m_foreignEncoding;
    bool m_cutShort = false;
};

// Resumes from the event loop once the reply has finished. An abort() emits `finished` from
// inside itself; resuming there would let the caller destroy the reply, or its manager, under
// the running abort().
QCoro::Task<> replyFinished(QNetworkReply &reply);

} // namespace brantel
