/*
 * Keeps secrets in the system keychain, and in memory once the keychain fails. secretStore() makes
 * a fallback store around the keychain one; its operations try the keychain first and, on a
 * SecretStoreError, switch to the memory store and repeat the same operation there. Keychain jobs
 * report by signal, which finish() awaits, so the calling coroutine is suspended meanwhile.
 */
#include "platform/SecretStore.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace brantel {

namespace {

// Entries are found by this name together with their key: changing it would hide the secrets
// already stored.
const QString serviceName = QStringLiteral("BrantelOne");

std::unique_ptr<SecretStore> &storeHolder()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

QCoro::Task<> finish(QKeychain::Job &job)
{
    // The jobs are local variables of the calling coroutines; one that deleted itself on finishing
    // would be destroyed twice, and its error could not be read afterwards.
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

} // namespace

// The key is taken by value because the coroutine outlives the call expression; a reference could
// dangle after the first suspension.
QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(serviceName);
    job.setKey(key);
    co_await finish(job);
    // A missing entry is a normal answer, not a failure: throwing here would make the fallback
    // store give up the keychain.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw SecretStoreError("The keychain could not be read: "
                               + job.errorString().toStdString());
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
    // Removing an entry that does not exist counts as done.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        throw SecretStoreError("The keychain entry could not be removed: "
                               + job.errorString().toStdString());
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    // Looks the entry up instead of taking a default value, so a stored empty text stays distinct
    // from no entry.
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

FallbackSecretStore::FallbackSecretStore(std::unique_ptr<SecretStore> primary,
                                         std::function<void(const QString &)> onFallback)
    : m_primary(std::move(primary))
    , m_onFallback(std::move(onFallback))
{
}

void FallbackSecretStore::fallBack(const SecretStoreError &error)
{
    // Nothing here sets this back, so one failure moves all later calls to memory, where secrets
    // held only by the keychain read as absent. Calls already waiting on the keychain may fail too
    // and report again.
    m_inMemoryOnly = true;
    if (m_onFallback)
        m_onFallback(QStringLiteral("The keychain cannot be used; secrets are kept in memory "
                                    "until the app closes (%1)")
                         .arg(QString::fromUtf8(error.what())));
}

QCoro::Task<std::optional<QString>> FallbackSecretStore::read(QString key)
{
    if (!m_inMemoryOnly) {
        try {
            co_return co_await m_primary->read(key);
        } catch (const SecretStoreError &error) {
            // C++ allows no co_await inside a catch block, so the handler only switches over and
            // the memory store is asked after it.
            fallBack(error);
        }
    }
    co_return co_await m_memory.read(key);
}

QCoro::Task<> FallbackSecretStore::write(QString key, QString secret)
{
    if (!m_inMemoryOnly) {
        try {
            co_await m_primary->write(key, secret);
            // Returning here keeps a secret that the keychain has taken out of the memory store.
            co_return;
        } catch (const SecretStoreError &error) {
            fallBack(error);
        }
    }
    co_await m_memory.write(key, secret);
}

QCoro::Task<> FallbackSecretStore::remove(QString key)
{
    if (!m_inMemoryOnly) {
        try {
            co_await m_primary->remove(key);
            co_return;
        } catch (const SecretStoreError &error) {
            fallBack(error);
        }
    }
    co_await m_memory.remove(key);
}

SecretStore &secretStore()
{
    auto &store = storeHolder();
    if (!store)
        store = std::make_unique<FallbackSecretStore>(std::make_unique<KeychainSecretStore>());
    return *store;
}

// Destroys the store in place, so references from secretStore() and operations still suspended in
// it must be finished with first. After a null store, the next secretStore() call makes the
// default one.
void useSecretStore(std::unique_ptr<SecretStore> store)
{
    storeHolder() = std::move(store);
}

} // namespace brantel
