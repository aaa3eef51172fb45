/*
 * Fetches the reference lists that invoice forms pick from and holds them in observable
 * properties, whose changes leave as one signal, definitionsChanged. The initFor methods start
 * several loads at once and skip a list that is marked as held for the current company; a load
 * writes its mark only after storing its answer. Rates, measure units and the company's own
 * templates get no mark, so initForInvoice fetches them each time. Country details and act
 * templates can be overtaken by a newer ask, so a count lets only the latest one store its result.
 */
#include "features/definitions/DefinitionStore.h"

#include "api/rest/CompanyInvoiceTemplateApi.h"
#include "api/rest/DefinitionsApi.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/CompanyContext.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"

#include "api/records/company/ApiResultListOfCompanyDocNoTemplateDto.h"
#include "api/records/company/ApiResultPagedOfCompanyDocNoTemplateDto.h"
#include "api/records/company/DocNoTemplateTypes.h"
#include "api/records/despatch/ApiResultListOfTransportModeCodeModel.h"
#include "api/records/invoice/ApiResultListOfInvoiceDeliveryTermModel.h"
#include "api/records/invoice/ApiResultListOfPackagingTypeCodeModel.h"
#include "api/records/invoice/ApiResultListOfVatRateModel.h"
#include "api/records/result/ApiResultListOfCurrencyRateModel.h"
#include "api/records/result/ApiResultOfDecimal.h"
#include "api/records/stock/ApiResultListOfMeasurementUnitModel.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace brantel {

using api::InvoiceScenarios;

namespace {

// A lower rank sorts earlier. sortedCurrencies tests for the shared rank 3 by value, so another
// fixed id here means changing that number there as well.
int currencyRank(std::int64_t id)
{
    switch (id) {
    case 949:
        return 0;
    case 840:
        return 1;
    case 978:
        return 2;
    default:
        return 3;
    }
}

} // namespace

DefinitionStore::DefinitionStore(ApiClient &api, MessageStore &messages,
                                 const CompanyContext &company, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companyStore(company)
    , m_invoiceScenarios(allInvoiceScenarios())
{
    // Bound to the country details, so it needs no setter; details that are missing or have no
    // cities give an empty list.
    m_cities.setBinding([this] {
        const auto &details = m_countryDetails.value();
        return details && details->cities() ? *details->cities()
                                            : api::List<api::CityModelWithDistricts>();
    });
    // The first template marked as default wins, and an unset mark counts as no. Being bound, the
    // pick follows each replacement of the act templates.
    m_defaultTemplateForAct.setBinding([this]() -> std::optional<api::CompanyDocNoTemplateDto> {
        for (const auto &docTemplate : m_companyDocNoTemplatesBasedOnAct.value()) {
            if (docTemplate.isDefault().value_or(false))
                return docTemplate;
        }
        return std::nullopt;
    });
    const auto notify = [this] { emit definitionsChanged(); };
    // A QPropertyNotifier stops notifying once destroyed, so they are kept in m_notifiers. The two
    // bound properties need none: they change with the country details and the act templates,
    // which have theirs.
    m_notifiers.push_back(m_countries.addNotifier(notify));
    m_notifiers.push_back(m_countryDetails.addNotifier(notify));
    m_notifiers.push_back(m_currencies.addNotifier(notify));
    m_notifiers.push_back(m_currencyRates.addNotifier(notify));
    m_notifiers.push_back(m_companyDocNoTemplates.addNotifier(notify));
    m_notifiers.push_back(m_companyPaperDocNoTemplates.addNotifier(notify));
    m_notifiers.push_back(m_companyDocNoTemplatesBasedOnAct.addNotifier(notify));
    m_notifiers.push_back(m_measureUnits.addNotifier(notify));
    m_notifiers.push_back(m_invoiceScenarios.addNotifier(notify));
    m_notifiers.push_back(m_vatPercents.addNotifier(notify));
    m_notifiers.push_back(m_invoiceDeliveryTerms.addNotifier(notify));
    m_notifiers.push_back(m_transportModeCodes.addNotifier(notify));
    m_notifiers.push_back(m_packagingTypeCodes.addNotifier(notify));
    m_notifiers.push_back(m_limitAmountForTevkifat.addNotifier(notify));
}

const std::vector<InvoiceScenarios> &DefinitionStore::allInvoiceScenarios()
{
    // loadInvoiceScenarios filters this list and keeps its order, so a new scenario must be added
    // here to be offered to an e-invoice receiver.
    static const std::vector<InvoiceScenarios> all {
        InvoiceScenarios::Temel,   InvoiceScenarios::Ticari, InvoiceScenarios::YolcuBeraber,
        InvoiceScenarios::Ihracat, InvoiceScenarios::Kamu,   InvoiceScenarios::Hks,
        InvoiceScenarios::Energy,  InvoiceScenarios::EArsiv, InvoiceScenarios::Paper,
    };
    return all;
}

api::List<api::CurrencyModel>
DefinitionStore::sortedCurrencies(const api::List<api::CurrencyModel> &currencies)
{
    std::vector<api::CurrencyModel> sorted(currencies.begin(), currencies.end());
    // Checked up front because the comparison below reads the ids without a test.
    for (const auto &currency : sorted) {
        if (!currency.id())
            throw MissingDataError("A currency without an id cannot be ordered");
    }
    // Ids 978, 36, 949, 826 have ranks 2, 3, 0, 3 and come out as 949, 978, 36, 826. Two entries
    // with the same id compare as equal and keep the order they came in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        const std::int64_t idA = *a.id();
        const std::int64_t idB = *b.id();
        const int rankA = currencyRank(idA);
        const int rankB = currencyRank(idB);
        if (rankA != rankB)
            return rankA < rankB;
        return rankA == 3 && idA < idB;
    });
    return api::List<api::CurrencyModel>(std::move(sorted));
}

