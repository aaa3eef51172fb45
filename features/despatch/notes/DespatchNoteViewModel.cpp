/*
 * Keeps a company's despatch notes as a list, feeds the page its rows and menus, and sends the
 * notes' additions, changes and deletions. The plain methods the page calls start the coroutines,
 * which send a request, wait for its answer and then change the list. A form save goes openForm,
 * submit, then addInvoiceNote or saveInvoiceNote, with m_builder carrying the values from one step
 * to the next. Row changes fill the same m_builder but go past the form: they alter the shown list
 * as soon as the write is accepted and then read it again. After each wait a QPointer tells
 * whether the view model still exists before its members are touched.
 */
#include "features/despatch/notes/DespatchNoteViewModel.h"

#include "api/records/despatch/ApiResultListOfDespatchNoteDto.h"
#include "api/rest/DespatchNoteApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/notes/DespatchNoteSteps.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/Icons.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <utility>

namespace brantel {

// Copies the four values a note shares with the create record. The id is not among them, so
// whoever turns the result into an update has to take the id from the note itself.
api::DespatchNoteCreateDtoBuilder toDespatchNoteCreateDto(const api::DespatchNoteDto &note)
{
    api::DespatchNoteCreateDtoBuilder builder;
    builder.setIsDefault(note.isDefault())
        .setNote(note.note())
        .setCompanyId(note.companyId())
        .setIsDisabled(note.isDisabled());
    return builder;
}

// The update built here has no id yet: saveInvoiceNote, updateIsDefault and
// toggleActivePassiveForDespatchNote each set it before they build and send.
api::DespatchNoteUpdateDtoBuilder toDespatchNoteUpdateDto(api::DespatchNoteCreateDtoBuilder &note)
{
    api::DespatchNoteUpdateDtoBuilder builder;
    builder.setIsDefault(note.isDefault())
        .setNote(note.note())
        .setCompanyId(note.companyId())
        .setIsDisabled(note.isDisabled());
    return builder;
}

// The ids of the last two entries stay the same in both states, since the action behind them flips
// the flag; only label and icon follow the note. A note with isDefault true and no isDisabled gets
// "undo_default" and "set_disabled", as an absent flag counts as false.
std::vector<MenuEntry> despatchNoteRowMenuEntries(const api::DespatchNoteDto &note)
{
    const bool isDefault = note.isDefault().value_or(false);
    const bool disabled = note.isDisabled().value_or(false);
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
        isDefault ? MenuEntry {"makeDefault", "undo_default", icons::glyph("star")}
                  : MenuEntry {"makeDefault", "make_default", icons::glyph("star")},
        disabled ? MenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")}
                 : MenuEntry {"toggle", "set_disabled", icons::glyph("block")},
    };
}

// Sends no request: the notes come with the first getDespatchNotes. The despatch store is taken
// non-const because an added note makes it load its own notes again.
DespatchNoteViewModel::DespatchNoteViewModel(ApiClient &api, MessageStore &messages,
                                             ModalStack &modals, Navigator &navigator,
                                             const CompanyStore &companies,
                                             DespatchStore &despatches, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_despatches(despatches)
{
}

// Changes the flag only. The list still holds what the last read brought, so toggleShowDisabled
// follows this with a new read.
void DespatchNoteViewModel::setDespatchNoteShowDisabled(bool show)
{
    if (show == m_showDisabled)
        return;
    m_showDisabled = show;
    emit despatchNoteShowDisabledChanged();
}

// The save gate is reopened along with the form's data, so a save begun for the company being left
// does not hold up the next form. The show-disabled choice stays as it is.
void DespatchNoteViewModel::forgetCompanyData()
{
    m_saving.reopen();
    m_builder = api::DespatchNoteCreateDtoBuilder();
    setUpdateDespatchNote(std::nullopt);
    setDespatchNoteList({});
}

// Signals on every call, even when the new list equals the old one, unlike setUpdateDespatchNote,
// which stays silent for an equal note.
void DespatchNoteViewModel::setDespatchNoteList(QList<api::DespatchNoteDto> notes)
{
    m_notes = std::move(notes);
    emit despatchNoteListChanged();
}

void DespatchNoteViewModel::setUpdateDespatchNote(std::optional<api::DespatchNoteDto> note)
{
    if (note == m_update)
        return;
    m_update = std::move(note);
    emit updateDespatchNoteChanged();
}

// Gives a copy, so the result stays valid when m_notes is replaced during a later wait. A note
// without an id never matches, not even an empty text.
std::optional<api::DespatchNoteDto> DespatchNoteViewModel::listed(const std::string &id) const
{
    for (const auto &note : m_notes)
        if (note.id() == id)
            return note;
    return std::nullopt;
}

// Without a current company the list is emptied and nothing is requested. Otherwise the whole list
// is replaced by the answer, and an answer without data empties it too. If the request throws, the
// list stays as it was.
QCoro::Task<> DespatchNoteViewModel::getDespatchNotes()
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setDespatchNoteList({});
        co_return;
    }
    QPointer<DespatchNoteViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<DespatchNoteApi>().list(companyId, m_showDisabled));
    if (self)
        setDespatchNoteList(despatchNotesOf(answer.data));
}

