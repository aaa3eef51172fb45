#pragma once

#include "api/records/act/ActBalanceDto.h"
#include "api/records/act/ActDto.h"
#include "api/serialization/List.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace brantel {

// An act with its balances and the one balance to show: the first in the given currency, else
// in the act's main currency.
class ActBalanceSummary final
{
public:
    ActBalanceSummary(api::ActDto act, std::optional<api::List<api::ActBalanceDto>> balances,
                      std::optional<std::int64_t> currencyId = std::nullopt);

    const api::ActDto &act() const { return m_act; }
    const std::optional<api::List<api::ActBalanceDto>> &balances() const { return m_balances; }
    const std::optional<std::int64_t> &currencyId() const { return m_currencyId; }
    const std::optional<api::ActBalanceDto> &balance() const { return m_balance; }

    friend bool operator==(const ActBalanceSummary &, const ActBalanceSummary &) = default;

private:
    api::ActDto m_act;
    std::optional<api::List<api::ActBalanceDto>> m_balances;
    std::optional<std::int64_t> m_currencyId;
    std::optional<api::ActBalanceDto> m_balance;
};

// The balances of the list whose act id is the act's, in the order received.
api::List<api::ActBalanceDto> balancesOfAct(const api::List<api::ActBalanceDto> &balances,
                                            const std::optional<std::string> &actId);

// "USD need_payment" for a balance owed to the company, "USD debt" for one it owes; the act's
// main currency code when there is no balance or it is 0.
QString actBalanceCaption(const ActBalanceSummary &summary);
// The translation key of a currency's balance label; an unknown code is its own key.
QString balanceCurrencyKey(const std::optional<std::string> &currencyCode);
QString balanceDetailCaption(const api::ActBalanceDto &balance);

// What an act card shows: the act's texts and chips, its balance line and the rows of the
// balance details sheet.
QVariantMap actCardRow(const ActBalanceSummary &summary);

} // namespace brantel