void DefinitionStore::setCompanyDocNoTemplatesBasedOnAct(
    api::List<api::CompanyDocNoTemplateDto> templates)
{
    m_companyDocNoTemplatesBasedOnAct = std::move(templates);
}

void DefinitionStore::setInvoiceScenarios(std::vector<InvoiceScenarios> scenarios)
{
    m_invoiceScenarios = std::move(scenarios);
}

QCoro::Task<> DefinitionStore::getCountries()
{
    const auto answer = co_await m_api.group<DefinitionsApi>().getCountries();
    m_countries = answer.data.value_or(api::List<api::CountryModel>());
    hold(Reference::Countries);
}

QCoro::Task<> DefinitionStore::getCountryDetail(std::int64_t countryId)
{
    // If country 5 is asked as 1 and then country 7 as 2, an answer for 5 that comes last finds 1
    // against 2 and is dropped.
    const std::uint64_t ask = ++m_countryDetailAsks;
    // Must be tested before the count after the await, since the count is a member and cannot be
    // read once the store is gone. A dropped answer still ends the task normally, so its end does
    // not prove that countryId is the country held.
    QPointer<DefinitionStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<DefinitionsApi>().getCountryDetails(countryId));
    // A later ask (another country picked, a form opened since) is what the cities are for.
    if (!self || ask != m_countryDetailAsks)
        co_return;
    // Without data an empty record is built, which empties the cities instead of leaving those of
    // another country.
    m_countryDetails = answer.data ? *answer.data : api::CountryWithCitiesModelBuilder().build();
    hold(Reference::CountryDetails, countryId);
}

QVariantList DefinitionStore::currencyRateRows() const
{
    // An int, so the sheet's strict comparison with a currency id holds in JS.
    QVariantList rates;
    for (const auto &rate : currencyRates())
        rates.append(QVariantMap {{"currencyId", int(rate.currencyId().value_or(0))},
                                  {"currencyCode", textOr(rate.currencyCode())},
                                  {"forexSelling", rate.forexSelling().value_or(0)}});
    return rates;
}

QCoro::Task<> DefinitionStore::getCurrencies()
{
    const auto answer = co_await withLoading(m_api.group<DefinitionsApi>().getCurrencies());
    m_currencies = answer.data.value_or(api::List<api::CurrencyModel>());
    // Sorting throws on a currency without an id; the mark below is then not written.
    m_currencies = sortedCurrencies(m_currencies.value());
    hold(Reference::Currencies);
}

QCoro::Task<> DefinitionStore::getCurrencyRate()
{
    // Guarded by the store: a load still under way when the app closes shows nothing.
    const auto answer = co_await showOnFailure(
        this, m_messages, withLoading(m_api.group<DefinitionsApi>().getCurrencyRates()),
        KitLocale::translate(QStringLiteral("failed_to_get_currency_rates")));
    m_currencyRates = dataOrEmpty(answer.data);
}

QCoro::Task<> DefinitionStore::getVATPercents()
{
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<DefinitionsApi>().getVatRates()),
        KitLocale::translate(QStringLiteral("failed_to_get_vat_percents")));
    m_vatPercents = dataOrEmpty(answer.data);
    hold(Reference::VatRates);
}

