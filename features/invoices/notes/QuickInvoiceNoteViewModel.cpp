/*
 * Serves the note picker: it loads the company's notes, filters them by text in memory, and lets
 * the user add a note without leaving the invoice for good. A new note passes from the form into
 * the builder, then into a smaller request body. Once it is stored, the list is read again with
 * the note's own text as the search, and noteAdded is sent last. List and search key change
 * together, before their signal.
 */
#include "features/invoices/notes/QuickInvoiceNoteViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceNoteDto.h"
#include "api/rest/InvoiceNoteApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/SearchText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

QuickInvoiceNoteViewModel::QuickInvoiceNoteViewModel(ApiClient &api, Navigator &navigator,
                                                     const CompanyStore &companies,
                                                     MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_messages(messages)
{
}

QCoro::Task<> QuickInvoiceNoteViewModel::getInvoiceNotes(std::optional<QString> searchText)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    // Without a company the method ends before the request, leaving list and key as they were and
    // sending no signal.
    if (!companyId)
        co_return;
    QPointer<QuickInvoiceNoteViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<InvoiceNoteApi>().getInvoiceNotes(companyId));
    if (!self)
        co_return;
    QList<api::InvoiceNoteDto> notes;
    if (answer.data && answer.data->data())
        for (const auto &note : *answer.data->data())
            notes.append(note);
    m_lastSearchKey = searchText.value_or(QString());
    if (!m_lastSearchKey.isEmpty()) {
        QList<api::InvoiceNoteDto> matching;
        // A note without text is compared as an empty one instead of being skipped beforehand.
        for (const auto &note : notes)
            if (searchContains(QString::fromStdString(note.note().value_or(std::string())),
                               m_lastSearchKey))
                matching.append(note);
        notes = matching;
    }
    // Assigned only after filtering, so rows never shows the unfiltered answer of a search.
    m_notes = notes;
    emit invoiceNoteListChanged();
}

void QuickInvoiceNoteViewModel::forgetCompanyData()
{
    m_builder = api::InvoiceNoteCreateDtoBuilder();
    // The last search key stays; the next completed load replaces it.
    m_notes.clear();
    emit invoiceNoteListChanged();
}

void QuickInvoiceNoteViewModel::openForm()
{
    m_builder = api::InvoiceNoteCreateDtoBuilder();
    // Loading the blank builder clears the text typed for an earlier note.
    m_form.load(m_builder);
    // A fresh form: an earlier note's save, still waiting or done, is not this one's.
    m_form.setStatus(forms::InvoiceNoteForm::Status::Idle);
    m_navigator.pushNamed(QStringLiteral("/quick-invoice-note-form"));
}

QCoro::Task<> QuickInvoiceNoteViewModel::addInvoiceNote()
{
    // A save in progress turns a second submit away before validation, so one note is not sent
    // twice.
    if (m_form.status() == forms::InvoiceNoteForm::Status::Saving || !m_form.validate())
        co_return;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId)
        co_return;
    // Decides later whether a page is to be left: a submit started from another route only stores
    // the note.
    const bool fromForm = m_navigator.currentRoute() == QStringLiteral("/quick-invoice-note-form");
    const ActionPage page(m_navigator);
    QPointer<QuickInvoiceNoteViewModel> self(this);
    m_form.writeTo(m_builder);
    m_builder.setCompanyId(companyId);
    // Only the text and the company are written.
    api::InvoiceNoteCreateDtoBuilder body;
    // The body is separate from the builder, which openForm can reset while the request is
    // running.
    body.setNote(m_builder.note());
    body.setCompanyId(companyId);
    // The form page the note was typed on; one opened again meanwhile holds another note.
    const ActionPage formPage(m_navigator);
    m_form.setStatus(forms::InvoiceNoteForm::Status::Saving);
    try {
        co_await showOnFailure(
            self, m_messages,
            withLoading(accepted(m_api.group<InvoiceNoteApi>().createInvoiceNote(body.build()))));
    } catch (const ShownFailure &failure) {
        // The status is touched only while the page of this save is open; otherwise it would mark
        // a form opened later as failed.
        if (self && formPage.isOpen())
            m_form.setStatus(forms::InvoiceNoteForm::Status::Failed, failure.text());
        throw;
    }
    if (!self)
        co_return;
    if (formPage.isOpen())
        m_form.setStatus(forms::InvoiceNoteForm::Status::Saved);
    // The note as sent: the builder may hold a note typed on a form opened since.
    const QString text = QString::fromStdString(body.note().value_or(std::string()));
    // The note is stored: the form goes and says so before the picker's list is read again.
    if (fromForm)
        page.leave();
    m_messages.showSuccess(translated("invoice_note_add_success"));
    // Searching by the stored text brings the new note into the picker's list. The wait matters
    // for the order: the list has been refreshed by the time noteAdded is sent. An empty text
    // would load the whole list.
    co_await refreshAfterWrite(m_messages, getInvoiceNotes(text));
    if (self)
        emit noteAdded(text);
}

void QuickInvoiceNoteViewModel::submit()
{
    runAction(m_messages, addInvoiceNote());
}

QVariantList QuickInvoiceNoteViewModel::rows() const
{
    QVariantList rows;
    // Rows carry the text alone, without an id.
    for (const auto &note : m_notes)
        rows.append(QVariantMap {
            {QStringLiteral("note"), QString::fromStdString(note.note().value_or(std::string()))}});
    return rows;
}

void QuickInvoiceNoteViewModel::search(const QString &text)
{
    // A failed load says so: an empty list would read as no notes.
    runAction(m_messages, getInvoiceNotes(text));
}

QString QuickInvoiceNoteViewModel::toString() const
{
    return storeTextForm({
        {"invoiceNoteList", rangeText(m_notes)},
        {"invoiceNoteBuilder", QStringLiteral("InvoiceNoteDtoBuilder")},
        {"lastSearchKey", m_lastSearchKey},
    });
}

} // namespace brantel
