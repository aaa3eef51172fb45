/*
 * Keeps the currency list and looks symbols up in it; the list and its revision are both replaced
 * before changed() goes out, so a handler reads the new state.
 */
#include "ui_kit/format/CurrencySymbols.h"

namespace brantel {

void CurrencySymbols::setCurrencies(QList<CurrencySymbol> currencies)
{
    m_currencies = std::move(currencies);
    ++m_revision;
    emit changed();
}

QString CurrencySymbols::symbolFor(const QVariant &currencyId, const QString &fallback) const
{
    std::optional<int> id;
    bool isNumber = false;
    if (currencyId.isValid() && !currencyId.isNull()) {
        // Text that is no number is looked up as no id, not as the 0 that toInt returns for it.
        const int value = currencyId.toInt(&isNumber);
        if (isNumber)
            id = value;
    }
    return resolveCurrencySymbol(id, m_currencies, fallback);
}

} // namespace brantel