QCoro::Task<> DefinitionStore::getTransportModeCodes()
{
    const auto answer = co_await withLoading(m_api.group<DefinitionsApi>().getTransportModeCodes());
    m_transportModeCodes = dataOrEmpty(answer.data);
    hold(Reference::TransportModeCodes);
}

QCoro::Task<> DefinitionStore::getPackagingTypeCodes()
{
    const auto answer = co_await withLoading(m_api.group<DefinitionsApi>().getPackagingTypeCodes());
    m_packagingTypeCodes = dataOrEmpty(answer.data);
    hold(Reference::PackagingTypeCodes);
}

QCoro::Task<> DefinitionStore::getLimitAmountForTevkifat()
{
    const auto answer
        = co_await withLoading(m_api.group<DefinitionsApi>().getWithholdingLimitAmount());
    // Unlike the lists, a missing amount has no empty form to store. Throwing keeps the earlier
    // value and writes no mark, so the next initForInvoiceItem can ask again.
    if (!answer.data || !answer.data->data())
        throw MissingDataError("The withholding limit amount answer carries no data");
    m_limitAmountForTevkifat = *answer.data->data();
    hold(Reference::WithholdingLimit);
}

QCoro::Task<> DefinitionStore::getMeasureUnits()
{
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<DefinitionsApi>().getMeasurementUnits()),
        KitLocale::translate(QStringLiteral("failed_to_get_measure_units")));
    m_measureUnits = dataOrEmpty(answer.data);
}

QCoro::Task<> DefinitionStore::getInvoiceDeliveryTerms()
{
    const auto answer
        = co_await withLoading(m_api.group<DefinitionsApi>().getInvoiceDeliveryTerms());
    m_invoiceDeliveryTerms = dataOrEmpty(answer.data);
    hold(Reference::DeliveryTerms);
}

QCoro::Task<> DefinitionStore::getCompanyDocTemplates()
{
    const auto answer
        = co_await withLoading(m_api.group<CompanyInvoiceTemplateApi>().getCompanyInvoiceTemplates(
            m_companyStore.currentCompanyId()));
    // An answer without items clears the list, so templates of a company left earlier do not
    // remain.
    m_companyDocNoTemplates = answer.data && answer.data->items()
        ? *answer.data->items()
        : api::List<api::CompanyDocNoTemplateDto>();
}

QCoro::Task<> DefinitionStore::getCompanyPaperDocTemplates()
{
    // The type filter is what sets this apart from getCompanyDocTemplates. The result goes into
    // its own list, so the two can load side by side.
    const api::List<api::DocNoTemplateTypes> paper(
        std::vector<api::DocNoTemplateTypes> {api::DocNoTemplateTypes::PaperInvoice});
    const auto answer
        = co_await withLoading(m_api.group<CompanyInvoiceTemplateApi>().getCompanyInvoiceTemplates(
            m_companyStore.currentCompanyId(), paper));
    m_companyPaperDocNoTemplates = answer.data && answer.data->items()
        ? *answer.data->items()
        : api::List<api::CompanyDocNoTemplateDto>();
}

QCoro::Task<> DefinitionStore::getCompanyDocTemplatesBasedOnAct(std::optional<std::string> actId,
                                                                const QObject *owner)
{
    // Without an act the templates held stay as they are and no ask is counted, so a load under
    // way can still store its answer.
    if (!actId)
        co_return;
    const std::uint64_t ask = ++m_actTemplateAsks;
    const QPointer<const QObject> asker(owner);
    // Remembered before the await: a QPointer reads null both when no owner was given and when the
    // owner has been destroyed, and only the second must drop the answer.
    const bool owned = owner != nullptr;
    QPointer<DefinitionStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<CompanyInvoiceTemplateApi>().getValidTemplatesForAct(
            m_companyStore.currentCompanyId(), actId));
    // A later ask, or the pick it was made for gone: the templates are another act's by now.
    if (!self || ask != m_actTemplateAsks || (owned && !asker))
        co_return;
    m_companyDocNoTemplatesBasedOnAct = dataOrEmpty(answer.data);
}

void DefinitionStore::forgetActTemplates()
{
    // Raising the count makes a load still under way fail its check, so its late answer cannot
    // refill the list emptied here.
    ++m_actTemplateAsks;
    m_companyDocNoTemplatesBasedOnAct = api::List<api::CompanyDocNoTemplateDto>();
}

