#pragma once

#include "api/records/invoice/InvoiceStatuses.h"
#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/records/invoice/TevkifatRatioModel.h"
#include "api/serialization/List.h"
#include "platform/PreferenceKeys.h"
#include "shell/WriteAction.h"

#include <QHash>
#include <QObject>
#include <QProperty>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;

// The lists the withholding, exemption and special-base defaults are picked from, which the
// invoice feature keeps: their loads and what they hold. Empty until that feature hands them in.
struct InvoiceDefaultOptions
{
    std::function<QCoro::Task<>()> loadTevkifatRatios;
    std::function<QCoro::Task<>()> loadTaxExemptReasons;
    std::function<api::List<api::TevkifatRatioModel>()> tevkifatRatios;
    std::function<api::List<api::TaxExemptReasonModel>()> istisnaReasons;
    std::function<api::List<api::TaxExemptReasonModel>()> ozelMatrahReasons;
};

// The user's display choices and record defaults for the current company, kept on the device
// under keys that begin with the company's id. The plain setters only set; every place that
// changes a setting goes through its change (or toggle) function, which sets it and then saves
// the value under the current company's key.
class AppSettingsStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isCancelledInvoicesHidden READ isCancelledInvoicesHidden NOTIFY
                   isCancelledInvoicesHiddenChanged BINDABLE bindableIsCancelledInvoicesHidden)
    Q_PROPERTY(bool useCompanyNameOnInvoiceTitle READ useCompanyNameOnInvoiceTitle NOTIFY
                   useCompanyNameOnInvoiceTitleChanged)
    Q_PROPERTY(bool showInvoiceNumbersWithText READ showInvoiceNumbersWithText NOTIFY
                   showInvoiceNumbersWithTextChanged)
    Q_PROPERTY(bool showCompanyBalance READ showCompanyBalance NOTIFY showCompanyBalanceChanged)
    Q_PROPERTY(bool collapseInvoiceDetails READ collapseInvoiceDetails NOTIFY
                   collapseInvoiceDetailsChanged)
    Q_PROPERTY(bool collapseStockReceiptDetails READ collapseStockReceiptDetails NOTIFY
                   collapseStockReceiptDetailsChanged)
    Q_PROPERTY(double defaultVatPercent READ defaultVatPercent NOTIFY defaultVatPercentChanged)
    Q_PROPERTY(qint64 defaultCurrencyId READ defaultCurrencyId NOTIFY defaultCurrencyIdChanged)
    Q_PROPERTY(qint64 defaultInvoiceTypeValue READ defaultInvoiceTypeValue NOTIFY
                   defaultInvoiceTypeValueChanged)
public:
    AppSettingsStore(const CompanyStore &companies, ApiClient &api, MessageStore &messages,
                     QObject *parent = nullptr);

    bool isCancelledInvoicesHidden() const { return m_isCancelledInvoicesHidden; }
    void setIsCancelledInvoicesHidden(bool hidden) { m_isCancelledInvoicesHidden = hidden; }
    QBindable<bool> bindableIsCancelledInvoicesHidden() { return &m_isCancelledInvoicesHidden; }
    bool useCompanyNameOnInvoiceTitle() const { return m_useCompanyNameOnInvoiceTitle; }
    void setUseCompanyNameOnInvoiceTitle(bool use) { m_useCompanyNameOnInvoiceTitle = use; }
    bool showInvoiceNumbersWithText() const { return m_showInvoiceNumbersWithText; }
    void setShowInvoiceNumbersWithText(bool show) { m_showInvoiceNumbersWithText = show; }
    bool showCompanyBalance() const { return m_showCompanyBalance; }
    void setShowCompanyBalance(bool show) { m_showCompanyBalance = show; }
    bool collapseInvoiceDetails() const { return m_collapseInvoiceDetails; }
    void setCollapseInvoiceDetails(bool collapse) { m_collapseInvoiceDetails = collapse; }
    bool collapseStockReceiptDetails() const { return m_collapseStockReceiptDetails; }
    void setCollapseStockReceiptDetails(bool collapse) { m_collapseStockReceiptDetails = collapse; }
    // A fraction: 0.2 is 20 %.
    double defaultVatPercent() const { return m_defaultVatPercent; }
    void setDefaultVatPercent(double percent) { m_defaultVatPercent = percent; }
    // The currency's ISO 4217 numeric code.
    qint64 defaultCurrencyId() const { return m_defaultCurrencyId; }
    void setDefaultCurrencyId(qint64 id) { m_defaultCurrencyId = id; }
    // The wire value of an invoice type.
    qint64 defaultInvoiceTypeValue() const { return m_defaultInvoiceTypeValue; }
    void setDefaultInvoiceTypeValue(qint64 value) { m_defaultInvoiceTypeValue = value; }
    std::optional<qint64> defaultTevkifatRatioId() const { return m_defaultTevkifatRatioId; }
    void setDefaultTevkifatRatioId(std::optional<qint64> id) { m_defaultTevkifatRatioId = id; }
    std::optional<QString> defaultIstisnaReasonCode() const { return m_defaultIstisnaReasonCode; }
    void setDefaultIstisnaReasonCode(std::optional<QString> code)
    {
        m_defaultIstisnaReasonCode = std::move(code);
    }
    std::optional<QString> defaultOzelMatrahReasonCode() const
    {
        return m_defaultOzelMatrahReasonCode;
    }
    void setDefaultOzelMatrahReasonCode(std::optional<QString> code)
    {
        m_defaultOzelMatrahReasonCode = std::move(code);
    }

    // Every invoice status in declared order, without Cancelled while
    // cancelled invoices are hidden.
    std::vector<api::InvoiceStatuses> preferredInvoiceStatuses() const
    {
        return m_preferredInvoiceStatuses.value();
    }

    // Logical key name → stored key of the current company; empty until load.
    const QHash<QString, QString> &preferenceKeys() const { return m_preferenceKeys; }

    void setInvoiceDefaultOptions(InvoiceDefaultOptions options)
    {
        m_invoiceDefaultOptions = std::move(options);
    }
    const InvoiceDefaultOptions &invoiceDefaultOptions() const { return m_invoiceDefaultOptions; }

    // Set, then saved under the current company's key (an absent value removes the stored
    // one). Before the first load there is no key, and nothing is saved.
    void changeIsCancelledInvoicesHidden(bool hidden);
    void changeDefaultVatPercent(double percent);
    void changeDefaultInvoiceTypeValue(qint64 value);
    void changeDefaultTevkifatRatioId(std::optional<qint64> id);
    void changeDefaultIstisnaReasonCode(std::optional<QString> code);
    void changeDefaultOzelMatrahReasonCode(std::optional<QString> code);
    // The home page's show/hide control of the balance.
    Q_INVOKABLE void toggleShowCompanyBalance();
    // The open/close control of the invoice and despatch panels.
    Q_INVOKABLE void toggleCollapseInvoiceDetails();

    // Reads every setting of the current company, with its default when
    // nothing is stored.
    QCoro::Task<> load();
    // Asks the backend to use the company name in the invoice title, or no longer; on success
    // the flag takes the value sent and is saved. A failure (a refusal in a 200 too) reaches the
    // caller; a call while one runs does nothing.
    QCoro::Task<> setUseCompanyNameOnInvoice();
    // The company-name switch: nobody waits, a failure is shown.
    Q_INVOKABLE void toggleUseCompanyNameOnInvoice();

    // The settings in declared order, then the preferred statuses, "name: value" a line.
    QString toString() const;

