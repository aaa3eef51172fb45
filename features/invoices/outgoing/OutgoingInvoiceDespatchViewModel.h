#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefCreateOrUpdateDto.h"
#include "api/serialization/List.h"
#include "forms/invoice/InvoiceDespatchDocRefForm.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalRoute;
class ModalStack;
class OutgoingInvoiceViewModel;

// The despatch notes an outgoing invoice covers, entered by hand or picked from the company's
// sent outgoing despatch notes. They travel inside the draft itself, so every change mirrors
// the whole list into the draft.
class OutgoingInvoiceDespatchViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedDespatchDocRefChanged)
    Q_PROPERTY(brantel::FormHelper *despatchFormModel READ despatchFormModel CONSTANT)
    // One row per reference: docNo, issueDate (long text), editable (hand-entered).
    Q_PROPERTY(QVariantList docRefRows READ docRefRows NOTIFY despatchDocRefsChanged)
    // The picker's despatch notes not referenced yet: id, docNo, issueDate, actName, typeName.
    Q_PROPERTY(QVariantList despatchRows READ despatchRows NOTIFY outgoingDespatchesChanged)
    Q_PROPERTY(
        int outgoingDespatchCount READ outgoingDespatchCount NOTIFY outgoingDespatchesChanged)
    // The sheet's reference: its number on the form, the chosen type's and the picked date's
    // texts beside it.
    Q_PROPERTY(brantel::forms::InvoiceDespatchDocRefForm *form READ form CONSTANT)
    Q_PROPERTY(QString typeText READ typeText NOTIFY docRefFormChanged)
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY docRefFormChanged)
public:
    // The picker looks for the despatches of the receiver in the draft.
    OutgoingInvoiceDespatchViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                     const CompanyStore &companies,
                                     OutgoingInvoiceViewModel &outgoing, QObject *parent = nullptr);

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
    void setSelectedDespatchDocRef(std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> ref);
    FormHelper *despatchFormModel() { return &m_form; }
    PaginationHelper<api::DespatchDto> &outgoingDespatchPagination() { return m_pages; }
    const api::List<api::DespatchDto> &outgoingDespatches() const { return m_despatches; }
    int outgoingDespatchCount() const { return m_despatchCount; }
    bool isUpdateMode() const { return m_selected.has_value(); }
    QVariantList docRefRows() const;
    QVariantList despatchRows() const;
    forms::InvoiceDespatchDocRefForm *form() { return &m_docRefForm; }
    QString typeText();
    QString issueDateText();

    // Loads the invoice's despatch references into the list and the draft; a failure passes
    // on without a message.
    QCoro::Task<> getDespatchDocRefs(std::string invoiceId);
    // One page of the company's sent outgoing despatch notes not invoiced yet, of the chosen
    // receiver; a failure passes on without a message and changes nothing.
    QCoro::Task<> getOutgoingDespatches(std::optional<QString> criteria = std::nullopt,
                                        bool loadMore = false);
    QCoro::Task<> openDespatchPickerTask();
    void reset();
    // The company left: the invoice's references and the despatches offered to pick go.
    void forgetCompanyData();
    void addDespatchDocRef();
    void replaceDespatchDocRef();
    void syncDespatchDocRefsToDraft();
    void pickDespatch(const api::DespatchDto &despatch);

    // The section and its sheets.
    Q_INVOKABLE void openDespatchDocRefForm();
    Q_INVOKABLE void applyDespatchDocRefForm();
    Q_INVOKABLE void editDespatchDocRef(int row);
    Q_INVOKABLE void deleteDespatchDocRef(int row);
    Q_INVOKABLE void resetDocRefForm();
    Q_INVOKABLE void openDespatchPicker();
    Q_INVOKABLE void pickDespatchById(const QString &despatchId);
    Q_INVOKABLE void searchDespatches(const QString &criteria);
    // The next page of the latest search, whatever the search field holds meanwhile.
    Q_INVOKABLE void loadMoreDespatches();
    // The sheet's choices: the reference types as {value, key}, a type chosen, the date
    // picker's start and a picked date.
    Q_INVOKABLE QVariantList docRefTypes() const;
    Q_INVOKABLE void setDocRefType(int wire);
    Q_INVOKABLE QDateTime issueDateValue();
    Q_INVOKABLE QString pickIssueDate(const QDateTime &picked);

    QString toString() const;

signals:
    void despatchDocRefsChanged();
    void selectedDespatchDocRefChanged();
    void outgoingDespatchesChanged();
    void docRefFormChanged();

private:
    // The sheet shows the reference being edited.
    void showDocRef();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    OutgoingInvoiceViewModel &m_outgoing;
    api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder m_builder;
    forms::InvoiceDespatchDocRefForm m_docRefForm;
    // Set while the form shows the builder, so that the showing writes nothing back.
    bool m_showing = false;
    api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> m_docRefs;
    std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> m_selected;
    FormHelper m_form {QStringLiteral("despatch_form_title")};
    PaginationHelper<api::DespatchDto> m_pages;
    // The search of the picker's latest load: its next pages are asked with it.
    std::optional<QString> m_criteria;
    ListPager m_pager;
    api::List<api::DespatchDto> m_despatches;
    int m_despatchCount = 0;
    QPointer<ModalRoute> m_formSheet;
    QPointer<ModalRoute> m_pickerSheet;
};

} // namespace brantel
