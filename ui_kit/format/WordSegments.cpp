/*
 * Cuts a text into runs of bold and plain words by asking a callback about each word.
 */
#include "ui_kit/format/WordSegments.h"

namespace brantel {

QList<TextSegment> wordSegments(const QString &text,
                                const std::function<bool(const QString &word)> &isBold)
{
    QList<TextSegment> segments;
    const QStringList words = text.split(u' ');
    for (const QString &word : words) {
        // Without a callback nothing is bold. Double blanks yield empty words, which keeps the
        // spacing.
        const bool bold = isBold && isBold(word);
        if (!segments.isEmpty() && segments.last().bold == bold)
            segments.last().text += word + u' ';
        else
            segments.append({word + u' ', bold});
    }
    return segments;
}

} // namespace brantel
