#include "platform/BoundedReplyReader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <zlib.h>

#include <algorithm>
#include <new>
#include <utility>

namespace brantel {

// A compressed body decoded as it arrives, never past what the reader may still take. A gzip body
// is a row of members, each a stream of its own, all of them the body; zlib's format and raw
// deflate are one stream each.
struct BoundedReplyReader::Inflater
{
    enum class Form { Gzip, Zlib, Raw, Refused };

    // Labelled "deflate", a stream without zlib's header is raw deflate.
    explicit Inflater(bool rawAllowed)
        : rawAllowed(rawAllowed)
    {
    }
    ~Inflater()
    {
        if (started)
            inflateEnd(&stream);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // The form of the stream that begins with these two bytes. Either name takes a first stream
    // in gzip or in zlib's format, which its header tells apart; after a gzip member only
    // another one may follow.
    Form formOf(const QByteArray &twoBytes) const
    {
        const auto first = uchar(twoBytes[0]);
        const auto second = uchar(twoBytes[1]);
        if (first == 0x1f && second == 0x8b)
            return Form::Gzip;
        if (streams > 0)
            return Form::Refused;
        // CM 8 with a window zlib takes, and the check of the two bytes.
        if ((first & 0x0f) == 8 && (first >> 4) <= 7 && (first * 256 + second) % 31 == 0)
            return Form::Zlib;
        return rawAllowed ? Form::Raw : Form::Refused;
    }

    void begin(Form form)
    {
        if (!started) {
            const int windowBits = form == Form::Gzip ? 15 + 16 : form == Form::Zlib ? 15 : -15;
            if (inflateInit2(&stream, windowBits) != Z_OK)
                throw std::bad_alloc();
            started = true;
        } else if (inflateReset(&stream) != Z_OK) {
            throw std::bad_alloc();
        }
        gzip = form == Form::Gzip;
        inStream = true;
    }

    // Every stream begun has ended, and nothing after them has begun another.
    bool whole() const { return streams > 0 && !inStream && head.isEmpty(); }

    // Zeros where another gzip member would begin: padding, as gzip reads it, when nothing but
    // zeros follows up to the end.
    bool paddingAt(char byte) const
    {
        return padding || (streams > 0 && gzip && head.isEmpty() && byte == '\0');
    }

    const bool rawAllowed;
    z_stream stream {};
    bool started = false;
    bool gzip = false;
    bool inStream = false;
    int streams = 0; // ended so far
    bool padding = false; // zeros only since the last gzip member
    QByteArray head; // a stream's first bytes, until there are two to tell its form by
};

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
        if (!m_reply)
            return;
        startDecoding(m_reply->rawHeader("Content-Encoding").trimmed().toLower());
        const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        refuseLongerThan(length);
        if (!m_inflater && m_foreignEncoding.isEmpty())
            reserveFor(length);
    });
    connect(&reply, &QNetworkReply::readyRead, this, &BoundedReplyReader::readAvailable);
    // What is left at the end counts before anyone asks whether the body was taken.
    connect(&reply, &QNetworkReply::finished, this, [this] {
        readAvailable();
        // A compressed body whose stream stops before its end, or that begins another it does not
        // end, came cut short, whatever the framing said.
        if (m_inflater && !m_inflater->whole() && m_wireBytes > 0 && !m_oversized && !m_outOfMemory
            && !m_undecodable)
            m_cutShort = true;
    });
}

BoundedReplyReader::~BoundedReplyReader() = default;

void BoundedReplyReader::prepare(QNetworkRequest &request)
{
    // Asked for by name, a compressed answer comes as it is: the transport decodes only what it
    // asked for itself, and then drops the answer's length, so that a compressed body cut short
    // passes for whole, and refuses genuine lists that compress well as bombs. Decoded here, the
    // cap counts its decoded bytes as they come and the stream's own end says it is whole.
    if (!request.hasRawHeader("Accept-Encoding"))
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
}

void BoundedReplyReader::startDecoding(const QByteArray &encoding)
{
    if (m_inflater || m_wireBytes > 0)
        return;
    m_foreignEncoding.clear();
    // "none" names no coding as "identity" does: the body is read as it comes.
    if (encoding.isEmpty() || encoding == "identity" || encoding == "none")
        return;
    if (encoding != "gzip" && encoding != "x-gzip" && encoding != "deflate") {
        // An encoding it did not ask for: its bytes are no body, neither a list nor a file.
        m_foreignEncoding = encoding;
        return;
    }
    try {
        m_inflater = std::make_unique<Inflater>(encoding == "deflate");
    } catch (const std::bad_alloc &) {
        m_outOfMemory = true;
        abandon();
    }
}

