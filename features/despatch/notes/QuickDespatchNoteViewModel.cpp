/*
 * Backs a note picker and its quick form by loading the company's whole list and narrowing it
 * locally, so each search is a fresh read followed by a text filter. The pages' calls start a
 * coroutine through runAction and return; the result reaches them through the change signals. A
 * save takes the gate, copies the form into the builder, sends it and hands a reload closure to
 * the shared finishing step. The form has to be opened through openForm first, which resets the
 * gate, the builder and the form together.
 */
#include "features/despatch/notes/QuickDespatchNoteViewModel.h"

#include "api/rest/DespatchNoteApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/notes/DespatchNoteSteps.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/SearchText.h"

#include <QPointer>

#include <utility>

namespace brantel {

QuickDespatchNoteViewModel::QuickDespatchNoteViewModel(ApiClient &api, MessageStore &messages,
                                                       Navigator &navigator,
                                                       const CompanyStore &companies,
                                                       QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_companies(companies)
{
}

void QuickDespatchNoteViewModel::setSearchText(const QString &text)
{
    // An unchanged text emits nothing, so a field bound both ways to this property does not loop.
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

QCoro::Task<> QuickDespatchNoteViewModel::getDespatchNotes(QString searchKey)
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // The view model may be destroyed while the answer is awaited; past that point members are
    // touched only if self still holds.
    QPointer<QuickDespatchNoteViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<DespatchNoteApi>().list(companyId));
    if (!self)
        co_return;
    QList<api::DespatchNoteDto> notes = despatchNotesOf(answer.data);
    // An empty key keeps the full list. A note without text is compared as an empty string.
    if (!searchKey.isEmpty()) {
        notes.removeIf([&searchKey](const api::DespatchNoteDto &note) {
            return !searchContains(QString::fromStdString(note.note().value_or(std::string())),
                                   searchKey);
        });
    }
    m_notes = std::move(notes);
    // List and key are both set before the one signal that announces them, so a reader never sees
    // new rows beside the old key.
    m_lastSearchKey = std::move(searchKey);
    emit despatchNoteListChanged();
}

QCoro::Task<> QuickDespatchNoteViewModel::addDespatchNote()
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // A second tap while the save runs sends nothing.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving || !markNoteSaving(m_form))
        co_return;
    m_form.writeTo(m_builder);
    m_builder.setCompanyId(companyId);
    // Copied out now, because openForm may replace the builder while the request is still running.
    const QString text = QString::fromStdString(m_builder.note().value_or(std::string()));
    QPointer<QuickDespatchNoteViewModel> self(this);
    // Named: a closure made inside the awaited call would be destroyed twice. The picker shows
    // the new note: its search is the note's text.
    const std::function<QCoro::Task<>()> reload = [self, text] {
        self->setSearchText(text);
        return self->getDespatchNotes(text);
    };
    co_await finishNoteSave(this, std::move(saving), m_form, m_messages, m_navigator,
                            noteWriteDone(m_api.group<DespatchNoteApi>().create(m_builder.build())),
                            reload, "despatch_note_add_success");
}

void QuickDespatchNoteViewModel::openForm()
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // The builder is emptied before the form loads it, and the form is marked clean after, so the
    // loaded blanks do not count as edits.
    m_builder = api::DespatchNoteCreateDtoBuilder();
    m_form.load(m_builder);
    m_form.setStatus(RecordForm::Status::Idle);
    m_form.markClean();
    m_navigator.pushNamed(QStringLiteral("/quick-despatch-note-form"));
}

void QuickDespatchNoteViewModel::search(const QString &text)
{
    runAction(m_messages, getDespatchNotes(text));
}

void QuickDespatchNoteViewModel::clearSearch()
{
    // The field empties without waiting for the read; if that fails, the earlier rows and last key
    // stay.
    runAction(m_messages, getDespatchNotes());
    setSearchText(QString());
}

void QuickDespatchNoteViewModel::submitForm()
{
    runAction(m_messages, addDespatchNote());
}

QVariantMap QuickDespatchNoteViewModel::noteAt(int index) const
{
    // A row index may be out of date after a reload: with 3 notes, 0 to 2 are answered and 3 gives
    // an empty map.
    if (index < 0 || index >= m_notes.size())
        return {};
    return despatchNoteMap(m_notes[index]);
}

QString QuickDespatchNoteViewModel::toString() const
{
    return storeTextForm({
        {"despatchNoteList", despatchListText(m_notes)},
        {"despatchNoteBuilder", QStringLiteral("DespatchNoteCreateDtoBuilder")},
        {"lastSearchKey", m_lastSearchKey},
    });
}

} // namespace brantel
