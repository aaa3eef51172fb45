#include "shell/AppVersionStore.h"

#include "BuildSettings.h"
#include "api/rest/DefinitionsApi.h"
#include "net/ApiClient.h"
#include "platform/Logger.h"
#include "platform/ServiceLocator.h"
#include "platform/UrlLauncher.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

#include <QUrl>

#include <stdexcept>

namespace brantel {

namespace {
QString &versionOverride()
{
    static QString version;
    return version;
}

QString appVersionText()
{
    return versionOverride().isEmpty() ? QString::fromLatin1(settings::appVersion)
                                       : versionOverride();
}
} // namespace

void AppVersionStore::overrideAppVersion(const QString &version)
{
    versionOverride() = version;
}

qint64 versionNumber(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() < 3)
        throw std::invalid_argument("Not a version: " + text.toStdString());
    qint64 number = 0;
    const qint64 weights[] = {100000, 1000, 1};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qint64 part = parts[i].toLongLong(&ok, 10);
        if (!ok || part < 0 || parts[i].startsWith(u'+'))
            throw std::invalid_argument("Not a version: " + text.toStdString());
        number += part * weights[i];
    }
    return number;
}

AppVersionStore::AppVersionStore(ApiClient &api, MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
{
}

bool AppVersionStore::canLoginApp() const
{
    return m_deviceVersionNumber && m_platformVersionNumber
        && *m_deviceVersionNumber >= *m_platformVersionNumber;
}

QCoro::Task<> AppVersionStore::readPlatformVersion()
{
    const auto answer = co_await withLoading(m_api.group<DefinitionsApi>().getAppVersion());
    const auto &data = answer.data ? answer.data->data() : std::nullopt;
    m_platformVersionNumber
        = data ? std::optional(versionNumber(QString::fromStdString(*data))) : std::nullopt;
    emit versionsChanged();
}

QCoro::Task<bool> AppVersionStore::checkVersion()
{
    // The two reads overlap; a failure of either surfaces once both have ended.
    QCoro::Task<> platformRead = [](AppVersionStore &store) -> QCoro::Task<> {
        try {
            co_await store.readPlatformVersion();
        } catch (const TransportError &failure) {
            store.m_messages.showError(failure.text());
            throw;
        }
    }(*this);

    std::exception_ptr failure;
    try {
        const QString version = appVersionText();
        m_deviceAppVersion = u'v' + version;
        m_deviceVersionNumber = versionNumber(version);
        emit versionsChanged();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(platformRead);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (canLoginApp())
        co_return true;
    showUpdateDialog();
    co_return false;
}

QCoro::Task<bool> AppVersionStore::allowsLogin()
{
    if (canLoginApp())
        co_return true;
    if (m_updateDialogVisible)
        co_return false;
    try {
        co_return co_await checkVersion();
    } catch (const std::exception &error) {
        logError(QStringLiteral("The lowest version before a sign-in did not read: %1")
                     .arg(QString::fromUtf8(error.what())));
    }
    co_return false;
}

void AppVersionStore::showUpdateDialog()
{
    m_updateDialogVisible = true;
    emit updateDialogVisibleChanged();
}

void AppVersionStore::openUpdatePage()
{
    openLink(QUrl(QString::fromUtf8(settings::webSiteUrl)));
}

} // namespace brantel
