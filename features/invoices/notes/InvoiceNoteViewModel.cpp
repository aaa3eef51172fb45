/*
 * Keeps the current company's notes in memory, writes changes to the server and, once a write is
 * accepted, starts reading the list again. The QML hooks find a note by id and hand the work to
 * coroutines, with row writes going through one shared gate. The form and the row actions share
 * one builder, which is refilled from the stored note before a row write. Whether a save updates
 * or creates depends on the optional note being edited. The code after a wait checks a guarded
 * pointer before it uses members, because the view model may be gone by then.
 */
#include "features/invoices/notes/InvoiceNoteViewModel.h"

#include "api/rest/InvoiceNoteApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/Icons.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

QString invoiceNoteTranslated(const char *key)
{
    return KitLocale::translate(QString::fromLatin1(key));
}

} // namespace

// The first text of each entry is the word rowAction compares its action with, so the two must
// change together. Enabling and disabling share "toggle", since the direction is worked out from
// the note when the action runs.
std::vector<MenuEntry> invoiceNoteRowMenuEntries(const api::InvoiceNoteDto &note)
{
    // An absent flag counts as false: a note with neither flag set offers "make_default" and
    // "set_disabled".
    const bool isDefault = note.isDefault().value_or(false);
    const bool disabled = note.isDisabled().value_or(false);
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
        {"makeDefault", isDefault ? "undefault" : "make_default", icons::glyph("star")},
        disabled ? MenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")}
                 : MenuEntry {"toggle", "set_disabled", icons::glyph("block")},
    };
}

// The note's id is not carried over, so whoever turns the result into an update has to set it
// again.
api::InvoiceNoteCreateDtoBuilder toInvoiceNoteCreate(const api::InvoiceNoteDto &note)
{
    api::InvoiceNoteCreateDtoBuilder create;
    create.setCompanyId(note.companyId())
        .setIsDefault(note.isDefault())
        .setIsDisabled(note.isDisabled())
        .setNote(note.note());
    return create;
}

// The result has no id yet; makeDefault, toggleActivePassiveForInoviceNote and submitForm each set
// it before they build.
api::InvoiceNoteUpdateDtoBuilder toInvoiceNoteUpdate(api::InvoiceNoteCreateDtoBuilder &note)
{
    api::InvoiceNoteUpdateDtoBuilder update;
    update.setCompanyId(note.companyId())
        .setIsDefault(note.isDefault())
        .setIsDisabled(note.isDisabled())
        .setNote(note.note());
    return update;
}

InvoiceNoteViewModel::InvoiceNoteViewModel(ApiClient &api, MessageStore &messages,
                                           ModalStack &modals, Navigator &navigator,
                                           const CompanyStore &companies, InvoiceStore &invoices,
                                           QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_invoices(invoices)
{
}

void InvoiceNoteViewModel::forgetCompanyData()
{
    // The builder has no signal of its own, while the two setters below tell QML that the edited
    // note and the rows are gone. The show-disabled switch keeps its value.
    m_builder = api::InvoiceNoteCreateDtoBuilder();
    setUpdateInvoiceNote(std::nullopt);
    setInvoiceNoteList({});
}

void InvoiceNoteViewModel::setInvoiceNoteList(QList<api::InvoiceNoteDto> notes)
{
    // There is no comparison with the old list, so the signal goes out even when the same notes
    // arrive again.
    m_notes = std::move(notes);
    emit invoiceNoteListChanged();
}

void InvoiceNoteViewModel::setUpdateInvoiceNote(std::optional<api::InvoiceNoteDto> note)
{
    // An equal note changes nothing and sends no signal; invoiceNoteIsUpdate is bound to that
    // signal.
    if (note == m_updating)
        return;
    m_updating = std::move(note);
    emit updateInvoiceNoteChanged();
}

void InvoiceNoteViewModel::listPageEnded()
{
    if (!m_showDisabled)
        return;
    // Set directly, because setInvoiceNoteShowDisabled would also start a load.
    m_showDisabled = false;
    emit invoiceNoteShowDisabledChanged();
}

void InvoiceNoteViewModel::setInvoiceNoteShowDisabled(bool show)
{
    if (show == m_showDisabled)
        return;
    // The switch has to change before load, because getInvoiceNotes reads it to build the request.
    m_showDisabled = show;
    emit invoiceNoteShowDisabledChanged();
    load();
}

std::optional<api::InvoiceNoteDto> InvoiceNoteViewModel::noteOf(const std::string &id) const
{
    // A note without an id never matches, and the first match wins. The caller gets a copy, which
    // stays valid when the list is replaced during a wait.
    for (const auto &note : m_notes)
        if (note.id() == id)
            return note;
    return std::nullopt;
}

QCoro::Task<> InvoiceNoteViewModel::getInvoiceNotes()
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        // Without a company nothing is requested, and the rows of an earlier one do not stay on
        // the page.
        setInvoiceNoteList({});
        co_return;
    }
    QPointer<InvoiceNoteViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<InvoiceNoteApi>().getInvoiceNotes(companyId, m_showDisabled));
    if (!self)
        co_return;
    QList<api::InvoiceNoteDto> notes;
    // An answer that carries no data leaves the list empty, and the change is still announced
    // below.
    if (answer.data && answer.data->data())
        for (const auto &note : *answer.data->data())
            notes.append(note);
    setInvoiceNoteList(std::move(notes));
}

