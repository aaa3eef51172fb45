#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/List.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What an outgoing invoice gets from its receiver: scenario, number template and type. The
// receiver view model runs these on a selection; they read only their arguments.
namespace brantel {

// The receiver tax number that goes with the invoice type Sgk.
inline constexpr const char *sgkReceiverTaxNumber = "7750409379";
// The tax number of abroad customers.
inline constexpr const char *abroadCustomerTaxNumber = "2222222222";

// True when the invoice is issued before the receiver became an e-invoice user: the typed issue
// date read as the local time it names, against the backend's stamp, to the microsecond.
// Without either date nothing is switched.
bool issuedBeforeRegistration(const std::optional<api::DateTime> &issueDate,
                              const std::optional<api::DateTime> &firstCreationTime);

// The scenario a selection gives the draft, before the act's stored scenario is synced.
struct ScenarioChoice
{
    // The draft's scenario is offered for the receiver: nothing changes, no sync.
    bool keep = false;
    // No scenario is offered at all: the receiver cannot be used.
    bool missing = false;
    std::optional<api::InvoiceScenarios> scenario;
};
ScenarioChoice receiverScenario(const std::optional<api::InvoiceScenarios> &draftScenario,
                                const std::vector<api::InvoiceScenarios> &offered, bool isGibUser,
                                bool isLocked,
                                const std::optional<api::InvoiceScenarios> &actScenario);

// How the act's stored scenario is brought in step with its e-invoice registration: an
// e-archive act that became an e-invoice user goes to Temel, an e-invoice act that is none goes
// to EArsiv. Paper acts, abroad customers and acts whose abroad flag is unknown stay.
std::optional<api::InvoiceScenarios> actScenarioSync(bool isGibUser,
                                                     const std::optional<api::ActDto> &act);

// The template of the selection: the first paper template for a paper invoice, else the
// act's default one.
std::optional<api::CompanyDocNoTemplateDto>
receiverTemplate(const std::optional<api::InvoiceScenarios> &scenario,
                 const api::List<api::CompanyDocNoTemplateDto> &paperTemplates,
                 const std::optional<api::CompanyDocNoTemplateDto> &defaultForAct);

// The type of the selection among the types valid for the scenario.
struct TypeChoice
{
    // The draft's type is valid: it stays and the form is not rewritten.
    bool keep = false;
    // No type is valid: the receiver cannot be used.
    bool missing = false;
    std::optional<api::InvoiceTypes> type;
};
TypeChoice receiverType(const std::vector<api::InvoiceTypes> &valid,
                        const std::optional<api::InvoiceTypes> &draftType,
                        std::int64_t defaultTypeWire,
                        const std::optional<std::string> &receiverTaxNumber);

// A stored wall-clock date (a document's) as the app writes it, to the microsecond.
api::DateTime apiWallClock(const api::DateTime &stored);

// The issue date a template asks for: its last document's date (as a wall-clock reading) when
// the issue date lies before it; none when the issue date stays.
std::optional<api::DateTime>
raisedIssueDate(const std::optional<api::DateTime> &issueDate,
                const std::optional<api::DateTime> &relatedLastDocDate);

// "dd MMMM yyyy" of an instant in local time with the Turkish month name.
QString turkishLongDate(const api::DateTime &instant);
// "dd/MM/yyyy HH:mm" of a wall-clock value marked UTC.
QString wallClockDateTimeText(const api::DateTime &wallClock);

} // namespace brantel
