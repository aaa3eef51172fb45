#pragma once

#include "api/records/despatch/DespatchDocRefCreateDto.h"
#include "api/records/despatch/DespatchDocRefDto.h"
#include "features/despatch/entries/DraftEntries.h"
#include "forms/despatch/DespatchDocRefForm.h"
#include "shell/WriteAction.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DespatchStore;
class MessageStore;
class ModalStack;

// The document references (an order or a printed despatch note) of the outgoing despatch being
// edited. Before its draft exists they are kept here unsaved and go out with the create
// request; once it exists each change is saved at once and the saved list is read again. The
// entry form edits `form` and the issue date, which the form object does not hold. The incoming
// form's references are the same on the incoming draft (IncomingDespatchDocViewModel).
class OutgoingDespatchDocViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::DespatchDocRefForm *form READ form CONSTANT)
    // The picked issue date, local wall clock; invalid while none is picked.
    Q_PROPERTY(QDateTime issueDate READ issueDate WRITE setIssueDate NOTIFY issueDateChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(bool isCreateUpdateMode READ isCreateUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(QString issueDateText READ issueDateText NOTIFY issueDateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listsChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY listsChanged)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QString typeKey READ typeKey NOTIFY typeKeyChanged)
public:
    OutgoingDespatchDocViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                 const CompanyStore &companies, const DespatchStore &despatches,
                                 DespatchDraft which = DespatchDraft::Outgoing,
                                 QObject *parent = nullptr);

    forms::DespatchDocRefForm *form() { return &m_form; }
    QDateTime issueDate() const { return m_issueDate; }
    void setIssueDate(const QDateTime &local);

    const QList<api::DespatchDocRefDto> &selectedDespatchDocRefs() const
    {
        return m_entries.saved();
    }
    void setSelectedDespatchDocRefs(QList<api::DespatchDocRefDto> refs);
    const std::optional<api::DespatchDocRefDto> &selectedDocRef() const
    {
        return m_entries.selectedSaved();
    }
    const QList<api::DespatchDocRefCreateDto> &docRefCreateBuilders() const
    {
        return m_entries.unsaved();
    }
    void setDocRefCreateBuilders(QList<api::DespatchDocRefCreateDto> refs);
    const std::optional<api::DespatchDocRefCreateDto> &selectedCreateDocRef() const
    {
        return m_entries.selectedUnsaved();
    }
    bool isUpdateMode() const { return m_entries.isUpdateMode(); }
    bool isCreateUpdateMode() const { return m_entries.isCreateUpdateMode(); }

    // The entry form's record: the form's fields and the issue date.
    api::DespatchDocRefCreateDtoBuilder docRefBuilder() const;

    // The saved references of the draft; nothing without one. Failures are shown and passed on.
    QCoro::Task<> getDespatchDocRefs();
    // Picks an entry of the list the sheet shows for the entry form.
    Q_INVOKABLE void editUnsavedDocRef(int index);
    Q_INVOKABLE void editSavedDocRef(int index);
    // Validates the entry form, keeps or saves it, then closes the form.
    QCoro::Task<> applyDocRefForm();
    Q_INVOKABLE void apply();
    QCoro::Task<> submitUpdateDocRef();
    // A saved reference away, then the list read again and the sheet closed.
    QCoro::Task<> deleteUpdateDocRef(std::optional<std::string> id);
    Q_INVOKABLE void deleteSavedDocRef(const QString &id);
    Q_INVOKABLE void deleteUnsavedDocRef(int index);

    void saveUnsavedDocRef();
    void addUnsavedDocRef();
    void replaceUnsavedDocRef();
    Q_INVOKABLE void resetDocRefEntry();
    // A repeat: the references loaded from the source despatch become unsaved entries.
    void moveSavedDocRefsToUnsaved();

    QString toString() const;

    // The section's sheets: the listed entries (the unsaved ones while the despatch has no id,
    // else the saved ones), the type choices { value, key }, the form's type label key.
    QVariantList rows() const;
    QString issueDateText() const;
    QVariantList typeChoices() const;
    QString typeKey() const;
    int entryCount() const { return int(m_entries.saved().size() + m_entries.unsaved().size()); }
    Q_INVOKABLE void chooseType(int value);
    Q_INVOKABLE void openNewEntry();
    Q_INVOKABLE void showEntryList();
    Q_INVOKABLE void editListed(int index);
    Q_INVOKABLE void deleteListed(int index);

    // The company is left: the draft's entries, saved and not, and the one edited go.
    void forgetCompanyData()
    {
        m_entries.setSaved({});
        m_entries.setUnsaved({});
        m_entries.reset();
    }

signals:
    void typeKeyChanged();
    void issueDateChanged();
    void selectionChanged();
    void listsChanged();

private:
    // The entry form's apply, one at a time.
    ActionGate m_applying;
    void load(const std::optional<api::DespatchDocRefCreateDto> &entry);
    DraftEntryKind<api::DespatchDocRefDto, api::DespatchDocRefCreateDto> kind();

    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    forms::DespatchDocRefForm m_form;
    QDateTime m_issueDate;
    DraftEntries<api::DespatchDocRefDto, api::DespatchDocRefCreateDto> m_entries;
};

} // namespace brantel