QCoro::Task<> DespatchNoteViewModel::openForm(QString id)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_builder = api::DespatchNoteCreateDtoBuilder();
    setUpdateDespatchNote(std::nullopt);
    if (!id.isEmpty()) {
        const auto note = listed(id.toStdString());
        // An id that is no longer listed opens no form; the list is read again instead, so that
        // the page catches up.
        if (!note) {
            runInBackground(getDespatchNotes());
            co_return;
        }
        setUpdateDespatchNote(note);
        // Starting from the note keeps the values that the form's fields do not overwrite when
        // writeTo runs at the save.
        m_builder = toDespatchNoteCreateDto(*note);
    }
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    m_form.markClean();
    pushOnce(m_navigator, QStringLiteral("/despatch-note-form"));
}

QCoro::Task<> DespatchNoteViewModel::submit()
{
    if (despatchNoteIsUpdate())
        co_await saveInvoiceNote();
    else
        co_await addInvoiceNote();
}

QCoro::Task<> DespatchNoteViewModel::addInvoiceNote()
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // A second tap while the save runs sends nothing.
    FormSaveGate::Hold saving = m_saving.enter();
    // The gate is tried first: when it is refused, the form is neither validated nor marked as
    // saving a second time.
    if (!saving || !markNoteSaving(m_form))
        co_return;
    m_form.writeTo(m_builder);
    m_builder.setCompanyId(companyId);
    // The text is taken before the write is sent, because openForm may empty m_builder while the
    // answer is still awaited.
    const QString text = QString::fromStdString(m_builder.note().value_or(std::string()));
    QPointer<DespatchNoteViewModel> self(this);
    // Named: a closure made inside the awaited call would be destroyed twice.
    const std::function<QCoro::Task<>()> reload
        = [self, text] { return self->reloadNotesAfterAdd(self, text); };
    co_await finishNoteSave(this, std::move(saving), m_form, m_messages, m_navigator,
                            noteWriteDone(m_api.group<DespatchNoteApi>().create(m_builder.build())),
                            reload, "despatch_note_add_success");
}

// Reads this list first, then the despatch store's, handing it the new note's text. The pointer
// comes by value and so lives in the coroutine, where it can still be asked after the first read
// whether the view model is there.
QCoro::Task<> DespatchNoteViewModel::reloadNotesAfterAdd(QPointer<DespatchNoteViewModel> self,
                                                         QString text)
{
    co_await getDespatchNotes();
    if (self)
        co_await m_despatches.getDespatchNotes(text);
}

QCoro::Task<> DespatchNoteViewModel::saveInvoiceNote()
{
    if (!m_companies.currentCompanyId())
        co_return;
    // A second tap while the save runs sends nothing.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving || !markNoteSaving(m_form))
        co_return;
    m_form.writeTo(m_builder);
    api::DespatchNoteUpdateDtoBuilder update = toDespatchNoteUpdateDto(m_builder);
    update.setId(m_update ? m_update->id() : std::nullopt);
    QPointer<DespatchNoteViewModel> self(this);
    // finishNoteSave calls this only after it has found its owner still alive, so self can be
    // followed without a check here.
    const std::function<QCoro::Task<>()> reload = [self] { return self->getDespatchNotes(); };
    co_await finishNoteSave(this, std::move(saving), m_form, m_messages, m_navigator,
                            noteWriteDone(m_api.group<DespatchNoteApi>().update(update.build())),
                            reload, "despatch_note_update_success");
}

