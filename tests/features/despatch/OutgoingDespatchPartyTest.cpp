/*
 * Drives the receiver, sender and delivery address of a despatch through their view model against
 * a fake backend. Selecting an act fills the party from the act and from its first invoice
 * address; a submit then either leaves create records in partyBuilders or, for a saved receiver
 * that is not being repeated, sends a PUT. The delivery address has its own builder and form, so a
 * pick for one address must not touch the other. The last two tests add the act address form,
 * whose save hands a new address back to the form that asked for it. The countries have to be
 * loaded before an act is selected, which the fixture does.
 */
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/Settled.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// GET on this path lists an act's addresses and POST adds one, so the fake answers are told apart
// by the method.
const QString addressesPath = QStringLiteral("/api/app/act-address");
const QString aliasPath = QStringLiteral("/api/app/gib-user/gib-user-alias");
const QString outgoingDespatchPartyPartyPath = QStringLiteral("/api/app/despatch-party");

// A delivery address first, then two invoice addresses: the first of those is the party's.
const QByteArray addressesJson
    = R"({"status":{"success":true},"data":[)"
      R"({"id":"ad0","type":20,"countryId":1,"cityId":2171,"street":"Depo yolu"},)"
      R"({"id":"ad1","type":10,"countryId":1,"cityId":2170,"districtOther":"Moda",)"
      R"("postalZone":"34710","street":"Bahariye Cd."},)"
      R"({"id":"ad2","type":10,"countryId":1,"cityId":2171,"street":"İkinci"}]})";

// Gives each test one country with two cities, one act with three addresses and one alias. A test
// that needs another answer registers it again for the same method and path.
class OutgoingDespatchPartyTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        // The star matches whatever follows, so this answer serves any country id.
        backend.onJson(
            "GET", "/api/app/definitions/country-details/*",
            R"({"id":1,"cities":[{"id":2170,"name":"İSTANBUL"},{"id":2171,"name":"ANKARA"}]})");
        backend.onJson("GET", addressesPath, addressesJson);
        backend.onJson("GET", aliasPath,
                       R"({"status":{"success":true},"data":[{"alias":"urn:mail:pk@x"}]})");
        // An address whose country is not in the loaded list is not copied into the form, so the
        // countries must be there before a test selects an act.
        test::awaitTask(locator.get<DefinitionStore>().getCountries());
        // Drops the set-up's own reads, so the request checks see only what the test itself
        // causes.
        backend.clearRequests();
    }

    // The locator hands out the same instance on each call, so what one call changes is seen by
    // the next.
    OutgoingDespatchPartyViewModel &parties()
    {
        return locator.get<OutgoingDespatchPartyViewModel>();
    }
    // Has both a legal name and a person's names, so the tax number alone decides which are used:
    // 12345678901 gives "Ayşe" as first name, while 1234567890 or no number gives the legal name.
    static api::ActDto act(std::optional<std::string> taxNumber)
    {
        return api::ActDtoBuilder()
            .setId("a1")
            .setVknTckn(std::move(taxNumber))
            .setName("Ayşe")
            .setSurname("Kaya")
            .setLegalName("Güneş Yapı Ltd.")
            .setTaxOfficeName("Kadıköy")
            .build();
    }
    // From home, the "+" of the receiver's address picker: the act address form opens.
    void openAddressFormFromThePicker(bool forDelivery)
    {
        // The caller must have set the /home and /act-address-form routes before this runs.
        navigator().pushNamedAndRemoveAll("/home");
        parties().addActAddress(forDelivery);
        // The form may open only after addActAddress has returned, hence the wait. A failed ASSERT
        // leaves just this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to end the
        // test as well.
        ASSERT_TRUE(test::waitUntil([&] {
            return navigator().currentRoute() == "/act-address-form";
        })) << message().toStdString();
    }
    // A body that is not a JSON object gives an empty object, so a lookup in it yields an empty
    // value and the comparison fails without a crash.
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
};

} // namespace

