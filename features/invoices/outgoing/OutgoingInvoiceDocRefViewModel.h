#pragma once

#include "api/records/invoice/InvoiceDocRefCreateDto.h"
#include "api/records/invoice/InvoiceDocRefDto.h"
#include "api/records/invoice/InvoiceDocRefUpdateDto.h"
#include "api/serialization/List.h"
#include "shell/WriteAction.h"
#include "ui_kit/forms/FormHelper.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalRoute;
class ModalStack;
class OutgoingInvoiceViewModel;

// The return references of an outgoing invoice: the documents a return invoice refers to.
// Those the backend holds for the invoice (created) change on the backend at once; those
// entered before (not created) wait in memory until the next draft update posts them.
class OutgoingInvoiceDocRefViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(brantel::FormHelper *docRefFormModel READ docRefFormModel CONSTANT)
    // The created references, then the not-created ones: docNo, issueDate (long text).
    Q_PROPERTY(QVariantList docRefRows READ docRefRows NOTIFY rowsChanged)
    // Return invoices show their references.
    Q_PROPERTY(bool shown READ isShown NOTIFY draftChanged)
    // The form's texts of the reference being entered.
    Q_PROPERTY(QString docNoText READ docNoText NOTIFY formTextsChanged)
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY formTextsChanged)
public:
    OutgoingInvoiceDocRefViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   const CompanyStore &companies,
                                   OutgoingInvoiceViewModel &outgoing, QObject *parent = nullptr);

    FormHelper *docRefFormModel() { return &m_form; }
    const api::List<api::InvoiceDocRefDto> &invoiceDocRefList() const { return m_list; }
    void setInvoiceDocRefList(api::List<api::InvoiceDocRefDto> list);
    const std::vector<std::shared_ptr<api::InvoiceDocRefCreateDtoBuilder>> &
    notCreatedDocRefCreateBuilderList() const
    {
        return m_notCreated;
    }
    const std::optional<api::InvoiceDocRefDto> &createdSelectedDocRefToUpdate() const
    {
        return m_createdSelected;
    }
    void setCreatedSelectedDocRefToUpdate(std::optional<api::InvoiceDocRefDto> ref);
    const std::optional<api::InvoiceDocRefCreateDto> &notCreatedSelectedDocRefToUpdate() const
    {
        return m_notCreatedSelected;
    }
    void setNotCreatedSelectedDocRefToUpdate(std::optional<api::InvoiceDocRefCreateDto> ref);
    api::InvoiceDocRefCreateDtoBuilder &docRefCreateBuilder() { return m_builder; }
    const std::optional<std::string> &invoiceId() const { return m_invoiceId; }

    bool isCreatedSelected() const { return m_createdSelected.has_value(); }
    bool isNotCreatedSelected() const { return m_notCreatedSelected.has_value(); }
    bool isUpdateMode() const { return isCreatedSelected() || isNotCreatedSelected(); }
    QVariantList docRefRows() const;
    bool isShown() const;

    // Loads the invoice's stored return references; a failure is shown and passed on.
    QCoro::Task<> getInvoiceDocRefList(std::optional<std::string> invoiceId);
    void reset();
    // The company left: the invoice's references go.
    void forgetCompanyData() { reset(); }

    // Each call below shows its failure and passes it on.
    QCoro::Task<> createInvoiceDocRef(std::shared_ptr<api::InvoiceDocRefCreateDtoBuilder> builder,
                                      std::string invoiceId);
    QCoro::Task<> updateInvoiceDocRef(api::InvoiceDocRefUpdateDtoBuilder builder);
    // Posts the waiting references one by one, then lists the invoice's references; a failed
    // post stops there and keeps it and those after it waiting.
    QCoro::Task<> createNotCreatedDocRefs(std::optional<std::string> invoiceId);
    // Puts the edited created reference with the form's values.
    QCoro::Task<> updateCreatedDocRef();
    // The form's values replace the edited not-created reference, or join the list as a new one.
    void keepNotCreatedDocRef();
    QCoro::Task<> applyInvoiceDocRefForm();
    QCoro::Task<> deleteDocRefTask(int row);

    // The section and its sheet.
    Q_INVOKABLE void openDocRefForm(bool reset = false);
    Q_INVOKABLE void editDocRef(int row);
    // Asks first, then deletes the row's reference.
    Q_INVOKABLE void deleteDocRef(int row);
    Q_INVOKABLE void applyDocRefForm();
    Q_INVOKABLE QVariantMap formTexts();
    QString docNoText() const;
    QString issueDateText() const;
    Q_INVOKABLE void setDocNo(const QString &docNo);
    Q_INVOKABLE QDateTime issueDateValue();
    Q_INVOKABLE QString pickIssueDate(const QDateTime &picked);

    QString toString() const;

signals:
    void invoiceDocRefListChanged();
    void notCreatedDocRefCreateBuilderListChanged();
    void selectionChanged();
    void rowsChanged();
    void draftChanged();
    void formTextsChanged();

private:
    // A reference's update or delete runs once at a time.
    ActionGate m_writing;
    void setNotCreated(std::vector<std::shared_ptr<api::InvoiceDocRefCreateDtoBuilder>> list);
    void removeListed(const std::string &id);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    OutgoingInvoiceViewModel &m_outgoing;
    FormHelper m_form {QStringLiteral("doc_ref_form")};
    api::List<api::InvoiceDocRefDto> m_list;
    std::vector<std::shared_ptr<api::InvoiceDocRefCreateDtoBuilder>> m_notCreated;
    std::optional<api::InvoiceDocRefDto> m_createdSelected;
    std::optional<api::InvoiceDocRefCreateDto> m_notCreatedSelected;
    // The waiting builder being edited: it is replaced in place by apply.
    std::weak_ptr<api::InvoiceDocRefCreateDtoBuilder> m_notCreatedEdited;
    api::InvoiceDocRefCreateDtoBuilder m_builder;
    std::optional<std::string> m_invoiceId;
    QPointer<ModalRoute> m_formSheet;
};

} // namespace brantel
