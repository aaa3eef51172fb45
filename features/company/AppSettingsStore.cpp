#include "features/company/AppSettingsStore.h"

#include "api/rest/CompanyApi.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "platform/ServiceLocator.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

namespace brantel {

using api::InvoiceStatuses;

namespace {

constexpr InvoiceStatuses allInvoiceStatuses[] = {
    InvoiceStatuses::Draft,         InvoiceStatuses::Sent,
    InvoiceStatuses::Saved,         InvoiceStatuses::WaitingConfirmation,
    InvoiceStatuses::Accepted,      InvoiceStatuses::Rejected,
    InvoiceStatuses::WaitingImport, InvoiceStatuses::Imported,
    InvoiceStatuses::Discarded,     InvoiceStatuses::Cancelled,
};

} // namespace

AppSettingsStore::AppSettingsStore(const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_companies(companies)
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

QCoro::Task<> AppSettingsStore::load()
{
    // Without a current company the id part of every key is "null".
    const auto companyId = m_companies.currentCompanyId();
    const QString prefix = companyId ? QString::fromStdString(*companyId) : QStringLiteral("null");
    m_preferenceKeys.clear();
    for (const auto &name : prefs::companyPreferenceNames)
        m_preferenceKeys.insert(QString::fromLatin1(name.logical),
                                prefix + u'_' + QString::fromLatin1(name.suffix));
    const auto read = [&prefix](const auto &key) { return readPreference(key.of(prefix)); };

    m_showCompanyBalance = read(prefs::showCompanyBalance);
    m_useCompanyNameOnInvoiceTitle = read(prefs::useCompanyNameOnInvoiceTitle);
    m_collapseInvoiceDetails = read(prefs::collapseInvoiceDetails);
    m_collapseStockReceiptDetails = read(prefs::collapseStockReceiptDetails);
    setIsCancelledInvoicesHidden(read(prefs::isCancelledInvoicesHidden));
    m_showInvoiceNumbersWithText = read(prefs::showInvoiceNumbersWithText);
    m_defaultVatPercent = read(prefs::defaultVatPercent);
    m_defaultCurrencyId = read(prefs::defaultCurrencyId);
    m_defaultInvoiceTypeValue = read(prefs::defaultInvoiceTypeValue);
    m_defaultTevkifatRatioId = read(prefs::defaultTevkifatRatio);
    m_defaultIstisnaReasonCode = read(prefs::defaultIstisnaReason);
    m_defaultOzelMatrahReasonCode = read(prefs::defaultOzelMatrahReason);
    emit settingsChanged();
    co_return;
}

// ---- The app settings page's block. ----

QCoro::Task<> AppSettingsStore::setUseCompanyNameOnInvoice()
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    ServiceLocator &locator = serviceLocator();
    try {
        co_await withLoading(
            locator.get<ApiClient>().group<CompanyApi>().setUseCompanyNameOnInvoice(
                *companyId, !m_useCompanyNameOnInvoiceTitle));
    } catch (const TransportError &failure) {
        locator.get<MessageStore>().showError(failure.text());
        throw;
    }
    setUseCompanyNameOnInvoiceTitle(!m_useCompanyNameOnInvoiceTitle);
    const QString key = m_preferenceKeys.value(QStringLiteral("useCompanyNameOnInvoiceTitleKey"));
    if (!key.isEmpty())
        savePreferenceBool(key, m_useCompanyNameOnInvoiceTitle);
}

} // namespace brantel
