/*
 * Holds the form of one document reference and leaves the keeping and saving of entries to the
 * shared DraftEntries object m_entries. kind() gives that object the steps particular to
 * references: building an entry from the form, filling the form from one, and the list, create,
 * update and delete requests. The issue date sits beside the form in m_issueDate, so building,
 * loading and checking each handle both. Validation happens here, before m_entries decides between
 * the unsaved list and the draft.
 */
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"

#include "api/records/despatch/ApiResultListOfDespatchDocRefDto.h"
#include "api/records/despatch/DespatchDocRefUpdateDto.h"
#include "api/rest/DespatchDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"

#include <QPointer>

namespace brantel {

OutgoingDespatchDocViewModel::OutgoingDespatchDocViewModel(ApiClient &api, MessageStore &messages,
                                                           ModalStack &modals,
                                                           const CompanyStore &companies,
                                                           const DespatchStore &despatches,
                                                           DespatchDraft which, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_entries(
          *this, messages, modals, despatches, which, kind(), [this] { emit listsChanged(); },
          [this] { emit selectionChanged(); })
{
    connect(&m_form, &forms::DespatchDocRefForm::typeChanged, this,
            &OutgoingDespatchDocViewModel::typeKeyChanged);
}

// Called while the constructor is still setting up members, so it may only capture this. The
// lambdas read the form and the current company when they run, so a later change of company
// counts.
DraftEntryKind<api::DespatchDocRefDto, api::DespatchDocRefCreateDto>
OutgoingDespatchDocViewModel::kind()
{
    return {
        .edited = [this] { return docRefBuilder().build(); },
        .load = [this](const std::optional<api::DespatchDocRefCreateDto> &entry) { load(entry); },
        .unsavedOf =
            [](const api::DespatchDocRefDto &saved) {
                // Unsaved entries hold a wall clock, so the saved date is converted before it is
                // copied; load() relies on that when it fills the date field.
                api::DespatchDocRefCreateDtoBuilder copy;
                copy.setType(saved.type())
                    .setIssueDate(despatchLocalWallClock(saved.issueDate()))
                    .setDocNo(saved.docNo());
                return copy.build();
            },
        .list = [this](std::string draftId) -> QCoro::Task<QList<api::DespatchDocRefDto>> {
            const auto answer = co_await withLoading(
                m_api.group<DespatchDocRefApi>().list(m_companies.currentCompanyId(), draftId));
            QList<api::DespatchDocRefDto> refs;
            // An answer without data counts as an empty list.
            if (answer.data && answer.data->data())
                for (const auto &each : *answer.data->data())
                    refs.append(each);
            co_return refs;
        },
        .create =
            [this](api::DespatchDocRefCreateDto entry, std::string draftId) {
                return draftEntryDone(accepted(m_api.group<DespatchDocRefApi>().create(
                    entry, m_companies.currentCompanyId(), draftId)));
            },
        .update =
            [this](api::DespatchDocRefDto saved, api::DespatchDocRefCreateDto entry,
                   std::string draftId) {
                // The form knows neither id: the entry's own comes from the saved record that was
                // picked, the despatch's from the current draft.
                api::DespatchDocRefUpdateDtoBuilder update;
                update.setType(entry.type())
                    .setIssueDate(entry.issueDate())
                    .setDocNo(entry.docNo())
                    .setId(saved.id())
                    .setDespatchId(draftId);
                return draftEntryDone(accepted(withLoading(m_api.group<DespatchDocRefApi>().update(
                    update.build(), m_companies.currentCompanyId()))));
            },
        .remove =
            [this](std::string id) {
                return draftEntryDone(
                    accepted(withLoading(m_api.group<DespatchDocRefApi>().deleteDocRef(
                        id, m_companies.currentCompanyId()))));
            },
    };
}

void OutgoingDespatchDocViewModel::setIssueDate(const QDateTime &local)
{
    if (local == m_issueDate)
        return;
    m_issueDate = local;
    emit issueDateChanged();
}

void OutgoingDespatchDocViewModel::setSelectedDespatchDocRefs(QList<api::DespatchDocRefDto> refs)
{
    m_entries.setSaved(std::move(refs));
}

void OutgoingDespatchDocViewModel::setDocRefCreateBuilders(QList<api::DespatchDocRefCreateDto> refs)
{
    m_entries.setUnsaved(std::move(refs));
}

// Builds from scratch on each call. DraftEntries::save compares a build made before the request
// with one made after it to see whether the user typed meanwhile, so the result must depend on the
// form and the date alone.
api::DespatchDocRefCreateDtoBuilder OutgoingDespatchDocViewModel::docRefBuilder() const
{
    api::DespatchDocRefCreateDtoBuilder builder;
    m_form.writeTo(builder);
    if (m_issueDate.isValid())
        builder.setIssueDate(despatchDateFromPicked(m_issueDate));
    return builder;
}

void OutgoingDespatchDocViewModel::load(const std::optional<api::DespatchDocRefCreateDto> &entry)
{
    if (!entry) {
        api::DespatchDocRefCreateDtoBuilder empty;
        m_form.load(empty);
        // An invalid date is the unset state, which applyDocRefForm() refuses.
        setIssueDate(QDateTime());
        return;
    }
    // An entry holds the wall clock the user picked.
    m_form.load(*entry);
    setIssueDate(entry->issueDate() ? despatchDateToPicked(*entry->issueDate()) : QDateTime());
}

QCoro::Task<> OutgoingDespatchDocViewModel::getDespatchDocRefs()
{
    return m_entries.load();
}

void OutgoingDespatchDocViewModel::editUnsavedDocRef(int index)
{
    m_entries.editUnsaved(index);
}

void OutgoingDespatchDocViewModel::editSavedDocRef(int index)
{
    m_entries.editSaved(index);
}

QCoro::Task<> OutgoingDespatchDocViewModel::applyDocRefForm()
{
    // Kept apart from the condition below, the form's check runs even when the date is missing;
    // the date is no part of m_form and needs its own test.
    const bool valid = m_form.validate();
    if (!valid || !m_issueDate.isValid()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    co_await m_entries.apply();
}

void OutgoingDespatchDocViewModel::apply()
{
    // A second tap while the first apply is running starts nothing, so one reference is not
    // created twice.
    runOnce(m_applying, m_messages, [this] { return applyDocRefForm(); });
}

QCoro::Task<> OutgoingDespatchDocViewModel::submitUpdateDocRef()
{
    // Unlike applyDocRefForm(), this neither checks the form nor closes a sheet; the caller
    // validates first.
    return m_entries.submit();
}

QCoro::Task<> OutgoingDespatchDocViewModel::deleteUpdateDocRef(std::optional<std::string> id)
{
    return m_entries.deleteSaved(std::move(id));
}

void OutgoingDespatchDocViewModel::deleteSavedDocRef(const QString &id)
{
    // Rows without an id carry an empty text, which becomes nullopt here and ends deleteSaved
    // before any request.
    runAction(m_messages,
              deleteUpdateDocRef(id.isEmpty() ? std::nullopt : std::optional(id.toStdString())));
}

void OutgoingDespatchDocViewModel::deleteUnsavedDocRef(int index)
{
    m_entries.deleteUnsaved(index);
}

void OutgoingDespatchDocViewModel::saveUnsavedDocRef()
{
    m_entries.keepUnsaved();
}

void OutgoingDespatchDocViewModel::addUnsavedDocRef()
{
    // Only appends: the form keeps its values and the selection stays, unlike in
    // saveUnsavedDocRef().
    m_entries.addUnsaved();
}

void OutgoingDespatchDocViewModel::replaceUnsavedDocRef()
{
    // The picked entry is found again by its value, so of two equal ones the first is replaced;
    // with none picked or none found the list stays as it is.
    m_entries.replaceUnsaved();
}

void OutgoingDespatchDocViewModel::resetDocRefEntry()
{
    m_entries.reset();
}

void OutgoingDespatchDocViewModel::moveSavedDocRefsToUnsaved()
{
    // Starting from two unsaved and three saved references, this ends with five unsaved and no
    // saved ones, the converted three last.
    m_entries.moveSavedToUnsaved();
}

QString OutgoingDespatchDocViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatchDocRefs", despatchListText(m_entries.saved())},
        {"selectedDocRef", recordTextForm(m_entries.selectedSaved())},
        {"docRefCreateBuilders", despatchListText(m_entries.unsaved())},
        {"selectedCreateDocRef", recordTextForm(m_entries.selectedUnsaved())},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isCreateUpdateMode", textFormOf(isCreateUpdateMode())},
    });
}

} // namespace brantel
