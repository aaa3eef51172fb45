#pragma once

#include <QObject>
#include <QProperty>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class MessageStore;

// "1.2.3" ranks as 1 × 100000 + 2 × 1000 + 3; parts after the third are
// ignored. A text of fewer than three decimal parts fails.
qint64 versionNumber(const QString &text);

// Whether this version of the app may log in, against the lowest version the
// backend accepts; else the update dialog stays up.
class AppVersionStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString deviceAppVersion READ deviceAppVersion NOTIFY versionsChanged)
    Q_PROPERTY(bool canLoginApp READ canLoginApp NOTIFY versionsChanged)
    Q_PROPERTY(bool updateDialogVisible READ updateDialogVisible NOTIFY updateDialogVisibleChanged)
public:
    AppVersionStore(ApiClient &api, MessageStore &messages, QObject *parent = nullptr);

    // "v" and the app's version, empty until the version was read.
    QString deviceAppVersion() const { return m_deviceAppVersion.value_or(QString()); }
    bool canLoginApp() const;
    bool updateDialogVisible() const { return m_updateDialogVisible; }

    QCoro::Task<bool> checkVersion();
    // Before a sign-in: true once the backend has told its lowest version and this app meets
    // it. Until then it reads the version again (a failure shows its text, nothing throws) and
    // answers by what it reads; false at once while the update dialog holds the app.
    QCoro::Task<bool> allowsLogin();
    void showUpdateDialog();
    // The dialog's one button: the product's web site, the dialog stays.
    Q_INVOKABLE void openUpdatePage();

    // Tests replace the app's own version text.
    static void overrideAppVersion(const QString &version);

signals:
    void versionsChanged();
    void updateDialogVisibleChanged();

private:
    QCoro::Task<> readPlatformVersion();

    ApiClient &m_api;
    MessageStore &m_messages;
    std::optional<QString> m_deviceAppVersion;
    std::optional<qint64> m_deviceVersionNumber;
    std::optional<qint64> m_platformVersionNumber;
    bool m_updateDialogVisible = false;
};

} // namespace brantel
