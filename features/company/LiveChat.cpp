#include "features/company/LiveChat.h"

#include "BuildSettings.h"
#include "features/company/CompanyStore.h"
#include "platform/UrlLauncher.h"

#include <QStringList>

namespace brantel {

namespace {

QString text(const std::optional<std::string> &value)
{
    return QString::fromStdString(value.value_or(std::string())).trimmed();
}

} // namespace

LiveChat::LiveChat(CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_companies(companies)
{
    connect(&m_companies, &CompanyStore::currentCompanyChanged, this, &LiveChat::visitorChanged);
}

QString LiveChat::visitorName() const
{
    const auto &company = m_companies.currentCompany();
    if (!company)
        return {};
    QStringList parts;
    for (const QString &part : {text(company->name()), text(company->companyPhone())}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" - "));
}

std::optional<QString> LiveChat::visitorEmail() const
{
    const auto &company = m_companies.currentCompany();
    const QString email = company ? text(company->companyEmail()) : QString();
    return email.isEmpty() ? std::nullopt : std::optional(email);
}

QUrl LiveChat::chatUrl() const
{
    // The visitor stays out of the address: the browser would keep it in its history.
    return QUrl(QString::fromUtf8(settings::liveChatUrl));
}

bool LiveChat::open()
{
    return urlLauncher().openUrl(chatUrl());
}

} // namespace brantel
