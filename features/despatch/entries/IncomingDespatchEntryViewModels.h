#pragma once

#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "shell/WriteAction.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace brantel {

// The document references and the trailer plates of the incoming despatch form: the outgoing
// form's entries, kept unsaved until the incoming draft exists and then saved on it one by one.
class IncomingDespatchDocViewModel final : public OutgoingDespatchDocViewModel
{
    Q_OBJECT
public:
    IncomingDespatchDocViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                 const CompanyStore &companies, const DespatchStore &despatches,
                                 QObject *parent = nullptr)
        : OutgoingDespatchDocViewModel(api, messages, modals, companies, despatches,
                                       DespatchDraft::Incoming, parent)
    {
    }
};

// The plates drive the "add" of the entry sheet that shows both entry forms.
class IncomingDespatchTransportViewModel final : public OutgoingDespatchTransportViewModel
{
    Q_OBJECT
public:
    IncomingDespatchTransportViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       const CompanyStore &companies,
                                       const DespatchStore &despatches,
                                       IncomingDespatchDocViewModel &docs,
                                       QObject *parent = nullptr);

    // Saves whichever of the two entry forms is complete, the plate first: kept unsaved before
    // the incoming draft exists, saved on it after. Neither complete: "required_fields_error"
    // is shown and nothing is saved. A refused save is shown and passed on.
    QCoro::Task<> addEntries();
    Q_INVOKABLE void add();

private:
    ActionGate m_adding;
    MessageStore &m_messages;
    const DespatchStore &m_despatches;
    IncomingDespatchDocViewModel &m_docs;
};

} // namespace brantel
