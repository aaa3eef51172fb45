/*
 * Refuses to go on without a chosen carrier: checkCarrierSelected shows the error itself, so
 * callers only stop on false.
 */
#include "features/despatch/form/IncomingDespatchPartyViewModel.h"

#include "platform/KitLocale.h"
#include "shell/MessageStore.h"

namespace brantel {

bool IncomingDespatchPartyViewModel::checkCarrierSelected()
{
    if (selectedCarrierAct())
        return true;
    m_messages.showError(KitLocale::translate(QStringLiteral("carrier_not_selected")));
    return false;
}

} // namespace brantel
