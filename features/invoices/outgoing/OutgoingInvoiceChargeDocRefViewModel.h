#pragma once

#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceChargeDocRefDto.h"
#include "api/serialization/List.h"
#include "forms/invoice/InvoiceChargeDocRefForm.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class MessageStore;
class OutgoingInvoiceViewModel;

// The charge reference (charging dates, number plate, vehicle and charge unit) of a charging
// invoice being edited. Every value entered goes both into the draft's charge reference (what a
// new draft sends) and into this builder (what an update sends and the last step checks). The
// section binds its typed fields to the form and shows the picked dates' texts; a loaded
// reference shows without a push.
class OutgoingInvoiceChargeDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDocRefChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY draftChanged)
    Q_PROPERTY(brantel::forms::InvoiceChargeDocRefForm *form READ form CONSTANT)
    // The picked dates as "dd/MM/yyyy HH:mm", empty when none.
    Q_PROPERTY(QString startDateText READ startDateText NOTIFY datesChanged)
    Q_PROPERTY(QString endDateText READ endDateText NOTIFY datesChanged)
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
    forms::InvoiceChargeDocRefForm *form() { return &m_form; }
    QString startDateText();
    QString endDateText();

    // Loads the invoice's stored reference; never fails: a failure goes to the console only.
    QCoro::Task<> getAndPrepInvoiceChargeDocRef(std::string invoiceId);
    // No selection and a new empty builder, as a new form starts.
    void reset();
    // The company left: the invoice's references go.
    void forgetCompanyData() { reset(); }

    // Sends the reference for a saved invoice: an update of the stored one of that invoice,
    // else a create. Without an id nothing happens. Failures are shown and passed on.
    QCoro::Task<> submit(std::optional<std::string> invoiceId);
    QCoro::Task<> createInvoiceChargeDocRef(std::string invoiceId);
    QCoro::Task<> updateInvoiceChargeDocRef();

    // The picker's start for "startDate" or "endDate": the kept value, else now.
    Q_INVOKABLE QDateTime dateValue(const QString &field);
    // Keeps a picked moment and answers the field's new text.
    Q_INVOKABLE QString pickDate(const QString &field, const QDateTime &picked);

    QString toString() const;

signals:
    void selectedDocRefChanged();
    void draftChanged();
    void datesChanged();

private:
    // The form and the dates show what the builder holds.
    void showBuilder();
    // A typed field into both builders.
    void writeTyped();

    ApiClient &m_api;
    MessageStore &m_messages;
    OutgoingInvoiceViewModel &m_outgoing;
    std::optional<api::InvoiceChargeDocRefDto> m_selected;
    api::List<api::InvoiceChargeDocRefDto> m_list;
    api::InvoiceChargeDocRefCreateDtoBuilder m_builder;
    forms::InvoiceChargeDocRefForm m_form;
    // Set while the form shows the builder, so that the showing writes nothing back.
    bool m_showing = false;
};

} // namespace brantel
