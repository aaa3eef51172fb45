/*
 * Runs the definitions store against a fake backend: answers are planted per path, a loader is
 * awaited, and then the store's getters, the recorded requests or the shown message are read.
 * Every test reaches the store through the fixture's locator, next to the company state that
 * decides scenarios, request parameters and which lists count as loaded. An answer has to be
 * planted before its loader runs. Requests pile up over a test, so counts are running totals.
 * Several tests also fix what outlives a refused load: the list or value from the load before it
 * stays.
 */
#include "features/definitions/DefinitionStore.h"
#include "net/MissingDataError.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/format/CurrencySymbols.h"

#include "api/records/company/InvoiceSvcProviderActivationDto.h"

using namespace brantel;
using api::InvoiceScenarios;

namespace {

// Adds helpers but no fields. What a test changes lives in the stores behind the locator and in
// the fake backend.
class DefinitionStoreTest : public test::CompanyFixture
{
protected:
    DefinitionStore &definitions() { return locator.get<DefinitionStore>(); }

    // Puts a registration with exactly one activation into the company store. With false the
    // company still counts as registered, but its single activation is for despatches; that is
    // another case than an empty registration list.
    void registerForInvoices(bool withInvoiceActivation)
    {
        api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder registration;
        registration.activations().add(
            api::InvoiceSvcProviderActivationDtoBuilder()
                .setType(withInvoiceActivation ? api::InvoiceSvcProviderActivationTypes::Invoice
                                               : api::InvoiceSvcProviderActivationTypes::Despatch)
                .build());
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(
                std::vector {registration.build()}));
    }

    // A currency without an id becomes -1 instead of being skipped, so an incomplete record keeps
    // its place and still counts in the compared length.
    static std::vector<std::int64_t> ids(const api::List<api::CurrencyModel> &currencies)
    {
        std::vector<std::int64_t> result;
        for (const auto &currency : currencies)
            result.push_back(currency.id().value_or(-1));
        return result;
    }
};

} // namespace

TEST_F(DefinitionStoreTest, StartsWithEveryScenarioAndNothingLoaded)
{
    EXPECT_EQ(definitions().invoiceScenarios(), DefinitionStore::allInvoiceScenarios());
    // Nine is the eight scenarios an e-invoice receiver gets in the registration test below, plus
    // EArsiv. A scenario added to the full set changes this number.
    EXPECT_EQ(definitions().invoiceScenarios().size(), 9u);
    EXPECT_DOUBLE_EQ(definitions().limitAmountForTevkifat(), 0);
    EXPECT_EQ(definitions().cities().size(), 0u);
    EXPECT_FALSE(definitions().countryDetails());
    // This looks at the whole request record, so it also fails when merely resolving the store or
    // reading its getters sends something.
    EXPECT_TRUE(backend.requests().empty()) << "the store loads nothing by itself";
}

TEST_F(DefinitionStoreTest, CurrenciesComeTryUsdEurFirstThenById)
{
    // The answer has 978 first and 949 third. The store must pull 949, 840 and 978 to the front in
    // that order, and let 124 and 826 follow by rising id.
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":978},{"id":124},{"id":949},{"id":840},{"id":826}])");
    test::awaitTask(definitions().getCurrencies());
    EXPECT_EQ(ids(definitions().currencies()),
              (std::vector<std::int64_t> {949, 840, 978, 124, 826}));
}

TEST_F(DefinitionStoreTest, LoadedCurrenciesGiveTheAmountsTheirSigns)
{
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"code":"TRY","symbol":"₺"},{"id":840,"code":"USD","symbol":"$"},)"
                   R"({"id":36,"code":"AUD","symbol":"A$"},{"id":978}])");
    // The reference is taken before the load and used again after it. The same object must then
    // give other answers, so its lookups have to see currencies that arrive later.
    const auto &symbols = locator.get<CurrencySymbols>();
    // Has to run before the load: the same id 36 gives the passed "TL" here and "A$" once the list
    // is there.
    EXPECT_EQ(symbols.symbolFor(36, "TL"), "TL") << "not loaded yet: the fallback";
    test::awaitTask(definitions().getCurrencies());
    EXPECT_EQ(symbols.symbolFor(949, "TL"), "₺");
    EXPECT_EQ(symbols.symbolFor(840, "TL"), "$");
    EXPECT_EQ(symbols.symbolFor(36, "TL"), "A$") << "a currency the app has no member for";
    // Here the id is known but its record has no symbol, so the second argument comes back just as
    // it does for an id that is not loaded.
    EXPECT_EQ(symbols.symbolFor(978, "EUR"), "EUR") << "a definition without a symbol";
    EXPECT_EQ(symbols.symbolFor(QVariant(), "TRY"), "TRY") << "the given symbol as given";
}

