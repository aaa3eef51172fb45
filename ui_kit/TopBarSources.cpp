/*
 * Stores the values written to it and reports them through one changed signal that all the
 * properties share, so a write to one has the bindings to the others read again too.
 */
#include "ui_kit/TopBarSources.h"

#include <algorithm>

namespace brantel {

void TopBarSources::setCurrentCompany(std::optional<QString> name)
{
    m_company = std::move(name);
    emit changed();
}

void TopBarSources::setUser(const QString &name, const QString &surname)
{
    m_userName = name;
    m_userSurname = surname;
    emit changed();
}

void TopBarSources::setCompanyCount(int count)
{
    m_companyCount = count;
    emit changed();
}

void TopBarSources::setNotifications(const std::vector<std::optional<bool>> &isRead)
{
    // Compared with true, a missing flag differs just as false does: the flags true, false and
    // none give 2.
    m_unread = static_cast<int>(
        std::count_if(isRead.begin(), isRead.end(), [](auto read) { return read != true; }));
    emit changed();
}

void TopBarSources::setArchiveZipLoading(bool loading)
{
    m_archiveZipLoading = loading;
    emit changed();
}

void TopBarSources::setArchiveZipProgress(const QString &text)
{
    if (text == m_archiveZipProgress)
        return;
    m_archiveZipProgress = text;
    emit changed();
}

void TopBarSources::setNotificationsLoader(std::function<void()> load)
{
    m_loadNotifications = std::move(load);
}

QString TopBarSources::defaultTitle() const
{
    // A company without a name still leaves hasCompany true, but the title falls to the user.
    if (m_company && !m_company->isEmpty())
        return *m_company;
    return m_userName + u' ' + m_userSurname;
}

void TopBarSources::loadNotifications()
{
    if (m_loadNotifications)
        m_loadNotifications();
}

} // namespace brantel
