#include "features/despatch/form/IncomingDespatchViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/entries/IncomingDespatchEntryViewModels.h"
#include "features/despatch/form/IncomingDespatchPartyViewModel.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/SecondForm.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formRoute = QStringLiteral("/incoming-despatch-form-screen");
const QString incomingDespatchViewModelDraftPath
    = QStringLiteral("/api/app/incoming-despatch/draft");
const QByteArray ok = R"({"status":{"success":true},"data":[]})";

class IncomingDespatchViewModelTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {formRoute, {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        stubFormLoads();
        backend.onJson("GET", "/api/app/act-address",
                       R"({"status":{"success":true},"data":[{"id":"ad1","type":10,)"
                       R"("countryId":1,"cityId":2170,"street":"Bahariye Cd."}]})");
        backend.onJson("GET", "/api/app/act-query/k1/by-id",
                       R"({"status":{"success":true},"data":{"id":"k1","legalName":"Kargo"}})");
        backend.onJson("GET", "/api/app/despatch-query/da7/despatch-delivery-address",
                       R"({"status":{"success":true},"data":{"id":"da7","countryId":1,)"
                       R"("cityId":2170,"street":"Depo yolu"}})");
        for (const char *id : {"in1", "in7"}) {
            const QString base = QStringLiteral("/api/app/despatch-query/%1/").arg(id);
            backend.onJson("GET", base + "despatch-by-id",
                           QStringLiteral(R"({"status":{"success":true},)"
                                          R"("data":{"id":"%1","companyPeriodId":"p1"}})")
                               .arg(id)
                               .toUtf8());
            backend.onJson("GET", base + "despatch-items", ok);
        }
        backend.onJson("POST", incomingDespatchViewModelDraftPath,
                       R"({"status":{"success":true},"data":{"id":"in1"}})");
        backend.onJson("PUT", incomingDespatchViewModelDraftPath,
                       R"({"status":{"success":true},"data":{"id":"in7"}})");
    }

    IncomingDespatchViewModel &form() { return locator.get<IncomingDespatchViewModel>(); }
    IncomingDespatchPartyViewModel &parties()
    {
        return locator.get<IncomingDespatchPartyViewModel>();
    }
    IncomingDespatchDocViewModel &docs() { return locator.get<IncomingDespatchDocViewModel>(); }
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
    // The new form with its supplier and its address, a carrier and one reference.
    void openNewForm()
    {
        test::awaitTask(form().openForm());
        test::awaitTask(parties().selectAct(
            api::ActDtoBuilder().setId("a1").setVknTckn("1234567890").setLegalName("Ege").build()));
        test::awaitTask(parties().onActAddressSelected(parties().selectedActAddresses()[0]));
        parties().setSelectedCarrierAct(api::ActDtoBuilder().setId("k1").build());
        docs().setDocRefCreateBuilders(
            {api::DespatchDocRefCreateDtoBuilder().setDocNo("SIP-1").build()});
        backend.clearRequests();
    }
};

} // namespace

TEST_F(IncomingDespatchViewModelTest, ANewDespatchIsOnPaperInLiraAndSavedAsANewDraft)
{
    test::awaitTask(form().openForm());
    EXPECT_EQ(navigator().currentRoute(), formRoute);
    EXPECT_FALSE(form().isUpdateMode());
    auto &header = form().despatchBuilder();
    EXPECT_EQ(header.companyPeriodId(), "p1");
    EXPECT_EQ(header.scenario(), api::DespatchScenarios::Paper);
    EXPECT_EQ(header.type(), api::DespatchTypes::Sevk);
    EXPECT_EQ(header.currencyId(), 949);
    EXPECT_TRUE(header.issueDate());
    EXPECT_FALSE(header.actualDespatchDate());
    const QDateTime now(QDate(2026, 4, 1), QTime(14, 5));
    form().applyNewDespatchDefaults(now);
    EXPECT_EQ(header.issueDate(), despatchDateFromPicked(now));

    openNewForm();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    const QJsonObject created = bodyOf(only("POST", incomingDespatchViewModelDraftPath));
    EXPECT_EQ(created["carrierId"].toString(), "k1");
    const QJsonArray records = created["despatchPartyCreateDtos"].toArray();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject()["type"].toInt(), 30) << "the supplier first";
    EXPECT_EQ(records[1].toObject()["type"].toInt(), 10) << "then the company";
    EXPECT_EQ(created["deliveryAddressCreateDto"].toObject()["address"].toObject()["street"],
              "Bahariye Cd.");
    EXPECT_EQ(created["docRefCreateDtos"].toArray().size(), 1);
    EXPECT_EQ(store().incomingDespatchDraftId(), "in1");
    EXPECT_EQ(sent("GET", queryPath), 1u) << "the incoming list, once";
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/in1/despatch-items"), 1u);

    // From then on the form edits the saved draft: a second pass of the header updates it
    // rather than posting another draft.
    EXPECT_TRUE(form().isUpdateMode());
    EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty()) << "the references went with it";
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    EXPECT_EQ(sent("POST", incomingDespatchViewModelDraftPath), 0u);
    EXPECT_EQ(bodyOf(only("PUT", incomingDespatchViewModelDraftPath))["id"].toString(), "in1");
}