TEST_F(DefinitionStoreTest, ACurrencyWithoutIdFailsAfterTheListIsWritten)
{
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":978},{"code":"XXX"}])");
    // One record without an id is enough to fail the load, even though the record beside it is
    // complete.
    EXPECT_THROW(test::awaitTask(definitions().getCurrencies()), MissingDataError);
    // The exception does not undo the write: both records are in the list, the incomplete one
    // shown as -1 by the helper. Code that catches the failure must expect such a record there.
    EXPECT_EQ(ids(definitions().currencies()), (std::vector<std::int64_t> {978, -1}));
}

TEST_F(DefinitionStoreTest, CountryDetailsOfCountryOneByDefaultGiveTheCities)
{
    // The path ends in 1 while the call below passes no argument, which pins the default country.
    backend.onJson("GET", "/api/app/definitions/country-details/1",
                   R"({"id":1,"name":"Türkiye","cities":[{"id":34,"name":"İstanbul"},)"
                   R"({"id":6,"name":"Ankara"}]})");
    test::awaitTask(definitions().getCountryDetail());
    // An assertion that stops the test, because the next line indexes into the list.
    ASSERT_EQ(definitions().cities().size(), 2u);
    EXPECT_EQ(definitions().cities()[0].name(), "İstanbul");

    backend.on("GET", "/api/app/definitions/country-details/90", test::FakeBackend::Reply {});
    // The second country replaces the first one entirely. Its answer has no body, yet the load
    // does not throw; the cities follow the new record and become empty rather than staying at
    // two.
    test::awaitTask(definitions().getCountryDetail(90));
    ASSERT_TRUE(definitions().countryDetails());
    EXPECT_FALSE(definitions().countryDetails()->id()) << "no body: an empty record";
    EXPECT_EQ(definitions().cities().size(), 0u);
}

TEST_F(DefinitionStoreTest, ScenariosFollowTheReceiverAndTheCompanysRegistration)
{
    // The comparison is on whole vectors, so the order counts as well as the content.
    const std::vector<InvoiceScenarios> withoutEArsiv {
        InvoiceScenarios::Temel,   InvoiceScenarios::Ticari, InvoiceScenarios::YolcuBeraber,
        InvoiceScenarios::Ihracat, InvoiceScenarios::Kamu,   InvoiceScenarios::Hks,
        InvoiceScenarios::Energy,  InvoiceScenarios::Paper};
    const std::vector<InvoiceScenarios> archive {InvoiceScenarios::EArsiv, InvoiceScenarios::Paper};
    const std::vector<InvoiceScenarios> paper {InvoiceScenarios::Paper};
    struct Case
    {
        const char *name;
        // Three states in one field: true registers with an invoice activation, false registers
        // with a despatch activation only, and none leaves the registration list empty.
        std::optional<bool> invoiceActivation; // none: no registration at all
        bool receiverIsEInvoiceUser;
        std::vector<InvoiceScenarios> expected;
    };
    // The receiver matters only with an invoice activation: true gives the eight scenarios, false
    // gives EArsiv and Paper. Without that activation both receiver values end at Paper alone.
    const Case cases[] = {
        {"registered, e-invoice receiver", true, true, withoutEArsiv},
        {"registered, other receiver", true, false, archive},
        {"registered without invoice activation", false, true, paper},
        {"not registered", std::nullopt, true, paper},
        {"not registered, other receiver", std::nullopt, false, paper},
    };
    for (const auto &c : cases) {
        if (c.invoiceActivation)
            registerForInvoices(*c.invoiceActivation);
        else
            companies().setInvoiceSvcProviderRegistrationWithActivations({});
        // The registration must be in place before this call, which works out the scenarios from
        // it at that moment. The cases share one store, so each call also has to replace the
        // result of the case before.
        definitions().loadInvoiceScenarios(c.receiverIsEInvoiceUser);
        EXPECT_EQ(definitions().invoiceScenarios(), c.expected) << c.name;
    }
}

TEST_F(DefinitionStoreTest, TemplateRequestsCarryTheCurrentCompany)
{
    const QByteArray paged = R"({"totalCount":1,"items":[{"id":"t1","type":10}]})";
    // The answer is planted by path alone, so it serves both template loads of this test although
    // their query parameters differ.
    backend.onJson("GET", "/api/app/company-invoice-template", paged);
    test::awaitTask(definitions().getCompanyDocTemplates());
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem("CompanyId"))
        << "no current company: the key is left out";

    selectCompany("c1");
    test::awaitTask(definitions().getCompanyPaperDocTemplates());
    const auto &request = backend.requests().back();
    EXPECT_EQ(request.query.queryItemValue("CompanyId"), "c1");
    // Asking for all values of the key proves that the type is sent exactly once; a single lookup
    // would hide a repeated key.
    EXPECT_EQ(request.query.allQueryItemValues("Types"), QStringList {"10"});
    EXPECT_FALSE(request.query.hasQueryItem("MaxResultCount"));
    EXPECT_EQ(definitions().companyPaperDocNoTemplates().size(), 1u);
}

