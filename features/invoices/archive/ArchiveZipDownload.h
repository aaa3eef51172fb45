#pragma once

#include "api/records/invoice/InvoiceUblExportParamDto.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace brantel {

class ApiClient;

// All the zip's worker is given, as copies: the export request, where the backend is, the
// access token text and how long the answer may take.
struct ArchiveDownloadRequest
{
    api::InvoiceUblExportParamDto params;
    QString baseUrl;
    QString accessToken;
    std::chrono::milliseconds timeout {0};
};

// The worker's own REST client: the bearer header set from the given token, no token renewal
// on the way, the given time-out.
std::shared_ptr<ApiClient> archiveZipClient(const ArchiveDownloadRequest &request,
                                            std::function<void(qint64, qint64)> progress);

// Sends the export with that client; the answer's bytes (empty when it had none), or the
// failure as it came.
QCoro::Task<QByteArray> downloadArchiveZipWorker(std::shared_ptr<ApiClient> client,
                                                 api::InvoiceUblExportParamDto params);

// One archive zip fetched on a thread of its own, so that the UI loop does no part of the
// transfer. Destroying it ends a download still under way.
class ArchiveZipDownload final : public QObject
{
    Q_OBJECT
public:
    explicit ArchiveZipDownload(ArchiveDownloadRequest request, QObject *parent = nullptr);
    ~ArchiveZipDownload() override;

    // The worker's bytes once it is done, or the failure it ended with.
    QCoro::Task<QByteArray> result();

signals:
    // Bytes received so far and the announced length (-1 when not announced).
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void run(ArchiveDownloadRequest request);

    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    // While the worker runs: an object on its thread, to reach its client there.
    QObject *m_workerContext = nullptr;
    ApiClient *m_workerClient = nullptr;
    bool m_stopping = false;
    bool m_done = false;
    QByteArray m_bytes;
    std::exception_ptr m_error;
};

} // namespace brantel