QCoro::Task<> InvoiceNoteViewModel::openForm(QString id)
{
    // Both are reset before the lookup, so a new form starts blank and nothing of an earlier edit
    // leaks into it. An unknown id leaves them reset too, and no page is opened.
    m_builder = api::InvoiceNoteCreateDtoBuilder();
    setUpdateInvoiceNote(std::nullopt);
    if (!id.isEmpty()) {
        const std::optional<api::InvoiceNoteDto> note = noteOf(id.toStdString());
        if (!note) {
            co_await getInvoiceNotes();
            co_return;
        }
        // This is what later makes submitForm send an update instead of creating a note.
        setUpdateInvoiceNote(note);
        m_builder = toInvoiceNoteCreate(*note);
    }
    // The form takes its values before the page is pushed, so the page opens on the right note.
    m_form.load(m_builder);
    m_navigator.pushNamed(QStringLiteral("/invoice-note-form"));
}

QCoro::Task<> InvoiceNoteViewModel::putNote(api::InvoiceNoteUpdateDto update)
{
    // A failure comes out as ShownFailure, already reported to the user. Callers choose what
    // follows: makeDefault ends quietly, submitForm puts the text on the form, and the toggle lets
    // it pass on.
    co_await showOnFailure(
        this, m_messages,
        withLoading(accepted(m_api.group<InvoiceNoteApi>().updateInvoiceNote(update))));
}

QCoro::Task<> InvoiceNoteViewModel::makeDefault(api::InvoiceNoteDto note)
{
    // Only the presence of a company is checked; the id that is sent is the note's own.
    if (!m_companies.currentCompanyId())
        co_return;
    QPointer<InvoiceNoteViewModel> self(this);
    m_builder = toInvoiceNoteCreate(note);
    // Flips the flag: a default note sends false, while one with false or no value sends true.
    m_builder.setIsDefault(!note.isDefault().value_or(false));
    api::InvoiceNoteUpdateDtoBuilder update = toInvoiceNoteUpdate(m_builder);
    update.setId(note.id());
    try {
        co_await putNote(update.build());
    } catch (const ShownFailure &) {
        co_return;
    }
    if (!self)
        co_return;
    // The reload is started but not awaited, so the success message does not wait for it.
    runAction(m_messages, getInvoiceNotes());
    m_messages.showSuccess(invoiceNoteTranslated("invoice_note_update_success"));
}

