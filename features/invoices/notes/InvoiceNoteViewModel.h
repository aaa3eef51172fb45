#pragma once

#include "api/records/invoice/InvoiceNoteCreateDto.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "api/records/invoice/InvoiceNoteUpdateDto.h"
#include "forms/invoice/InvoiceNoteForm.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class Navigator;

// A row's sheet on the note list: edit, make default or undo it, enable or disable, delete.
std::vector<MenuEntry> invoiceNoteRowMenuEntries(const api::InvoiceNoteDto &note);

// The note conversions of the form: a stored note to the form's record, and that to the update.
api::InvoiceNoteCreateDtoBuilder toInvoiceNoteCreate(const api::InvoiceNoteDto &note);
api::InvoiceNoteUpdateDtoBuilder toInvoiceNoteUpdate(api::InvoiceNoteCreateDtoBuilder &note);

// The company's ready-made invoice notes: the list with its show-disabled switch, the note form
// new or for a stored note, and the rows' actions.
class InvoiceNoteViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool invoiceNoteShowDisabled READ invoiceNoteShowDisabled WRITE
                   setInvoiceNoteShowDisabled NOTIFY invoiceNoteShowDisabledChanged)
    Q_PROPERTY(bool invoiceNoteIsUpdate READ invoiceNoteIsUpdate NOTIFY updateInvoiceNoteChanged)
    Q_PROPERTY(brantel::forms::InvoiceNoteForm *form READ form CONSTANT)
    // The list page's rows: { id, note, isDefault }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY invoiceNoteListChanged)
public:
    static constexpr std::chrono::milliseconds editDelay {500};

    InvoiceNoteViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                         Navigator &navigator, const CompanyStore &companies,
                         InvoiceStore &invoices, QObject *parent = nullptr);

    const QList<api::InvoiceNoteDto> &invoiceNoteList() const { return m_notes; }
    void setInvoiceNoteList(QList<api::InvoiceNoteDto> notes);
    api::InvoiceNoteCreateDtoBuilder &invoiceNoteBuilder() { return m_builder; }
    const std::optional<api::InvoiceNoteDto> &updateInvoiceNote() const { return m_updating; }
    void setUpdateInvoiceNote(std::optional<api::InvoiceNoteDto> note);
    bool invoiceNoteShowDisabled() const { return m_showDisabled; }
    // Flips the switch and reloads the list.
    void setInvoiceNoteShowDisabled(bool show);
    bool invoiceNoteIsUpdate() const { return m_updating.has_value(); }
    forms::InvoiceNoteForm *form() { return &m_form; }

    QCoro::Task<> getInvoiceNotes();
    // Opens the form for the note with that id, or a new one without an id; an id not in the
    // list reloads the list instead.
    QCoro::Task<> openForm(QString id = {});
    // A failure is shown and goes no further.
    QCoro::Task<> makeDefault(api::InvoiceNoteDto note);
    QCoro::Task<> toggleActivePassiveForInoviceNote(std::optional<std::string> id);
    QCoro::Task<> deleteInvoiceNote(std::optional<std::string> id);
    // The form's save: the stored note changed, or a new one added. A refused save keeps the
    // form and what was typed.
    QCoro::Task<> submitForm();

    // The list page's hooks; each starts its action, failures are shown.
    QVariantList rows() const;
    Q_INVOKABLE QVariantList rowMenu(const QString &id) const;
    Q_INVOKABLE void rowAction(const QString &action, const QString &id);
    Q_INVOKABLE void load();
    Q_INVOKABLE void openNewForm();
    Q_INVOKABLE void submit();
    // The list page's end: the next opening lists the enabled notes only. Nothing is loaded.
    Q_INVOKABLE void listPageEnded();

    QString toString() const;

    // The company is left: its notes and the note edited go.
    void forgetCompanyData();

signals:
    void invoiceNoteListChanged();
    void updateInvoiceNoteChanged();
    void invoiceNoteShowDisabledChanged();

private:
    // A row's default, toggle or delete runs once at a time.
    ActionGate m_rowWriting;
    std::optional<api::InvoiceNoteDto> noteOf(const std::string &id) const;
    QCoro::Task<> putNote(api::InvoiceNoteUpdateDto update);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    InvoiceStore &m_invoices;
    forms::InvoiceNoteForm m_form;

    QList<api::InvoiceNoteDto> m_notes;
    api::InvoiceNoteCreateDtoBuilder m_builder;
    std::optional<api::InvoiceNoteDto> m_updating;
    bool m_showDisabled = false;
};

} // namespace brantel
