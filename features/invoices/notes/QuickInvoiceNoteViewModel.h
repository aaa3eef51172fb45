#pragma once

#include "api/records/invoice/InvoiceNoteCreateDto.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "forms/invoice/InvoiceNoteForm.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class Navigator;

// The company's stored invoice notes for the note picker of the invoice form, searched by
// text, and the builder of a note typed on the spot.
class QuickInvoiceNoteViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastSearchKey READ lastSearchKey NOTIFY invoiceNoteListChanged)
    // The sheet's rows: { note }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY invoiceNoteListChanged)
    Q_PROPERTY(brantel::forms::InvoiceNoteForm *form READ form CONSTANT)
public:
    QuickInvoiceNoteViewModel(ApiClient &api, Navigator &navigator, const CompanyStore &companies,
                              MessageStore &messages, QObject *parent = nullptr);

    const QList<api::InvoiceNoteDto> &invoiceNoteList() const { return m_notes; }
    api::InvoiceNoteCreateDtoBuilder &invoiceNoteBuilder() { return m_builder; }
    QString lastSearchKey() const { return m_lastSearchKey; }

    // Loads the company's notes and keeps those whose text holds the search, case aside. A
    // failure passes on without a message of its own and leaves the list as it was.
    QCoro::Task<> getInvoiceNotes(std::optional<QString> searchText = std::nullopt);
    // A new empty note, typed in the quick note form.
    Q_INVOKABLE void openForm();
    forms::InvoiceNoteForm *form() { return &m_form; }
    // The quick form's save: the typed note is added, the list then holds the notes that
    // contain it and the form closes. A refused save keeps the form and what was typed.
    QCoro::Task<> addInvoiceNote();
    Q_INVOKABLE void submit();
    QVariantList rows() const;
    // The sheet's search, started without waiting.
    Q_INVOKABLE void search(const QString &text);

    QString toString() const;

    // The company is left: its notes and the draft go.
    void forgetCompanyData();

signals:
    void invoiceNoteListChanged();
    // A note was added from the quick form: the sheet's search field shows its text.
    void noteAdded(const QString &searchText);

private:
    ApiClient &m_api;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    MessageStore &m_messages;
    QList<api::InvoiceNoteDto> m_notes;
    api::InvoiceNoteCreateDtoBuilder m_builder;
    forms::InvoiceNoteForm m_form;
    QString m_lastSearchKey;
};

} // namespace brantel
