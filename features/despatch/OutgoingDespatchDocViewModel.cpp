/*
 * Keeps the document references of an outgoing despatch in two lists: saved ones read from the
 * backend and unsaved ones held here as create records. One entry form serves both: choosing an
 * entry loads it into the form, and applying the form writes it back. The store's outgoing draft
 * id decides the road: with one, the entry is sent to the backend and the saved list is read
 * again; without one, only the unsaved list changes. Coroutines that touch members after a wait
 * check a QPointer first, since the object may be gone by then.
 */
#include "features/despatch/OutgoingDespatchDocViewModel.h"

#include "api/records/despatch/ApiResultListOfDespatchDocRefDto.h"
#include "api/records/despatch/DespatchDocRefUpdateDto.h"
#include "api/rest/DespatchDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

OutgoingDespatchDocViewModel::OutgoingDespatchDocViewModel(ApiClient &api, MessageStore &messages,
                                                           Navigator &navigator,
                                                           const CompanyStore &companies,
                                                           const DespatchStore &despatches,
                                                           QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_despatches(despatches)
{
}

// Setting the date already held emits nothing, so a listener that writes the value back does not
// start another round.
void OutgoingDespatchDocViewModel::setIssueDate(const QDateTime &local)
{
    if (local == m_issueDate)
        return;
    m_issueDate = local;
    emit issueDateChanged();
}

void OutgoingDespatchDocViewModel::setSelectedDespatchDocRefs(QList<api::DespatchDocRefDto> refs)
{
    m_saved = std::move(refs);
    emit listsChanged();
}

void OutgoingDespatchDocViewModel::setDocRefCreateBuilders(QList<api::DespatchDocRefCreateDto> refs)
{
    m_unsaved = std::move(refs);
    emit listsChanged();
}

// The issue date is kept in m_issueDate beside the form and joined to it here. An invalid date is
// left out of the record, not sent as some default.
api::DespatchDocRefCreateDtoBuilder OutgoingDespatchDocViewModel::docRefBuilder() const
{
    api::DespatchDocRefCreateDtoBuilder builder;
    m_form.writeTo(builder);
    if (m_issueDate.isValid())
        builder.setIssueDate(despatchDateFromPicked(m_issueDate));
    return builder;
}

// Expects the entry's date as wall clock marked UTC, so a date from the backend has to be
// converted before it gets here. An entry without a date clears m_issueDate, so the date of the
// entry shown before cannot linger.
void OutgoingDespatchDocViewModel::load(const api::DespatchDocRefCreateDto &entry)
{
    m_form.load(entry);
    setIssueDate(entry.issueDate() ? despatchDateToPicked(*entry.issueDate()) : QDateTime());
}

QCoro::Task<> OutgoingDespatchDocViewModel::getDespatchDocRefs()
{
    const auto draftId = m_despatches.outgoingDespatchDraftId();
    if (!draftId)
        co_return;
    QPointer<OutgoingDespatchDocViewModel> self(this);
    const auto answer = co_await showOnFailure(self, m_messages,
                                               withLoading(m_api.group<DespatchDocRefApi>().list(
                                                   m_companies.currentCompanyId(), draftId)));
    if (!self)
        co_return;
    // An answer without data leaves this list empty, and the saved list is then emptied too.
    QList<api::DespatchDocRefDto> refs;
    if (answer.data && answer.data->data())
        for (const auto &each : *answer.data->data())
            refs.append(each);
    setSelectedDespatchDocRefs(std::move(refs));
}

// At most one of the two selections is set: choosing an unsaved entry drops the saved one, and
// editSavedDocRef does the reverse. An index out of range changes nothing.
void OutgoingDespatchDocViewModel::editUnsavedDocRef(int index)
{
    if (index < 0 || index >= m_unsaved.size())
        return;
    m_selectedSaved.reset();
    m_selectedUnsaved = m_unsaved[index];
    // An unsaved entry already holds the wall clock the user picked.
    load(*m_selectedUnsaved);
    emit selectionChanged();
}

void OutgoingDespatchDocViewModel::editSavedDocRef(int index)
{
    if (index < 0 || index >= m_saved.size())
        return;
    m_selectedUnsaved.reset();
    m_selectedSaved = m_saved[index];
    // The form loads create records, so the saved reference is first rewritten as one, with its
    // date turned into wall clock on the way.
    api::DespatchDocRefCreateDtoBuilder builder;
    builder.setType(m_selectedSaved->type())
        .setDocNo(m_selectedSaved->docNo())
        .setIssueDate(despatchLocalWallClock(m_selectedSaved->issueDate()));
    load(builder.build());
    emit selectionChanged();
}

// A missing date is refused along with invalid fields, before anything is stored or sent. The page
// is left only after the entry has been stored, which for a draft means after the backend calls
// have finished.
QCoro::Task<> OutgoingDespatchDocViewModel::applyDocRefForm()
{
    const bool valid = m_form.validate();
    if (!valid || !m_issueDate.isValid()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    QPointer<OutgoingDespatchDocViewModel> self(this);
    if (m_despatches.outgoingDespatchDraftId()) {
        // A refused save keeps the entry form open with its values.
        co_await submitUpdateDocRef();
        if (!self)
            co_return;
    } else {
        saveUnsavedDocRef();
    }
    m_navigator.pop();
}

void OutgoingDespatchDocViewModel::apply()
{
    runAction(m_messages, applyDocRefForm());
}

// The reset comes last because both branches still read the form, and a replacement also needs the
// selection to find its entry.
void OutgoingDespatchDocViewModel::saveUnsavedDocRef()
{
    if (isCreateUpdateMode())
        replaceUnsavedDocRef();
    else
        addUnsavedDocRef();
    resetDocRefEntry();
}

void OutgoingDespatchDocViewModel::addUnsavedDocRef()
{
    // The change is made on a copy and handed to the setter, so that m_unsaved never changes
    // without listsChanged.
    QList<api::DespatchDocRefCreateDto> refs = m_unsaved;
    refs.append(docRefBuilder().build());
    setDocRefCreateBuilders(std::move(refs));
}

void OutgoingDespatchDocViewModel::replaceUnsavedDocRef()
{
    if (!m_selectedUnsaved)
        return;
    // The selection is a copy, not an index, so the entry is found again by value. If two entries
    // are equal, the first is replaced. If none matches any more, the list stays as it is.
    const qsizetype at = m_unsaved.indexOf(*m_selectedUnsaved);
    if (at < 0)
        return;
    QList<api::DespatchDocRefCreateDto> refs = m_unsaved;
    refs[at] = docRefBuilder().build();
    setDocRefCreateBuilders(std::move(refs));
}

void OutgoingDespatchDocViewModel::resetDocRefEntry()
{
    // Read before the resets below, which would otherwise make it false each time. Without a
    // selection the form is still emptied, but selectionChanged is not emitted.
    const bool selected = m_selectedSaved || m_selectedUnsaved;
    m_selectedSaved.reset();
    m_selectedUnsaved.reset();
    api::DespatchDocRefCreateDtoBuilder empty;
    m_form.load(empty);
    setIssueDate(QDateTime());
    if (selected)
        emit selectionChanged();
}

// The entry is reset only once the request and the reload after it have come through; an exception
// from either passes this point with form and selection intact.
QCoro::Task<> OutgoingDespatchDocViewModel::submitUpdateDocRef()
{
    QPointer<OutgoingDespatchDocViewModel> self(this);
    if (isUpdateMode())
        co_await updateUpdateDocRef();
    else
        co_await createUpdateDocRef();
    if (self)
        resetDocRefEntry();
}

QCoro::Task<> OutgoingDespatchDocViewModel::createUpdateDocRef()
{
    QPointer<OutgoingDespatchDocViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(m_api.group<DespatchDocRefApi>().create(
                               docRefBuilder().build(), m_companies.currentCompanyId(),
                               m_despatches.outgoingDespatchDraftId())));
    if (self)
        co_await getDespatchDocRefs();
}

// Type, number and date come from the form, while the id comes from the selected saved reference.
// The whole update is built before the wait, so later edits in the form do not alter it.
QCoro::Task<> OutgoingDespatchDocViewModel::updateUpdateDocRef()
{
    if (!m_selectedSaved)
        co_return;
    api::DespatchDocRefCreateDtoBuilder entry = docRefBuilder();
    api::DespatchDocRefUpdateDtoBuilder update;
    update.setType(entry.type())
        .setIssueDate(entry.issueDate())
        .setDocNo(entry.docNo())
        .setId(m_selectedSaved->id())
        .setDespatchId(m_despatches.outgoingDespatchDraftId());
    QPointer<OutgoingDespatchDocViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(withLoading(m_api.group<DespatchDocRefApi>().update(
                               update.build(), m_companies.currentCompanyId()))));
    if (self)
        co_await getDespatchDocRefs();
}

