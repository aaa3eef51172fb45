/*
 * Gives the QML engine network managers that decide on each request by its URL. The engine asks
 * the factory for a manager, and the manager's createRequest either passes a local URL to Qt's own
 * implementation or returns a reply that has already failed, without opening a connection.
 */
#include "platform/QmlNetworkAccess.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

namespace brantel {

namespace {

bool isLocal(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("qrc"))
        return true;
    // A file on another host is a fetch from elsewhere.
    return scheme == QLatin1String("file") && url.host().isEmpty();
}

// A reply that ends at once with the refusal and holds no data.
class RefusedReply final : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                 QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly);
        setError(ContentAccessDenied, QStringLiteral("Nothing is fetched from elsewhere"));
        setFinished(true);
        // Queued, as the caller can connect to the reply's signals only after createRequest has
        // returned; emitted directly from the constructor they would reach nobody.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit errorOccurred(ContentAccessDenied);
                emit finished();
            },
            Qt::QueuedConnection);
    }

    // The reply is finished from its construction, so there is nothing to stop.
    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

class LocalOnlyNetworkAccess final : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        if (isLocal(request.url()))
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        return new RefusedReply(operation, request, this);
    }
};

class LocalOnlyNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    // Called on the engine's loader threads too: it makes a manager and keeps nothing.
    QNetworkAccessManager *create(QObject *parent) override
    {
        return new LocalOnlyNetworkAccess(parent);
    }
};

} // namespace

void refuseRemoteQmlFetches(QQmlEngine &engine)
{
    // The engine does not take ownership of the factory, so it has to outlive every engine it is
    // set on.
    static LocalOnlyNetworkAccessFactory factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

} // namespace brantel