TEST_F(OutgoingDespatchPartyTest, AReceiverIsAPersonByAnElevenDigitNumberAndTakesItsInvoiceAddress)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> taxNumber;
        std::optional<std::string> actName, firstName;
        // Says both whether the alias request goes out and whether the receiver then counts as an
        // e-despatch user, because the backend always has an alias to give here.
        bool aliasAsked;
    } cases[] = {
        {"a person", "12345678901", std::nullopt, "Ayşe", true},
        {"a company", "1234567890", "Güneş Yapı Ltd.", std::nullopt, true},
        {"no number", std::nullopt, "Güneş Yapı Ltd.", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        test::awaitTask(parties().selectAct(act(c.taxNumber)));
        auto &party = parties().partyBuilder();
        EXPECT_EQ(party.actId(), "a1");
        EXPECT_EQ(party.actVknTckn(), c.taxNumber);
        EXPECT_EQ(party.actTaxOfficeName(), "Kadıköy");
        // The cases share one view model, so an empty name also shows that the previous receiver's
        // was cleared: "Ayşe" from the first case must be gone in the second.
        EXPECT_EQ(party.actName(), c.actName);
        EXPECT_EQ(party.personFirstName(), c.firstName);
        EXPECT_EQ(parties().partyForm()->actName(), QString::fromStdString(c.actName.value_or("")));
        EXPECT_EQ(query(only("GET", addressesPath)), "actId=a1");
        // ad0 stands first in the answer but has type 20, so it is passed over for ad1. City 2171
        // here would mean that ad0 or ad2 was taken.
        EXPECT_EQ(party.cityId(), 2170) << "the first invoice address";
        EXPECT_EQ(party.street(), "Bahariye Cd.");
        EXPECT_EQ(parties().partyForm()->postalZone(), "34710");
        // The party holds only ids; the text comes from the definitions, with the native name
        // first and the other in brackets.
        EXPECT_EQ(parties().partyCountryText(), "Türkiye (Turkey)");
        EXPECT_EQ(parties().partyCityText(), "İSTANBUL");
        // Without a tax number there is nothing to look up, and the flag has to fall back to false
        // although the case before left it true.
        EXPECT_EQ(sent("GET", aliasPath), c.aliasAsked ? 1u : 0u);
        EXPECT_EQ(parties().isSelectedActEDespatchGibUser(), c.aliasAsked);
    }

    // A receiver without an invoice address leaves the party address empty.
    backend.onJson("GET", addressesPath,
                   R"({"status":{"success":true},"data":[{"id":"ad0","type":20,"countryId":1,)"
                   R"("cityId":2171}]})");
    test::awaitTask(parties().selectAct(act("1234567890")));
    // The party still held city 2170 from the last case, so an empty city shows that the old
    // address is cleared and not kept for the new receiver.
    EXPECT_FALSE(parties().partyBuilder().cityId());
    EXPECT_EQ(parties().partyCityText(), "");
}

TEST_F(OutgoingDespatchPartyTest, TheAliasLookupAsksForDespatchPkAliases)
{
    test::awaitTask(parties().selectAct(act("1234567890")));
    // The query is compared as one string, so the order of the parameters counts too.
    EXPECT_EQ(query(only("GET", aliasPath)), "aliasType=1&vknTckn=1234567890&type=1");
}

TEST_F(OutgoingDespatchPartyTest, ANewDespatchSendsItsReceiverAndTheCompanyAsSender)
{
    companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                      .setId("c1")
                                      .setVknTckn("9876543210")
                                      .setName("Brantel Ltd.")
                                      .build());
    test::awaitTask(parties().selectAct(act("1234567890")));
    // The form starts with "Bahariye Cd." from the invoice address; the submit has to take the
    // text typed over it.
    parties().partyForm()->setStreet("Değişen sokak");
    test::awaitTask(parties().submit(false));
    ASSERT_EQ(parties().partyBuilders().size(), 2);
    // The order is fixed: the receiver is at index 0 and the sender at index 1.
    const api::DespatchPartyCreateDto receiver = parties().partyBuilders()[0];
    const api::DespatchPartyCreateDto seller = parties().partyBuilders()[1];
    EXPECT_EQ(receiver.type(), api::DespatchPartyTypes::DeliveryCustomer);
    EXPECT_EQ(receiver.street(), "Değişen sokak") << "what the user typed";
    EXPECT_EQ(seller.type(), api::DespatchPartyTypes::SellerSupplier);
    EXPECT_FALSE(seller.actVknTckn()) << "a company without invoice addresses: only the type";
    // There is no saved receiver yet, so the submit sends no party request and the two records
    // wait in partyBuilders.
    EXPECT_TRUE(backend.requestsTo("PUT", outgoingDespatchPartyPartyPath).empty());

    // With an invoice address the sender is the company there.
    companies().setCompanyInvoiceAddresses(api::List<api::CompanyAddressDto>(
        std::vector {api::CompanyAddressDtoBuilder().setCityId(6).setStreet("Merkez").build()}));
    // No act is selected again after init, yet the submit still gives both records, so the sender
    // is again read at index 1.
    parties().init();
    test::awaitTask(parties().submit(false));
    ASSERT_EQ(parties().partyBuilders().size(), 2);
    EXPECT_EQ(parties().partyBuilders()[1].actVknTckn(), "9876543210");
    EXPECT_EQ(parties().partyBuilders()[1].street(), "Merkez");

    // A save tried again (after a refused create) sends the records once.
    test::awaitTask(parties().submit(false));
    EXPECT_EQ(parties().partyBuilders().size(), 2);
}

