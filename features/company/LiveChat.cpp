/*
 * Builds the support chat's page address from the build's settings and the current company.
 * Nothing of the visitor is stored: the getters read CompanyStore afresh, and a change of company
 * is passed on as visitorChanged, so bound values, the address among them, are read again.
 */
#include "features/company/LiveChat.h"

#include "BuildSettings.h"
#include "features/company/CompanyStore.h"
#include "platform/WebViews.h"

#include <QStringList>
#include <QUrlQuery>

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
        // A blank field counts as missing, so a phone "555 0100" without a name gives just that,
        // with no dash.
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
    return QUrl(QString::fromUtf8(settings::liveChatUrl));
}

QUrl LiveChat::chatPageUrl() const
{
    QUrl url = chatUrl();
    // Starting from the address's own query keeps the items it already has.
    QUrlQuery query(url);
    const std::pair<const char *, QString> items[] = {
        {"account", QString::fromUtf8(settings::liveChatAccount)},
        {"name", visitorName()},
        {"email", visitorEmailText()},
    };
    for (const auto &[key, value] : items) {
        // Encoded first, since QUrlQuery would leave a plus as it is: "A+B & C" goes in as
        // "A%2BB%20%26%20C".
        if (!value.isEmpty())
            query.addQueryItem(QString::fromLatin1(key),
                               QString::fromUtf8(QUrl::toPercentEncoding(value)));
    }
    url.setQuery(query);
    return url;
}

void LiveChat::readyView() const
{
    readyWebViewPage();
}

} // namespace brantel
