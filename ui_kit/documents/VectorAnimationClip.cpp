/*
 * Reads an animation's JSON as soon as its source is set and derives the play length from it. A
 * zero length stands for every kind of failure, so the loaded and failed states both follow from
 * the duration.
 */
#include "ui_kit/documents/VectorAnimationClip.h"

#include <boost/json.hpp>

#include <QFile>

#include <cmath>

namespace brantel {

namespace {

std::optional<double> number(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    // Accepts whole and fractional JSON numbers alike; a number written as a string counts as
    // absent.
    if (!value || !value->is_number())
        return std::nullopt;
    return value->to_number<double>();
}

QString localPath(const QUrl &url)
{
    // QFile opens resources by a colon path: qrc:/a.json becomes :/a.json.
    if (url.scheme() == u"qrc")
        return u':' + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

} // namespace

VectorAnimationClip::VectorAnimationClip(QObject *parent)
    : QObject(parent)
{
}

int VectorAnimationClip::durationOf(const QByteArray &json)
{
    boost::system::error_code error;
    const auto root = boost::json::parse(std::string_view(json.constData(), json.size()), error);
    if (error || !root.is_object())
        return 0;
    const auto &object = root.as_object();
    const auto in = number(object, "ip");
    const auto out = number(object, "op");
    const auto rate = number(object, "fr");
    if (!in || !out || !rate || *rate <= 0 || *out <= *in)
        return 0;
    // Frames 0 to 90 at 30 per second give 3000 ms.
    const double milliseconds = (*out - *in) / *rate * 1000.0;
    // A length beyond a minute is no animation of this app.
    return milliseconds > 60000 ? 0 : int(std::lround(milliseconds));
}

void VectorAnimationClip::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    // Sent before the file is read, so the duration still belongs to the previous source until
    // statusChanged.
    emit sourceChanged();
    QFile file(localPath(source));
    m_duration = file.open(QIODevice::ReadOnly) ? durationOf(file.readAll()) : 0;
    m_failed = m_duration == 0;
    emit statusChanged();
}

} // namespace brantel
