#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace brantel {

struct TextSegment
{
    QString text;
    bool bold = false;
    friend bool operator==(const TextSegment &, const TextSegment &) = default;
};

// The text split at every blank, each word followed by one blank, neighbouring words of the
// same boldness joined into one segment.
QList<TextSegment> wordSegments(const QString &text,
                                const std::function<bool(const QString &word)> &isBold);

} // namespace brantel
