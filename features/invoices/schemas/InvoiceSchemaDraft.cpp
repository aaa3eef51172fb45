/*
 * Maps the header of a stored schema onto a fresh outgoing invoice builder, using one given moment
 * for both dates. Receiver, company ids and lines are not set here, so the caller has to add them.
 */
#include "features/invoices/schemas/InvoiceSchemaDraft.h"

#include "ui_kit/format/ApiDates.h"

namespace brantel {

api::OutgoingInvoiceCreateDtoBuilder outgoingDraftFromSchema(const api::InvoiceSchemaDto &schema,
                                                             const QDateTime &now)
{
    api::OutgoingInvoiceCreateDtoBuilder draft;
    // The sending type is Electronic for the EArsiv scenario and nullopt otherwise.
    draft.setScenario(schema.scenario())
        .setEArchiveSendingType(schema.scenario() == api::InvoiceScenarios::EArsiv
                                    ? std::optional(api::InvoiceEArchiveSendingTypes::Electronic)
                                    : std::nullopt)
        .setType(schema.type())
        .setIssueDate(apiDate(now))
        .setDeliveryDate(apiDate(now))
        .setDescription(schema.note())
        .setCurrencyId(schema.currencyExhangeId())
        .setCurrencyExchangeRate(schema.currencyExchangeRate())
        .setTemplateId(schema.companyTemplateId());
    return draft;
}

} // namespace brantel
