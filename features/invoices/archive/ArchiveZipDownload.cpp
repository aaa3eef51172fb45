#include "features/invoices/archive/ArchiveZipDownload.h"

#include "api/rest/InvoiceUblApi.h"
#include "net/ApiClient.h"
#include "net/BuildHttpClient.h"

#include <qcoro/qcorosignal.h>

namespace brantel {

std::shared_ptr<ApiClient> archiveZipClient(const ArchiveDownloadRequest &request,
                                            std::function<void(qint64, qint64)> progress)
{
    // The zip may take minutes; the token it has travels as given, a refusal is the answer.
    auto http = buildHttpClient(
        request.baseUrl,
        {{QByteArrayLiteral("Authorization"), ("Bearer " + request.accessToken).toUtf8()}},
        request.timeout, false);
    http->options().downloadProgress = std::move(progress);
    return std::make_shared<ApiClient>(std::move(http));
}

QCoro::Task<QByteArray> downloadArchiveZipWorker(std::shared_ptr<ApiClient> client,
                                                 api::InvoiceUblExportParamDto params)
{
    auto answer = co_await client->group<InvoiceUblApi>().exportList(params);
    co_return answer.data.value_or(QByteArray());
}

namespace {

struct WorkerOutcome
{
    QByteArray bytes;
    std::exception_ptr error;
};

// The worker's result with its failure caught: a blocking wait ends only on a task that
// returns.
QCoro::Task<WorkerOutcome> caughtDownload(std::shared_ptr<ApiClient> client,
                                          api::InvoiceUblExportParamDto params)
{
    WorkerOutcome outcome;
    try {
        outcome.bytes = co_await downloadArchiveZipWorker(std::move(client), std::move(params));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

} // namespace

ArchiveZipDownload::ArchiveZipDownload(ArchiveDownloadRequest request, QObject *parent)
    : QObject(parent)
{
    m_thread.reset(QThread::create([this, request = std::move(request)]() { run(request); }));
    m_thread->setObjectName(QStringLiteral("archive-zip"));
    m_thread->start();
}

ArchiveZipDownload::~ArchiveZipDownload()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        if (m_workerContext)
            QMetaObject::invokeMethod(
                m_workerContext, [client = m_workerClient] { client->httpClient().abort(); },
                Qt::QueuedConnection);
    }
    m_thread->wait();
}

void ArchiveZipDownload::run(ArchiveDownloadRequest request)
{
    // Runs on the worker: the client, its transport and its replies live and die here.
    auto client = archiveZipClient(request, [this](qint64 received, qint64 total) {
        QMetaObject::invokeMethod(
            this, [this, received, total] { emit progress(received, total); },
            Qt::QueuedConnection);
    });
    QObject context;
    WorkerOutcome outcome;
    bool stopped = false;
    {
        QMutexLocker lock(&m_mutex);
        stopped = m_stopping;
        m_workerContext = &context;
        m_workerClient = client.get();
    }
    if (!stopped)
        outcome = QCoro::waitFor(caughtDownload(client, request.params));
    QMutexLocker lock(&m_mutex);
    m_workerContext = nullptr;
    m_workerClient = nullptr;
    if (stopped || m_stopping)
        return;
    m_bytes = std::move(outcome.bytes);
    m_error = outcome.error;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_done = true;
            emit finished();
        },
        Qt::QueuedConnection);
}

QCoro::Task<QByteArray> ArchiveZipDownload::result()
{
    if (!m_done)
        co_await qCoro(this, &ArchiveZipDownload::finished);
    if (m_error)
        std::rethrow_exception(m_error);
    // A member co_returned is moved from; the copy shares the bytes and keeps them for a
    // second reader.
    QByteArray bytes = m_bytes;
    co_return bytes;
}

} // namespace brantel