// The carrier is required: without one the error shows, nothing is sent and the step keeps
// what was typed, the references too.
TEST_F(IncomingDespatchViewModelTest, WithoutACarrierNothingIsSentAndTheFormStays)
{
    openNewForm();
    parties().setSelectedCarrierAct(std::nullopt);
    EXPECT_FALSE(test::awaitTask(form().submit()));
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("carrier_not_selected")));
    EXPECT_EQ(sent("POST", incomingDespatchViewModelDraftPath), 0u);
    EXPECT_FALSE(form().isUpdateMode());
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 1);
    EXPECT_EQ(docs().docRefCreateBuilders()[0].docNo(), "SIP-1");

    // With a carrier chosen, the same step goes with its references.
    parties().setSelectedCarrierAct(api::ActDtoBuilder().setId("k1").build());
    EXPECT_TRUE(test::awaitTask(form().submit()));
    EXPECT_EQ(bodyOf(only("POST", incomingDespatchViewModelDraftPath))["docRefCreateDtos"]
                  .toArray()
                  .size(),
              1);
}

// A company without an active period saves no draft: the step says why, sends nothing and keeps
// the form.
TEST_F(IncomingDespatchViewModelTest, WithoutTheCompanysPeriodNothingIsSentAndTheFormStays)
{
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    openNewForm();
    EXPECT_FALSE(test::awaitTask(form().submit()));
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("company_period_missing")));
    EXPECT_EQ(sent("POST", incomingDespatchViewModelDraftPath), 0u);
    EXPECT_FALSE(form().isUpdateMode());
}