QCoro::Task<> DefinitionStore::initForInvoice()
{
    // A QCoro task runs from the call up to its first suspension, so the requests overlap and
    // awaitAll waits for their ends. Awaiting each load in turn would add up the waiting times.
    std::vector<QCoro::Task<>> loads;
    addLoadUnlessHeld(loads, Reference::Countries);
    addLoadUnlessHeld(loads, Reference::Currencies);
    loads.push_back(getCurrencyRate());
    loads.push_back(getCompanyDocTemplates());
    loads.push_back(getCompanyPaperDocTemplates());
    addLoadUnlessHeld(loads, Reference::DeliveryTerms);
    loads.push_back(getMeasureUnits());
    co_await awaitAll(std::move(loads));
}

QCoro::Task<> DefinitionStore::initForInvoiceItem()
{
    std::vector<QCoro::Task<>> loads;
    addLoadUnlessHeld(loads, Reference::VatRates);
    addLoadUnlessHeld(loads, Reference::TransportModeCodes);
    addLoadUnlessHeld(loads, Reference::PackagingTypeCodes);
    addLoadUnlessHeld(loads, Reference::WithholdingLimit);
    co_await awaitAll(std::move(loads));
}

QString DefinitionStore::heldKey(std::int64_t countryId) const
{
    // Company "c1" with country 90 gives "c1#90", and no company gives "#90". With the company in
    // the key, a switch makes the marks stale without anything having to clear them.
    const auto company = m_companyStore.currentCompanyId();
    return QString::fromStdString(company.value_or(std::string())) + u'#'
        + QString::number(countryId);
}

void DefinitionStore::hold(Reference list, std::int64_t countryId)
{
    // One key per list: holding country 7 overwrites the mark of country 5, matching the single
    // record kept in m_countryDetails.
    m_heldFor[list] = heldKey(countryId);
}

bool DefinitionStore::isHeld(Reference list, std::int64_t countryId) const
{
    const auto held = m_heldFor.find(list);
    return held != m_heldFor.end() && held->second == heldKey(countryId);
}

void DefinitionStore::addLoadUnlessHeld(std::vector<QCoro::Task<>> &loads, Reference list,
                                        std::int64_t countryId)
{
    if (isHeld(list, countryId))
        return;
    // Each case must start the load that calls hold with the same Reference; otherwise the list
    // would never count as held and would be fetched on every call.
    switch (list) {
    case Reference::Countries:
        loads.push_back(getCountries());
        break;
    case Reference::CountryDetails:
        loads.push_back(getCountryDetail(countryId));
        break;
    case Reference::Currencies:
        loads.push_back(getCurrencies());
        break;
    case Reference::VatRates:
        loads.push_back(getVATPercents());
        break;
    case Reference::TransportModeCodes:
        loads.push_back(getTransportModeCodes());
        break;
    case Reference::PackagingTypeCodes:
        loads.push_back(getPackagingTypeCodes());
        break;
    case Reference::DeliveryTerms:
        loads.push_back(getInvoiceDeliveryTerms());
        break;
    case Reference::WithholdingLimit:
        loads.push_back(getLimitAmountForTevkifat());
        break;
    }
}

void DefinitionStore::loadInvoiceScenarios(bool receiverIsEInvoiceUser)
{
    // Both the registration and its activation are needed; one without the other leaves Paper
    // alone.
    const bool registered = m_companyStore.hasInvoiceProviderRegistration()
        && m_companyStore.hasInvoiceProviderRegistrationActivation();
    std::vector<InvoiceScenarios> scenarios;
    // For a registered company, an e-invoice receiver gets the eight scenarios other than EArsiv,
    // and any other receiver gets EArsiv and Paper. Paper is thus in every outcome.
    if (registered && receiverIsEInvoiceUser) {
        for (const auto scenario : allInvoiceScenarios()) {
            if (scenario != InvoiceScenarios::EArsiv)
                scenarios.push_back(scenario);
        }
    } else if (registered) {
        scenarios = {InvoiceScenarios::EArsiv, InvoiceScenarios::Paper};
    } else {
        scenarios = {InvoiceScenarios::Paper};
    }
    m_invoiceScenarios = std::move(scenarios);
}

std::optional<api::CurrencyModel>
DefinitionStore::currencyById(std::optional<std::int64_t> id) const
{
    // The test of id matters: two empty optionals compare equal, so without it an absent id would
    // match a currency that has none.
    for (const auto &currency : currencies())
        if (id && currency.id() == id)
            return currency;
    return std::nullopt;
}

} // namespace brantel