TEST_F(OutgoingDespatchPartyTest, ASavedReceiverIsSavedByItsOwnRequestUnlessRepeated)
{
    // The draft id tells the view model which despatch's parties to read; it comes back as
    // despatchId=d1 in the query below.
    store().setOutgoingDespatchDraftId("d1");
    // The sender's record, type 20, comes first on purpose: taking the first party would edit p1
    // and not the receiver p2.
    backend.onJson("GET", outgoingDespatchPartyPartyPath,
                   R"({"status":{"success":true},"data":[)"
                   R"({"id":"p1","type":20,"actName":"Brantel Ltd."},)"
                   R"({"id":"p2","type":10,"actId":"a1","actVknTckn":"1234567890",)"
                   R"("actName":"Güneş Yapı","countryId":1,"cityId":2171,"street":"Eski"}]})");
    backend.onJson("GET", "/api/app/act-query/*",
                   R"({"status":{"success":true},"data":{"id":"a9","legalName":"Hızlı Kargo"}})");
    // a9 is the carrier's act. It is read by a request of its own and kept apart from the
    // receiver, whose act is a1.
    test::awaitTask(parties().prepareBuilderForUpdate(std::string("a9")));
    EXPECT_EQ(query(only("GET", outgoingDespatchPartyPartyPath)), "companyId=c1&despatchId=d1");
    EXPECT_EQ(only("GET", "/api/app/act-query/a9/by-id").path, "/api/app/act-query/a9/by-id");
    EXPECT_EQ(parties().selectedCarrierAct()->legalName(), "Hızlı Kargo");
    EXPECT_TRUE(parties().isUpdateMode());
    EXPECT_EQ(parties().selectedDespatchParty()->id(), "p2");
    EXPECT_EQ(parties().partyForm()->street(), "Eski");
    EXPECT_EQ(parties().partyCityText(), "ANKARA");

    backend.onJson("PUT", outgoingDespatchPartyPartyPath,
                   R"({"status":{"success":true},"data":{"id":"p2"}})");
    test::awaitTask(parties().submit(false));
    // The id and the despatch id are what toDespatchPartyUpdateBuilder leaves empty, so the body
    // shows that they were added before the request.
    const auto put = only("PUT", outgoingDespatchPartyPartyPath);
    EXPECT_EQ(query(put), "companyId=c1");
    EXPECT_EQ(bodyOf(put)["id"].toString(), "p2");
    EXPECT_EQ(bodyOf(put)["despatchId"].toString(), "d1");
    EXPECT_EQ(bodyOf(put)["street"].toString(), "Eski") << "saved even when unchanged";
    // The receiver has gone out by its own PUT, so no create record may be left waiting, or the
    // party would be saved a second time.
    EXPECT_TRUE(parties().partyBuilders().isEmpty());

    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        // Each refusal shows the same text, so the snackbar of the pass before has to go, or it
        // could be mistaken for this one's.
        snackbars().closeAll();
        backend.onJson("PUT", outgoingDespatchPartyPartyPath, c.body, c.status);
        // A refusal takes two roads: the task fails for its caller, and the same text is shown to
        // the user.
        EXPECT_EQ(failureOf(parties().submit(false)), "Kayıt reddedildi");
        EXPECT_EQ(message(), "Kayıt reddedildi");
    }

    // A repeat makes new records instead.
    backend.clearRequests();
    // The view model still holds the saved receiver p2 here, so the argument alone turns the
    // submit from a PUT into new records.
    test::awaitTask(parties().submit(true));
    EXPECT_TRUE(backend.requestsTo("PUT", outgoingDespatchPartyPartyPath).empty());
    EXPECT_EQ(parties().partyBuilders().size(), 2);
}