// A new draft takes the period when it is saved: it waits for a read under way, reads a failed
// one again, and tells a read that fails again as that failure.
TEST_F(IncomingDespatchViewModelTest, ADraftTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    backend.allowUnrouted();
    test::walkPeriodRoads({{"incoming despatch", "POST", incomingDespatchViewModelDraftPath,
                            [&] {
                                modals().closeAll();
                                openNewForm();
                            },
                            [&](QObject *from) { runInBackground(form().submit(from)); }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
}

// A refused save keeps every entry typed, and the retry sends them.
TEST_F(IncomingDespatchViewModelTest, ARefusedSaveKeepsTheUnsavedEntries)
{
    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        openNewForm();
        backend.onJson("POST", incomingDespatchViewModelDraftPath, c.body, c.status);
        EXPECT_EQ(failureOf(form().submit()), "Kayıt reddedildi");
        EXPECT_EQ(message(), "Kayıt reddedildi");
        EXPECT_FALSE(store().incomingDespatchDraftId());
        EXPECT_FALSE(form().isUpdateMode());
        EXPECT_EQ(docs().docRefCreateBuilders().size(), 1);
        EXPECT_EQ(parties().deliveryAddressBuilder().address().street(), "Bahariye Cd.");

        backend.onJson("POST", incomingDespatchViewModelDraftPath,
                       R"({"status":{"success":true},"data":{"id":"in1"}})");
        backend.clearRequests();
        EXPECT_TRUE(test::awaitTask(form().submit()));
        const QJsonObject created = bodyOf(only("POST", incomingDespatchViewModelDraftPath));
        EXPECT_EQ(created["docRefCreateDtos"].toArray().size(), 1);
        EXPECT_EQ(created["despatchPartyCreateDtos"].toArray().size(), 2);
    }
}

// A success that names no new draft is no create: the failure shows and the step stays with
// every entry, as after a refusal, and the form does not go on as if a draft were saved.
TEST_F(IncomingDespatchViewModelTest, ACreateAnsweredWithoutItsIdStopsWithTheFailure)
{
    const QByteArray answers[] = {
        R"({"status":{"success":true}})",
        R"({"status":{"success":true},"data":{}})",
        R"({"status":{"success":true},"data":{"id":""}})",
    };
    for (const QByteArray &answer : answers) {
        SCOPED_TRACE(answer.toStdString());
        snackbars().closeAll();
        openNewForm();
        backend.onJson("POST", incomingDespatchViewModelDraftPath, answer);
        EXPECT_EQ(failureOf(form().submit()), "T:generic_network_error");
        EXPECT_EQ(message(), "T:generic_network_error");
        EXPECT_EQ(sent("POST", incomingDespatchViewModelDraftPath), 1u);
        EXPECT_EQ(sent("GET", queryPath), 0u) << "no reload of a draft that is not known";
        EXPECT_FALSE(store().incomingDespatchDraftId());
        EXPECT_FALSE(form().isUpdateMode());
        EXPECT_EQ(docs().docRefCreateBuilders().size(), 1) << "still to be sent";
    }
}

// The draft is created; a read after it fails (the provider import the list's reload starts
// with, the list, the draft, its items). The form edits the saved draft all the same: the read's
// failure shows, the next continue updates the draft, and its references go no second time.
TEST_F(IncomingDespatchViewModelTest, ADraftStaysSavedWhenAReadAfterItFails)
{
    const QString reads[]
        = {importPath, queryPath, QStringLiteral("/api/app/despatch-query/in1/despatch-by-id"),
           QStringLiteral("/api/app/despatch-query/in1/despatch-items")};
    for (const QString &read : reads) {
        SCOPED_TRACE(read.toStdString());
        snackbars().closeAll();
        openNewForm();
        backend.failAnswer("GET", read, 1, FakeBackend::refused());
        EXPECT_TRUE(test::awaitTask(form().submit())) << "saved";
        EXPECT_EQ(sent("POST", incomingDespatchViewModelDraftPath), 1u);
        EXPECT_EQ(message(), "Okunamadı");
        EXPECT_EQ(store().incomingDespatchDraftId(), "in1");
        EXPECT_TRUE(form().isUpdateMode());
        EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty()) << "they went with the draft";

        backend.clearRequests();
        EXPECT_TRUE(test::awaitTask(form().submit()));
        EXPECT_EQ(sent("POST", incomingDespatchViewModelDraftPath), 0u) << "no second draft";
        EXPECT_EQ(bodyOf(only("PUT", incomingDespatchViewModelDraftPath))["id"].toString(), "in1");
    }
}

TEST_F(IncomingDespatchViewModelTest, ADraftIsEditedAndUpdated)
{
    modals().showSheet(QUrl(QStringLiteral("qrc:/row-sheet.qml")));
    const api::DespatchDto draft = api::DespatchDtoBuilder()
                                       .setId("in7")
                                       .setCompanyPeriodId("p1")
                                       .setDocNo("IRS-7")
                                       .setCarrierId("k1")
                                       .setDeliveryAddressId("da7")
                                       .setIssueDate(api::DateTime::utc(2026, 3, 5, 9, 30))
                                       .build();
    test::awaitTask(form().openForm(draft));
    EXPECT_FALSE(modals().top()) << "the draft's sheet is closed";
    EXPECT_EQ(navigator().currentRoute(), formRoute);
    EXPECT_TRUE(form().isUpdateMode());
    EXPECT_EQ(store().incomingDespatchDraftId(), "in7");
    EXPECT_EQ(form().despatchBuilder().docNo(), "IRS-7");
    EXPECT_EQ(form().despatchBuilder().issueDate(), despatchLocalWallClock(draft.issueDate()));
    EXPECT_EQ(parties().selectedCarrierAct()->id(), "k1");
    EXPECT_EQ(parties().deliveryAddressBuilder().address().street(), "Depo yolu");

    backend.clearRequests();
    parties().toggleUsePartyAddressAsDelivery();
    api::AddressCreateDtoBuilder edited;
    edited.setStreet("Depo yolu 2");
    parties().setDeliveryAddressBuilder(
        api::DespatchDeliveryAddressCreateDtoBuilder().setAddress(std::move(edited)).build());
    EXPECT_TRUE(test::awaitTask(form().submit()));
    const QJsonObject updated = bodyOf(only("PUT", incomingDespatchViewModelDraftPath));
    EXPECT_EQ(updated["id"].toString(), "in7");
    EXPECT_EQ(updated["docNo"].toString(), "IRS-7");
    const QJsonObject delivery = updated["deliveryAddressUpdateDto"].toObject();
    EXPECT_EQ(delivery["id"].toString(), "da7");
    EXPECT_EQ(delivery["address"].toObject()["street"].toString(), "Depo yolu 2");
    EXPECT_FALSE(updated.contains("despatchPartyCreateDtos"));
    EXPECT_TRUE(form().toString().contains(u"isUpdateMode: true"));
    parties().toggleUsePartyAddressAsDelivery();
}

// The header step's fields: the currency's rate as the outgoing form sets it, a definitions
// list without the lira starting without a currency and asking for the rate, the number the
// sender gave typed in, and both dates held between 1 January of the year before last and now.
TEST_F(IncomingDespatchViewModelTest, TheHeaderStepsFieldsFollowTheirRules)
{
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"},{"id":840,"name":"Amerikan Doları"}])");
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":840,"forexSelling":32.51234}]})");
    test::awaitTask(form().openForm());
    EXPECT_EQ(form().currencyName(), "Türk Lirası");
    EXPECT_FALSE(form().showsExchangeRate());
    EXPECT_EQ(form().scenarioKey(), "despatch_scenario_paper");
    EXPECT_TRUE(form().actualDateText().isEmpty());
    form().chooseCurrency(1);
    EXPECT_EQ(form().despatchBuilder().currencyExchangeRate(), 32.51234);
    EXPECT_EQ(form().exchangeRateText(), "32,5123");
    EXPECT_TRUE(form().showsExchangeRate());
    form().chooseCurrency(0);
    EXPECT_EQ(form().exchangeRateText(), "1");
    EXPECT_FALSE(form().showsExchangeRate());

    form().setDocNo("GLN2026000000004");
    EXPECT_EQ(form().despatchBuilder().docNo(), "GLN2026000000004");
    form().setDocNo("");
    EXPECT_FALSE(form().despatchBuilder().docNo());

    const QDateTime now = QDateTime::currentDateTime();
    form().pickActualDate(now.addDays(3));
    EXPECT_LE(despatchDateToPicked(*form().despatchBuilder().actualDespatchDate()),
              now.addSecs(60));
    form().pickIssueDate(QDateTime(QDate(now.date().year() - 3, 6, 1), QTime(9, 0)));
    EXPECT_EQ(form().issueDateText(), QStringLiteral("01/01/%1 00:00").arg(now.date().year() - 2));

    // The form reads the currencies the store holds for the company; a list without the lira.
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":840,"name":"Dolar"}])");
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    test::awaitTask(form().openForm());
    EXPECT_FALSE(form().despatchBuilder().currencyId());
    EXPECT_TRUE(form().currencyName().isEmpty());
    EXPECT_TRUE(form().showsExchangeRate()) << "the rate is asked for without a currency";
}

