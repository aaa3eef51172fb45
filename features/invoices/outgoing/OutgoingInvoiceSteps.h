#pragma once

#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/serialization/DateTime.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class OutgoingInvoiceDraft;

// What opening the outgoing invoice form and checking an e-archive receiver ask of the form's
// steps: the receiver step, the stored lines and the document references. The form
// (OutgoingInvoiceFormService) answers for its steps; a test may stand in for it.
class OutgoingInvoiceSteps
{
public:
    virtual ~OutgoingInvoiceSteps() = default;

    // The receiver step: a new form starts with no receiver, nor anything read or typed for
    // one, and reads begun for the form left land nowhere.
    virtual void resetReceiver() = 0;
    virtual QCoro::Task<> initReceiverStep() = 0;
    virtual void setReceiverForUpdateRepeat(std::optional<std::string> actId) = 0;
    // Loads the act and its e-invoice registration.
    virtual QCoro::Task<> loadReceiverAct(std::optional<std::string> actId) = 0;
    virtual bool hasReceiverAct() const = 0;
    virtual bool receiverHasPkAlias() const = 0;
    virtual std::optional<api::DateTime> receiverRegisteredAt() const = 0;
    // Moves the receiver act to the basic e-invoice scenario, without a message.
    virtual QCoro::Task<> moveReceiverToBasicScenario() = 0;

    // The stored lines.
    virtual QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId) = 0;
    // The warehouse of the first loaded line, none without lines.
    virtual std::optional<std::string> firstItemWarehouseId() const = 0;

    // Empties the despatch, return, SGK and charge references of the form.
    virtual void resetDocRefs() = 0;
    // Loads the return and despatch references of the invoice, and the SGK and the charge
    // reference when asked.
    virtual QCoro::Task<> loadDocRefs(std::string invoiceId, bool sgk, bool charge) = 0;
    // Hands the loaded SGK and charge references to the draft.
    virtual void attachDocRefsToDraft(OutgoingInvoiceDraft &draft) = 0;
};

} // namespace brantel
