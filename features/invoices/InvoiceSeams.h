#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/serialization/DateTime.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

// What the invoice operations call of view models that other features, or later parts of this
// one, own. Each hook is handed in by its owner; a hook nobody handed in does nothing (a check
// answers "no").
namespace brantel {

// The sales invoice list (IncomeViewModel).
struct InvoiceListHooks
{
    // Asks the backend to check the provider's answers to outgoing invoices; swallows failures.
    std::function<QCoro::Task<>()> checkOutgoingInvoiceResponses;
    // Fetches one invoice again and puts it in place in the sales list.
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> refreshInvoice;
    // Reloads the sales list.
    std::function<QCoro::Task<>()> getOutgoingInvoices;
};

// The receiver step (OutgoingInvoiceReceiverViewModel).
struct OutgoingInvoiceReceiverHooks
{
    std::function<void()> clearSearchText;
    std::function<QCoro::Task<>()> initStore;
    std::function<void(std::optional<std::string> actId)> setInvoiceReceiverForUpdateRepeat;
    // Loads the act and its e-invoice registration.
    std::function<QCoro::Task<>(std::optional<std::string> actId)> getActById;
    std::function<bool()> hasSelectedAct;
    std::function<bool()> hasGibUserPkAlias;
    std::function<std::optional<api::DateTime>()> gibUserFirstCreationTime;
    // Moves the receiver act to the basic e-invoice scenario, without a message.
    std::function<QCoro::Task<>()> updateActScenario;
};

// The item list (OutgoingInvoiceItemViewModel) and the document references of the draft.
struct OutgoingInvoicePartsHooks
{
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> loadInvoiceItems;
    // The warehouse of the first loaded item, none without items.
    std::function<std::optional<std::string>()> firstItemWarehouseId;
    // Empties the despatch, return, SGK and charge references of the form.
    std::function<void()> resetDocRefViewModels;
    // Loads the return and despatch references of the invoice, and the SGK and the charge
    // reference when asked.
    std::function<QCoro::Task<>(std::string invoiceId, bool sgk, bool charge)> loadDocRefs;
    // Hands the loaded SGK and charge references to the draft.
    std::function<void(api::OutgoingInvoiceCreateDtoBuilder &draft)> attachDocRefsToDraft;
};

// The invoice details sheet of the action sheets.
using InvoiceDetailsSheet = std::function<void(const api::InvoiceDto &invoice)>;

// The action sheets of one invoice, by its direction.
struct InvoiceActionSheets
{
    std::function<void(const api::InvoiceDto &invoice)> outgoing;
    std::function<void(const api::InvoiceDto &invoice)> incoming;
};

} // namespace brantel
