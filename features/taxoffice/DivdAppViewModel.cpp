#include "features/taxoffice/DivdAppViewModel.h"

#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "shell/ShownFailure.h"
#include "ui_kit/format/NumberFormat.h"

#include <QPointer>
#include <QVariantMap>

#include <cmath>

namespace brantel {

DebtCard debtCardOf(const portal::DebtInformationSummary &summary)
{
    DebtCard card;
    const QString tip = summary.tip.value_or(QString());
    if (tip == u"1") {
        card.kind = DebtCard::Kind::Overdue;
        card.titleKey = QStringLiteral("divd_debt_overdue");
    } else if (tip == u"2") {
        card.kind = DebtCard::Kind::Paid;
        card.titleKey = QStringLiteral("divd_debt_paid");
    } else {
        card.titleKey = QStringLiteral("divd_debt_waiting");
    }
    bool ok = false;
    double total = summary.toplam.value_or(QString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(total))
        total = 0;
    card.amountText = formatAmount(total) + QStringLiteral(" TL");
    return card;
}

DivdAppViewModel::DivdAppViewModel(DivdAuthViewModel &auth, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
{
    // The summary belongs to the company it was read for.
    connect(&m_auth, &DivdAuthViewModel::companySessionEnded, this,
            [this] { setDebtInformationResponseDto(std::nullopt); });
}

void DivdAppViewModel::setDebtInformationResponseDto(
    std::optional<portal::DebtInformationResponseDto> debts)
{
    assignObservable(this, m_debts, std::move(debts),
                     &DivdAppViewModel::debtInformationResponseDtoChanged);
}

std::vector<portal::DebtInformationSummary> DivdAppViewModel::debtInformationList() const
{
    if (!m_debts || !m_debts->ozetBilgi)
        return {};
    return *m_debts->ozetBilgi;
}

QVariantList DivdAppViewModel::debtCards() const
{
    QVariantList cards;
    for (const auto &summary : debtInformationList()) {
        const DebtCard card = debtCardOf(summary);
        cards.append(QVariantMap {{QStringLiteral("kind"), int(card.kind)},
                                  {QStringLiteral("titleKey"), card.titleKey},
                                  {QStringLiteral("amountText"), card.amountText}});
    }
    return cards;
}

QCoro::Task<> DivdAppViewModel::getDebtInformations()
{
    return getDebtInformations(m_auth.actionOrigin());
}

QCoro::Task<> DivdAppViewModel::getDebtInformations(DivdActionOrigin origin)
{
    QPointer self(this);
    std::optional<portal::DebtInformationResponseDto> answer;
    try {
        answer = co_await m_auth.reportingForSession(
            m_auth.portalClient().getDebtSummary(portal::debtSummaryQuery()), std::move(origin));
    } catch (const ShownFailure &) {
        // Reported, or dropped with the company it was asked for; the summary stays.
        co_return;
    }
    if (self)
        setDebtInformationResponseDto(std::move(answer));
}

QString DivdAppViewModel::toString() const
{
    QStringList rows;
    for (const auto &summary : debtInformationList())
        rows.append(portal::portalText(summary));
    return QStringLiteral("debtInformationResponseDto: ")
        + (m_debts ? portal::portalText(*m_debts) : QStringLiteral("null"))
        + QStringLiteral(",\ndebtInformationList: [") + rows.join(QStringLiteral(", "))
        + QStringLiteral("]\n    ");
}

} // namespace brantel