// Flips the default flag: absent or false is sent as true, true as false. The note is taken by
// value because its id is needed again after the wait.
QCoro::Task<> DespatchNoteViewModel::updateIsDefault(api::DespatchNoteDto note)
{
    if (!m_companies.currentCompanyId() || !note.id())
        co_return;
    m_builder = toDespatchNoteCreateDto(note);
    m_builder.setIsDefault(!note.isDefault().value_or(false));
    api::DespatchNoteUpdateDtoBuilder update = toDespatchNoteUpdateDto(m_builder);
    update.setId(note.id());
    QPointer<DespatchNoteViewModel> self(this);
    // A refused change is shown and ends the action.
    const auto failed = co_await shownFailureOf(
        this, m_messages, noteWriteDone(m_api.group<DespatchNoteApi>().update(update.build())));
    if (failed || !self)
        co_return;
    // Only the note with this id changes at once. Whatever the backend did to other notes' default
    // flags shows with the read that follows.
    showNoteChanged(*note.id(), [](api::DespatchNoteDtoBuilder &shown) {
        shown.setIsDefault(!shown.isDefault().value_or(false));
    });
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("despatch_note_update_success")));
    co_await refreshAfterWrite(m_messages, getDespatchNotes());
}

// Works from the listed note, so an id that is not in the list sends nothing. A refused write
// leaves through the exception showOnFailure passes on, and then the list and the sheet's close
// are not reached. For example, a note without the flag is sent as disabled, and with
// m_showDisabled false its row goes.
QCoro::Task<>
DespatchNoteViewModel::toggleActivePassiveForDespatchNote(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    const auto note = listed(*id);
    if (!note)
        co_return;
    const bool disabled = !note->isDisabled().value_or(false);
    m_builder = toDespatchNoteCreateDto(*note);
    m_builder.setIsDisabled(disabled);
    api::DespatchNoteUpdateDtoBuilder update = toDespatchNoteUpdateDto(m_builder);
    update.setId(note->id()).setIsDisabled(disabled);
    QPointer<DespatchNoteViewModel> self(this);
    co_await showOnFailure(this, m_messages,
                           noteWriteDone(m_api.group<DespatchNoteApi>().update(update.build())));
    if (!self)
        co_return;
    // The list shows the disabled notes only while asked to: one disabled now leaves it.
    if (disabled && !m_showDisabled)
        removeNote(*id);
    else
        showNoteChanged(
            *id, [disabled](api::DespatchNoteDtoBuilder &shown) { shown.setIsDisabled(disabled); });
    sheet.close();
    // The key names the state the note has just left.
    m_messages.showSuccess(KitLocale::translate(
        QStringLiteral("despatch_note_set_%1_success").arg(disabled ? u"enabled" : u"disabled")));
    co_await refreshAfterWrite(m_messages, getDespatchNotes());
}

// The row goes and the sheet closes only once the delete is accepted; a failure is thrown past
// both.
QCoro::Task<> DespatchNoteViewModel::deleteInvoiceNote(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    QPointer<DespatchNoteViewModel> self(this);
    co_await showOnFailure(this, m_messages,
                           noteWriteDone(m_api.group<DespatchNoteApi>().deleteNote(*id)));
    if (!self)
        co_return;
    removeNote(*id);
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("despatch_note_delete_success")));
    co_await refreshAfterWrite(m_messages, getDespatchNotes());
}

void DespatchNoteViewModel::removeNote(const std::string &id)
{
    QList<api::DespatchNoteDto> kept = m_notes;
    kept.removeIf([&id](const api::DespatchNoteDto &note) { return note.id() == id; });
    setDespatchNoteList(std::move(kept));
}

