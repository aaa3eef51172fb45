#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

// What the top bar and the add button show of the app-wide stores: the current company, the
// user, the number of companies, the unread notifications and the archive download. The
// stores that own these values write them here; the bar only reads.
class TopBarSources final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString defaultTitle READ defaultTitle NOTIFY changed)
    Q_PROPERTY(bool hasCompany READ hasCompany NOTIFY changed)
    Q_PROPERTY(int companyCount READ companyCount NOTIFY changed)
    Q_PROPERTY(int unreadNotificationCount READ unreadNotificationCount NOTIFY changed)
    Q_PROPERTY(bool archiveZipLoading READ archiveZipLoading NOTIFY changed)
    Q_PROPERTY(QString archiveZipProgress READ archiveZipProgress NOTIFY changed)
public:
    using QObject::QObject;

    // A current company, possibly without a name; none when no company is selected.
    void setCurrentCompany(std::optional<QString> name);
    void setUser(const QString &name, const QString &surname);
    void setCompanyCount(int count);
    // The isRead flag of each notification in list order; a missing flag counts as unread.
    void setNotifications(const std::vector<std::optional<bool>> &isRead);
    void setArchiveZipLoading(bool loading);
    // How much of the archive download has arrived, as shown beside its animation.
    void setArchiveZipProgress(const QString &text);
    // Started without waiting when the bell is pressed.
    void setNotificationsLoader(std::function<void()> load);

    // The company's name when there is one with a name, else the user's name and surname.
    QString defaultTitle() const;
    bool hasCompany() const { return m_company.has_value(); }
    int companyCount() const { return m_companyCount; }
    int unreadNotificationCount() const { return m_unread; }
    bool archiveZipLoading() const { return m_archiveZipLoading; }
    QString archiveZipProgress() const { return m_archiveZipProgress; }

    Q_INVOKABLE void loadNotifications();

signals:
    void changed();

private:
    std::optional<QString> m_company;
    QString m_userName;
    QString m_userSurname;
    int m_companyCount = 0;
    int m_unread = 0;
    bool m_archiveZipLoading = false;
    QString m_archiveZipProgress;
    std::function<void()> m_loadNotifications;
};

} // namespace brantel