signals:
    void isCancelledInvoicesHiddenChanged();
    void useCompanyNameOnInvoiceTitleChanged();
    void showInvoiceNumbersWithTextChanged();
    void showCompanyBalanceChanged();
    void collapseInvoiceDetailsChanged();
    void collapseStockReceiptDetailsChanged();
    void defaultVatPercentChanged();
    void defaultCurrencyIdChanged();
    void defaultInvoiceTypeValueChanged();
    void defaultTevkifatRatioIdChanged();
    void defaultIstisnaReasonCodeChanged();
    void defaultOzelMatrahReasonCodeChanged();

private:
    QCoro::Task<> sendUseCompanyNameOnInvoice();
    template<typename T>
    void save(const CompanyPreferenceKey<T> &key, const T &value, const QString &storedKey);
    template<typename T> void save(const CompanyPreferenceKey<T> &key, const T &value)
    {
        save(key, value, m_preferenceKeys.value(QLatin1String(key.name.logical)));
    }

    const CompanyStore &m_companies;
    ApiClient &m_api;
    MessageStore &m_messages;
    ActionGate m_companyNameSwitch;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, bool, m_isCancelledInvoicesHidden,
                                         prefs::isCancelledInvoicesHidden.fallback,
                                         &AppSettingsStore::isCancelledInvoicesHiddenChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, bool, m_useCompanyNameOnInvoiceTitle,
                                         prefs::useCompanyNameOnInvoiceTitle.fallback,
                                         &AppSettingsStore::useCompanyNameOnInvoiceTitleChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, bool, m_showInvoiceNumbersWithText,
                                         prefs::showInvoiceNumbersWithText.fallback,
                                         &AppSettingsStore::showInvoiceNumbersWithTextChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, bool, m_showCompanyBalance,
                                         prefs::showCompanyBalance.fallback,
                                         &AppSettingsStore::showCompanyBalanceChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, bool, m_collapseInvoiceDetails,
                                         prefs::collapseInvoiceDetails.fallback,
                                         &AppSettingsStore::collapseInvoiceDetailsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, bool, m_collapseStockReceiptDetails,
                                         prefs::collapseStockReceiptDetails.fallback,
                                         &AppSettingsStore::collapseStockReceiptDetailsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, double, m_defaultVatPercent,
                                         prefs::defaultVatPercent.fallback,
                                         &AppSettingsStore::defaultVatPercentChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, qint64, m_defaultCurrencyId,
                                         prefs::defaultCurrencyId.fallback,
                                         &AppSettingsStore::defaultCurrencyIdChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppSettingsStore, qint64, m_defaultInvoiceTypeValue,
                                         prefs::defaultInvoiceTypeValue.fallback,
                                         &AppSettingsStore::defaultInvoiceTypeValueChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettingsStore, std::optional<qint64>, m_defaultTevkifatRatioId,
                               &AppSettingsStore::defaultTevkifatRatioIdChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettingsStore, std::optional<QString>, m_defaultIstisnaReasonCode,
                               &AppSettingsStore::defaultIstisnaReasonCodeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AppSettingsStore, std::optional<QString>,
                               m_defaultOzelMatrahReasonCode,
                               &AppSettingsStore::defaultOzelMatrahReasonCodeChanged)
    QProperty<std::vector<api::InvoiceStatuses>> m_preferredInvoiceStatuses;
    QHash<QString, QString> m_preferenceKeys;
    InvoiceDefaultOptions m_invoiceDefaultOptions;
};

} // namespace brantel