// Works on a copy and sets it whole, so the page hears of the change through the list's signal. An
// unknown id leaves the notes equal but still signals.
void DespatchNoteViewModel::showNoteChanged(
    const std::string &id, const std::function<void(api::DespatchNoteDtoBuilder &)> &change)
{
    QList<api::DespatchNoteDto> shown = m_notes;
    for (auto &note : shown) {
        if (note.id() != id)
            continue;
        api::DespatchNoteDtoBuilder changed = note.toBuilder();
        change(changed);
        note = changed.build();
    }
    setDespatchNoteList(std::move(shown));
}

void DespatchNoteViewModel::refresh()
{
    runAction(m_messages, getDespatchNotes());
}

void DespatchNoteViewModel::toggleShowDisabled()
{
    setDespatchNoteShowDisabled(!m_showDisabled);
    runAction(m_messages, getDespatchNotes());
}

void DespatchNoteViewModel::openNewForm()
{
    runAction(m_messages, openForm());
}

void DespatchNoteViewModel::openFormFor(const QString &id)
{
    closeTopModal(m_modals);
    runAction(m_messages, openForm(id));
}

void DespatchNoteViewModel::submitForm()
{
    runAction(m_messages, submit());
}

// An index outside the list does nothing and leaves the open modal alone. The note is copied into
// the closure, so the action keeps its note even if a reload shifts the rows.
void DespatchNoteViewModel::toggleDefault(int index)
{
    if (index < 0 || index >= m_notes.size())
        return;
    closeTopModal(m_modals);
    runOnce(m_rowWriting, m_messages,
            [this, note = m_notes[index]] { return updateIsDefault(note); });
}

// An empty id becomes no id, for which the coroutine returns without a request. Unlike
// toggleDefault, no modal is closed here: the coroutine closes its sheet after the write succeeds.
void DespatchNoteViewModel::toggleActivePassive(const QString &id)
{
    const auto noteId = id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
    runOnce(m_rowWriting, m_messages,
            [this, noteId] { return toggleActivePassiveForDespatchNote(noteId); });
}

void DespatchNoteViewModel::askToDelete(const QString &id)
{
    ConfirmDialogOptions question;
    question.titleKey = QStringLiteral("are_you_sure");
    question.contentKey = QStringLiteral("are_you_sure_message");
    // The answer may come after the view model is gone, hence the guarded pointer in place of
    // this. The delete runs under the same m_rowWriting as the two row toggles.
    question.callback = [self = QPointer<DespatchNoteViewModel>(this), id](bool confirmed) {
        if (!confirmed || !self)
            return;
        const auto noteId = id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
        runOnce(self->m_rowWriting, self->m_messages,
                [self, noteId] { return self->deleteInvoiceNote(noteId); });
    };
    m_modals.showConfirmDialog(std::move(question));
}

QVariantMap DespatchNoteViewModel::noteAt(int index) const
{
    if (index < 0 || index >= m_notes.size())
        return {};
    return despatchNoteMap(m_notes[index]);
}

QVariantList DespatchNoteViewModel::rowMenu(int index) const
{
    if (index < 0 || index >= m_notes.size())
        return {};
    return menuVariant(despatchNoteRowMenuEntries(m_notes[index]));
}

// Each row carries its index because toggleDefault, noteAt and rowMenu look notes up by position.
// The index holds only for the list the rows were built from.
QVariantList DespatchNoteViewModel::rows() const
{
    QVariantList rows;
    for (int i = 0; i < m_notes.size(); ++i) {
        QVariantMap row = despatchNoteMap(m_notes[i]);
        row.insert(QStringLiteral("index"), i);
        row.insert(QStringLiteral("menu"), rowMenu(i));
        rows.append(row);
    }
    return rows;
}

// The builder appears by its type name alone, so values typed in the form do not show in this
// text.
QString DespatchNoteViewModel::toString() const
{
    return storeTextForm({
        {"despatchNoteList", despatchListText(m_notes)},
        {"despatchNoteBuilder", QStringLiteral("DespatchNoteCreateDtoBuilder")},
        {"updateDespatchNote", recordTextForm(m_update)},
        {"despatchNoteShowDisabled", textFormOf(m_showDisabled)},
        {"despatchNoteIsUpdate", textFormOf(despatchNoteIsUpdate())},
    });
}

} // namespace brantel
