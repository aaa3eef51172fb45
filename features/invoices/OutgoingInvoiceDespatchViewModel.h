/*
 * Holds the despatch references of one invoice, an optional selection, and a builder and form for
 * editing, next to a paged list of despatches. Update mode is not stored but follows from the
 * selection, so selectedDespatchDocRefChanged() serves as its notifier. The list and the selection
 * are replaced through setters that emit, while the builder is handed out for direct change.
 */
#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class OutgoingInvoiceViewModel;

// The despatch notes an outgoing invoice covers. They travel inside the draft itself, so the
// one load copies them into the draft as well.
class OutgoingInvoiceDespatchViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDespatchDocRefChanged)
    Q_PROPERTY(brantel::FormHelper *despatchFormModel READ despatchFormModel CONSTANT)
public:
    OutgoingInvoiceDespatchViewModel(ApiClient &api, const CompanyStore &companies,
                                     OutgoingInvoiceViewModel &outgoing, QObject *parent = nullptr);

    // Edits through this reference emit nothing. reset() assigns a new builder to the same member,
    // so the reference stays valid but what was set through it is gone.
    api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder &despatchDocRefBuilder()
    {
        return m_builder;
    }
    const api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> &despatchDocRefs() const
    {
        return m_docRefs;
    }
    void setDespatchDocRefs(api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> list);
    const std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> &selectedDespatchDocRef() const
    {
        return m_selected;
    }
    // The selection is kept as a record of its own and is not looked up in the list, so replacing
    // the list leaves it standing.
    void setSelectedDespatchDocRef(std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> ref);
    FormHelper *despatchFormModel() { return &m_form; }
    PaginationHelper<api::DespatchDto> &outgoingDespatchPagination() { return m_pages; }
    const api::List<api::DespatchDto> &outgoingDespatches() const { return m_despatches; }
    int outgoingDespatchCount() const { return m_despatchCount; }
    bool isUpdateMode() const { return m_selected.has_value(); }

    // Loads the invoice's despatch references into the list and the draft; a failure passes
    // on without a message.
    QCoro::Task<> getDespatchDocRefs(std::string invoiceId);
    void reset();

    QString toString() const;

signals:
    void despatchDocRefsChanged();
    void selectedDespatchDocRefChanged();

private:
    // These three are borrowed: the objects behind them must outlive this one.
    ApiClient &m_api;
    const CompanyStore &m_companies;
    OutgoingInvoiceViewModel &m_outgoing;
    api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder m_builder;
    api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> m_docRefs;
    std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> m_selected;
    FormHelper m_form {QStringLiteral("despatch_form_title")};
    PaginationHelper<api::DespatchDto> m_pages;
    api::List<api::DespatchDto> m_despatches;
    int m_despatchCount = 0;
};

} // namespace brantel
