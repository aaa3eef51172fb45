#include "features/company/AppSettingsStore.h"

#include "features/company/CompanyStore.h"
#include "platform/Preferences.h"
#include "platform/ServiceLocator.h"

namespace brantel {

using api::InvoiceStatuses;

namespace {

struct SettingKey
{
    const char *logical;
    const char *suffix;
};

constexpr SettingKey settingKeys[] = {
    {"isCancelledInvoicesHiddenKey", "is_cancelled_invoices_hidden"},
    {"useCompanyNameOnInvoiceTitleKey", "use_company_name_on_invoice_title"},
    {"showInvoiceNumbersWithTextKey", "show_invoice_numbers_with_text"},
    {"showCompanyBalanceKey", "user_show_company_balance"},
    {"collapseInvoiceDetailsKey", "user_collapse_invoice_details"},
    {"collapseStockReceiptDetailsKey", "user_collapse_stock_receipt_details"},
    {"defaultVatPercentKey", "default_vat_percent"},
    {"defaultCurrencyIdKey", "default_currency_id"},
    {"defaultInvoiceTypeValueKey", "default_invoice_type"},
    {"defaultTevkifatRatioKey", "default_tevkifat_ratio"},
    {"defaultIstisnaReasonKey", "default_istisna_reason"},
    {"defaultOzelMatrahReasonKey", "default_ozel_matrah_reason"},
};

constexpr InvoiceStatuses allInvoiceStatuses[] = {
    InvoiceStatuses::Draft,         InvoiceStatuses::Sent,
    InvoiceStatuses::Saved,         InvoiceStatuses::WaitingConfirmation,
    InvoiceStatuses::Accepted,      InvoiceStatuses::Rejected,
    InvoiceStatuses::WaitingImport, InvoiceStatuses::Imported,
    InvoiceStatuses::Discarded,     InvoiceStatuses::Cancelled,
};

} // namespace

AppSettingsStore::AppSettingsStore(QObject *parent)
    : QObject(parent)
{
    m_preferredInvoiceStatuses.setBinding([this] {
        const bool hidden = m_isCancelledInvoicesHidden.value();
        std::vector<InvoiceStatuses> statuses;
        for (const auto status : allInvoiceStatuses) {
            if (!(hidden && status == InvoiceStatuses::Cancelled))
                statuses.push_back(status);
        }
        return statuses;
    });
    m_hiddenNotifier = m_isCancelledInvoicesHidden.addNotifier(
        [this] { emit isCancelledInvoicesHiddenChanged(); });
}

QString AppSettingsStore::storedKey(const char *logicalKey) const
{
    return m_preferenceKeys.value(QString::fromLatin1(logicalKey));
}

QCoro::Task<> AppSettingsStore::load()
{
    // Without a current company the id part of every key is "null".
    const auto companyId = serviceLocator().get<CompanyStore>().currentCompanyId();
    const QString prefix = companyId ? QString::fromStdString(*companyId) : QStringLiteral("null");
    m_preferenceKeys.clear();
    for (const auto &key : settingKeys)
        m_preferenceKeys.insert(QString::fromLatin1(key.logical),
                                prefix + u'_' + QString::fromLatin1(key.suffix));

    m_showCompanyBalance = readPreferenceBool(storedKey("showCompanyBalanceKey")).value_or(true);
    m_useCompanyNameOnInvoiceTitle
        = readPreferenceBool(storedKey("useCompanyNameOnInvoiceTitleKey")).value_or(false);
    m_collapseInvoiceDetails
        = readPreferenceBool(storedKey("collapseInvoiceDetailsKey")).value_or(false);
    m_collapseStockReceiptDetails
        = readPreferenceBool(storedKey("collapseStockReceiptDetailsKey")).value_or(false);
    setIsCancelledInvoicesHidden(
        readPreferenceBool(storedKey("isCancelledInvoicesHiddenKey")).value_or(false));
    m_showInvoiceNumbersWithText
        = readPreferenceBool(storedKey("showInvoiceNumbersWithTextKey")).value_or(true);
    m_defaultVatPercent = readPreferenceDouble(storedKey("defaultVatPercentKey")).value_or(0.2);
    m_defaultCurrencyId = readPreferenceInt(storedKey("defaultCurrencyIdKey")).value_or(949);
    m_defaultInvoiceTypeValue
        = readPreferenceInt(storedKey("defaultInvoiceTypeValueKey")).value_or(10);
    m_defaultTevkifatRatioId = readPreferenceInt(storedKey("defaultTevkifatRatioKey"));
    m_defaultIstisnaReasonCode = readPreferenceString(storedKey("defaultIstisnaReasonKey"));
    m_defaultOzelMatrahReasonCode = readPreferenceString(storedKey("defaultOzelMatrahReasonKey"));
    emit settingsChanged();
    co_return;
}

} // namespace brantel
