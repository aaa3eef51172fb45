#pragma once

#include <QObject>
#include <QUrl>

namespace brantel {

// The timing of a vector animation file (frames in, frames out, frame rate), so that a page
// can play it once for its own length. The drawing itself is the page's.
class VectorAnimationClip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    Q_PROPERTY(int duration READ duration NOTIFY statusChanged)
public:
    explicit VectorAnimationClip(QObject *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    bool loaded() const { return m_duration > 0; }
    bool failed() const { return m_failed; }
    // Milliseconds; 0 until a file was read.
    int duration() const { return m_duration; }

    // The length in milliseconds of an animation file's text; 0 when it is not one.
    static int durationOf(const QByteArray &json);

signals:
    void sourceChanged();
    void statusChanged();

private:
    QUrl m_source;
    int m_duration = 0;
    bool m_failed = false;
};

} // namespace brantel
