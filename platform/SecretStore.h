#pragma once

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace brantel {

class SecretStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The platform's protected storage for the user's secrets. A secret never
// goes to the plain preferences store.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // None when nothing is stored under the key.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString secret) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The OS keychain (Credential Manager, Secret Service).
class KeychainSecretStore final : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;
};

// Kept in memory for the process: tests and the sandbox run.
class MemorySecretStore final : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

    const QHash<QString, QString> &entries() const { return m_entries; }

private:
    QHash<QString, QString> m_entries;
};

// The keychain while it works. Where it cannot be used (no keychain service on the
// desktop), the secrets are kept in memory for the process instead, never in the clear on
// disk; `onFallback` hears of the switch once.
class FallbackSecretStore final : public SecretStore
{
public:
    FallbackSecretStore(std::unique_ptr<SecretStore> primary,
                        std::function<void(const QString &reason)> onFallback = {});

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

    bool inMemoryOnly() const { return m_inMemoryOnly; }

private:
    void fallBack(const SecretStoreError &error);

    std::unique_ptr<SecretStore> m_primary;
    std::function<void(const QString &)> m_onFallback;
    MemorySecretStore m_memory;
    bool m_inMemoryOnly = false;
};

// The process's secret store: the keychain with its in-memory fallback unless one was put
// in place.
SecretStore &secretStore();
void useSecretStore(std::unique_ptr<SecretStore> store);

} // namespace brantel
