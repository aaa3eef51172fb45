#pragma once

#include "api/records/despatch/DespatchNoteCreateDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "forms/despatch/DespatchNoteForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class Navigator;

// The note picker of the outgoing despatch form: the company's notes narrowed by a search text,
// and a note typed in the picker's quick form.
class QuickDespatchNoteViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::DespatchNoteForm *form READ form CONSTANT)
    Q_PROPERTY(int despatchNoteCount READ despatchNoteCount NOTIFY despatchNoteListChanged)
    Q_PROPERTY(QString lastSearchKey READ lastSearchKey NOTIFY despatchNoteListChanged)
    // The text of the picker's search field.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
public:
    QuickDespatchNoteViewModel(ApiClient &api, MessageStore &messages, Navigator &navigator,
                               const CompanyStore &companies, QObject *parent = nullptr);

    forms::DespatchNoteForm *form() { return &m_form; }
    const QList<api::DespatchNoteDto> &despatchNoteList() const { return m_notes; }
    int despatchNoteCount() const { return int(m_notes.size()); }
    const api::DespatchNoteCreateDtoBuilder &despatchNoteBuilder() const { return m_builder; }
    QString lastSearchKey() const { return m_lastSearchKey; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    // Loads the notes afresh and keeps those whose text holds the search, case aside. Without a
    // company nothing changes; a failure is passed on without a message.
    QCoro::Task<> getDespatchNotes(QString searchKey = {});
    // Validates the quick form and adds the note; the picker then shows the notes holding its
    // text. A failure is shown and keeps the form open as typed.
    QCoro::Task<> addDespatchNote();
    // An empty quick form, pushed over the picker.
    Q_INVOKABLE void openForm();

    // The picker's calls, started without waiting.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void submitForm();
    Q_INVOKABLE QVariantMap noteAt(int index) const;

    QString toString() const;

    // The company is left: its notes and the draft go.
    void forgetCompanyData()
    {
        m_builder = api::DespatchNoteCreateDtoBuilder();
        m_notes.clear();
        emit despatchNoteListChanged();
    }

signals:
    void despatchNoteListChanged();
    void searchTextChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    forms::DespatchNoteForm m_form;
    // The form's save, add or change.
    FormSaveGate m_saving;
    QList<api::DespatchNoteDto> m_notes;
    api::DespatchNoteCreateDtoBuilder m_builder;
    QString m_lastSearchKey;
    QString m_searchText;
};

} // namespace brantel
