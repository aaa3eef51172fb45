#pragma once

#include <QByteArray>
#include <QIODevice>

namespace brantel {

// A request body that can be read through once and never rewound. Qt's HTTP transport sends a
// request again by rewinding its body; with this body it fails the request instead.
class SendOnceBody final : public QIODevice
{
public:
    explicit SendOnceBody(QByteArray bytes);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

} // namespace brantel
