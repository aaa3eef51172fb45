#pragma once

#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefDto.h"
#include "api/serialization/List.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class OutgoingInvoiceViewModel;

// The SGK reference (type, dates, document number, tax payer) of an Sgk invoice being edited.
// Every value entered goes both into the draft's SGK reference and into this builder.
class OutgoingInvoiceSgkDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDocRefChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY draftChanged)
    // Which fields the chosen SGK type asks for: numberKey (empty: no number field), showPeriod,
    // nameKey and codeKey (empty: no tax payer fields).
    Q_PROPERTY(QVariantMap layout READ layout NOTIFY sgkTypeChanged)
public:
    OutgoingInvoiceSgkDocRefViewModel(ApiClient &api, MessageStore &messages,
                                      const CompanyStore &companies,
                                      OutgoingInvoiceViewModel &outgoing,
                                      QObject *parent = nullptr);

    const api::List<api::InvoiceSgkDocRefDto> &invoiceSgkDocRefList() const { return m_list; }
    const std::optional<api::InvoiceSgkDocRefDto> &selectedDocRef() const { return m_selected; }
    void setSelectedDocRef(std::optional<api::InvoiceSgkDocRefDto> docRef);
    api::InvoiceSgkDocRefCreateDtoBuilder &sgkDocRefBuilder() { return m_builder; }
    bool isUpdateMode() const { return m_selected.has_value(); }
    bool isShown() const;
    QVariantMap layout();

    // Loads the invoice's stored reference; a failure passes on without a message.
    QCoro::Task<> getAndPrepInvoiceSgkDocRef(std::string invoiceId);
    void reset();

    // Sends the reference for a saved invoice: an update of the stored one of that invoice,
    // else a create. Without an id nothing happens. Failures are shown and passed on.
    QCoro::Task<> submit(std::optional<std::string> invoiceId);
    QCoro::Task<> createInvoiceSgkDocRef(std::string invoiceId);
    QCoro::Task<> updateInvoiceSgkDocRef();

    // The SGK type chosen in the header (a wire number; 0 for none), into both builders.
    Q_INVOKABLE void setSgkType(int wire);
    // The section's texts by field: "issueDate", "periodStart", "periodEnd", "docNo",
    // "taxPayerName", "taxPayerCode".
    Q_INVOKABLE QVariantMap fieldTexts();
    Q_INVOKABLE void setText(const QString &field, const QString &value);
    Q_INVOKABLE QDateTime dateValue(const QString &field);
    Q_INVOKABLE QString pickDate(const QString &field, const QDateTime &picked);

    QString toString() const;

signals:
    void selectedDocRefChanged();
    void draftChanged();
    void sgkTypeChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    OutgoingInvoiceViewModel &m_outgoing;
    api::List<api::InvoiceSgkDocRefDto> m_list;
    std::optional<api::InvoiceSgkDocRefDto> m_selected;
    api::InvoiceSgkDocRefCreateDtoBuilder m_builder;
};

} // namespace brantel
