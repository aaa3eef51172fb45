#pragma once

#include "api/records/despatch/DespatchNoteCreateDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "api/records/despatch/DespatchNoteUpdateDto.h"
#include "forms/despatch/DespatchNoteForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class DespatchStore;
class MessageStore;
class ModalStack;
class Navigator;

// A note copied into a new create record, without its id.
api::DespatchNoteCreateDtoBuilder toDespatchNoteCreateDto(const api::DespatchNoteDto &note);
// The same fields as an update record; its id stays for the caller to set.
api::DespatchNoteUpdateDtoBuilder toDespatchNoteUpdateDto(api::DespatchNoteCreateDtoBuilder &note);

// The entries of a despatch note row's sheet: "edit", "delete", "makeDefault" (labelled by
// whether the note is the default already) and "toggle" (disable or enable).
std::vector<MenuEntry> despatchNoteRowMenuEntries(const api::DespatchNoteDto &note);

// The company's despatch notes texts in the settings: the list with or without the disabled
// ones, a note added or changed through `form`, made default or not, disabled or enabled, and
// deleted. The form's save keeps the form open as typed when it fails.
class DespatchNoteViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::DespatchNoteForm *form READ form CONSTANT)
    Q_PROPERTY(int despatchNoteCount READ despatchNoteCount NOTIFY despatchNoteListChanged)
    // The list page's rows: index, id, note, isDefault, isDisabled and the row sheet's menu.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY despatchNoteListChanged)
    Q_PROPERTY(bool despatchNoteShowDisabled READ despatchNoteShowDisabled WRITE
                   setDespatchNoteShowDisabled NOTIFY despatchNoteShowDisabledChanged)
    Q_PROPERTY(bool despatchNoteIsUpdate READ despatchNoteIsUpdate NOTIFY updateDespatchNoteChanged)
public:
    DespatchNoteViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                          Navigator &navigator, const CompanyStore &companies,
                          DespatchStore &despatches, QObject *parent = nullptr);

    forms::DespatchNoteForm *form() { return &m_form; }
    const QList<api::DespatchNoteDto> &despatchNoteList() const { return m_notes; }
    int despatchNoteCount() const { return int(m_notes.size()); }
    const api::DespatchNoteCreateDtoBuilder &despatchNoteBuilder() const { return m_builder; }
    const std::optional<api::DespatchNoteDto> &updateDespatchNote() const { return m_update; }
    bool despatchNoteShowDisabled() const { return m_showDisabled; }
    void setDespatchNoteShowDisabled(bool show);
    bool despatchNoteIsUpdate() const { return m_update.has_value(); }

    // The list again; without a company it empties. A failure is passed on without a message.
    QCoro::Task<> getDespatchNotes();
    // An empty form, or the listed note's copy; an id no longer listed opens nothing and reloads
    // the list in the background.
    QCoro::Task<> openForm(QString id = {});
    // Validates the form, then saves the edited note or adds a new one.
    QCoro::Task<> submit();
    QCoro::Task<> addInvoiceNote();
    QCoro::Task<> saveInvoiceNote();
    // The note sent back whole with its default mark flipped. Failures are shown, the action
    // ends.
    QCoro::Task<> updateIsDefault(api::DespatchNoteDto note);
    // The note sent back whole with its disabled mark flipped; a failure is shown and passed on.
    QCoro::Task<> toggleActivePassiveForDespatchNote(std::optional<std::string> id);
    // A failure is shown and passed on.
    QCoro::Task<> deleteInvoiceNote(std::optional<std::string> id);

    // The pages' calls, started without waiting.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleShowDisabled();
    // The page that ends lists the enabled notes only when it opens again.
    Q_INVOKABLE void listPageEnded() { setDespatchNoteShowDisabled(false); }
    Q_INVOKABLE void openNewForm();
    Q_INVOKABLE void openFormFor(const QString &id);
    Q_INVOKABLE void submitForm();
    Q_INVOKABLE void toggleDefault(int index);
    Q_INVOKABLE void toggleActivePassive(const QString &id);
    // Asks first; only a confirmation deletes.
    Q_INVOKABLE void askToDelete(const QString &id);
    // The row's note as a map of its fields, and its sheet's entries.
    Q_INVOKABLE QVariantMap noteAt(int index) const;
    Q_INVOKABLE QVariantList rowMenu(int index) const;
    QVariantList rows() const;

    QString toString() const;

    // The company is left: its notes, the note edited and the draft go.
    void forgetCompanyData();

signals:
    void despatchNoteListChanged();
    void despatchNoteShowDisabledChanged();
    void updateDespatchNoteChanged();

private:
    void setDespatchNoteList(QList<api::DespatchNoteDto> notes);
    // The reads after a note was added: this list, then the pickers' notes searched by its text.
    QCoro::Task<> reloadNotesAfterAdd(QPointer<DespatchNoteViewModel> self, QString text);
    void setUpdateDespatchNote(std::optional<api::DespatchNoteDto> note);
    std::optional<api::DespatchNoteDto> listed(const std::string &id) const;
    // A write the backend took shows on the list at once.
    void removeNote(const std::string &id);
    void showNoteChanged(const std::string &id,
                         const std::function<void(api::DespatchNoteDtoBuilder &)> &change);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DespatchStore &m_despatches;
    forms::DespatchNoteForm m_form;
    // The form's save, add or change.
    FormSaveGate m_saving;
    // A row's default mark, its activity and its delete run once at a time.
    ActionGate m_rowWriting;
    QList<api::DespatchNoteDto> m_notes;
    api::DespatchNoteCreateDtoBuilder m_builder;
    std::optional<api::DespatchNoteDto> m_update;
    bool m_showDisabled = false;
};

} // namespace brantel