TEST_F(DefinitionStoreTest, TemplatesForAnActNeedTheActAndGiveTheDefault)
{
    // Without an act the loader ends normally and sends nothing. An exception would come out of
    // the await and fail the test.
    test::awaitTask(definitions().getCompanyDocTemplatesBasedOnAct(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());

    selectCompany("c1");
    // Two templates are marked as default, t2 and t3. The first one in list order has to win, so
    // t2 is expected.
    backend.onJson("GET", "/api/app/company-invoice-template/valid-templates-for-act",
                   R"({"data":[{"id":"t1","isDefault":false},{"id":"t2","isDefault":true},)"
                   R"({"id":"t3","isDefault":true}]})");
    test::awaitTask(definitions().getCompanyDocTemplatesBasedOnAct("a9"));
    const auto &request = backend.requests().back();
    // The keys start in lower case for this path, while the plain template path takes "CompanyId".
    // Query keys are compared with their case, so the two spellings cannot be swapped.
    EXPECT_EQ(request.query.queryItemValue("companyId"), "c1");
    EXPECT_EQ(request.query.queryItemValue("actId"), "a9");
    ASSERT_TRUE(definitions().defaultCompanyDocNoTemplateForAct());
    EXPECT_EQ(definitions().defaultCompanyDocNoTemplateForAct()->id(), "t2");

    // Emptying the list must also take the default away, so the default can never point to a
    // template that is no longer listed.
    definitions().setCompanyDocNoTemplatesBasedOnAct({});
    EXPECT_FALSE(definitions().defaultCompanyDocNoTemplateForAct());
}

TEST_F(DefinitionStoreTest, InvoiceLoadsAllEndBeforeTheFailureIsPassedOn)
{
    selectCompany("c1");
    backend.onJson("GET", "/api/app/definitions/countries", R"([{"id":1}])");
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":949}])");
    // This is the one load that fails. The others are planted with one record each, so a size of 1
    // below means that load ran to its end.
    backend.onJson("GET", "/api/app/definitions/currency-rates", R"({"error":{"message":"x"}})",
                   500);
    backend.onJson("GET", "/api/app/company-invoice-template", R"({"items":[{"id":"t1"}]})");
    backend.onJson("GET", "/api/app/definitions/invoice-delivery-terms",
                   R"({"data":[{"code":"CIF"}]})");
    backend.onJson("GET", "/api/app/definitions/measurement-units", R"({"data":[{"id":"m1"}]})");

    // The sizes are read straight after the throw, with no further waiting. If the failure were
    // passed on while other loads were still running, their lists could still be empty here.
    EXPECT_ANY_THROW(test::awaitTask(definitions().initForInvoice()));

    EXPECT_EQ(snackbars().message(), "T:failed_to_get_currency_rates");
    EXPECT_EQ(definitions().countries().size(), 1u);
    EXPECT_EQ(definitions().currencies().size(), 1u);
    EXPECT_EQ(definitions().currencyRates().size(), 0u);
    // One planted template answer fills two lists, because the form loads the general and the
    // paper templates from the same path.
    EXPECT_EQ(definitions().companyDocNoTemplates().size(), 1u);
    EXPECT_EQ(definitions().companyPaperDocNoTemplates().size(), 1u);
    EXPECT_EQ(definitions().invoiceDeliveryTerms().size(), 1u);
    EXPECT_EQ(definitions().measureUnits().size(), 1u);
}

TEST_F(DefinitionStoreTest, WithholdingLimitNeedsItsDataAndKeepsTheValueWithout)
{
    backend.onJson("GET", "/api/app/definitions/withholding-limit-amount", R"({"data":2000.5})");
    test::awaitTask(definitions().getLimitAmountForTevkifat());
    EXPECT_DOUBLE_EQ(definitions().limitAmountForTevkifat(), 2000.5);

    // The envelope reports success but carries no data. That counts as a missing value, not as
    // zero: the load throws and 2000.5 from the first load stays.
    backend.onJson("GET", "/api/app/definitions/withholding-limit-amount",
                   R"({"status":{"success":true}})");
    EXPECT_THROW(test::awaitTask(definitions().getLimitAmountForTevkifat()), MissingDataError);
    EXPECT_DOUBLE_EQ(definitions().limitAmountForTevkifat(), 2000.5);
}

