#pragma once

#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/CashAccountDto.h"
#include "api/records/finance/PaymentReceiptTypes.h"
#include "api/records/invoice/InvoiceDto.h"
#include "features/acts/ActBalances.h"
#include "ui_kit/AppEnums.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brantel {

// One line of the preview: a party's balance in its own currency and what moves on it. The
// rows come act, invoice, cash, bank; the operation says which form asked.
struct CurrencyConversionRow
{
    ExchangeCurrencyModelTypes type = ExchangeCurrencyModelTypes::ACT;
    std::optional<std::int64_t> currencyId;
    double balance = 0;
    double amount = 0;
    std::optional<double> rate;
    std::optional<api::PaymentReceiptTypes> receiptType;
    // amount × rate (a missing rate counts as 1), in the row's currency; never rounded.
    double converted = 0;
    QString infoText;
    std::optional<QString> directionText;

    bool isPayment() const { return receiptType == api::PaymentReceiptTypes::Payment; }
    // Only an invoice can be overpaid: by what moves beyond its open balance.
    bool isOverpaid() const
    {
        return type == ExchangeCurrencyModelTypes::INVOICE && converted > balance;
    }
    double overpayment() const { return isOverpaid() ? converted - balance : 0; }
    // The balance after the receipt: money in adds, money out takes away; a fully paid or
    // overpaid invoice ends at 0.
    double newBalance() const;
};

// What a form hands to the conversion preview: the ids and amounts it typed, the step that saves
// the receipt, and the records the preview loaded for this very model.
struct ExchangeCurrencyModel
{
    ExchangeOperation operation = ExchangeOperation::INVOICE;
    std::optional<std::string> actId;
    // In the account's currency for INVOICE, in the receipt's for GETMONEY and PAYMENT.
    std::optional<double> amount;
    std::optional<std::string> invoiceId;
    std::optional<std::string> cashAccountId;
    std::optional<std::string> bankAccountId;
    // The chosen account's currency, and the other one: the invoice's, or the form's.
    std::optional<std::int64_t> currencyId;
    std::optional<std::int64_t> exchangeCurrencyId;
    std::optional<api::PaymentReceiptTypes> receiptType;
    // INVOICE: account's currency into the invoice's; otherwise receipt's into the account's.
    std::optional<double> currencyExchangeRate;
    std::function<QCoro::Task<>()> onApply;

    std::optional<ActBalanceSummary> selectedActBalance;
    std::optional<api::InvoiceDto> invoice;
    std::optional<api::CashAccountDto> cashAccount;
    std::optional<api::BankAccountDto> bankAccount;

    // Act, invoice, cash and bank, each only when its record is there.
    QList<CurrencyConversionRow> conversionRows() const;
};

} // namespace brantel
