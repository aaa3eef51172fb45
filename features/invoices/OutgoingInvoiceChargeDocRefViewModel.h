#pragma once

#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceChargeDocRefDto.h"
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
class MessageStore;
class OutgoingInvoiceViewModel;

// The charge reference (charging dates, number plate, vehicle and charge unit) of a charging
// invoice being edited. Every value entered goes both into the draft's charge reference (what a
// new draft sends) and into this builder (what an update sends and the last step checks).
class OutgoingInvoiceChargeDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDocRefChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY draftChanged)
public:
    OutgoingInvoiceChargeDocRefViewModel(ApiClient &api, MessageStore &messages,
                                         OutgoingInvoiceViewModel &outgoing,
                                         QObject *parent = nullptr);

    const std::optional<api::InvoiceChargeDocRefDto> &selectedDocRef() const { return m_selected; }
    void setSelectedDocRef(std::optional<api::InvoiceChargeDocRefDto> docRef);
    const api::List<api::InvoiceChargeDocRefDto> &invoiceChargeDocRefList() const { return m_list; }
    api::InvoiceChargeDocRefCreateDtoBuilder &chargeDocRefBuilder() { return m_builder; }
    bool isUpdateMode() const { return m_selected.has_value(); }
    // Energy or e-archive charging invoices carry the reference.
    bool isShown() const;

    // Loads the invoice's stored reference; never fails: a failure goes to the console only.
    QCoro::Task<> getAndPrepInvoiceChargeDocRef(std::string invoiceId);
    // No selection and a new empty builder, as a new form starts.
    void reset();

    // Sends the reference for a saved invoice: an update of the stored one of that invoice,
    // else a create. Without an id nothing happens. Failures are shown and passed on.
    QCoro::Task<> submit(std::optional<std::string> invoiceId);
    QCoro::Task<> createInvoiceChargeDocRef(std::string invoiceId);
    QCoro::Task<> updateInvoiceChargeDocRef();

    // The section's texts: the two dates as "dd/MM/yyyy HH:mm" and the three texts, by field.
    Q_INVOKABLE QVariantMap fieldTexts();
    // A text typed into "chargeUnitNumber", "numberPlate" or "vehicleIdentificationNumber".
    Q_INVOKABLE void setText(const QString &field, const QString &value);
    // The picker's start for "startDate" or "endDate": the kept value, else now.
    Q_INVOKABLE QDateTime dateValue(const QString &field);
    // Keeps a picked moment and answers the field's new text.
    Q_INVOKABLE QString pickDate(const QString &field, const QDateTime &picked);

    QString toString() const;

signals:
    void selectedDocRefChanged();
    void draftChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    OutgoingInvoiceViewModel &m_outgoing;
    std::optional<api::InvoiceChargeDocRefDto> m_selected;
    api::List<api::InvoiceChargeDocRefDto> m_list;
    api::InvoiceChargeDocRefCreateDtoBuilder m_builder;
};

} // namespace brantel