void BoundedReplyReader::readAvailable()
{
    if (m_oversized || m_outOfMemory || m_undecodable || !m_reply)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (!m_foreignEncoding.isEmpty() && available > 0) {
        refuseUndecodable();
        return;
    }
    if (!m_inflater)
        refuseLongerThan(m_body.size() + available);
    if (m_oversized || available <= 0)
        return;
    // This runs in the reply's signal, which no exception may leave.
    try {
        if (m_inflater) {
            const QByteArray wire = m_reply->read(available);
            m_wireBytes += wire.size();
            // A stream that decodes to little still costs its bytes on the wire.
            refuseLongerThan(m_wireBytes);
            if (!m_oversized)
                inflate(wire);
            return;
        }
        const qint64 held = m_body.size();
        growTo(held + available);
        m_body.resize(held + available);
        const qint64 read = m_reply->read(m_body.data() + held, available);
        m_body.resize(held + std::max<qint64>(read, 0));
        m_wireBytes += std::max<qint64>(read, 0);
    } catch (const std::bad_alloc &) {
        m_outOfMemory = true;
        abandon();
    }
}

void BoundedReplyReader::growTo(qint64 needed)
{
    // Doubling, never past what the cap lets in, so that a long body is moved few times and is
    // held once.
    if (needed > m_body.capacity())
        m_body.reserve(std::min(std::max(needed, 2 * qint64(m_body.capacity())), m_maxBytes + 1));
}

void BoundedReplyReader::inflate(const QByteArray &wire)
{
    Inflater &inflater = *m_inflater;
    qsizetype at = 0;
    while (at < wire.size()) {
        if (inflater.inStream) {
            const qsizetype taken = decode(wire.constData() + at, wire.size() - at);
            if (taken < 0)
                return;
            at += taken;
            continue;
        }
        if (inflater.paddingAt(wire[at])) {
            inflater.padding = true;
            if (std::any_of(wire.constData() + at, wire.constData() + wire.size(),
                            [](char byte) { return byte != '\0'; }))
                refuseUndecodable();
            return;
        }
        // A stream's first two bytes tell its form; what follows the last gzip member must begin
        // another, or the answer is not whole and is no shorter one either.
        const qsizetype wanted = std::min<qsizetype>(2 - inflater.head.size(), wire.size() - at);
        inflater.head.append(wire.constData() + at, wanted);
        at += wanted;
        const bool noMember
            = inflater.streams > 0 && (!inflater.gzip || uchar(inflater.head[0]) != 0x1f);
        if (noMember) {
            refuseUndecodable();
            return;
        }
        if (inflater.head.size() < 2)
            continue;
        const Inflater::Form form = inflater.formOf(inflater.head);
        if (form == Inflater::Form::Refused) {
            refuseUndecodable();
            return;
        }
        inflater.begin(form);
        const QByteArray head = std::exchange(inflater.head, QByteArray());
        if (decode(head.constData(), head.size()) < 0)
            return;
    }
}

qsizetype BoundedReplyReader::decode(const char *data, qsizetype size)
{
    Inflater &inflater = *m_inflater;
    z_stream &stream = inflater.stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(size);
    for (;;) {
        const qint64 held = m_body.size();
        // One byte past the cap shows that the body does not fit; a bomb is decoded no further.
        const qint64 room = std::min<qint64>(m_maxBytes + 1 - held, 1024 * 1024);
        growTo(held + room);
        m_body.resize(held + room);
        stream.next_out = reinterpret_cast<Bytef *>(m_body.data() + held);
        stream.avail_out = uInt(room);
        const int result = ::inflate(&stream, Z_NO_FLUSH);
        m_body.resize(held + room - qint64(stream.avail_out));
        if (result == Z_STREAM_END) {
            inflater.inStream = false;
            ++inflater.streams;
        } else if (result != Z_OK && !(result == Z_BUF_ERROR && stream.avail_in == 0)) {
            // No progress while input is left would never end either.
            refuseUndecodable();
            return -1;
        }
        refuseLongerThan(m_body.size());
        if (m_oversized)
            return -1;
        // Output that did not fit waits in the stream even when its input is all taken.
        if (!inflater.inStream || (stream.avail_in == 0 && stream.avail_out > 0))
            return size - qsizetype(stream.avail_in);
    }
}

void BoundedReplyReader::refuseUndecodable()
{
    m_undecodable = true;
    abandon();
}

void BoundedReplyReader::reserveFor(qint64 length)
{
    if (length <= 0 || length > m_maxBytes || !m_body.isEmpty())
        return;
    try {
        m_body.reserve(length);
    } catch (const std::bad_alloc &) {
        // The reads find out whether it fits.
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
    if (m_oversized || m_outOfMemory || m_undecodable || m_cutShort)
        return {};
    // What the body grew by beyond its end goes back; the shrink stays in place.
    m_body.squeeze();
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