QCoro::Task<> InvoiceNoteViewModel::toggleActivePassiveForInoviceNote(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    const std::optional<api::InvoiceNoteDto> note = noteOf(*id);
    if (!note)
        co_return;
    QPointer<InvoiceNoteViewModel> self(this);
    // This is the state to be written, not the present one: a note with false or no value gives
    // true, is sent as disabled and reported with the disabled text.
    const bool disabled = !note->isDisabled().value_or(false);
    m_builder = toInvoiceNoteCreate(*note);
    m_builder.setIsDisabled(disabled);
    api::InvoiceNoteUpdateDtoBuilder update = toInvoiceNoteUpdate(m_builder);
    update.setId(note->id()).setIsDisabled(disabled);
    // A failure leaves the method here, before the sheet is closed and success is reported.
    co_await putNote(update.build());
    if (!self)
        co_return;
    sheet.close();
    // Said as what was done: a disabled note says disabled.
    m_messages.showSuccess(invoiceNoteTranslated(disabled ? "invoice_note_set_disabled_success"
                                                          : "invoice_note_set_enabled_success"));
    co_await refreshAfterWrite(m_messages, getInvoiceNotes());
}

QCoro::Task<> InvoiceNoteViewModel::deleteInvoiceNote(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    QPointer<InvoiceNoteViewModel> self(this);
    // The row goes at once; a refused delete brings the list back as it was.
    const QList<api::InvoiceNoteDto> before = m_notes;
    // Notes without an id differ from the given one and therefore stay in the list.
    QList<api::InvoiceNoteDto> rest;
    for (const auto &note : m_notes)
        if (note.id() != *id)
            rest.append(note);
    setInvoiceNoteList(std::move(rest));
    try {
        co_await showOnFailure(
            self, m_messages,
            withLoading(accepted(m_api.group<InvoiceNoteApi>().deleteInvoiceNote(*id))));
    } catch (const ShownFailure &) {
        // The saved list goes back before the failure passes on, so the row is visible again by
        // the time the caller learns of it.
        if (self)
            setInvoiceNoteList(before);
        throw;
    }
    if (!self)
        co_return;
    sheet.close();
    m_messages.showSuccess(invoiceNoteTranslated("invoice_note_delete_success"));
    co_await refreshAfterWrite(m_messages, getInvoiceNotes());
}

QCoro::Task<> InvoiceNoteViewModel::submitForm()
{
    // The status is tested first, so a second submit during a running save neither validates nor
    // sends anything.
    if (m_form.status() == forms::InvoiceNoteForm::Status::Saving || !m_form.validate())
        co_return;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // Read before the wait, as the user may have moved to another page by the time the answer
    // comes.
    const bool fromForm = m_navigator.currentRoute() == QStringLiteral("/invoice-note-form");
    const ActionPage page(m_navigator);
    QPointer<InvoiceNoteViewModel> self(this);
    m_form.writeTo(m_builder);
    m_form.setStatus(forms::InvoiceNoteForm::Status::Saving);
    // Kept in a local because the edited note can be reset during the wait, and the success text
    // must still name what was done.
    const bool update = invoiceNoteIsUpdate();
    try {
        if (update) {
            api::InvoiceNoteUpdateDtoBuilder body = toInvoiceNoteUpdate(m_builder);
            // The edited note is certain to be there: the flag was taken from it just above, with
            // no wait in between.
            body.setId(m_updating->id());
            co_await putNote(body.build());
        } else {
            // Only a new note takes the current company; an update keeps the company id that came
            // with the stored note.
            m_builder.setCompanyId(companyId);
            co_await showOnFailure(
                self, m_messages,
                withLoading(
                    accepted(m_api.group<InvoiceNoteApi>().createInvoiceNote(m_builder.build()))));
        }
    } catch (const ShownFailure &failure) {
        // The form gets the same text the user was shown, and leaving Saving is what lets a
        // further submit through.
        if (self)
            m_form.setStatus(forms::InvoiceNoteForm::Status::Failed, failure.text());
        throw;
    }
    if (!self)
        co_return;
    m_form.setStatus(forms::InvoiceNoteForm::Status::Saved);
    const std::optional<std::string> text = m_builder.note();
    runAction(m_messages, getInvoiceNotes());
    // The invoice form's note lists take the new or changed note too.
    runAction(m_messages,
              m_invoices.getInvoiceNotes(
                  text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt));
    if (fromForm)
        page.leave();
    m_messages.showSuccess(
        invoiceNoteTranslated(update ? "invoice_note_update_success" : "invoice_note_add_success"));
}

