#pragma once

#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"

#include <QObject>

namespace brantel {

// The parties of the incoming despatch form: the outgoing form's party step with the sides
// turned round. The act chosen is the supplier (SellerSupplier) and the company is the delivery
// customer; a supplier needs no GIB alias and its address is picked by the user; the saved
// supplier party of the incoming draft is the one edited.
class IncomingDespatchPartyViewModel final : public OutgoingDespatchPartyViewModel
{
    Q_OBJECT
public:
    IncomingDespatchPartyViewModel(ApiClient &api, MessageStore &messages, ActStore &acts,
                                   const CompanyStore &companies, const DespatchStore &despatches,
                                   DefinitionStore &definitions, ActAddressViewModel &addresses,
                                   QObject *parent = nullptr)
        : OutgoingDespatchPartyViewModel(api, messages, acts, companies, despatches, definitions,
                                         addresses, DespatchDraft::Incoming, parent)
        , m_messages(messages)
    {
    }

    const std::optional<api::ActDto> &selectedSellerSupplierAct() const
    {
        return selectedDeliveryCustomerAct();
    }
    // True when a carrier is chosen; else "carrier_not_selected" is shown.
    Q_INVOKABLE bool checkCarrierSelected();

private:
    MessageStore &m_messages;
};

} // namespace brantel
