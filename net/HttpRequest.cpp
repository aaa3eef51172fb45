/*
 * Turns a request's parts into its final URL and edits header lists, matching names in any letter
 * case.
 */
#include "net/HttpRequest.h"

#include <QUrlQuery>

namespace brantel {

std::optional<QByteArray> headerValue(const HttpHeaders &headers, const QByteArray &name)
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return std::nullopt;
}

void setHeaderValue(HttpHeaders &headers, const QByteArray &name, const QByteArray &value)
{
    // Every entry of that name goes first, so exactly one remains, at the end of the list.
    removeHeader(headers, name);
    headers.append({name, value});
}

void removeHeader(HttpHeaders &headers, const QByteArray &name)
{
    headers.removeIf(
        [&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

bool acceptRedirectAndSuccessStatus(int status)
{
    // 301 and 302 pass, while 303, 304 and 307 are refused.
    return status >= 200 && status <= 302;
}

QUrl HttpRequest::url() const
{
    QUrl url(baseUrl + path);
    if (!query.isEmpty()) {
        QUrlQuery encoded;
        // QUrlQuery leaves a plus sign as it is, so each text is encoded beforehand: "a+b&c" goes
        // out as "a%2Bb%26c".
        for (const auto &item : query)
            encoded.addQueryItem(QString(QUrl::toPercentEncoding(item.first)),
                                 QString(QUrl::toPercentEncoding(item.second)));
        // This replaces a query already present in the base URL or path; without items, that one
        // stays.
        url.setQuery(encoded.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

} // namespace brantel
