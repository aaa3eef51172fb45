#include "SecretStore.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace brantel {

namespace {

const QString serviceName = QStringLiteral("BrantelOne");

std::unique_ptr<SecretStore> &storeHolder()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

QCoro::Task<> finish(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(serviceName);
    job.setKey(key);
    co_await finish(job);
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw SecretStoreError("The keychain could not be read: " + job.errorString().toStdString());
    co_return job.textData();
}

QCoro::Task<> KeychainSecretStore::write(QString key, QString secret)
{
    QKeychain::WritePasswordJob job(serviceName);
    job.setKey(key);
    job.setTextData(secret);
    co_await finish(job);
    if (job.error() != QKeychain::NoError)
        throw SecretStoreError("The keychain could not be written: "
                               + job.errorString().toStdString());
}

QCoro::Task<> KeychainSecretStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(serviceName);
    job.setKey(key);
    co_await finish(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw SecretStoreError("The keychain entry could not be removed: "
                               + job.errorString().toStdString());
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    const auto it = m_entries.constFind(key);
    co_return it == m_entries.cend() ? std::nullopt : std::optional(it.value());
}

QCoro::Task<> MemorySecretStore::write(QString key, QString secret)
{
    m_entries.insert(key, secret);
    co_return;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    m_entries.remove(key);
    co_return;
}

SecretStore &secretStore()
{
    auto &store = storeHolder();
    if (!store)
        store = std::make_unique<KeychainSecretStore>();
    return *store;
}

void useSecretStore(std::unique_ptr<SecretStore> store)
{
    storeHolder() = std::move(store);
}

} // namespace brantel
