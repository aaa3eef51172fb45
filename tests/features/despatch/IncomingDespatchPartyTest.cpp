#include "features/despatch/form/IncomingDespatchPartyViewModel.h"

#include "api/records/company/CompanyAddressDto.h"
#include "features/definitions/DefinitionStore.h"
#include "platform/KitLocale.h"
#include "tests/features/despatch/DespatchFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;

namespace {

const QString addressesPath = QStringLiteral("/api/app/act-address");
const QString aliasPath = QStringLiteral("/api/app/gib-user/gib-user-alias");
const QString incomingDespatchPartyPartyPath = QStringLiteral("/api/app/despatch-party");

// The incoming form's parties, with an outgoing draft open at the same time.
class IncomingDespatchPartyTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"cities":[{"id":2170,"name":"İSTANBUL"}]})");
        backend.onJson("GET", addressesPath,
                       R"({"status":{"success":true},"data":[{"id":"ad1","type":10,)"
                       R"("countryId":1,"cityId":2170,"street":"Bahariye Cd."}]})");
        test::awaitTask(locator.get<DefinitionStore>().getCountries());
        store().setOutgoingDespatchDraftId("out1");
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                          .setId("c1")
                                          .setVknTckn("9876543210")
                                          .setName("Brantel Ltd.")
                                          .build());
        companies().setCompanyInvoiceAddresses(api::List<api::CompanyAddressDto>(std::vector {
            api::CompanyAddressDtoBuilder().setCityId(6).setStreet("Merkez").build()}));
        backend.clearRequests();
    }

    IncomingDespatchPartyViewModel &parties()
    {
        return locator.get<IncomingDespatchPartyViewModel>();
    }
};

} // namespace

TEST_F(IncomingDespatchPartyTest, TheSupplierIsTheActChosenAndTheCompanyTheDeliveryCustomer)
{
    test::awaitTask(parties().selectAct(api::ActDtoBuilder()
                                            .setId("a1")
                                            .setVknTckn("1234567890")
                                            .setLegalName("Güneş Yapı Ltd.")
                                            .build()));
    EXPECT_EQ(parties().selectedSellerSupplierAct()->id(), "a1");
    EXPECT_EQ(parties().partyBuilder().actName(), "Güneş Yapı Ltd.");
    EXPECT_EQ(parties().selectedActAddresses().size(), 1);
    EXPECT_FALSE(parties().partyBuilder().street()) << "the user picks the address";
    EXPECT_EQ(sent("GET", aliasPath), 0u) << "a supplier needs no alias";

    test::awaitTask(parties().onActAddressSelected(parties().selectedActAddresses()[0]));
    EXPECT_EQ(parties().partyBuilder().street(), "Bahariye Cd.");

    test::awaitTask(parties().submit(false));
    ASSERT_EQ(parties().partyBuilders().size(), 2);
    EXPECT_EQ(parties().partyBuilders()[0].type(), api::DespatchPartyTypes::SellerSupplier);
    EXPECT_EQ(parties().partyBuilders()[0].actId(), "a1");
    EXPECT_EQ(parties().partyBuilders()[1].type(), api::DespatchPartyTypes::DeliveryCustomer);
    EXPECT_EQ(parties().partyBuilders()[1].actVknTckn(), "9876543210");
    EXPECT_EQ(parties().partyBuilders()[1].street(), "Merkez");
}

TEST_F(IncomingDespatchPartyTest, TheSavedSupplierOfTheIncomingDraftIsEdited)
{
    store().setIncomingDespatchDraftId("in1");
    backend.onJson("GET", incomingDespatchPartyPartyPath,
                   R"({"status":{"success":true},"data":[)"
                   R"({"id":"p1","type":30,"actName":"Güneş Yapı","street":"Eski"},)"
                   R"({"id":"p2","type":10,"actName":"Brantel Ltd."}]})");
    test::awaitTask(parties().prepareBuilderForUpdate(std::nullopt));
    EXPECT_EQ(query(only("GET", incomingDespatchPartyPartyPath)), "companyId=c1&despatchId=in1");
    ASSERT_TRUE(parties().selectedDespatchParty());
    EXPECT_EQ(parties().selectedDespatchParty()->id(), "p1") << "the supplier's, not the company's";
    EXPECT_EQ(parties().partyForm()->street(), "Eski");

    backend.onJson("PUT", incomingDespatchPartyPartyPath,
                   R"({"status":{"success":true},"data":{"id":"p1"}})");
    test::awaitTask(parties().submit(false));
    const auto put
        = QJsonDocument::fromJson(only("PUT", incomingDespatchPartyPartyPath).body).object();
    EXPECT_EQ(put["id"].toString(), "p1");
    EXPECT_EQ(put["despatchId"].toString(), "in1");
}

TEST_F(IncomingDespatchPartyTest, ACarrierMustBeChosen)
{
    parties().setSelectedCarrierAct(std::nullopt);
    EXPECT_FALSE(parties().checkCarrierSelected());
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("carrier_not_selected")));
    parties().setSelectedCarrierAct(api::ActDtoBuilder().setId("k1").build());
    EXPECT_TRUE(parties().checkCarrierSelected());
}
