#pragma once

#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefDto.h"
#include "api/serialization/List.h"
#include "forms/invoice/InvoiceSgkDocRefForm.h"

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
// Every value entered goes both into the draft's SGK reference and into this builder. The
// section binds its typed fields to the form and shows the picked dates' texts; what a load or
// a type choice puts in shows without a push.
class OutgoingInvoiceSgkDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDocRefChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY draftChanged)
    Q_PROPERTY(brantel::forms::InvoiceSgkDocRefForm *form READ form CONSTANT)
    // The picked dates as "dd/MM/yyyy HH:mm", empty when none.
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY datesChanged)
    Q_PROPERTY(QString periodStartText READ periodStartText NOTIFY datesChanged)
    Q_PROPERTY(QString periodEndText READ periodEndText NOTIFY datesChanged)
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
    forms::InvoiceSgkDocRefForm *form() { return &m_form; }
    QString issueDateText();
    QString periodStartText();
    QString periodEndText();

    // Loads the invoice's stored reference; a failure passes on without a message.
    QCoro::Task<> getAndPrepInvoiceSgkDocRef(std::string invoiceId);
    void reset();
    // The company left: the invoice's references go.
    void forgetCompanyData() { reset(); }

    // Sends the reference for a saved invoice: an update of the stored one of that invoice,
    // else a create. Without an id nothing happens. Failures are shown and passed on.
    QCoro::Task<> submit(std::optional<std::string> invoiceId);
    QCoro::Task<> createInvoiceSgkDocRef(std::string invoiceId);
    QCoro::Task<> updateInvoiceSgkDocRef();

    // The SGK type chosen in the header (a wire number; 0 for none), into both builders.
    Q_INVOKABLE void setSgkType(int wire);
    // The header's pick of the SGK type: into both builders, and the typed fields start empty,
    // as another type asks for other numbers and names. The picked dates stay.
    void chooseType(api::SgkDocRefTypes type);
    // The picker's start for "issueDate", "periodStart" or "periodEnd": the kept value, else
    // now; a picked moment is kept and its text answered.
    Q_INVOKABLE QDateTime dateValue(const QString &field);
    Q_INVOKABLE QString pickDate(const QString &field, const QDateTime &picked);

    QString toString() const;

signals:
    void selectedDocRefChanged();
    void draftChanged();
    void sgkTypeChanged();
    void datesChanged();

private:
    // The form and the dates show what the builder holds.
    void showBuilder();
    // A typed field into both builders.
    void writeTyped();
    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    OutgoingInvoiceViewModel &m_outgoing;
    api::List<api::InvoiceSgkDocRefDto> m_list;
    std::optional<api::InvoiceSgkDocRefDto> m_selected;
    api::InvoiceSgkDocRefCreateDtoBuilder m_builder;
    forms::InvoiceSgkDocRefForm m_form;
    // Set while the form shows the builder, so that the showing writes nothing back.
    bool m_showing = false;
};

} // namespace brantel