// An edited draft shows its header as saved, its dates on the local wall clock.
TEST_F(IncomingDespatchViewModelTest, AnEditedDraftShowsItsHeader)
{
    const auto draft = api::DespatchDtoBuilder()
                           .setId("in7")
                           .setDocNo("GLN7")
                           .setScenario(api::DespatchScenarios::Temel)
                           .setType(api::DespatchTypes::Matbu)
                           .setIssueDate(api::DateTime::utc(2026, 12, 1, 6, 30))
                           .setCurrencyId(949)
                           .setCurrencyExchangeRate(1.0)
                           .build();
    test::awaitTask(form().openForm(draft));
    EXPECT_EQ(form().docNo(), "GLN7");
    EXPECT_EQ(form().scenarioKey(), "despatch_scenario_temel");
    EXPECT_EQ(form().typeKey(), "despatch_type_matbu");
    EXPECT_EQ(form().issueDateText(), "01/12/2026 06:30") << "the stored date as it was typed";
    EXPECT_EQ(form().exchangeRateText(), "1");
}

// An incoming despatch form left while its header's save waits, and another opened: that form's
// own save goes out, and each answer tells of its own form only. The first answer makes the
// second form edit no draft and still reads the list; the second answer makes the second form
// edit its own.
TEST_F(IncomingDespatchViewModelTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const auto reference = [](int n) {
        return n == 0 ? QStringLiteral("SIP-2027-1") : QStringLiteral("SIP-2027-2");
    };
    test::SecondFormSave despatch = test::formSave(
        "POST", incomingDespatchViewModelDraftPath, queryPath, {QStringLiteral("/home"), formRoute},
        [&](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            test::awaitTask(form().openForm());
            test::awaitTask(parties().selectAct(api::ActDtoBuilder()
                                                    .setId("a1")
                                                    .setVknTckn("1234567890")
                                                    .setLegalName("Ege")
                                                    .build()));
            test::awaitTask(parties().onActAddressSelected(parties().selectedActAddresses()[0]));
            parties().setSelectedCarrierAct(api::ActDtoBuilder().setId("k1").build());
            docs().setDocRefCreateBuilders({api::DespatchDocRefCreateDtoBuilder()
                                                .setDocNo(reference(n).toStdString())
                                                .build()});
            return reference(n).toUtf8();
        },
        [this] { form().submitHeader(QJSValue()); }, "", shownTexts, [this] { messages().reset(); },
        FakeBackend::json(R"({"status":{"success":true},"data":{"id":"in1"}})"),
        FakeBackend::json(test::refusedJson, 400), QStringLiteral("Kayıt reddedildi"));
    despatch.waiting = [this] { return !form().isUpdateMode(); };
    const test::SecondFormRow forms[] = {{"a new despatch", despatch}};
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}
