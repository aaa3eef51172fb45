#pragma once

#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/records/invoice/TevkifatRatioModel.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace brantel {

class AppSettingsStore;
class DefinitionStore;

// The GIB profile code of an invoice type ("SATIS", "TEVKIFAT", "SARJ").
QString invoiceTypeCode(api::InvoiceTypes type);
// Every invoice type in wire order as a picker reads it: value and the translated name.
QVariantList invoiceTypeOptions();

// The app settings page over the settings store of the current company: the two switches and
// the five invoice defaults with their pickers. Each change is set through the store's setter
// and then saved under the company's key, without waiting.
class AppSettingsPageModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showCancelledInvoices READ showCancelledInvoices NOTIFY changed)
    Q_PROPERTY(bool useCompanyNameOnInvoice READ useCompanyNameOnInvoice NOTIFY changed)
    Q_PROPERTY(QString vatText READ vatText NOTIFY changed)
    Q_PROPERTY(QString invoiceTypeText READ invoiceTypeText NOTIFY changed)
    Q_PROPERTY(QString tevkifatText READ tevkifatText NOTIFY changed)
    Q_PROPERTY(QString istisnaText READ istisnaText NOTIFY changed)
    Q_PROPERTY(QString ozelMatrahText READ ozelMatrahText NOTIFY changed)
public:
    // The picker rows, by their title keys.
    static constexpr char vatRow[] = "vat_percent";
    static constexpr char invoiceTypeRow[] = "invoice_type";
    static constexpr char tevkifatRow[] = "product_and_services_tevkifat";
    static constexpr char istisnaRow[] = "product_and_services_istisna";
    static constexpr char ozelMatrahRow[] = "product_and_services_ozel_matrah";

    AppSettingsPageModel(AppSettingsStore &settings, DefinitionStore &definitions,
                         QObject *parent = nullptr);

    // The withholding ratios and exemption reasons the pickers offer: what the invoice feature's
    // lists held when the page was last opened.
    void setTevkifatRatios(api::List<api::TevkifatRatioModel> ratios);
    void setIstisnaReasons(api::List<api::TaxExemptReasonModel> reasons);
    void setOzelMatrahReasons(api::List<api::TaxExemptReasonModel> reasons);

    bool showCancelledInvoices() const;
    bool useCompanyNameOnInvoice() const;
    QString vatText() const;
    QString invoiceTypeText() const;
    QString tevkifatText() const;
    QString istisnaText() const;
    QString ozelMatrahText() const;

    // The picker of a row: "labels" (one a option), "searchLabels" (the searchable variant's)
    // and "index" of the current selection, -1 without one.
    Q_INVOKABLE QVariantMap pickerOf(const QString &row) const;
    // The settings entry: the exemption reasons, the withholding ratios, the VAT rates and the
    // company's settings load together under the overlay, then the page opens. A failure of the
    // rates or the settings is shown and the page stays closed; a reason or ratio list that
    // failed has said so itself, and its rows show nothing.
    Q_INVOKABLE void open();
    // The option at the index of the row's list becomes the default.
    Q_INVOKABLE void choose(const QString &row, int index);
    Q_INVOKABLE void toggleShowCancelledInvoices();
    // Asks the backend first; the switch follows only what it accepted.
    Q_INVOKABLE void toggleUseCompanyNameOnInvoice();

signals:
    void changed();

private:
    int vatIndex() const;
    int invoiceTypeIndex() const;
    int tevkifatIndex() const;
    int reasonIndex(const api::List<api::TaxExemptReasonModel> &reasons,
                    const std::optional<QString> &code) const;

    AppSettingsStore &m_settings;
    DefinitionStore &m_definitions;
    api::List<api::TevkifatRatioModel> m_tevkifatRatios;
    api::List<api::TaxExemptReasonModel> m_istisnaReasons;
    api::List<api::TaxExemptReasonModel> m_ozelMatrahReasons;
};

} // namespace brantel
