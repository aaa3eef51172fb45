#pragma once

#include "tests/support/TestAwait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <boost/json.hpp>

#include <memory>

namespace brantel::sandbox::test {

struct Answer
{
    int status = 0;
    QByteArray body;

    boost::json::value json() const
    {
        return boost::json::parse(std::string_view(body.constData(), size_t(body.size())));
    }
};

// Plain HTTP calls to a sandbox on a port of 127.0.0.1.
class SandboxClient final
{
public:
    explicit SandboxClient(quint16 port)
        : m_base(QStringLiteral("http://127.0.0.1:%1").arg(port))
    {
    }

    Answer get(const QString &path, const QByteArray &authorization = {})
    {
        return send("GET", path, {}, {}, authorization);
    }

    Answer postJson(const QString &path, const boost::json::value &body,
                    const QByteArray &authorization = {})
    {
        return sendJson("POST", path, body, authorization);
    }

    Answer sendJson(const QByteArray &method, const QString &path, const boost::json::value &body,
                    const QByteArray &authorization = {})
    {
        return send(method, path, QByteArray::fromStdString(boost::json::serialize(body)),
                    "application/json", authorization);
    }

    Answer putJson(const QString &path, const boost::json::value &body)
    {
        return send("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)),
                    "application/json");
    }

    Answer postForm(const QString &path, const QByteArray &form)
    {
        return send("POST", path, form, "application/x-www-form-urlencoded");
    }

    Answer send(const QByteArray &method, const QString &path, const QByteArray &body,
                const QByteArray &contentType, const QByteArray &authorization = {})
    {
        QNetworkRequest request(QUrl(m_base + path));
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        request.setTransferTimeout(5000);
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, body));
        brantel::test::waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(10));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

private:
    QString m_base;
    QNetworkAccessManager m_network;
};

// The password grant as the app sends it.
inline QByteArray passwordForm(const QByteArray &username, const QByteArray &password,
                               const QByteArray &secret = "sandbox-client-secret")
{
    return "grant_type=password&client_id=Brantel_Mobile&client_secret=" + secret
        + "&username=" + QUrl::toPercentEncoding(QString::fromUtf8(username))
        + "&password=" + QUrl::toPercentEncoding(QString::fromUtf8(password))
        + "&scope=address%20email%20phone%20profile%20roles%20offline_access%20Brantel";
}

inline QByteArray refreshForm(const std::string &refreshToken)
{
    return "grant_type=refresh_token&client_id=Brantel_Mobile&client_secret=sandbox-client-secret"
           "&scope=offline_access&refresh_token="
        + QUrl::toPercentEncoding(QString::fromStdString(refreshToken));
}

} // namespace brantel::sandbox::test
