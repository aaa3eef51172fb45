#pragma once

#include "features/despatch/DespatchDraft.h"
#include "features/despatch/DespatchStore.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace brantel {

// What one kind of draft entry does on its own: its entry form, its conversion and its REST
// calls, each of which fails on a refused answer.
template<typename Saved, typename Unsaved> struct DraftEntryKind
{
    // The entry form's record as it stands.
    std::function<Unsaved()> edited;
    // Puts an entry into the entry form; none clears it.
    std::function<void(const std::optional<Unsaved> &)> load;
    // A saved entry as an unsaved one (an edit of a saved entry, a repeat).
    std::function<Unsaved(const Saved &)> unsavedOf;
    std::function<QCoro::Task<QList<Saved>>(std::string draftId)> list;
    std::function<QCoro::Task<>(Unsaved entry, std::string draftId)> create;
    std::function<QCoro::Task<>(Saved saved, Unsaved entry, std::string draftId)> update;
    std::function<QCoro::Task<>(std::string id)> remove;
};

// The entries of one list of the despatch being edited (references, plates, shipment stages). While
// the despatch has no draft they are kept here unsaved and go out with its create request; once the
// draft exists each apply or delete is saved at once and the saved list is read again. Failed
// requests are shown and passed on; the entry form keeps its values.
template<typename Saved, typename Unsaved> class DraftEntries
{
public:
    DraftEntries(QObject &owner, MessageStore &messages, ModalStack &modals,
                 const DespatchStore &despatches, DespatchDraft which,
                 DraftEntryKind<Saved, Unsaved> kind, std::function<void()> listsChanged,
                 std::function<void()> selectionChanged)
        : m_owner(owner)
        , m_messages(messages)
        , m_modals(modals)
        , m_despatches(despatches)
        , m_which(which)
        , m_kind(std::move(kind))
        , m_listsChanged(std::move(listsChanged))
        , m_selectionChanged(std::move(selectionChanged))
    {
    }

    const QList<Saved> &saved() const { return m_saved; }
    void setSaved(QList<Saved> entries)
    {
        m_saved = std::move(entries);
        m_listsChanged();
    }
    const std::optional<Saved> &selectedSaved() const { return m_selectedSaved; }
    const QList<Unsaved> &unsaved() const { return m_unsaved; }
    void setUnsaved(QList<Unsaved> entries)
    {
        m_unsaved = std::move(entries);
        m_listsChanged();
    }
    const std::optional<Unsaved> &selectedUnsaved() const { return m_selectedUnsaved; }
    bool isUpdateMode() const { return m_selectedSaved.has_value(); }
    bool isCreateUpdateMode() const { return m_selectedUnsaved.has_value(); }

    // The saved entries of the draft; nothing without one.
    QCoro::Task<> load()
    {
        const auto draftId = currentDraftId();
        if (!draftId)
            co_return;
        QPointer<QObject> self(&m_owner);
        QList<Saved> entries = co_await showOnFailure(&m_owner, m_messages, m_kind.list(*draftId));
        if (self)
            setSaved(std::move(entries));
    }

    // Picks an entry of a list for the entry form.
    void editUnsaved(int index)
    {
        if (index < 0 || index >= m_unsaved.size())
            return;
        m_selectedSaved.reset();
        m_selectedUnsaved = m_unsaved[index];
        loadForm(m_selectedUnsaved);
        m_selectionChanged();
    }
    void editSaved(int index)
    {
        if (index < 0 || index >= m_saved.size())
            return;
        m_selectedUnsaved.reset();
        m_selectedSaved = m_saved[index];
        loadForm(m_kind.unsavedOf(*m_selectedSaved));
        m_selectionChanged();
    }

    // After the owner validated the entry form: kept, or saved when the draft exists, then the
    // form closes. A refused save leaves it open with its values.
    QCoro::Task<> apply()
    {
        const ActionModal sheet(m_modals);
        QPointer<QObject> self(&m_owner);
        if (!currentDraftId()) {
            keepUnsaved();
            sheet.close();
            co_return;
        }
        co_await save();
        if (!self)
            co_return;
        sheet.close();
        co_await refreshAfterWrite(m_messages, load());
    }

    // The entry form saved to the draft, then the saved list read again.
    QCoro::Task<> submit()
    {
        QPointer<QObject> self(&m_owner);
        co_await save();
        if (self)
            co_await refreshAfterWrite(m_messages, load());
    }

    // The entry form kept unsaved: in the place of the entry picked, else added.
    void keepUnsaved()
    {
        if (isCreateUpdateMode())
            replaceUnsaved();
        else
            addUnsaved();
        reset();
    }
    void addUnsaved()
    {
        QList<Unsaved> entries = m_unsaved;
        entries.append(m_kind.edited());
        setUnsaved(std::move(entries));
    }
    void replaceUnsaved()
    {
        if (!m_selectedUnsaved)
            return;
        const qsizetype at = m_unsaved.indexOf(*m_selectedUnsaved);
        if (at < 0)
            return;
        QList<Unsaved> entries = m_unsaved;
        entries[at] = m_kind.edited();
        setUnsaved(std::move(entries));
    }

    // Nothing picked and an empty entry form.
    void reset()
    {
        const bool selected = m_selectedSaved || m_selectedUnsaved;
        m_selectedSaved.reset();
        m_selectedUnsaved.reset();
        loadForm(std::nullopt);
        if (selected)
            m_selectionChanged();
    }

    // A saved entry away: the row goes and the sheet closes at once, then the list is read
    // again.
    QCoro::Task<> deleteSaved(std::optional<std::string> id)
    {
        if (!id)
            co_return;
        const ActionModal sheet(m_modals);
        QPointer<QObject> self(&m_owner);
        const std::string removed = *id;
        co_await showOnFailure(&m_owner, m_messages, m_kind.remove(std::move(*id)));
        if (!self)
            co_return;
        QList<Saved> kept = m_saved;
        kept.removeIf([&removed](const Saved &entry) { return entry.id() == removed; });
        setSaved(std::move(kept));
        sheet.close();
        co_await refreshAfterWrite(m_messages, load());
    }
    // The same started for a tap: a second one while the first runs sends nothing.
    void startDeleteSaved(std::optional<std::string> id)
    {
        runOnce(m_deleting, m_messages, [this, id] { return deleteSaved(id); });
    }
    void deleteUnsaved(int index)
    {
        if (index < 0 || index >= m_unsaved.size())
            return;
        QList<Unsaved> entries = m_unsaved;
        entries.removeAt(index);
        setUnsaved(std::move(entries));
        m_modals.closeTop();
    }

    // The section's sheets: a new entry's form; the list (read again first when the draft
    // exists); a listed entry edited in the list's place or deleted (the saved ones while the
    // draft exists, else the unsaved ones). The incoming form edits its entries on its step:
    // a listed entry picked there goes back into that form, and its list sheet is told which
    // view model it lists.
    bool hasDraft() const { return currentDraftId().has_value(); }
    void openNew(const QUrl &formSheet)
    {
        reset();
        m_modals.showSheet(formSheet);
    }
    QCoro::Task<> showList(QUrl listSheet)
    {
        QPointer<QObject> self(&m_owner);
        co_await load();
        if (!self)
            co_return;
        if (m_which == DespatchDraft::Incoming)
            m_modals.showSheet(listSheet,
                               {{QStringLiteral("viewModel"),
                                 QVariant::fromValue(static_cast<QObject *>(&m_owner))}});
        else
            m_modals.showSheet(listSheet);
    }
    void editListed(int index, const QUrl &formSheet)
    {
        m_modals.closeTop();
        if (hasDraft())
            editSaved(index);
        else
            editUnsaved(index);
        if (m_which == DespatchDraft::Outgoing)
            m_modals.showSheet(formSheet);
    }
    // An unsaved entry goes at once; a saved one only once the user confirms it.
    QCoro::Task<> deleteListed(int index)
    {
        if (!hasDraft()) {
            deleteUnsaved(index);
            co_return;
        }
        if (index < 0 || index >= m_saved.size())
            co_return;
        ConfirmDialogOptions question;
        question.titleKey = QStringLiteral("are_you_sure");
        question.contentKey = QStringLiteral("are_you_sure_delete");
        question.callback
            = [self = QPointer<QObject>(&m_owner), this, id = m_saved[index].id()](bool confirmed) {
                  if (confirmed && self)
                      startDeleteSaved(id);
              };
        m_modals.showConfirmDialog(std::move(question));
    }

    // A repeat: the entries loaded from the source despatch become unsaved entries.
    void moveSavedToUnsaved()
    {
        QList<Unsaved> entries = m_unsaved;
        for (const auto &saved : m_saved)
            entries.append(m_kind.unsavedOf(saved));
        setUnsaved(std::move(entries));
        reset();
        setSaved({});
    }

private:
    // The entry form's write: a new entry, or the change of the saved one picked. Done, the
    // form empties at once, so that a retry of a compound save does not send it again; but only
    // the form as it was sent: an entry opened since (a new sheet) or typed over meanwhile keeps
    // what the user put in it, and its own apply sends it.
    QCoro::Task<> save()
    {
        QPointer<QObject> self(&m_owner);
        const std::string draftId = currentDraftId().value_or(std::string());
        const quint64 session = m_formSession;
        const Unsaved sent = m_kind.edited();
        if (m_selectedSaved) {
            co_await showOnFailure(&m_owner, m_messages,
                                   m_kind.update(*m_selectedSaved, sent, draftId));
        } else {
            co_await showOnFailure(&m_owner, m_messages, m_kind.create(sent, draftId));
        }
        if (self && session == m_formSession && m_kind.edited() == sent)
            reset();
    }

    // Puts an entry into the form, or empties it: the form is another entry's from now on.
    void loadForm(const std::optional<Unsaved> &entry)
    {
        ++m_formSession;
        m_kind.load(entry);
    }

    std::optional<std::string> currentDraftId() const
    {
        return m_which == DespatchDraft::Incoming ? m_despatches.incomingDespatchDraftId()
                                                  : m_despatches.outgoingDespatchDraftId();
    }

    QObject &m_owner;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const DespatchStore &m_despatches;
    DespatchDraft m_which;
    DraftEntryKind<Saved, Unsaved> m_kind;
    std::function<void()> m_listsChanged;
    std::function<void()> m_selectionChanged;
    QList<Saved> m_saved;
    std::optional<Saved> m_selectedSaved;
    QList<Unsaved> m_unsaved;
    std::optional<Unsaved> m_selectedUnsaved;
    // A saved entry's delete runs once at a time.
    ActionGate m_deleting;
    // Counts the entries put into the form (a sheet opened on a new or a listed entry).
    quint64 m_formSession = 0;
};

// A request whose answer only counts for its envelope.
template<typename T> QCoro::Task<> draftEntryDone(QCoro::Task<T> request)
{
    co_await std::move(request);
}

} // namespace brantel
