#pragma once

#include "api/records/invoice/InvoiceStatuses.h"
#include "platform/PreferenceKeys.h"

#include <QHash>
#include <QObject>
#include <QProperty>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace brantel {

class CompanyStore;

// The user's display choices and record defaults for the current company,
// kept on the device under keys that begin with the company's id.
class AppSettingsStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isCancelledInvoicesHidden READ isCancelledInvoicesHidden WRITE
                   setIsCancelledInvoicesHidden NOTIFY isCancelledInvoicesHiddenChanged)
public:
    explicit AppSettingsStore(const CompanyStore &companies, QObject *parent = nullptr);

    bool isCancelledInvoicesHidden() const { return m_isCancelledInvoicesHidden.value(); }
    void setIsCancelledInvoicesHidden(bool hidden) { m_isCancelledInvoicesHidden = hidden; }
    QBindable<bool> bindableIsCancelledInvoicesHidden() { return &m_isCancelledInvoicesHidden; }

    bool useCompanyNameOnInvoiceTitle() const { return m_useCompanyNameOnInvoiceTitle; }
    bool showInvoiceNumbersWithText() const { return m_showInvoiceNumbersWithText; }
    bool showCompanyBalance() const { return m_showCompanyBalance; }
    bool collapseInvoiceDetails() const { return m_collapseInvoiceDetails; }
    bool collapseStockReceiptDetails() const { return m_collapseStockReceiptDetails; }
    double defaultVatPercent() const { return m_defaultVatPercent; }
    qint64 defaultCurrencyId() const { return m_defaultCurrencyId; }
    qint64 defaultInvoiceTypeValue() const { return m_defaultInvoiceTypeValue; }
    std::optional<qint64> defaultTevkifatRatioId() const { return m_defaultTevkifatRatioId; }
    std::optional<QString> defaultIstisnaReasonCode() const { return m_defaultIstisnaReasonCode; }
    std::optional<QString> defaultOzelMatrahReasonCode() const
    {
        return m_defaultOzelMatrahReasonCode;
    }

    // Every invoice status in declared order, without Cancelled while
    // cancelled invoices are hidden.
    std::vector<api::InvoiceStatuses> preferredInvoiceStatuses() const
    {
        return m_preferredInvoiceStatuses.value();
    }

    // Logical key name → stored key of the current company; empty until load.
    const QHash<QString, QString> &preferenceKeys() const { return m_preferenceKeys; }

    // Reads every setting of the current company, with its default when
    // nothing is stored.
    QCoro::Task<> load();

    // ---- The setters and the company-name change that the app settings page uses. They set
    // only; the page saves after them. ----
    void setUseCompanyNameOnInvoiceTitle(bool use) { m_useCompanyNameOnInvoiceTitle = use; }
    void setDefaultVatPercent(double percent) { m_defaultVatPercent = percent; }
    void setDefaultInvoiceTypeValue(qint64 value) { m_defaultInvoiceTypeValue = value; }
    void setDefaultTevkifatRatioId(std::optional<qint64> id) { m_defaultTevkifatRatioId = id; }
    void setDefaultIstisnaReasonCode(std::optional<QString> code)
    {
        m_defaultIstisnaReasonCode = std::move(code);
    }
    void setDefaultOzelMatrahReasonCode(std::optional<QString> code)
    {
        m_defaultOzelMatrahReasonCode = std::move(code);
    }
    // Asks the backend to use the company name in the invoice title, or no longer; on success
    // the flag takes the value sent and is saved. A failure is shown and reaches the caller.
    QCoro::Task<> setUseCompanyNameOnInvoice();
    // ---- End of the app settings page's block. ----

signals:
    void isCancelledInvoicesHiddenChanged();
    void settingsChanged();

private:
    const CompanyStore &m_companies;
    QProperty<bool> m_isCancelledInvoicesHidden {false};
    QProperty<std::vector<api::InvoiceStatuses>> m_preferredInvoiceStatuses;
    QPropertyNotifier m_hiddenNotifier;
    bool m_useCompanyNameOnInvoiceTitle = prefs::useCompanyNameOnInvoiceTitle.fallback;
    bool m_showInvoiceNumbersWithText = prefs::showInvoiceNumbersWithText.fallback;
    bool m_showCompanyBalance = prefs::showCompanyBalance.fallback;
    bool m_collapseInvoiceDetails = prefs::collapseInvoiceDetails.fallback;
    bool m_collapseStockReceiptDetails = prefs::collapseStockReceiptDetails.fallback;
    double m_defaultVatPercent = prefs::defaultVatPercent.fallback;
    qint64 m_defaultCurrencyId = prefs::defaultCurrencyId.fallback;
    qint64 m_defaultInvoiceTypeValue = prefs::defaultInvoiceTypeValue.fallback;
    std::optional<qint64> m_defaultTevkifatRatioId;
    std::optional<QString> m_defaultIstisnaReasonCode;
    std::optional<QString> m_defaultOzelMatrahReasonCode;
    QHash<QString, QString> m_preferenceKeys;
};

} // namespace brantel
