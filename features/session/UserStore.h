#pragma once

#include "api/records/auth/UserDetailsChangeDto.h"
#include "api/records/auth/UserDetailsDto.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace brantel {

class ApiClient;

// The logged-in user's details for the whole app, and the texts and flags the
// pages derive from them.
class UserStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fullName READ fullName NOTIFY currentUserChanged)
    Q_PROPERTY(QString profileText READ profileText NOTIFY currentUserChanged)
    Q_PROPERTY(bool isEmailConfirmed READ isEmailConfirmed NOTIFY currentUserChanged)
    Q_PROPERTY(bool isTestUser READ isTestUser NOTIFY currentUserChanged)
public:
    // Accounts whose e-mail holds this word are the product's own test accounts.
    static inline const QString testMarker = QStringLiteral("branteltest");

    explicit UserStore(ApiClient &api, QObject *parent = nullptr);

    const api::UserDetailsDto &currentUser() const { return m_currentUser; }
    void setCurrentUser(api::UserDetailsDto user);
    // Details the backend has just saved: each one sent replaces the held one, the others stay.
    void showDetailsSaved(const api::UserDetailsChangeDto &saved);

    QString fullName() const;
    QString profileText() const;
    bool isEmailConfirmed() const;
    bool isTestUser() const;

    // Filled by the device registration.
    std::optional<QString> ipAddress;
    std::optional<QString> deviceId;
    std::optional<QString> deviceText;

    bool usesSamsungKeyboard() const { return m_usesSamsungKeyboard; }

    // Right after a login: the user's details, the device registration, then the keyboard check.
    QCoro::Task<> init();
    // The device registration that init runs once the details are in (a feature above adds it).
    void setDeviceRegistration(std::function<QCoro::Task<>()> registration)
    {
        m_deviceRegistration = std::move(registration);
    }
    // Loads the user's details (up to three attempts) and saves them to the
    // preferences.
    QCoro::Task<> getUserDetail();

    QString toString() const;

signals:
    void currentUserChanged();

private:
    QCoro::Task<> checkKeyboard();

    ApiClient &m_api;
    std::function<QCoro::Task<>()> m_deviceRegistration;
    api::UserDetailsDto m_currentUser;
    bool m_usesSamsungKeyboard = false;
};

} // namespace brantel
