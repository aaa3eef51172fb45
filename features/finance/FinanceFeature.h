#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the finance QML module "Brantel.Finance" in the resources.
inline QUrl financeQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Finance/") + fileName);
}

// The sheets the feature's own code opens; each file is named once, in FinanceFeature.cpp.
enum class FinanceQml {
    CurrencyConversionSheet,
    QuickPaymentSheet,
    QuickCashSheet,
    QuickBankAccountSheet,
    QuickBankBranchSheet,
    QuickBankSheet,
    TurnoverReceiptFormSheet,
    RateSheet,
};
QUrl financeQmlUrl(FinanceQml file);

// Banks, branches, bank and cash accounts and the receipts that move money through them:
// the bank and cash stores and the conversion preview of a receipt.
void registerFinanceFeature(FeatureRegistry &registry);
// Banks, branches, bank and cash accounts with their quick sheets and transactions
// (accounts/FinanceAccountsFeature.cpp).
void registerFinanceAccounts(FeatureRegistry &registry);
// Collections, payments, turnover receipts, the quick payment of an invoice and the currency
// conversion (receipts/FinanceReceiptsFeature.cpp).
void registerFinanceReceipts(FeatureRegistry &registry);
// The sales and purchase invoice lists and the stock matching of purchase invoice items
// (invoicelists/FinanceInvoiceListsFeature.cpp).
void registerFinanceInvoiceLists(FeatureRegistry &registry);

} // namespace brantel