TEST_F(DefinitionStoreTest, AFailedLoadKeepsTheListAndShowsItsOwnMessage)
{
    struct Case
    {
        const char *path;
        // Loading and measuring are passed as functions, because the loaders fill lists of
        // different record types and one loop has to drive them all.
        std::function<QCoro::Task<>(DefinitionStore &)> load;
        std::function<std::size_t(DefinitionStore &)> size;
        const char *message; // none: the loader shows nothing
    };
    const Case cases[] = {
        {"/api/app/definitions/vat-rates", [](auto &d) { return d.getVATPercents(); },
         [](auto &d) { return d.vatPercents().size(); }, "T:failed_to_get_vat_percents"},
        {"/api/app/definitions/measurement-units", [](auto &d) { return d.getMeasureUnits(); },
         [](auto &d) { return d.measureUnits().size(); }, "T:failed_to_get_measure_units"},
        {"/api/app/definitions/transport-mode-codes",
         [](auto &d) { return d.getTransportModeCodes(); },
         [](auto &d) { return d.transportModeCodes().size(); }, nullptr},
    };
    for (const auto &c : cases) {
        // Messages of the case before must go first; otherwise the case that expects no message
        // would still find one visible.
        snackbars().closeAll();
        // Two empty records are enough, since just the size is compared: 2 after the good load and
        // still 2 after the refused one.
        backend.onJson("GET", c.path, R"({"data":[{},{}]})");
        test::awaitTask(c.load(definitions()));
        backend.onJson("GET", c.path, R"({"error":{"message":"kapalı"}})", 500);
        EXPECT_ANY_THROW(test::awaitTask(c.load(definitions()))) << c.path;
        EXPECT_EQ(c.size(definitions()), 2u) << c.path;
        if (c.message)
            EXPECT_EQ(snackbars().message(), c.message) << c.path;
        else
            EXPECT_FALSE(snackbars().isVisible()) << c.path;
    }
}

TEST_F(DefinitionStoreTest, TheFormsLoadTheFixedListsOncePerCompanyAndTheRestEachTime)
{
    const QByteArray empty = R"({"status":{"success":true},"data":[]})";
    for (const char *path : {"/api/app/definitions/countries", "/api/app/definitions/currencies"})
        backend.onJson("GET", QString::fromLatin1(path), "[]");
    for (const char *path :
         {"/api/app/definitions/currency-rates", "/api/app/definitions/invoice-delivery-terms",
          "/api/app/definitions/measurement-units", "/api/app/definitions/vat-rates",
          "/api/app/definitions/transport-mode-codes", "/api/app/definitions/packaging-type-codes"})
        backend.onJson("GET", QString::fromLatin1(path), empty);
    backend.onJson("GET", "/api/app/definitions/withholding-limit-amount", R"({"data":2000})");
    backend.onJson("GET", "/api/app/company-invoice-template", R"({"items":[]})");
    // One opening of the form. An exception in the first part skips the second, so a failed
    // opening may send fewer requests than a full one.
    const auto opens = [&] {
        test::awaitTask(definitions().initForInvoice());
        test::awaitTask(definitions().initForInvoiceItem());
    };
    // Counts from the start of the test, as the record is never cleared here: the numbers below
    // cover both openings together.
    const auto sent = [&](const char *path) {
        return backend.requestsTo("GET", QString::fromLatin1(path)).size();
    };
    // A refused fixed list is not held: the next open asks again.
    backend.failAnswer("GET", "/api/app/definitions/vat-rates", 1, test::FakeBackend::refused());

    selectCompany("c1");
    // The refused load makes the first opening fail, but the fixed lists that did arrive are kept.
    // The second opening then goes through without a throw.
    EXPECT_ANY_THROW(opens());
    opens();
    for (const char *fixed :
         {"/api/app/definitions/countries", "/api/app/definitions/currencies",
          "/api/app/definitions/invoice-delivery-terms",
          "/api/app/definitions/transport-mode-codes", "/api/app/definitions/packaging-type-codes",
          "/api/app/definitions/withholding-limit-amount"})
        EXPECT_EQ(sent(fixed), 1u) << fixed;
    EXPECT_EQ(sent("/api/app/definitions/vat-rates"), 2u) << "the refused load is asked again";
    // What changes while the app runs, or is edited in it, is asked on every open.
    EXPECT_EQ(sent("/api/app/definitions/currency-rates"), 2u);
    EXPECT_EQ(sent("/api/app/definitions/measurement-units"), 2u);
    // Two template loads per opening, times two openings, gives 4.
    EXPECT_EQ(sent("/api/app/company-invoice-template"), 4u) << "all and the paper ones";
    // A loader called by itself always asks.
    test::awaitTask(definitions().getCountries());
    // One request from the two openings plus this direct call makes 2: the held list does not stop
    // a direct loader.
    EXPECT_EQ(sent("/api/app/definitions/countries"), 2u);

    selectCompany("c2");
    opens();
    // One request for c1 and one for c2. Lists held for one company must not answer for another.
    EXPECT_EQ(sent("/api/app/definitions/currencies"), 2u) << "another company loads its own";
}
