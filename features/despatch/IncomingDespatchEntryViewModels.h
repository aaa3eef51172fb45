#pragma once

#include "features/despatch/OutgoingDespatchDocViewModel.h"
#include "features/despatch/OutgoingDespatchTransportViewModel.h"

#include <QObject>

namespace brantel {

// The document references and the trailer plates of the incoming despatch form: the outgoing
// form's entries, kept unsaved until the incoming draft exists and then saved on it one by one.
class IncomingDespatchDocViewModel final : public OutgoingDespatchDocViewModel
{
    Q_OBJECT
public:
    IncomingDespatchDocViewModel(ApiClient &api, MessageStore &messages, Navigator &navigator,
                                 const CompanyStore &companies, const DespatchStore &despatches,
                                 QObject *parent = nullptr)
        : OutgoingDespatchDocViewModel(api, messages, navigator, companies, despatches,
                                       DespatchDraft::Incoming, parent)
    {
    }
};

class IncomingDespatchTransportViewModel final : public OutgoingDespatchTransportViewModel
{
    Q_OBJECT
public:
    IncomingDespatchTransportViewModel(ApiClient &api, MessageStore &messages, Navigator &navigator,
                                       const CompanyStore &companies,
                                       const DespatchStore &despatches, QObject *parent = nullptr)
        : OutgoingDespatchTransportViewModel(api, messages, navigator, companies, despatches,
                                             DespatchDraft::Incoming, parent)
    {
    }
};

} // namespace brantel
