/*
 * Works out, for each record a receipt touches, how much moves on it in its own currency and what
 * balance is left. conversionRows turns the loaded records into rows, choosing the rate from the
 * operation, and a row then computes its own new balance. Nothing is requested here, so the
 * records have to be in the model before the rows are asked for.
 */
#include "features/finance/receipts/ExchangeCurrencyModel.h"

#include "platform/KitLocale.h"

namespace brantel {

namespace {

struct RowKeys
{
    const char *info;
    const char *in; // direction when money comes in; none on the invoice row
    const char *out;
};

RowKeys keysOf(ExchangeCurrencyModelTypes type)
{
    switch (type) {
    case ExchangeCurrencyModelTypes::ACT:
        return {"act_balance_info", "from_act", "to_act"};
    case ExchangeCurrencyModelTypes::INVOICE:
        return {"invoice_balance_info", nullptr, nullptr};
    case ExchangeCurrencyModelTypes::CASH:
        return {"cash_account_balance_info", "to_cash_account", "from_cash_account"};
    case ExchangeCurrencyModelTypes::BANK:
        return {"bank_account_balance_info", "to_bank_account", "from_bank_account"};
    }
    return {"", nullptr, nullptr};
}

} // namespace

double CurrencyConversionRow::newBalance() const
{
    // Whatever the receipt type, what moves is taken off an invoice: 100 open less 30 leaves 70,
    // while 130 leaves 0 and overpayment() gives the other 30.
    if (type == ExchangeCurrencyModelTypes::INVOICE)
        return isOverpaid() ? 0 : balance - converted;
    // An act's balance is what it owes the company (a debt to it is negative): a collection
    // lowers it and a payment raises it, the other way round from the money on an account.
    if (type == ExchangeCurrencyModelTypes::ACT)
        return isPayment() ? balance + converted : balance - converted;
    // An account at 500 ends at 300 after a payment of 200 and at 700 after a collection; an unset
    // receipt type counts as a collection.
    return isPayment() ? balance - converted : balance + converted;
}

QList<CurrencyConversionRow> ExchangeCurrencyModel::conversionRows() const
{
    const bool forInvoice = operation == ExchangeOperation::INVOICE;
    QList<CurrencyConversionRow> rows;
    auto add = [&](ExchangeCurrencyModelTypes type, std::optional<std::int64_t> rowCurrency,
                   double balance, std::optional<double> rate) {
        CurrencyConversionRow row;
        row.type = type;
        row.currencyId = rowCurrency;
        row.balance = balance;
        row.amount = amount.value_or(0);
        row.rate = rate;
        row.receiptType = receiptType;
        row.converted = row.amount * rate.value_or(1);
        const RowKeys keys = keysOf(type);
        row.infoText = KitLocale::translate(QString::fromLatin1(keys.info));
        if (keys.in)
            row.directionText
                = KitLocale::translate(QString::fromLatin1(row.isPayment() ? keys.out : keys.in));
        rows.append(row);
    };
    // For INVOICE the amount is in the account's currency, so the act and invoice rows take the
    // rate: 100 at a rate of 30 shows 3000 there and 100 on the account. In the other operations
    // the act keeps 100 and the account takes 3000.
    if (selectedActBalance && selectedActBalance->balance())
        add(ExchangeCurrencyModelTypes::ACT, exchangeCurrencyId,
            selectedActBalance->balance()->rem().value_or(0),
            forInvoice ? currencyExchangeRate : std::optional<double>(1));
    if (invoice)
        add(ExchangeCurrencyModelTypes::INVOICE, invoice->currencyId(),
            invoice->remTotal().value_or(invoice->total().value_or(0)), currencyExchangeRate);
    const std::optional<double> accountRate
        = forInvoice ? std::optional<double>(1) : currencyExchangeRate;
    if (cashAccount)
        add(ExchangeCurrencyModelTypes::CASH, cashAccount->currencyId(),
            cashAccount->rem().value_or(0), accountRate);
    if (bankAccount)
        add(ExchangeCurrencyModelTypes::BANK, bankAccount->currencyId(),
            bankAccount->rem().value_or(0), accountRate);
    return rows;
}

} // namespace brantel
