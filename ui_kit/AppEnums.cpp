/*
 * Maps currencies to their numeric ids and translation keys, and ids back to currencies, all
 * through one table; the label functions choose a filter's translation key directly from the enum
 * member.
 */
#include "ui_kit/AppEnums.h"

namespace brantel {

namespace {

struct CurrencyEntry
{
    CurrencyType currency;
    int id;
    const char16_t *displayKey;
};

// Keep the rows in the member order of CurrencyType: entryOf uses TRY's value, 4, as an index and
// expects the row with 949 there.
constexpr CurrencyEntry currencyTable[] = {
    {CurrencyType::CAD, 124, u"canadian_dolar"}, {CurrencyType::JPY, 392, u"yen"},
    {CurrencyType::GBP, 826, u"pound"},          {CurrencyType::USD, 840, u"us_dolar"},
    {CurrencyType::TRY, 949, u"turkish_lira"},   {CurrencyType::BGN, 975, u"leva"},
    {CurrencyType::EUR, 978, u"euro"},
};

const CurrencyEntry &entryOf(CurrencyType currency)
{
    for (const auto &entry : currencyTable) {
        if (entry.currency == currency)
            return entry;
    }
    // Reached only by a value cast from outside the enum, as each member has a row.
    return currencyTable[static_cast<int>(CurrencyType::TRY)];
}

} // namespace

int currencyId(CurrencyType currency)
{
    return entryOf(currency).id;
}

std::optional<CurrencyType> currencyFromId(int id)
{
    for (const auto &entry : currencyTable) {
        if (entry.id == id)
            return entry.currency;
    }
    return std::nullopt;
}

// 978 gives EUR, while a missing id and an unknown one such as 1 both give TRY, so the caller
// cannot tell a fallback from a stored 949.
CurrencyType currencyFromIdOrTry(std::optional<int> id)
{
    if (!id)
        return CurrencyType::TRY;
    return currencyFromId(*id).value_or(CurrencyType::TRY);
}

QString currencyDisplayKey(CurrencyType currency)
{
    return QString::fromUtf16(entryOf(currency).displayKey);
}

QString labelKey(ActCreditBalanceType type)
{
    return type == ActCreditBalanceType::debtor ? QStringLiteral("debtor")
                                                : QStringLiteral("creditor");
}

QString labelKey(ExpensePaymentStatuses status)
{
    switch (status) {
    case ExpensePaymentStatuses::paid:
        return QStringLiteral("paid");
    case ExpensePaymentStatuses::unpaid:
        return QStringLiteral("unpaid");
    case ExpensePaymentStatuses::partiallyPaid:
        return QStringLiteral("partially_paid");
    }
    // Only a value that is no member gets here. Having no default case lets the compiler warn when
    // a new member is left out.
    return {};
}

QString labelKey(IncomePaymentStatuses status)
{
    switch (status) {
    case IncomePaymentStatuses::paid:
        return QStringLiteral("got_money");
    case IncomePaymentStatuses::unpaid:
        return QStringLiteral("didnt_get_money");
    case IncomePaymentStatuses::partiallyPaid:
        return QStringLiteral("got_money_partially");
    }
    return {};
}

} // namespace brantel