TEST_F(OutgoingDespatchPartyTest, TheDeliveryAddressIsFilledPickedOrEmptiedByTheSwitch)
{
    test::awaitTask(parties().selectAct(act("1234567890")));
    // Selecting the act has filled the list with ad0, ad1 and ad2, so index 2 is ad2. The second
    // argument sends the pick to the delivery address and not to the party.
    test::awaitTask(parties().onActAddressSelected(parties().selectedActAddresses()[2], true));
    auto &delivery = parties().deliveryAddressBuilder();
    EXPECT_EQ(delivery.address().cityId(), 2171);
    EXPECT_EQ(delivery.address().street(), "İkinci");
    // The builder is what gets sent and the form is what the user sees, so a pick has to reach
    // both.
    EXPECT_EQ(parties().deliveryForm()->street(), "İkinci");
    EXPECT_EQ(parties().deliveryCityText(), "ANKARA");
    EXPECT_EQ(parties().partyBuilder().street(), "Bahariye Cd.") << "the party address stays";

    // A new delivery country empties the city.
    test::awaitTask(parties().setDeliveryCountry(locator.get<DefinitionStore>().countries()[0]));
    EXPECT_EQ(parties().deliveryAddressBuilder().address().countryId(), 1);
    EXPECT_FALSE(parties().deliveryAddressBuilder().address().cityId());
    EXPECT_EQ(parties().deliveryCityText(), "");
    EXPECT_EQ(parties().deliveryCountryText(), "Türkiye (Turkey)");

    // An address in a country the definitions lack is not copied.
    api::ActAddressDtoBuilder abroad;
    // Only country 1 is loaded, so 99 has no match and the whole pick is dropped, street included.
    abroad.setCountryId(99).setCityId(1).setStreet("Far away");
    test::awaitTask(parties().onActAddressSelected(abroad.build(), true));
    EXPECT_EQ(parties().deliveryForm()->street(), "İkinci");

    // The switch is still on although another delivery address was picked above: a pick alone does
    // not turn it off.
    EXPECT_TRUE(parties().usePartyAddressAsDelivery());
    // Turning the switch off starts the delivery address afresh, in the builder, the form and the
    // texts alike.
    parties().toggleUsePartyAddressAsDelivery();
    EXPECT_FALSE(parties().usePartyAddressAsDelivery());
    EXPECT_FALSE(parties().deliveryAddressBuilder().address().countryId());
    EXPECT_EQ(parties().deliveryForm()->street(), "");
    EXPECT_EQ(parties().deliveryCountryText(), "");

    // A saved delivery address is edited with its places shown.
    api::AddressCreateDtoBuilder saved;
    saved.setCountryId(1).setCityId(2170).setStreet("Kayıtlı");
    // The record carries ids only. Setting it has to refill the form and find the place names
    // again for country 1 and city 2170.
    parties().setDeliveryAddressBuilder(
        api::DespatchDeliveryAddressCreateDtoBuilder().setAddress(std::move(saved)).build());
    EXPECT_EQ(parties().deliveryForm()->street(), "Kayıtlı");
    EXPECT_EQ(parties().deliveryCityText(), "İSTANBUL");
    EXPECT_EQ(parties().deliveryCountryText(), "Türkiye (Turkey)");
}

