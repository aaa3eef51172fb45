/*
 * Saves the plate form and the reference form with a single tap, taking whichever of them
 * validates: add() starts addEntries() behind a gate, which checks both forms before writing
 * either, then sends each complete one to the draft or, without a draft, to its unsaved list.
 */
#include "features/despatch/entries/IncomingDespatchEntryViewModels.h"

#include "features/despatch/DespatchStore.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WriteAction.h"

#include <QPointer>

namespace brantel {

IncomingDespatchTransportViewModel::IncomingDespatchTransportViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    const DespatchStore &despatches, IncomingDespatchDocViewModel &docs, QObject *parent)
    : OutgoingDespatchTransportViewModel(api, messages, modals, companies, despatches,
                                         DespatchDraft::Incoming, parent)
    , m_messages(messages)
    , m_despatches(despatches)
    , m_docs(docs)
{
}

QCoro::Task<> IncomingDespatchTransportViewModel::addEntries()
{
    const bool plateComplete = form()->validate();
    const bool referenceComplete = m_docs.form()->validate() && m_docs.issueDate().isValid();
    if (!plateComplete && !referenceComplete) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    QPointer<IncomingDespatchTransportViewModel> self(this);
    if (plateComplete) {
        if (m_despatches.incomingDespatchDraftId())
            co_await submitUpdateTransport();
        else
            saveUnsavedTransport();
        // The save may outlast this object, and m_docs and m_despatches are members that can't be
        // read once it is gone.
        if (!self)
            co_return;
    }
    // A refused plate save has already left this coroutine by exception, so the reference is then
    // not sent.
    if (referenceComplete) {
        if (m_despatches.incomingDespatchDraftId())
            co_await m_docs.submitUpdateDocRef();
        else
            m_docs.saveUnsavedDocRef();
    }
}

void IncomingDespatchTransportViewModel::add()
{
    runOnce(m_adding, m_messages, [this] { return addEntries(); });
}

} // namespace brantel