void InvoiceNoteViewModel::openNewForm()
{
    runAction(m_messages, openForm());
}

QVariantList InvoiceNoteViewModel::rows() const
{
    QVariantList rows;
    // Absent values become an empty text or false, so QML finds all three keys in each row.
    for (const auto &note : m_notes)
        rows.append(QVariantMap {
            {QStringLiteral("id"), QString::fromStdString(note.id().value_or(std::string()))},
            {QStringLiteral("note"), QString::fromStdString(note.note().value_or(std::string()))},
            {QStringLiteral("isDefault"), note.isDefault().value_or(false)}});
    return rows;
}

QVariantList InvoiceNoteViewModel::rowMenu(const QString &id) const
{
    const std::optional<api::InvoiceNoteDto> note = noteOf(id.toStdString());
    // An id that is no longer in the list gives an empty menu.
    return note ? menuVariant(invoiceNoteRowMenuEntries(*note)) : QVariantList();
}

void InvoiceNoteViewModel::rowAction(const QString &action, const QString &id)
{
    const std::optional<api::InvoiceNoteDto> note = noteOf(id.toStdString());
    if (!note)
        return;
    QPointer<InvoiceNoteViewModel> self(this);
    if (action == QStringLiteral("edit")) {
        closeTopModal(m_modals);
        // The form opens once the row's sheet has gone.
        runAction(m_messages, [](QPointer<InvoiceNoteViewModel> self, QString id) -> QCoro::Task<> {
            // The pointer and the id come in as parameters because those are copied into the
            // coroutine's frame. Captures would live in the lambda object, which is destroyed at
            // the end of the statement, long before the 500 ms are over.
            co_await sleepAtLeast(editDelay);
            if (self)
                co_await self->openForm(id);
        }(self, id));
    } else if (action == QStringLiteral("makeDefault")) {
        closeTopModal(m_modals);
        runOnce(m_rowWriting, m_messages, [this, note] { return makeDefault(*note); });
    } else if (action == QStringLiteral("toggle")) {
        // The sheet is not closed here, unlike for "makeDefault": the coroutine closes it once the
        // write is accepted.
        runOnce(m_rowWriting, m_messages,
                [this, id = note->id()] { return toggleActivePassiveForInoviceNote(id); });
    } else if (action == QStringLiteral("delete")) {
        // The question may be answered much later, so the callback holds a guarded pointer and the
        // id, and does nothing if the view model has gone.
        m_modals.showAreYouSureDialog([self, id = note->id()] {
            if (self)
                runOnce(self->m_rowWriting, self->m_messages,
                        [self, id] { return self->deleteInvoiceNote(id); });
        });
    }
}

void InvoiceNoteViewModel::load()
{
    runAction(m_messages, getInvoiceNotes());
}

void InvoiceNoteViewModel::submit()
{
    runAction(m_messages, submitForm());
}

QString InvoiceNoteViewModel::toString() const
{
    QStringList notes;
    for (const auto &note : m_notes)
        notes << QString::fromStdString(note.toString());
    // The builder appears under a fixed name only; its contents are not part of this text.
    return storeTextForm({
        {"invoiceNoteList", u'[' + notes.join(QStringLiteral(", ")) + u']'},
        {"invoiceNoteBuilder", QStringLiteral("InvoiceNoteCreateDtoBuilder")},
        {"updateInvoiceNote", recordTextForm(m_updating)},
        {"invoiceNoteShowDisabled", textFormOf(m_showDisabled)},
        {"invoiceNoteIsUpdate", textFormOf(invoiceNoteIsUpdate())},
    });
}

} // namespace brantel
