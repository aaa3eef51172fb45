#include "features/finance/FinanceFeature.h"

namespace brantel {

QUrl financeQmlUrl(FinanceQml file)
{
    switch (file) {
    case FinanceQml::CurrencyConversionSheet:
        return financeQmlUrl(QStringLiteral("CurrencyConversionSheet.qml"));
    case FinanceQml::QuickPaymentSheet:
        return financeQmlUrl(QStringLiteral("QuickPaymentSheet.qml"));
    case FinanceQml::QuickCashSheet:
        return financeQmlUrl(QStringLiteral("QuickCashSheet.qml"));
    case FinanceQml::QuickBankAccountSheet:
        return financeQmlUrl(QStringLiteral("QuickBankAccountSheet.qml"));
    case FinanceQml::QuickBankBranchSheet:
        return financeQmlUrl(QStringLiteral("QuickBankBranchSheet.qml"));
    case FinanceQml::QuickBankSheet:
        return financeQmlUrl(QStringLiteral("QuickBankSheet.qml"));
    case FinanceQml::TurnoverReceiptFormSheet:
        return financeQmlUrl(QStringLiteral("TurnoverReceiptFormSheet.qml"));
    case FinanceQml::RateSheet:
        return financeQmlUrl(QStringLiteral("RateSheet.qml"));
    }
    return {};
}

void registerFinanceFeature(FeatureRegistry &registry)
{
    registerFinanceAccounts(registry);
    registerFinanceReceipts(registry);
    registerFinanceInvoiceLists(registry);
}

} // namespace brantel