// The id is taken by value so that it lives in the coroutine's own frame; a reference could
// outlast the caller's string. The list is read again before the page is popped.
QCoro::Task<> OutgoingDespatchDocViewModel::deleteUpdateDocRef(std::optional<std::string> id)
{
    if (!id)
        co_return;
    QPointer<OutgoingDespatchDocViewModel> self(this);
    co_await showOnFailure(self, m_messages,
                           accepted(withLoading(m_api.group<DespatchDocRefApi>().deleteDocRef(
                               std::move(*id), m_companies.currentCompanyId()))));
    if (!self)
        co_return;
    co_await getDespatchDocRefs();
    if (self)
        m_navigator.pop();
}

// An empty id becomes no id, for which deleteUpdateDocRef returns without a request and without
// leaving the page.
void OutgoingDespatchDocViewModel::deleteSavedDocRef(const QString &id)
{
    runAction(m_messages,
              deleteUpdateDocRef(id.isEmpty() ? std::nullopt : std::optional(id.toStdString())));
}

void OutgoingDespatchDocViewModel::deleteUnsavedDocRef(int index)
{
    if (index < 0 || index >= m_unsaved.size())
        return;
    QList<api::DespatchDocRefCreateDto> refs = m_unsaved;
    refs.removeAt(index);
    setDocRefCreateBuilders(std::move(refs));
    m_navigator.pop();
}

// Turns the saved references into create records without their ids and puts them behind the
// unsaved ones: one unsaved and two saved give three unsaved. Nothing is deleted on the backend.
void OutgoingDespatchDocViewModel::moveSavedDocRefsToUnsaved()
{
    for (const auto &saved : m_saved) {
        api::DespatchDocRefCreateDtoBuilder copy;
        copy.setType(saved.type())
            .setIssueDate(despatchLocalWallClock(saved.issueDate()))
            .setDocNo(saved.docNo());
        QList<api::DespatchDocRefCreateDto> refs = m_unsaved;
        refs.append(copy.build());
        setDocRefCreateBuilders(std::move(refs));
    }
    resetDocRefEntry();
    // The saved list is emptied only after the loop, which walks it by reference.
    setSelectedDespatchDocRefs({});
}

QString OutgoingDespatchDocViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatchDocRefs", despatchListText(m_saved)},
        {"selectedDocRef", recordTextForm(m_selectedSaved)},
        {"docRefCreateBuilders", despatchListText(m_unsaved)},
        {"selectedCreateDocRef", recordTextForm(m_selectedUnsaved)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isCreateUpdateMode", textFormOf(isCreateUpdateMode())},
    });
}

} // namespace brantel