// The address picker's add opens the act address form for the chosen receiver; once that form
// has saved, the new address is offered and is the one picked, for the address whose picker
// opened the form.
TEST_F(OutgoingDespatchPartyTest, TheAddressPickersAddOpensTheActAddressFormAndPicksTheNewAddress)
{
    navigator().setRoutes({{"/home", {}}, {"/act-address-form", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":949,"code":"TRY"}])");
    ActAddressViewModel &addresses = locator.get<ActAddressViewModel>();
    // Both passes use the same view models, so the second also shows that the target remembered
    // from the first, the party, is not used again.
    for (const bool forDelivery : {false, true}) {
        SCOPED_TRACE(forDelivery);
        // Puts the list of three back, because the pass before left an answer that already has
        // ad3.
        backend.onJson("GET", addressesPath, addressesJson);
        test::awaitTask(parties().selectAct(act("1234567890")));
        ASSERT_EQ(parties().addressTexts().size(), 3);
        ASSERT_EQ(parties().partyBuilder().street(), "Bahariye Cd.");

        ASSERT_NO_FATAL_FAILURE(openAddressFormFromThePicker(forDelivery));
        ASSERT_TRUE(addresses.selectedAct());
        EXPECT_EQ(addresses.selectedAct()->id(), "a1");

        // The longer list is registered before the save, since the save makes the view model read
        // it again. ad3 stands last and ad1 is still the first invoice address, so the usual rule
        // on selecting an act would not pick ad3.
        backend.onJson(
            "GET", addressesPath,
            QByteArray(addressesJson)
                .replace(R"("street":"İkinci"})",
                         R"("street":"İkinci"},{"id":"ad3","type":10,"countryId":1,)"
                         R"("cityId":2171,"postalZone":"06100","street":"Yeni adres"})"));
        // The id in this answer matches the new entry of the list.
        backend.onJson("POST", addressesPath, R"({"status":{"success":true},"data":{"id":"ad3"}})");
        // The postal zone is left out here on purpose. The 06100 checked below stands only in the
        // list answer, so it proves that the picked address is the one read back and not the one
        // typed.
        addresses.actAddressDtoBuilder().setStreet("Yeni adres").setCityId(2171);
        test::awaitTask(addresses.submitForActAddress());
        // The receiver's list may grow only after the submit has ended, so the test waits for the
        // fourth entry before reading the last.
        ASSERT_TRUE(test::waitUntil([&] { return parties().addressTexts().size() == 4; }));
        EXPECT_EQ(parties().addressTexts().last().toString(), "Yeni adres");

        // Reads the form of the address whose picker was used, and reads it anew on each call, so
        // the wait below sees the change.
        const auto picked = [&] {
            return forDelivery ? parties().deliveryForm()->street()
                               : parties().partyForm()->street();
        };
        ASSERT_TRUE(test::waitUntil([&] { return picked() == "Yeni adres"; }))
            << picked().toStdString();
        if (forDelivery) {
            EXPECT_EQ(parties().deliveryAddressBuilder().address().postalZone(), "06100");
            EXPECT_EQ(parties().deliveryCityText(), "ANKARA");
            EXPECT_EQ(parties().partyBuilder().street(), "Bahariye Cd.") << "the party stays";
        } else {
            EXPECT_EQ(parties().partyBuilder().postalZone(), "06100");
            EXPECT_EQ(parties().partyCityText(), "ANKARA");
        }

        // A later reload of the list picks nothing again.
        test::awaitTask(
            parties().onActAddressSelected(parties().selectedActAddresses()[1], forDelivery));
        // The pick of ad1 just before moved the form off "Yeni adres"; without that step a second
        // pick by the reload would go unnoticed.
        test::awaitTask(addresses.getActAddressList());
        EXPECT_NE(picked(), "Yeni adres");
    }
}

// An address made from the despatch's address "+" is the despatch's, and only that one: an
// address form the despatch opened and the user left takes nothing made later by another form
// (the act's own address page), and a read that fails after the despatch's save still puts the
// address made into the party, the failure shown as the read's own.
TEST_F(OutgoingDespatchPartyTest, OnlyTheAddressItsOwnPlusMadeGoesIntoTheParty)
{
    navigator().setRoutes({{"/home", {}}, {"/act-address-form", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":949,"code":"TRY"}])");
    ActAddressViewModel &addresses = locator.get<ActAddressViewModel>();
    const QByteArray withNew
        = QByteArray(addressesJson)
              .replace(R"("street":"İkinci"})",
                       R"("street":"İkinci"},{"id":"ad3","type":10,"countryId":1,)"
                       R"("cityId":2171,"postalZone":"06100","street":"Yeni adres"})");
    // What happens between opening the address form and the answer to its save. The first and last
    // roads must leave the party alone, while the two with failing reads must still fill it.
    enum class Road { LeftThenAnotherAdds, ReadsFailOnce, ReadsFailAlways, NewDespatchMeanwhile };
    const struct
    {
        const char *name;
        Road road;
        QString street;
    } cases[] = {
        {"its form left, then the act's own page adds one", Road::LeftThenAnotherAdds,
         "Bahariye Cd."},
        {"the reads after its save fail once", Road::ReadsFailOnce, "Yeni adres"},
        {"every read after its save fails", Road::ReadsFailAlways, "Yeni adres"},
        {"a new despatch started before its save answers", Road::NewDespatchMeanwhile,
         "Bahariye Cd."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The lasting failure of the ReadsFailAlways case would otherwise refuse the list that
        // selectAct reads in the next one.
        backend.clearFailures();
        backend.onJson("GET", addressesPath, addressesJson);
        backend.onJson("POST", addressesPath, R"({"status":{"success":true},"data":{"id":"ad3"}})");
        test::awaitTask(parties().selectAct(act("1234567890")));
        ASSERT_EQ(parties().partyBuilder().street(), "Bahariye Cd.");
        ASSERT_NO_FATAL_FAILURE(openAddressFormFromThePicker(false));
        if (c.road == Road::LeftThenAnotherAdds) {
            navigator().pushNamedAndRemoveAll("/home");
            // The act's address page opens the same form for the same act, and saves.
            test::awaitTask(addresses.openFormForActAddress(act("1234567890")));
        } else if (c.road != Road::NewDespatchMeanwhile) {
            // Registered after the form is open, so that the reads after the save are the ones to
            // fail. The last argument makes the failure stay and not end after one answer.
            backend.failAnswer("GET", addressesPath, 1, FakeBackend::refused("Adresler yok"),
                               c.road == Road::ReadsFailAlways);
        }
        backend.onJson("GET", addressesPath, withNew);
        // Unlike the test above, the postal zone is typed here as well: when every read is
        // refused, the party can get 06100 only from what was entered in the form.
        addresses.actAddressDtoBuilder()
            .setStreet("Yeni adres")
            .setCityId(2171)
            .setPostalZone("06100");
        backend.clearRequests();
        if (c.road == Road::NewDespatchMeanwhile) {
            // A reply held back keeps the save under way, which leaves room to select a receiver
            // between the request and its answer.
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("POST", addressesPath, held);
            auto saving = addresses.submitForActAddress();
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("POST", addressesPath).size() == 1; }));
            // The new selection has to read the list without ad3. The longer list is put back
            // before the save is answered, so ad3 is there to be picked and still must not be.
            backend.onJson("GET", addressesPath, addressesJson);
            test::awaitTask(parties().selectAct(act("1234567890")));
            backend.onJson("GET", addressesPath, withNew);
            // The returned count shows that exactly one waiting save was answered.
            ASSERT_EQ(backend.answerHeld("POST", addressesPath,
                                         FakeBackend::json(R"({"status":{"success":true},)"
                                                           R"("data":{"id":"ad3"}})")),
                      1u);
            test::awaitTask(std::move(saving));
        } else {
            test::awaitTask(addresses.submitForActAddress());
        }
        // In two cases nothing may change, and that cannot be waited for; the checks count only
        // once all work has come to rest.
        ASSERT_TRUE(test::waitUntilSettled());
        // A failed read after the save must not lead to a second POST, which would make the
        // address twice.
        EXPECT_EQ(backend.requestsTo("POST", addressesPath).size(), 1u);
        if (c.road == Road::ReadsFailOnce || c.road == Road::ReadsFailAlways) {
            EXPECT_EQ(message(), "Adresler yok") << "the read's own failure";
        }
        EXPECT_EQ(parties().partyBuilder().street(), c.street.toStdString());
        EXPECT_EQ(parties().partyForm()->street(), c.street);
        if (c.street == "Yeni adres") {
            EXPECT_EQ(parties().partyBuilder().postalZone(), "06100");
        }
    }
}
