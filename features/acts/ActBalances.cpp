/*
 * Turns an act and its balances into the values a card draws. balancesOfAct narrows a mixed list
 * to one act, ActBalanceSummary picks the balance to show while it is constructed, and actCardRow
 * flattens the summary into a map, using the caption and key helpers for its texts. A summary has
 * no setters, so a change of balances or currency needs a new one. A positive rem is captioned
 * need_payment on the card and in the details; a negative one gets the word debt only on the card.
 */
#include "features/acts/ActBalances.h"

#include "platform/KitLocale.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"

#include <QVariantList>

#include <cmath>

namespace brantel {

ActBalanceSummary::ActBalanceSummary(api::ActDto act,
                                     std::optional<api::List<api::ActBalanceDto>> balances,
                                     std::optional<std::int64_t> currencyId)
    : m_act(std::move(act))
    , m_balances(std::move(balances))
    , m_currencyId(currencyId)
{
    // Reads the members because the parameters act and balances have been moved from by now. A
    // given currency replaces the main one rather than being a first try: with currency 3 given
    // and balances only in 1, nothing is picked, even if 1 is the main currency.
    const std::optional<std::int64_t> wanted = m_currencyId ? m_currencyId : m_act.mainCurrencyId();
    if (!m_balances)
        return;
    for (const auto &balance : *m_balances)
        if (balance.currencyId() == wanted) {
            // The first match wins; later balances in the same currency are reachable only through
            // balances().
            m_balance = balance;
            return;
        }
}

// Ids are compared as optionals, so a missing actId selects the balances that have no act id
// themselves.
api::List<api::ActBalanceDto> balancesOfAct(const api::List<api::ActBalanceDto> &balances,
                                            const std::optional<std::string> &actId)
{
    std::vector<api::ActBalanceDto> matched;
    for (const auto &balance : balances)
        if (balance.actId() == actId)
            matched.push_back(balance);
    return api::List<api::ActBalanceDto>(std::move(matched));
}

QString actBalanceCaption(const ActBalanceSummary &summary)
{
    const auto &balance = summary.balance();
    // A missing rem is treated like 0, so the sign test sees only non-zero amounts: 40 gives
    // need_payment, -40 gives debt.
    if (balance && balance->rem() && *balance->rem() != 0) {
        return textOr(balance->currencyCode()) + QLatin1Char(' ')
            + KitLocale::translate(*balance->rem() >= 0 ? QStringLiteral("need_payment")
                                                        : QStringLiteral("debt"));
    }
    return textOr(summary.act().mainCurrencyCode());
}

QString balanceCurrencyKey(const std::optional<std::string> &currencyCode)
{
    static const std::pair<const char *, const char *> keys[] = {
        {"CAD", "canadian_dolar_balance"},
        {"EUR", "euro_balance"},
        {"JPY", "yen_balance"},
        {"GBP", "pound_balance"},
        {"USD", "us_dolar_balance"},
        {"TRY", "turkish_lira_balance"},
        {"BGN", "leva_balance"},
    };
    // Codes match exactly, case included: EUR gives euro_balance, while CHF or eur comes back
    // unchanged.
    const QString code = textOr(currencyCode);
    for (const auto &[from, key] : keys)
        if (code == QLatin1String(from))
            return QString::fromLatin1(key);
    return code;
}

QString balanceDetailCaption(const api::ActBalanceDto &balance)
{
    // Unlike in actBalanceCaption, a negative rem gets no word: -20 in EUR reads just EUR.
    const double rem = balance.rem().value_or(0);
    if (rem > 0)
        return textOr(balance.currencyCode()) + QLatin1Char(' ')
            + KitLocale::translate(QStringLiteral("need_payment"));
    return textOr(balance.currencyCode());
}

QVariantMap actCardRow(const ActBalanceSummary &summary)
{
    const api::ActDto &act = summary.act();
    QString subtitle = textOr(act.cityName());
    if (act.taxOfficeName() && !act.taxOfficeName()->empty())
        subtitle += QStringLiteral(", ") + textOr(act.taxOfficeName()) + QLatin1Char(' ')
            + KitLocale::translate(QStringLiteral("tax_office"));
    QVariantList details;
    if (summary.balances())
        for (const auto &balance : *summary.balances())
            details.append(QVariantMap {
                {"labelKey", balanceCurrencyKey(balance.currencyCode())},
                {"amount", balance.rem().value_or(0)},
                {"caption", balanceDetailCaption(balance)},
                {"symbol", textOr(balance.currencyCode())},
                {"currencyId", optionalId(balance.currencyId())},
                {"paymentDue", balance.rem().value_or(0) > 0},
            });
    const auto &shown = summary.balance();
    // No picked balance, one without rem and one of 0 all end as 0 here, and symbol and currencyId
    // then come from the act's main currency. With -125.5 in USD, amount is 125.5, signedAmount
    // stays -125.5 and paymentDue is false.
    const double signedAmount = shown && shown->rem() ? *shown->rem() : 0.0;
    const double amount = std::fabs(signedAmount);
    // True only when shown holds a balance, which is what makes the reads through shown in the map
    // valid.
    const bool withBalance = signedAmount != 0;
    return {
        {"id", textOr(act.id())},
        {"legalName", textOr(act.legalName())},
        {"vknTckn", textOr(act.vknTckn())},
        {"subtitle", subtitle},
        {"typeName", textOr(act.typeName())},
        {"type", act.type() ? QVariant(qint64(*act.type())) : QVariant()},
        {"isAbroadCustomer", act.isAbroadCustomer().value_or(false)},
        {"isCommunityCompany", act.isCommunityCompany().value_or(false)},
        {"isLocked", act.isLocked().value_or(false)},
        {"isDisabled", act.isDisabled().value_or(false)},
        {"hasBalance", shown.has_value()},
        {"amount", amount},
        {"caption", actBalanceCaption(summary)},
        // What the amount element draws: a debt shows its caption instead of a minus.
        {"signedAmount", signedAmount},
        {"symbol", withBalance ? textOr(shown->currencyCode()) : textOr(act.mainCurrencyCode())},
        {"currencyId",
         withBalance ? optionalId(shown->currencyId()) : optionalId(act.mainCurrencyId())},
        {"paymentDue", signedAmount > 0},
        {"balances", details},
    };
}

} // namespace brantel
