#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"

#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "api/records/invoice/VatRateModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/outgoing/InvoiceHeaderStepModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/invoices/InvoicePartsFixture.h"
#include "tests/support/PageRoads.h"
#include "tests/support/Settled.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/Validators.h"

#include <QJSEngine>
#include <QSignalSpy>

#include <boost/json.hpp>

#include <functional>
#include <map>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString invoiceEditorDraftPath = QStringLiteral("/api/app/outgoing-invoice/draft");
const QString updatePath = QStringLiteral("/api/app/outgoing-invoice/invoice");
const QString invoiceEditorItemPath = QStringLiteral("/api/app/outgoing-invoice/item");

boost::json::object invoiceEditorBodyOf(const FakeBackend::Request &request)
{
    return boost::json::parse(request.body.toStdString()).as_object();
}

api::InvoiceItemDto item(const char *id, double vat, std::optional<std::string> exempt = {},
                         std::optional<std::string> tevkifat = {},
                         std::optional<std::string> stock = {})
{
    api::InvoiceItemDtoBuilder builder;
    builder.setId(std::string(id))
        .setInvoiceId(std::string("d-9"))
        .setName(std::string("Zeytinyağı"))
        .setQuantity(2.0)
        .setUnitPrice(100.0)
        .setVatPercent(vat)
        .setVatExemptCode(std::move(exempt))
        .setTevkifatCode(tevkifat)
        .setTevkifatRatio(tevkifat ? std::optional(0.5) : std::nullopt)
        .setGtip(std::string("1509"))
        .setStockId(std::move(stock));
    return builder.build();
}

// The outgoing invoice form against the fake backend: a draft for act a1 ready to be saved,
// the draft's reload answered, the rates 0, 10 and 20 % defined.
class InvoiceEditorTest : public test::InvoicePartsFixture
{
protected:
    void SetUp() override
    {
        InvoicePartsFixture::SetUp();
        backend.onJson("POST", invoiceEditorDraftPath,
                       R"({"status":{"success":true},"data":{"id":"d-9"}})");
        backend.onJson("PUT", updatePath, R"({"status":{"success":true},"data":{"id":"d-9"}})");
        backend.onJson("PUT", invoiceEditorItemPath, test::idJson);
        backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items", test::listJson({}));
        // An update posts the waiting return references, then lists the invoice's references.
        backend.onJson("GET", "/api/app/invoice-doc-ref", test::listJson({}));
        backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-by-id",
                       test::dataJson(R"({"id":"d-9","type":10,"status":10,"direction":20})"));
        backend.onJson(
            "GET", "/api/app/definitions/vat-rates",
            test::dataJson(R"([{"id":1,"rate":0},{"id":2,"rate":0.1},{"id":3,"rate":0.2}])"));
        test::awaitTask(definitions().getVATPercents());
        fillDraft();
        outgoing().itemsInvoiceType.reset();
        navigator().setRoutes(
            {{"/home", {}}, {"/outgoing-invoice-form", {}}, {"/invoice-success", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
    }
    void TearDown() override
    {
        store().setOutgoingInvoiceDraftId(std::nullopt);
        items().setInvoiceItemList({});
        outgoing().setUpdateInvoice(std::nullopt);
        InvoicePartsFixture::TearDown();
    }

    // A draft for act a1, ready to be saved.
    void fillDraft()
    {
        draft()
            .setActId(std::string("a1"))
            .setScenario(api::InvoiceScenarios::EArsiv)
            .setType(api::InvoiceTypes::Satis)
            .setCurrencyId(949)
            .setCurrencyExchangeRate(1.0)
            // The period the receiver step gives a draft from the current company.
            .setCompanyPeriodId(std::string("p1"));
    }
    // The same under company c1 in its active period p1, made current again.
    void fillDraftOfC1()
    {
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        fillDraft();
    }
    // The reads of "Düzenle" and "Tekrarla" on invoice r1 of act a1, over the income list.
    void answerReadsOfInvoiceR1();
    OutgoingInvoiceFormService &service() { return locator.get<OutgoingInvoiceFormService>(); }
    OutgoingInvoiceItemViewModel &items() { return locator.get<OutgoingInvoiceItemViewModel>(); }
    bool save() { return test::awaitTask(service().saveDraftAfterHeaderStep()); }
    // The header step's continue as the page runs it: its answer to the form.
    std::optional<bool> leave()
    {
        std::optional<bool> answer;
        QJSEngine engine;
        QJSValue done = engine.evaluate("(function(ok) { result.value = ok })");
        QJSValue result = engine.newObject();
        engine.globalObject().setProperty("result", result);
        service().leaveHeaderStep(done);
        test::waitUntil([&] { return result.hasProperty("value"); }, 10s);
        if (result.hasProperty("value"))
            answer = result.property("value").toBool();
        return answer;
    }
};

} // namespace

TEST_F(InvoiceEditorTest, TheFirstContinueCreatesTheDraftAndLaterOnesUpdateIt)
{
    draft().setChargeDocRef(api::InvoiceChargeDocRefCreateDtoBuilder());
    EXPECT_TRUE(save());
    const auto created = invoiceEditorBodyOf(only("POST", invoiceEditorDraftPath));
    EXPECT_EQ(created.at("actId"), "a1");
    EXPECT_EQ(created.at("type"), 10);
    EXPECT_FALSE(created.contains("chargeDocRef")) << "a Satis invoice drops its charge reference";
    EXPECT_EQ(store().outgoingInvoiceDraftId(), std::string("d-9"));
    EXPECT_TRUE(outgoing().isUpdateMode());
    ASSERT_TRUE(store().selectedInvoice()) << "the draft is reloaded with its totals";
    EXPECT_EQ(store().selectedInvoice()->id(), std::string("d-9"));
    EXPECT_TRUE(calls.contains("sales"));

    backend.clearRequests();
    calls.clear();
    draft().setDescription(std::string("Teslimat cuma"));
    draft().setIsDefaultAct(true);
    EXPECT_TRUE(save());
    EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 0u);
    const auto updated = invoiceEditorBodyOf(only("PUT", updatePath));
    EXPECT_EQ(updated.at("id"), "d-9");
    EXPECT_EQ(updated.at("description"), "Teslimat cuma");
    EXPECT_EQ(updated.at("despatchDocRefs"), boost::json::array());
    for (const char *left : {"isDefaultAct", "sgkDocRef", "chargeDocRef", "originalInvoiceId"})
        EXPECT_FALSE(updated.contains(left)) << left;
    EXPECT_EQ(calls.count("sales"), 2) << "the sales list reloads after each reference save";
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/invoice-doc-ref").size(), 1u)
        << "the update saves the return references";
}

// A draft opened again for editing holds no read invoice until its header is passed; the new
// line after it takes the default reason of the type just saved, as a new invoice's line does.
TEST_F(InvoiceEditorTest, ADraftOpenedAgainGivesItsNewLineTheDefaultsOfItsType)
{
    AppSettingsStore &settings = locator.get<AppSettingsStore>();
    settings.changeDefaultIstisnaReasonCode(QStringLiteral("301"));
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10}])");
    backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-by-id",
                   test::dataJson(R"({"id":"d-9","type":20,"status":10,)"
                                  R"("direction":20})"));
    draft().setType(api::InvoiceTypes::Istisna);
    // As the form opens on a stored draft: its id, no invoice read yet.
    store().setSelectedInvoice(std::nullopt);
    store().setOutgoingInvoiceDraftId(std::string("d-9"));
    outgoing().setUpdateInvoice(
        api::InvoiceDtoBuilder().setId("d-9").setType(api::InvoiceTypes::Istisna).build());
    EXPECT_TRUE(save());
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("PUT", updatePath), 1u);
    EXPECT_EQ(items().invoiceItemBuilder().vatExemptCode(), std::optional<std::string>("301"));
    settings.changeDefaultIstisnaReasonCode(std::nullopt);
}

// The receiver step's picks go through the draft: the alias field hears of them, and the saved
// record carries them.
// A new draft takes the period when its header is saved, not when the form opened: it waits for
// a read under way, reads a failed one again, and tells a read that fails again as that failure.
TEST_F(InvoiceEditorTest, ANewDraftTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    backend.allowUnrouted();
    test::walkPeriodRoads(
        {{"outgoing invoice", "POST", invoiceEditorDraftPath,
          [&] {
              store().setOutgoingInvoiceDraftId(std::nullopt);
              outgoing().setUpdateInvoice(std::nullopt);
              fillDraft();
              // As a form opened while the periods were not there holds it.
              draft().setCompanyPeriodId(std::nullopt);
          },
          [&](QObject *form) { runInBackground(service().saveDraftAfterHeaderStep(form)); }}},
        test::periodRoadsContext(backend, companies(), snackbars()));
}

TEST_F(InvoiceEditorTest, TheReceiversPickedAddressesAndAliasReachTheSavedDraft)
{
    answerAddresses(
        {test::addressJson("ad1", "Bağdat Cd. 5"), test::addressJson("ad2", "Moda Cd. 9")},
        {test::addressJson("dl1", "Depo", 20), test::addressJson("dl2", "Liman", 20)});
    answerGibUsers({R"({"name":"GÜNEŞ YAPI","isDisabled":false})"});
    answerAliases({R"({"gibUserId":"g1","alias":"urn:mail:defaultpk@gunes.com"})",
                   R"({"gibUserId":"g1","alias":"urn:mail:faturapk@gunes.com"})"});
    test::awaitTask(receiver().selectAct(act()));
    ASSERT_EQ(draft().receiverPkAlias(), "urn:mail:defaultpk@gunes.com");
    QSignalSpy aliasShown(&receiver(), &OutgoingInvoiceReceiverViewModel::receiverPkAliasChanged);
    receiver().pickInvoiceAddress(1);
    receiver().pickDeliveryAddress(1);
    receiver().pickAlias(1);
    EXPECT_EQ(aliasShown.count(), 1);
    EXPECT_EQ(receiver().receiverPkAlias(), "urn:mail:faturapk@gunes.com");
    EXPECT_EQ(receiver().selectedInvoiceAddressIndex(), 1);
    EXPECT_EQ(receiver().selectedDeliveryAddressIndex(), 1);

    ASSERT_TRUE(save());
    const auto created = invoiceEditorBodyOf(only("POST", invoiceEditorDraftPath));
    EXPECT_EQ(created.at("actAddressId"), "ad2");
    EXPECT_EQ(created.at("actDeliveryAddressId"), "dl2");
    EXPECT_EQ(created.at("receiverPkAlias"), "urn:mail:faturapk@gunes.com");
}

TEST_F(InvoiceEditorTest, AFailedSaveIsShownAndLeavesTheStepAndTheDraftAsTheyWere)
{
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString message;
    };
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"refused in a success answer",
         FakeBackend::json(R"({"status":{"success":false,"message":"Şablon yok"}})"), "Şablon yok"},
        {"no id", FakeBackend::json(test::okJson), "T:generic_network_error"},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"garbage", FakeBackend::json("<html>bakım</html>"), ""},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.on("POST", invoiceEditorDraftPath, c.reply);
        EXPECT_EQ(leave(), false) << c.name;
        const QString shown = message();
        if (!c.message.isEmpty())
            EXPECT_EQ(shown, c.message) << c.name;
        else
            EXPECT_FALSE(shown.isEmpty()) << c.name;
        EXPECT_FALSE(store().outgoingInvoiceDraftId()) << c.name << ": the next continue creates";
        EXPECT_EQ(draft().actId(), std::string("a1")) << c.name << ": nothing typed is lost";
    }

    // An update that fails keeps the step too, with its message.
    store().setOutgoingInvoiceDraftId(std::string("d-9"));
    snackbars().closeAll();
    backend.on("PUT", updatePath, FakeBackend::json(test::refusedJson, 409));
    EXPECT_EQ(leave(), false);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(store().outgoingInvoiceDraftId(), std::string("d-9"));
}

TEST_F(InvoiceEditorTest, TheReceiverMustFitTheTypeBeforeAnythingIsSaved)
{
    struct Case
    {
        const char *name;
        api::InvoiceScenarios scenario;
        api::InvoiceTypes type;
        const char *message;
    };
    receiver().setSelectedAct(act("1234567890"));
    const Case cases[] = {
        {"Sgk for another receiver", api::InvoiceScenarios::Temel, api::InvoiceTypes::Sgk,
         "T:act_not_sgk_error"},
        {"Charge without a vehicle", api::InvoiceScenarios::Energy, api::InvoiceTypes::Charge,
         "T:charge_doc_ref_empty"},
        {"export to a home receiver", api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Istisna,
         "T:act_abroad_customer_invoice_type_error"},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        draft().setScenario(c.scenario).setType(c.type);
        draft().chargeDocRef().setNumberPlate(std::string("34 ABC 12"));
        EXPECT_FALSE(save()) << c.name;
        EXPECT_EQ(message(), c.message) << c.name;
    }
    EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 0u);

    // The same charge invoice passes once it has a vehicle; an SGK receiver passes for Sgk.
    draft().setScenario(api::InvoiceScenarios::Energy).setType(api::InvoiceTypes::Charge);
    draft().chargeDocRef().setVehicleIdentificationNumber(std::string("WVWZZZ1JZXW000001"));
    EXPECT_TRUE(save());
    EXPECT_TRUE(invoiceEditorBodyOf(only("POST", invoiceEditorDraftPath)).contains("chargeDocRef"));
}

TEST_F(InvoiceEditorTest, ALockedActsTypedNameGoesIntoTheDraft)
{
    receiver().setSelectedAct(act("1234567890", api::InvoiceScenarios::EArsiv, false, true));
    receiver()
        .receiverActBuilder()
        .setTitle(std::nullopt)
        .setName(std::string(" Ayşe"))
        .setSurname(std::string("Kaya "))
        .setTaxOfficeName(std::string("Moda"));
    EXPECT_TRUE(save());
    const auto body = invoiceEditorBodyOf(only("POST", invoiceEditorDraftPath));
    EXPECT_EQ(body.at("actName"), "Ayşe Kaya");
    EXPECT_EQ(body.at("actTaxOfficeName"), "Moda");
    EXPECT_EQ(body.at("isDefaultAct"), true);
}

TEST_F(InvoiceEditorTest, TheEndCheckFollowsTheInvoiceType)
{
    using T = api::InvoiceTypes;
    using L = api::List<api::InvoiceItemDto>;
    const L none;
    const L satis {std::vector {item("i1", 0.2)}};
    const L zeroVat {std::vector {item("i1", 0.0)}};
    const L oddRate {std::vector {item("i1", 0.18)}};
    const L exempt {std::vector {item("i1", 0.0, "301")}};
    const L withheld {std::vector {item("i1", 0.2, {}, "601")}};
    struct Case
    {
        const char *name;
        std::optional<T> type;
        L items;
        const char *message; // none: the success page opens
    };
    const Case cases[] = {
        {"Satis with VAT", T::Satis, satis, nullptr},
        {"Satis without items", T::Satis, none, "T:vat_percent_is_required_for_satis"},
        {"Satis at 0 %", T::Satis, zeroVat, "T:vat_percent_is_required_for_satis"},
        {"Satis at an unknown rate", T::Satis, oddRate, "T:vat_percent_should_be_in_range"},
        {"OzelMatrah without exemption", T::OzelMatrah, satis,
         "T:vat_exempt_code_is_required_for_ozel_matrah"},
        {"OzelMatrah exempt", T::OzelMatrah, exempt, nullptr},
        {"Tevkifat without withholding", T::Tevkifat, satis,
         "T:tevkifat_code_and_ratio_are_required"},
        {"Tevkifat withheld", T::Tevkifat, withheld, nullptr},
        {"IhracatKayitli at an unknown rate but exempt", T::IhracatKayitli,
         L {std::vector {item("i1", 0.18, "701")}}, nullptr},
        {"IhracatKayitli without exemption", T::IhracatKayitli, satis,
         "T:vat_exempt_code_is_required_for_ihrac_kayitli"},
        {"Iade without items", T::Iade, none, nullptr},
        {"no type", std::nullopt, none, nullptr},
        {"Charge without dates", T::Charge, none, "T:charge_doc_ref_start_date_is_required"},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/outgoing-invoice-form");
        test::awaitTask(service().finishOutgoingInvoice(c.items, c.type, std::nullopt));
        if (c.message) {
            EXPECT_EQ(message(), c.message) << c.name;
            EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form") << c.name;
        } else {
            EXPECT_EQ(navigator().currentRoute(), "/invoice-success") << c.name;
            EXPECT_FALSE(navigator().arguments().toMap().value("edited").toBool()) << c.name;
        }
    }
    // An invoice opened for a change ends as an edit, with the saved draft as well.
    store().setOutgoingInvoiceDraftId(std::string("d-9"));
    for (const bool opened : {false, true}) {
        outgoing().setUpdateInvoice(
            opened ? std::optional(api::InvoiceDtoBuilder().setId(std::string("d-9")).build())
                   : std::nullopt);
        navigator().pushNamedAndRemoveAll("/outgoing-invoice-form");
        test::awaitTask(service().finishOutgoingInvoice(satis, T::Satis, std::nullopt));
        ASSERT_EQ(navigator().currentRoute(), "/invoice-success");
        EXPECT_EQ(navigator().arguments().toMap().value("edited").toBool(), opened);
    }
    outgoing().setUpdateInvoice(std::nullopt);

    // Sgk: the document type decides which reference fields are needed, in their order.
    api::InvoiceSgkDocRefCreateDtoBuilder &sgk
        = locator.get<OutgoingInvoiceSgkDocRefViewModel>().sgkDocRefBuilder();
    sgk = api::InvoiceSgkDocRefCreateDtoBuilder();
    EXPECT_FALSE(service().validateSgkDocRef(std::nullopt));
    EXPECT_EQ(message(), "T:sgk_doc_ref_type_is_required");
    snackbars().closeAll();
    sgk.setDocNo(std::string("R-1")).setIssueDate(api::DateTime::utc(2026, 12, 1));
    EXPECT_FALSE(service().validateSgkDocRef(api::SgkDocRefTypes::Hospital));
    EXPECT_EQ(message(), "T:sgk_doc_ref_tax_payer_name_is_required");
    sgk.setTaxPayerName(std::string("Ali Veli")).setTaxPayerCode(std::string("T-7"));
    EXPECT_TRUE(service().validateSgkDocRef(api::SgkDocRefTypes::Hospital));
    snackbars().closeAll();
    EXPECT_FALSE(service().validateSgkDocRef(api::SgkDocRefTypes::Pharmacy));
    EXPECT_EQ(message(), "T:sgk_doc_ref_period_start_is_required");
    EXPECT_TRUE(service().validateSgkDocRef(api::SgkDocRefTypes::Other));
    navigator().pushNamedAndRemoveAll("/home");
}

TEST_F(InvoiceEditorTest, ATypeChangeRewritesTheLinesThatNoLongerFit)
{
    backend.onJson("GET", "/api/app/stock-query/s1/by-id",
                   test::dataJson(R"({"id":"s1","vatPercent":0.1})"));
    locator.get<AppSettingsStore>().setDefaultVatPercent(0.2);
    store().setOutgoingInvoiceDraftId(std::string("d-9"));
    const api::List<api::InvoiceItemDto> lines {
        std::vector {item("i1", 0.2, {}, "601"), item("i2", 0.0, "301"), item("i3", 0.2)}};
    backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                   test::listJson({R"({"id":"i1","invoiceId":"d-9"})"}));

    // To an exempt type: every line with VAT loses it and its withholding, and keeps the rest.
    items().setInvoiceItemList(lines);
    outgoing().itemsInvoiceType = api::InvoiceTypes::Satis;
    draft().setType(api::InvoiceTypes::Istisna);
    EXPECT_TRUE(test::awaitTask(service().syncItemsAfterTypeChange()));
    auto puts = backend.requestsTo("PUT", invoiceEditorItemPath);
    ASSERT_EQ(puts.size(), 2u);
    std::map<std::string, boost::json::object> sentById;
    for (const auto &put : puts)
        sentById[std::string(invoiceEditorBodyOf(put).at("id").as_string())]
            = invoiceEditorBodyOf(put);
    EXPECT_EQ(sentById.at("i1").at("vatPercent").to_number<double>(), 0.0);
    EXPECT_FALSE(sentById.at("i1").contains("tevkifatCode"));
    EXPECT_EQ(sentById.at("i1").at("gtip"), "1509");
    EXPECT_EQ(sentById.at("i3").at("name"), "Zeytinyağı");
    EXPECT_EQ(outgoing().itemsInvoiceType, api::InvoiceTypes::Istisna);

    // Back to a taxed type: only lines with an exemption or withholding change; their VAT
    // comes from the stock, or the default without one.
    backend.clearRequests();
    items().setInvoiceItemList(
        api::List<api::InvoiceItemDto> {std::vector {item("i1", 0.0, "301", {}, std::string("s1")),
                                                     item("i2", 0.0, {}, "601"), item("i3", 0.2)}});
    draft().setType(api::InvoiceTypes::Satis);
    EXPECT_TRUE(test::awaitTask(service().syncItemsAfterTypeChange()));
    sentById.clear();
    for (const auto &put : backend.requestsTo("PUT", invoiceEditorItemPath))
        sentById[std::string(invoiceEditorBodyOf(put).at("id").as_string())]
            = invoiceEditorBodyOf(put);
    ASSERT_EQ(sentById.size(), 2u);
    EXPECT_EQ(sentById.at("i1").at("vatPercent").to_number<double>(), 0.1);
    EXPECT_EQ(sentById.at("i2").at("vatPercent").to_number<double>(), 0.2);
    for (const char *removed : {"vatExemptCode", "gtip", "tevkifatCode", "tevkifatRatio"})
        EXPECT_FALSE(sentById.at("i1").contains(removed)) << removed;

    // The same type again, and a new invoice without a first type, rewrite nothing.
    backend.clearRequests();
    EXPECT_FALSE(test::awaitTask(service().syncItemsAfterTypeChange()));
    outgoing().itemsInvoiceType.reset();
    draft().setType(api::InvoiceTypes::Istisna);
    EXPECT_FALSE(test::awaitTask(service().syncItemsAfterTypeChange()));
    EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u);
}

// A header that turns a draft with stored lines into an export invoice, or changes its type,
// holds each line, as the rewrite after the save leaves it, to the export rule: a line of an
// exempt type goes out at VAT 0 with a reason of its type's own list, or nothing is sent (no
// header, no line) and the message is the items step's.
TEST_F(InvoiceEditorTest, AHeaderTurningStoredLinesIntoExportOnesHoldsThemToTheExportRule)
{
    using api::InvoiceScenarios;
    using api::InvoiceTypes;
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                   R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30},)"
                   R"({"code":"801","name":"Özel matrah","codeList":20}])");
    test::awaitTask(locator.get<QuickTaxExemptsViewModel>().getTaxEtemptReasons());
    receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
    store().setOutgoingInvoiceDraftId(std::string("d-9"));
    const char *toSettings = "T:export_item_vat_exempt_code_required";
    const char *toField = "T:export_item_ihrac_reason_required";
    struct Case
    {
        const char *name;
        InvoiceScenarios fromScenario;
        InvoiceTypes from;
        InvoiceTypes to;
        double vat;
        std::optional<std::string> reason;
        const char *refusal; // none: saved, the line at VAT 0 with its reason
    };
    const Case cases[] = {
        {"a domestic sale to export İstisna", InvoiceScenarios::EArsiv, InvoiceTypes::Satis,
         InvoiceTypes::Istisna, 0.2, std::nullopt, toSettings},
        {"a domestic sale to export İhraç Kayıtlı", InvoiceScenarios::EArsiv, InvoiceTypes::Satis,
         InvoiceTypes::IhracatKayitli, 0.2, std::nullopt, toField},
        {"a VAT-free line is no exempt one", InvoiceScenarios::EArsiv, InvoiceTypes::Satis,
         InvoiceTypes::Istisna, 0.0, std::nullopt, toSettings},
        {"İstisna to İhraç Kayıtlı keeps no İstisna reason", InvoiceScenarios::Ihracat,
         InvoiceTypes::Istisna, InvoiceTypes::IhracatKayitli, 0.0, "301", toField},
        {"İhraç Kayıtlı to İstisna keeps no İhraç reason", InvoiceScenarios::Ihracat,
         InvoiceTypes::IhracatKayitli, InvoiceTypes::Istisna, 0.0, "701", toSettings},
        // A rewrite to a type that is not exempt drops a reason, even one of the new list.
        {"the rewrite to Özel Matrah drops the line's reason", InvoiceScenarios::Ihracat,
         InvoiceTypes::Satis, InvoiceTypes::OzelMatrah, 0.2, "801", toSettings},
        {"a line with its own list's reason", InvoiceScenarios::EArsiv, InvoiceTypes::Satis,
         InvoiceTypes::Istisna, 0.2, "301", nullptr},
        // The type kept, the lines stay as they are but for the VAT the rule takes off.
        {"a domestic İstisna line made an export one", InvoiceScenarios::EArsiv,
         InvoiceTypes::Istisna, InvoiceTypes::Istisna, 0.2, "301", nullptr},
        {"an İhraç Kayıtlı line with its own list's reason", InvoiceScenarios::Ihracat,
         InvoiceTypes::Istisna, InvoiceTypes::IhracatKayitli, 0.2, "701", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        store().clearInvoiceSelection();
        store().setOutgoingInvoiceDraftId(std::string("d-9"));
        // The draft as opened for a change, its line stored under the old header.
        outgoing().setUpdateInvoice(api::InvoiceDtoBuilder()
                                        .setId(std::string("d-9"))
                                        .setScenario(c.fromScenario)
                                        .setType(c.from)
                                        .build());
        outgoing().itemsInvoiceType = c.from;
        items().setInvoiceItemList(
            api::List<api::InvoiceItemDto> {std::vector {item("i1", c.vat, c.reason)}});
        // The save reads the stored line back before it is rewritten.
        backend.onJson(
            "GET", "/api/app/invoice-query/d-9/invoice-items",
            test::listJson({QStringLiteral(R"({"id":"i1","invoiceId":"d-9","name":"Zeytinyağı",)"
                                           R"("quantity":2,"unitPrice":100,"vatPercent":%1%2})")
                                .arg(c.vat)
                                .arg(c.reason ? QStringLiteral(R"(,"vatExemptCode":"%1")")
                                                    .arg(QString::fromStdString(*c.reason))
                                              : QString())}));
        draft().setScenario(InvoiceScenarios::Ihracat).setType(c.to);
        backend.clearRequests();

        EXPECT_EQ(leave(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(message(), c.refusal);
            EXPECT_EQ(sent("PUT", updatePath), 0u) << "the header waits for its lines";
            EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u);
            EXPECT_EQ(outgoing().itemsInvoiceType, c.from) << "the next continue checks again";
            continue;
        }
        EXPECT_EQ(sent("PUT", updatePath), 1u);
        const auto line = invoiceEditorBodyOf(only("PUT", invoiceEditorItemPath));
        EXPECT_EQ(line.at("vatPercent").to_number<double>(), 0.0);
        EXPECT_EQ(std::string(line.at("vatExemptCode").as_string()), c.reason.value_or(""));
    }
}

TEST_F(InvoiceEditorTest, AFailedLineRewriteIsShownAndKeepsTheHeaderStep)
{
    store().setOutgoingInvoiceDraftId(std::string("d-9"));
    // The save reloads the stored lines before they are rewritten.
    backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                   test::listJson({R"({"id":"i1","invoiceId":"d-9","vatPercent":0.2})",
                                   R"({"id":"i2","invoiceId":"d-9","vatPercent":0.1})"}));
    outgoing().itemsInvoiceType = api::InvoiceTypes::Satis;
    draft().setType(api::InvoiceTypes::Istisna);
    backend.onJson("PUT", invoiceEditorItemPath, test::refusedJson, 400);
    EXPECT_EQ(leave(), false);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 2u) << "both lines were tried";
    EXPECT_EQ(outgoing().itemsInvoiceType, api::InvoiceTypes::Istisna)
        << "the next continue does not rewrite again";
}

TEST_F(InvoiceEditorTest, TheHeaderPicksWriteTheDraft)
{
    InvoiceHeaderStepModel &header = *service().header();
    const std::initializer_list<const char *> names {
        "invoice_type",       "invoice_scenarios", "invoice_doc_no_template",
        "invoice_issue_date", "invoice_currency",  "invoice_currex"};
    test::FormFields fields(*outgoing().invoiceForm(), names);
    test::bindHeaderFields(fields, header, names);
    store().setInvoiceScenarioTypesBasedOnAct({});
    store().setValidScenariosForAct({api::InvoiceScenarios::EArsiv, api::InvoiceScenarios::Paper});
    store().setValidTypesForScenario({api::InvoiceTypes::Satis, api::InvoiceTypes::Sgk});
    draft().setSgkDocRef(api::InvoiceSgkDocRefCreateDtoBuilder());

    header.pickInvoiceType(1);
    EXPECT_EQ(draft().type(), api::InvoiceTypes::Sgk);
    EXPECT_EQ(fields.value("invoice_type"), "T:SGK");
    EXPECT_TRUE(header.showsSgk());

    // A scenario without known types keeps the type; the SGK reference stays too.
    header.pickScenario(1);
    EXPECT_EQ(draft().scenario(), api::InvoiceScenarios::Paper);
    test::spinFor(50ms);
    EXPECT_EQ(draft().type(), api::InvoiceTypes::Sgk);

    // The issue date is kept inside the picker's range.
    header.pickIssueDate(QDateTime::currentDateTime().addDays(3));
    const auto issued = draft().issueDate();
    ASSERT_TRUE(issued);
    EXPECT_LE(issued->microsecondsSinceEpoch(),
              apiDate(QDateTime::currentDateTime()).microsecondsSinceEpoch())
        << "no date in the future";
    EXPECT_EQ(fields.value("invoice_issue_date"), wallClockDateTimeText(*issued));
}

// The lines in another currency are divided by the invoice's rate: the field takes only a
// rate above 0, and text that is no number leaves no rate instead of failing.
TEST_F(InvoiceEditorTest, TheExchangeRateFieldTakesOnlyARateAboveZero)
{
    InvoiceHeaderStepModel &header = *service().header();
    const auto rule = header.currencyRateRule().value<FieldValidator>();
    ASSERT_TRUE(rule);
    const QString refused = KitLocale::translate(QStringLiteral("invalid_currency_rate"));
    struct Case
    {
        const char *text;
        std::optional<QString> error;
        std::optional<double> rate;
    };
    const Case cases[] = {
        {"32,5000", std::nullopt, 32.5},
        {"1.234,5", std::nullopt, 1234.5},
        {"0", refused, 0.0},
        {"0,0000", refused, 0.0},
        {"-1,5", refused, -1.5},
        {"1,2,3", refused, std::nullopt},
        {"", rules::required()(QString()), std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(rule(text), c.error) << c.text;
        header.typeCurrencyRate(text);
        EXPECT_EQ(draft().currencyExchangeRate(), c.rate) << c.text;
    }
}

TEST_F(InvoiceEditorTest, ThePayeePickerListsOnlyAccountsWithAnIbanAndStartsUnfiltered)
{
    QuickBankViewModel &picker = locator.get<QuickBankViewModel>();
    backend.onJson(
        "GET", "/api/app/bank-account",
        test::listJson(
            {R"({"id":"b1","generatedName":"Ziraat TRY","iban":"TR33000610051978645784132"})",
             R"({"id":"b2","generatedName":"Kasa","iban":null})",
             R"({"id":"b3","generatedName":"Garanti EUR","iban":"TR320010009999901234567890"})"}));
    picker.setSearchText("Garanti");
    std::optional<std::string> picked;
    test::awaitTask(picker.openQuickBankViewModel(
        [&picked](api::BankAccountDto account) { picked = account.iban(); }));
    EXPECT_EQ(picker.searchText(), "");
    const auto request = only("GET", "/api/app/bank-account");
    EXPECT_EQ(queryOf(request), (QStringList {"CompanyId=c1"}));
    ASSERT_EQ(picker.bankAccountWithIbans().size(), 2u);
    EXPECT_EQ(modals().count(), 1) << "the sheet opens once the list is there";
    picker.pick(1);
    EXPECT_EQ(picked, std::string("TR320010009999901234567890"));

    picker.search("Ziraat");
    ASSERT_TRUE(test::waitUntil([&] { return picker.bankAccountWithIbans().size() == 1; }));

    // A failed load shows its message, keeps the list and opens no sheet.
    modals().closeAll();
    snackbars().closeAll();
    backend.onJson("GET", "/api/app/bank-account", test::refusedJson, 500);
    EXPECT_TRUE(failureOf(picker.openQuickBankViewModel([](api::BankAccountDto) {})));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(picker.bankAccountWithIbans().size(), 1u);
}

// The header step's typed fields: each edit goes into the draft alone, and a replaced draft is
// read again.
TEST_F(InvoiceEditorTest, TheHeaderFormWritesEachEditAndReadsAReplacedDraft)
{
    InvoiceHeaderStepModel &header = *service().header();
    forms::OutgoingInvoiceHeaderForm &form = *header.form();
    const std::string iban = "TR330006100519786457841326";
    draft().setPayeeIban(iban);
    form.setDescription(QStringLiteral("Teslimat cuma"));
    form.setPayeeVknTckn(QStringLiteral("1234567890"));
    EXPECT_EQ(draft().description(), std::string("Teslimat cuma"));
    EXPECT_EQ(draft().payeeVknTckn(), std::string("1234567890"));
    EXPECT_EQ(draft().payeeIban(), iban) << "a field not edited stays as the draft has it";

    api::OutgoingInvoiceCreateDtoBuilder replaced;
    replaced.setDescription(std::string("Yeni not"));
    outgoing().setOutgoingInvoiceDraftBuilder(std::move(replaced));
    EXPECT_EQ(form.description(), QStringLiteral("Yeni not"));
    EXPECT_TRUE(form.payeeVknTckn().isEmpty());
    EXPECT_FALSE(draft().payeeVknTckn()) << "reading the draft writes nothing back";

    header.takePayeeIban(QString::fromStdString(iban));
    EXPECT_EQ(form.payeeIban(), QString::fromStdString(iban));
    EXPECT_EQ(draft().payeeIban(), iban);
}

// The header's writes stay done when the reads after them fail: the first continue creates
// the draft once and moves on although its read-back fails, the retry updates it, and the
// update moves on although the list of its references fails to load. A type change rewrites
// the stored lines only on lines read: with the reads failing it rewrites nothing, and the
// next continue, its read answering, rewrites the stored line once.
TEST_F(InvoiceEditorTest, TheHeadersWritesStayDoneWhenTheReadsAfterThemFail)
{
    recordShownMessages();
    // The read of the draft's items fails on every try, however often it is retried.
    backend.failAnswer("GET", "/api/app/invoice-query/d-9/invoice-items", 1,
                       FakeBackend::refused("Kalemler okunamadı"), true);
    EXPECT_EQ(leave(), true) << "the draft write's result is the step's";
    EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 1u);
    EXPECT_EQ(store().outgoingInvoiceDraftId(), std::string("d-9"));
    EXPECT_TRUE(outgoing().isUpdateMode());
    EXPECT_TRUE(shown.contains("Kalemler okunamadı")) << shown.join(u'|').toStdString();

    backend.clearRequests();
    EXPECT_TRUE(save());
    EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 0u) << "the retry updates";
    EXPECT_EQ(sent("PUT", updatePath), 1u);

    // A type change: the lines held are no stored ones once their reads failed.
    backend.clearRequests();
    items().setInvoiceItemList(api::List<api::InvoiceItemDto> {std::vector {item("i1", 0.2)}});
    outgoing().itemsInvoiceType = api::InvoiceTypes::Satis;
    draft().setType(api::InvoiceTypes::Istisna);
    shown.clear();
    messages().reset();
    EXPECT_EQ(leave(), false);
    EXPECT_EQ(sent("PUT", updatePath), 1u) << "the header is written";
    EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u) << "no line is rewritten unread";
    EXPECT_TRUE(shown.contains("Kalemler okunamadı")) << shown.join(u'|').toStdString();
    EXPECT_EQ(outgoing().itemsInvoiceType, api::InvoiceTypes::Satis);

    // The reads answer: the next continue rewrites the stored line once.
    backend.clearFailures();
    backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                   test::listJson({R"({"id":"i1","invoiceId":"d-9","name":"Fındık",)"
                                   R"("quantity":2,"unitPrice":100,"vatPercent":0.2})"}));
    backend.clearRequests();
    EXPECT_EQ(leave(), true);
    EXPECT_EQ(sent("PUT", updatePath), 1u);
    EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 1u) << "the line is rewritten once";
    EXPECT_EQ(outgoing().itemsInvoiceType, api::InvoiceTypes::Istisna);
}

// The draft's write is taken but the read after it fails, on every try: the steps after the
// header stay on the scenario, type and currency just written. An export draft's new line gets
// the export form and the export rule, and the end check is the written type's; the next read
// that answers takes over.
TEST_F(InvoiceEditorTest, AFailedReadAfterTheHeaderSaveLeavesTheStepsOnTheWrittenDraft)
{
    using api::InvoiceScenarios;
    using api::InvoiceTypes;
    recordShownMessages();
    receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
    draft()
        .setScenario(InvoiceScenarios::Ihracat)
        .setType(InvoiceTypes::Istisna)
        .setCurrencyId(978)
        .setCurrencyExchangeRate(35.25);
    const QString readPath = QStringLiteral("/api/app/invoice-query/d-9/invoice-by-id");
    backend.failAnswer("GET", readPath, 1, FakeBackend::refused("Taslak okunamadı"), true);
    EXPECT_EQ(leave(), true) << "the write's result is the step's";
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_TRUE(shown.contains("Taslak okunamadı")) << shown.join(u'|').toStdString();
    EXPECT_FALSE(store().selectedInvoice()) << "nothing was read";
    EXPECT_EQ(store().selectedInvoiceScenario(), InvoiceScenarios::Ihracat);
    EXPECT_EQ(store().selectedInvoiceType(), InvoiceTypes::Istisna);
    EXPECT_EQ(store().selectedInvoiceCurrencyId(), 978);

    OutgoingInvoiceLine &line = locator.get<OutgoingInvoiceLine>();
    OutgoingInvoiceItemTaxesViewModel &taxes = locator.get<OutgoingInvoiceItemTaxesViewModel>();
    const QVariantMap form = line.form();
    EXPECT_TRUE(form.value("showGtip").toBool());
    EXPECT_TRUE(form.value("gtipRequired").toBool());
    EXPECT_TRUE(form.value("showDelivery").toBool());
    EXPECT_EQ(taxes.taxes().value("vatMode"), "none") << "no VAT field on an export line";
    // A fresh install has no default reason: the export rule refuses the line.
    line.builder.setName(std::string("Fındık")).setQuantity(2.0).setUnitPrice(100.0);
    snackbars().closeAll();
    EXPECT_FALSE(items().validateItem());
    EXPECT_EQ(message(), "T:export_item_vat_exempt_code_required");
    EXPECT_EQ(sent("POST", invoiceEditorItemPath), 0u);

    // The draft updated to İhraç Kayıtlı, its read failing again: the reason field shows, and
    // the end check is that type's.
    backend.clearRequests();
    draft().setType(InvoiceTypes::IhracatKayitli);
    EXPECT_EQ(leave(), true);
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("PUT", updatePath), 1u);
    EXPECT_EQ(store().selectedInvoiceType(), InvoiceTypes::IhracatKayitli);
    EXPECT_TRUE(taxes.taxes().value("showExempts").toBool());
    snackbars().closeAll();
    navigator().pushNamedAndRemoveAll("/outgoing-invoice-form");
    items().setInvoiceItemList(api::List<api::InvoiceItemDto> {std::vector {item("i1", 0.2)}});
    service().finishForm();
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(message(), "T:vat_exempt_code_is_required_for_ihrac_kayitli");
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form");

    // A read that answers takes over from what was written.
    backend.clearFailures();
    test::awaitTask(store().loadSelectedInvoice(std::string("d-9")));
    EXPECT_EQ(store().selectedInvoiceType(), InvoiceTypes::Satis);
    EXPECT_EQ(store().selectedInvoiceScenario(), std::nullopt);
    navigator().pushNamedAndRemoveAll("/home");
}

// The header step's continue asked again while its save runs sends nothing more: one draft, one
// update, and each waiting return reference stored once.
TEST_F(InvoiceEditorTest, TheHeaderStepSavesOnceWhileItsSaveRuns)
{
    OutgoingInvoiceDocRefViewModel &returns = locator.get<OutgoingInvoiceDocRefViewModel>();
    const QString returnPath = QStringLiteral("/api/app/invoice-doc-ref");
    backend.onJson("POST", returnPath, test::idJson);
    const auto slowly = [](const QByteArray &json) {
        FakeBackend::Reply reply = FakeBackend::json(json);
        reply.delay = 150ms;
        return reply;
    };
    backend.on("POST", invoiceEditorDraftPath,
               slowly(R"({"status":{"success":true},"data":{"id":"d-9"}})"));
    backend.on("PUT", updatePath, slowly(R"({"status":{"success":true},"data":{"id":"d-9"}})"));
    struct Case
    {
        const char *name;
        const char *method;
        QString path;
    };
    const Case cases[] = {
        {"the draft", "POST", invoiceEditorDraftPath},
        {"its update", "PUT", updatePath},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (outgoing().isUpdateMode()) {
            returns.openDocRefForm(true);
            returns.setDocNo(QStringLiteral("R-1"));
            test::awaitTask(returns.applyInvoiceDocRefForm());
            modals().closeAll();
        }
        backend.clearRequests();
        service().leaveHeaderStep(QJSValue());
        service().leaveHeaderStep(QJSValue());
        ASSERT_TRUE(test::waitUntil([&] { return sent(c.method, c.path) == 1u; }));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(sent(c.method, c.path), 1u) << "one tap, one write";
        EXPECT_EQ(sent("POST", invoiceEditorDraftPath), QString(c.method) == "POST" ? 1u : 0u);
        EXPECT_EQ(sent("POST", returnPath), QString(c.method) == "PUT" ? 1u : 0u)
            << "the waiting return reference is stored once";
    }
    EXPECT_TRUE(returns.notCreatedDocRefCreateBuilderList().empty());

    // The waiting references posted by two callers at once go once as well.
    returns.openDocRefForm(true);
    returns.setDocNo(QStringLiteral("R-2"));
    test::awaitTask(returns.applyInvoiceDocRefForm());
    modals().closeAll();
    backend.on("POST", returnPath, slowly(test::idJson));
    backend.clearRequests();
    auto first = returns.createNotCreatedDocRefs(std::string("d-9"));
    auto second = returns.createNotCreatedDocRefs(std::string("d-9"));
    test::awaitTask(std::move(second));
    test::awaitTask(std::move(first));
    EXPECT_EQ(sent("POST", returnPath), 1u);
}

TEST(ReceiverBalanceLine, ShowsThePlainNumberAndTheCurrencysCode)
{
    const auto text = [](std::optional<double> rem, const char *code) {
        return OutgoingInvoiceReceiverViewModel::balanceLine(rem, QString::fromUtf8(code))
            .value("text")
            .toString();
    };
    EXPECT_EQ(text(-7320.4, "TRY"), "7320.4 TRY " + KitLocale::translate("debt"));
    EXPECT_EQ(text(1500, "USD"), "1500.0 USD " + KitLocale::translate("need_payment"));
    EXPECT_EQ(text(250.5, "TRY"), "250.5 TRY " + KitLocale::translate("need_payment"));
    EXPECT_EQ(text(0.1 + 0.2, "EUR"),
              "0.30000000000000004 EUR " + KitLocale::translate("need_payment"));
    EXPECT_EQ(text(0, "TRY"), "");
    EXPECT_EQ(text(std::nullopt, "TRY"), "");
}

// The header step's save answers after its company was left or the session ended: the old
// company's draft goes back into no store in update mode and its lines step does not start.
TEST_F(InvoiceEditorTest, AHeaderSaveAnsweredAfterItsCompanyEndedLandsNowhere)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        fillDraftOfC1();
        leaveWhileWriting(leaving, "POST", invoiceEditorDraftPath,
                          FakeBackend::json(R"({"status":{"success":true},"data":{"id":"d-9"}})"),
                          [this] { service().leaveHeaderStep(QJSValue()); });
        EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 1u);
        EXPECT_FALSE(store().outgoingInvoiceDraftId()) << "the old draft is back in the store";
        EXPECT_FALSE(outgoing().isUpdateMode());
        EXPECT_EQ(sent("GET", "/api/app/invoice-query/d-9/invoice-items"), 0u)
            << "the lines step read the old draft's items";
        EXPECT_EQ(sent("GET", "/api/app/invoice-query/d-9/invoice-by-id"), 0u);
        EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(", ").toStdString();
    }
}

// The header step's save is taken, and its company is left or its session ends while the draft's
// lines are read back: the lines step does not start, so its new line's definitions and lists are
// not asked for, and nothing is shown.
TEST_F(InvoiceEditorTest, AHeaderSaveWhoseReadBackEndsWithItsWorkStartsNoLinesStep)
{
    const QString readBack = QStringLiteral("/api/app/invoice-query/d-9/invoice-items");
    backend.onJson("POST", invoiceEditorDraftPath,
                   R"({"status":{"success":true},"data":{"id":"d-9"}})");
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        fillDraftOfC1();
        leaveWhileWriting(leaving, "GET", readBack, FakeBackend::json(test::listJson({})),
                          [this] { service().leaveHeaderStep(QJSValue()); });
        EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 1u);
        for (const char *later :
             {"/api/app/definitions/measurement-units", "/api/app/definitions/tax-exempt-reason",
              "/api/app/definitions/tevkifat", "/api/app/warehouse",
              "/api/app/invoice-query/d-9/invoice-by-id"})
            EXPECT_EQ(sent("GET", later), 0u) << later;
        EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(", ").toStdString();
    }
}

namespace {

const QString exemptReasonsPath = QStringLiteral("/api/app/definitions/tax-exempt-reason");
const QByteArray everyExemptReason = R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                                     R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30},)"
                                     R"({"code":"801","name":"Özel matrah","codeList":20}])";

QString lineJson(const char *invoiceId, const char *reason)
{
    return QStringLiteral(R"({"id":"%1-l1","invoiceId":"%1","name":"Fındık","quantity":2,)"
                          R"("unitPrice":100,"vatPercent":0,"vatExemptCode":"%2"})")
        .arg(invoiceId, reason);
}

} // namespace

// Every road to a new invoice starts it without lines: its header step is checked on its own,
// never against the İhraç Kayıtlı lines the last invoice left behind, and the new İstisna
// export draft is sent.
TEST_F(InvoiceEditorTest, ANewInvoiceIsCheckedOnItsOwnLinesOnEveryRoadToIt)
{
    using api::InvoiceScenarios;
    using api::InvoiceTypes;
    backend.onJson("GET", exemptReasonsPath, everyExemptReason);
    // The invoice to repeat: an İhraç Kayıtlı export invoice with its line.
    backend.onJson("GET", "/api/app/invoice-query/r1/invoice-by-id",
                   test::dataJson(R"({"id":"r1","actId":"a1","scenario":40,"type":50,)"
                                  R"("status":30,"direction":20})"));
    backend.onJson("GET", "/api/app/invoice-query/r1/invoice-items",
                   test::listJson({lineJson("r1", "701")}));
    backend.onJson("GET", "/api/app/invoice-sgk-doc-ref/by-invoice-id*", test::okJson);
    backend.onJson("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*", test::okJson);
    backend.onJson("GET", "/api/app/act-query/a1/by-id",
                   test::dataJson(test::actJson("a1", "2222222222")));
    const auto exportDraft = [this](InvoiceTypes type) {
        fillDraft();
        draft().setScenario(InvoiceScenarios::Ihracat).setType(type);
        receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
    };
    // The last invoice, saved with its İhraç Kayıtlı line read back.
    const auto saveExportInvoice = [this, exportDraft] {
        backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                       test::listJson({lineJson("d-9", "701")}));
        exportDraft(InvoiceTypes::IhracatKayitli);
        ASSERT_EQ(leave(), true);
        ASSERT_EQ(items().invoiceItemList().size(), 1u);
        backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items", test::listJson({}));
    };
    struct Road
    {
        const char *name;
        std::function<void()> before; // the last invoice
        std::function<void()> open; // the new one
    };
    const Road roads[] = {
        // First: the form page's own start counts on no open before it.
        {"the form page pushed from another page", saveExportInvoice,
         [this] {
             navigator().pushNamed("/outgoing-invoice-form");
             outgoing().openNewFormUnlessOpened();
             test::waitUntil([this] { return outgoing().formReady(); }, 10s);
             ASSERT_TRUE(test::waitUntilSettled());
         }},
        {"Yeni after a saved invoice", saveExportInvoice,
         [this] { test::awaitTask(outgoing().openOutgoingInvoiceForm()); }},
        {"Yeni after Tekrarla",
         [this] {
             test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("r1"), true));
             ASSERT_EQ(items().invoiceItemList().size(), 1u);
         },
         [this] { test::awaitTask(outgoing().openOutgoingInvoiceForm()); }},
        {"Yeni after a repeat saved",
         [this, exportDraft] {
             test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("r1"), true));
             backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                            test::listJson({lineJson("d-9", "701")}));
             exportDraft(InvoiceTypes::IhracatKayitli);
             ASSERT_EQ(leave(), true);
             backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items", test::listJson({}));
         },
         [this] { test::awaitTask(outgoing().openOutgoingInvoiceForm()); }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        navigator().pushNamedAndRemoveAll("/home");
        road.before();
        road.open();
        EXPECT_TRUE(items().invoiceItemList().empty()) << "a new invoice starts without lines";
        snackbars().closeAll();
        exportDraft(InvoiceTypes::Istisna);
        backend.clearRequests();
        EXPECT_EQ(leave(), true);
        EXPECT_EQ(message(), "");
        const auto created = invoiceEditorBodyOf(only("POST", invoiceEditorDraftPath));
        EXPECT_EQ(created.at("type").to_number<int>(), 20);
        EXPECT_FALSE(created.contains("originalInvoiceId"));
        EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u) << "no other invoice's line is touched";
        ASSERT_TRUE(test::waitUntilSettled());
    }
}

// A line's answer for an invoice the form has left lands nowhere: the new invoice's header is
// checked on no line of the last one.
TEST_F(InvoiceEditorTest, TheLastInvoicesLinesAnsweredLateLandNowhere)
{
    using api::InvoiceScenarios;
    backend.onJson("GET", exemptReasonsPath, everyExemptReason);
    FakeBackend::Reply late = FakeBackend::json(test::listJson({lineJson("d-9", "701")}));
    late.delay = 300ms;
    backend.on("GET", "/api/app/invoice-query/d-9/invoice-items", late);
    runAction(messages(), items().loadInvoiceItems(std::string("d-9")));
    test::awaitTask(outgoing().openOutgoingInvoiceForm());
    test::waitUntil([this] { return sent("GET", "/api/app/invoice-query/d-9/invoice-items") > 0; },
                    10s);
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_TRUE(items().invoiceItemList().empty());
    fillDraft();
    draft().setScenario(InvoiceScenarios::Ihracat).setType(api::InvoiceTypes::Istisna);
    receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
    EXPECT_EQ(leave(), true);
    EXPECT_EQ(sent("POST", invoiceEditorDraftPath), 1u);
}

// The header of a stored invoice turned into an export one checks its lines on the exemption
// list as read under the current company: a list the run has not read is read, one on its way
// is waited for, one read under another company is read again. A read that fails, on every
// try, is told as itself and sends nothing; the next continue reads again.
TEST_F(InvoiceEditorTest, TheHeaderCheckReadsTheExemptionListItNeeds)
{
    using api::InvoiceScenarios;
    using api::InvoiceTypes;
    recordShownMessages();
    shortenTimeOuts();
    QuickTaxExemptsViewModel &reasons = locator.get<QuickTaxExemptsViewModel>();
    int companyCount = 0;
    // Another company made current: what was read before is another company's.
    const auto switchCompany = [this, &companyCount] {
        const std::string id = "c" + std::to_string(++companyCount);
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId(id).setMainCurrencyId(949).build());
    };
    // A stored domestic invoice with its line of the type's own list, made an export one.
    const auto openForChange = [this](InvoiceTypes type, const char *reason) {
        fillDraft();
        store().clearInvoiceSelection();
        store().setOutgoingInvoiceDraftId(std::string("d-9"));
        outgoing().setUpdateInvoice(api::InvoiceDtoBuilder()
                                        .setId(std::string("d-9"))
                                        .setScenario(InvoiceScenarios::EArsiv)
                                        .setType(type)
                                        .build());
        outgoing().itemsInvoiceType = type;
        backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-items",
                       test::listJson({lineJson("d-9", reason)}));
        draft().setScenario(InvoiceScenarios::Ihracat).setType(type);
        receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
    };
    struct Type
    {
        InvoiceTypes type;
        const char *reason;
    };
    const Type types[] = {{InvoiceTypes::Istisna, "301"},
                          {InvoiceTypes::OzelMatrah, "801"},
                          {InvoiceTypes::IhracatKayitli, "701"}};
    struct Failure
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    const Failure failures[] = {{"refused", FakeBackend::refused("Liste yok")},
                                {"dropped", FakeBackend::dropped()},
                                {"no list in the answer", FakeBackend::json("")}};
    // The reads of the list that the header's check made: those before its update went out
    // (the item form after it reads the list again).
    const auto checkReads = [this] {
        std::size_t reads = 0;
        for (const auto &request : backend.requests()) {
            if (request.method == "PUT" && request.path == updatePath)
                break;
            reads += request.method == "GET" && request.path == exemptReasonsPath;
        }
        return reads;
    };
    const auto leaveSettled = [this] {
        const auto left = leave();
        EXPECT_TRUE(test::waitUntilSettled());
        return left;
    };
    for (const Type &t : types) {
        SCOPED_TRACE(int(t.type));
        // Not read under this company: the check reads it, once.
        backend.onJson("GET", exemptReasonsPath, everyExemptReason);
        switchCompany();
        openForChange(t.type, t.reason);
        backend.clearRequests();
        EXPECT_EQ(leaveSettled(), true);
        EXPECT_EQ(checkReads(), 1u);
        EXPECT_EQ(sent("PUT", updatePath), 1u);
        // Held: the next continue reads nothing.
        openForChange(t.type, t.reason);
        backend.clearRequests();
        EXPECT_EQ(leaveSettled(), true);
        EXPECT_EQ(checkReads(), 0u);

        // Failing on every try: told as the read's failure, nothing sent, each try reads again.
        for (const Failure &failure : failures) {
            SCOPED_TRACE(failure.name);
            switchCompany();
            openForChange(t.type, t.reason);
            backend.failAnswer("GET", exemptReasonsPath, 1, failure.reply, true);
            for (int attempt = 0; attempt < 2; ++attempt) {
                messages().reset();
                shown.clear();
                backend.clearRequests();
                EXPECT_EQ(leaveSettled(), false);
                EXPECT_GE(sent("GET", exemptReasonsPath), 1u) << "each try reads again";
                EXPECT_TRUE(shown.contains("T:failed_to_get_tax_etempt_reasons"))
                    << shown.join(u'|').toStdString();
                EXPECT_FALSE(shown.join(u'|').contains("export_item"));
                EXPECT_EQ(sent("PUT", updatePath), 0u);
                EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u);
            }
            backend.clearFailures();
            backend.clearRequests();
            EXPECT_EQ(leaveSettled(), true) << "a read that answers lets the header go";
            EXPECT_EQ(sent("PUT", updatePath), 1u);
        }

        // On its way when the continue comes: waited for, not read twice.
        switchCompany();
        openForChange(t.type, t.reason);
        FakeBackend::Reply late = FakeBackend::json(everyExemptReason);
        late.delay = 300ms;
        backend.on("GET", exemptReasonsPath, late);
        backend.clearRequests();
        runAction(messages(), reasons.getTaxEtemptReasons());
        EXPECT_EQ(leaveSettled(), true);
        EXPECT_EQ(checkReads(), 1u);
        EXPECT_EQ(sent("PUT", updatePath), 1u);

        // Read under the last company, which listed no such reason: read again under this one.
        backend.onJson("GET", exemptReasonsPath, "[]");
        test::awaitTask(reasons.getTaxEtemptReasons());
        switchCompany();
        backend.onJson("GET", exemptReasonsPath, everyExemptReason);
        openForChange(t.type, t.reason);
        backend.clearRequests();
        EXPECT_EQ(leaveSettled(), true);
        EXPECT_EQ(checkReads(), 1u);
        EXPECT_EQ(sent("PUT", updatePath), 1u);
    }
}

namespace {

// The invoice read for "Düzenle" and "Tekrarla": an export invoice to the Hamburg receiver.
const QByteArray hamburgInvoice
    = test::dataJson(R"({"id":"r1","actId":"a1","scenario":40,"type":20,"status":30,)"
                     R"("direction":20,"companyPeriodId":"p1"})");
const QByteArray hamburgAct = test::dataJson(
    R"({"id":"a1","vknTckn":"2222222222","type":30,"companyId":"c1","title":"Hamburg Feinkost",)"
    R"("legalName":"Hamburg Feinkost GmbH","countryId":49,"mainCurrencyId":978,)"
    R"("isAbroadCustomer":true,"isLocked":false,"isDisabled":false,"scenario":40})");

} // namespace

// Every road into the form starts it without the receiver of another invoice: no act, none of
// its addresses, contacts or e-invoice registration, no typed field, and no late answer of a
// read begun for the invoice left. "Devam" then needs an act picked.
TEST_F(InvoiceEditorTest, EveryRoadIntoTheFormStartsWithoutAnotherInvoicesReceiver)
{
    using api::InvoiceScenarios;
    backend.onJson("GET", exemptReasonsPath, everyExemptReason);
    // The scenarios the receivers give: an export one, and the fixture's.
    answerScenarios(R"([{"scenario":{"id":40},"types":[{"id":20},{"id":50}]},)"
                    R"({"scenario":{"id":10},"types":[{"id":10},{"id":20},{"id":70}]},)"
                    R"({"scenario":{"id":100},"types":[{"id":10},{"id":60}]}])");
    backend.onJson("GET", "/api/app/invoice-query/r1/invoice-by-id", hamburgInvoice);
    // The repeat's draft as read back: an İstisna export invoice, which finishes without a check.
    backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-by-id",
                   test::dataJson(R"({"id":"d-9","actId":"a1","scenario":40,"type":20,)"
                                  R"("status":10,"direction":20})"));
    backend.onJson("GET", "/api/app/invoice-query/r1/invoice-items", test::listJson({}));
    backend.onJson("GET", "/api/app/invoice-sgk-doc-ref/by-invoice-id*", test::okJson);
    backend.onJson("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*", test::okJson);
    backend.onJson("GET", "/api/app/act-query/a1/by-id", hamburgAct);
    backend.onJson("GET", "/api/app/act-query/a3/by-id",
                   test::dataJson(test::actJson("a3", "3333333333")));
    answerGibUsers({R"({"name":"HAMBURG FEINKOST","isDisabled":false})"});
    // The receiver step's tax number, as its page registers it: required, and shown from the
    // receiver's fields.
    test::FormFields fields(*receiver().receiverForm(), {"vkntckn"});
    test::bindReceiverFields(fields, *receiver().fields(), {"vkntckn"});
    receiver().receiverForm()->field("vkntckn")->setValidator(requiredTextValidator());

    // The form opened by openOutgoingInvoiceForm: its pushed page starts as the app's does.
    const auto openForm = [this](std::optional<std::string> id, bool repeat) {
        test::awaitTask(outgoing().openOutgoingInvoiceForm(id, repeat));
        outgoing().openNewFormUnlessOpened();
        ASSERT_TRUE(test::waitUntilSettled());
    };
    const auto pickHamburg = [this] {
        test::awaitTask(receiver().selectAct(act("2222222222", InvoiceScenarios::Ihracat, true)));
        ASSERT_TRUE(test::waitUntilSettled());
    };
    // A repeat keeps the header of the invoice it repeats.
    const auto saveIt = [this] {
        if (!outgoing().isRepeatMode())
            fillDraft();
        ASSERT_EQ(leave(), true);
        ASSERT_TRUE(test::waitUntilSettled());
    };
    // "Yeni Fatura" on home, or any page's way to the form: the route is pushed, and the page
    // starts a new invoice.
    const auto yeniFatura = [this] {
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        outgoing().openNewFormUnlessOpened();
        test::waitUntil([this] { return outgoing().formReady(); }, 10s);
        ASSERT_TRUE(test::waitUntilSettled());
    };
    const auto newFromList = [openForm] { openForm(std::nullopt, false); };
    struct Road
    {
        const char *name;
        std::function<void()> before; // the invoice left
        std::function<void()> open; // the new one
    };
    const Road roads[] = {
        {"Yeni Fatura after a saved invoice",
         [&] {
             newFromList();
             pickHamburg();
             saveIt();
         },
         yeniFatura},
        {"a new invoice from the list after a saved invoice",
         [&] {
             newFromList();
             pickHamburg();
             saveIt();
         },
         newFromList},
        {"Yeni Fatura after Tekrarla finished",
         [&] {
             openForm(std::string("r1"), true);
             ASSERT_TRUE(receiver().hasSelectedAct());
             saveIt();
             service().finishForm();
             ASSERT_TRUE(test::waitUntilSettled());
             ASSERT_EQ(navigator().currentRoute(), "/invoice-success");
         },
         yeniFatura},
        {"a new invoice after Tekrarla saved",
         [&] {
             openForm(std::string("r1"), true);
             saveIt();
         },
         newFromList},
        {"a new invoice after Düzenle", [&] { openForm(std::string("r1"), false); }, newFromList},
        {"a new invoice after Düzenle left before its receiver was read",
         [&] {
             FakeBackend::Reply late = FakeBackend::json(hamburgAct);
             late.delay = 600ms;
             backend.on("GET", "/api/app/act-query/a1/by-id", late);
             test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("r1")));
             outgoing().openNewFormUnlessOpened();
             ASSERT_FALSE(receiver().hasSelectedAct()) << "the receiver is still on its way";
         },
         [&] {
             newFromList();
             backend.onJson("GET", "/api/app/act-query/a1/by-id", hamburgAct);
         }},
        {"a new invoice after a signing's receiver check",
         [&] {
             test::awaitTask(
                 outgoing().checkEArchiveReceiver(api::InvoiceDtoBuilder()
                                                      .setId(std::string("r1"))
                                                      .setActId(std::string("a1"))
                                                      .setScenario(InvoiceScenarios::Temel)
                                                      .build()));
             ASSERT_TRUE(receiver().hasSelectedAct());
         },
         yeniFatura},
        {"a new invoice after a company switch",
         [&] {
             newFromList();
             pickHamburg();
             companies().setCurrentCompany(
                 api::CompanyWithRolesDtoBuilder().setId("c2").setMainCurrencyId(949).build());
             // The new company's registration, as its loads bring it.
             setRegistration(true);
         },
         newFromList},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        navigator().pushNamedAndRemoveAll("/home");
        fillDraftOfC1();
        backend.clearRequests();
        road.before();
        ASSERT_TRUE(test::waitUntilSettled());
        road.open();
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_FALSE(receiver().hasSelectedAct());
        EXPECT_FALSE(receiver().isGibUser()) << "no registration of another receiver";
        EXPECT_TRUE(receiver().gibUserList().empty());
        EXPECT_TRUE(receiver().gibUserPkAliasList().empty());
        EXPECT_TRUE(receiver().selectedActInvoiceAddresses().empty());
        EXPECT_TRUE(receiver().selectedActDeliveryAddresses().empty());
        EXPECT_TRUE(receiver().selectedActContacts().empty());
        EXPECT_FALSE(receiver().taxPayer());
        EXPECT_FALSE(receiver().gibUserInfo());
        EXPECT_FALSE(receiver().receiverActBuilder().vknTckn());
        EXPECT_EQ(receiver().fields()->act()->vknTckn(), QString());
        EXPECT_EQ(fields.value("vkntckn").toString(), QString());
        EXPECT_FALSE(draft().actId());
        EXPECT_FALSE(draft().receiverPkAlias());
        EXPECT_FALSE(receiver().receiverForm()->validate()) << "Devam needs an act picked";

        // A picked act lets "Devam" go on.
        test::awaitTask(receiver().selectAct(act("3333333333")));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(fields.value("vkntckn").toString(), QString("3333333333"));
        EXPECT_TRUE(receiver().receiverForm()->validate());
    }
}

namespace {

const QString draftLinesPath = QStringLiteral("/api/app/invoice-query/d-9/invoice-items");
// The line stored on the draft: 20 % and no exemption reason.
const QString taxedLineJson
    = QStringLiteral(R"({"id":"i1","invoiceId":"d-9","name":"Fındık","quantity":2,)"
                     R"("unitPrice":100,"vatPercent":0.2})");

// The edited line as the item sheet fills it: 2 × 100 at 20 %, no exemption reason.
void fillTaxedLine(OutgoingInvoiceLine &line)
{
    api::InvoiceItemCreateDtoBuilder builder;
    builder.setName(std::string("Fındık")).setQuantity(2.0).setUnitPrice(100.0).setVatPercent(0.2);
    line.reset(std::move(builder));
    line.updateTotal();
}

} // namespace

// The finish reads the draft's lines again when those held are not the stored ones; its success
// page follows the form it was finished on, never a page the user opened meanwhile.
TEST_F(InvoiceEditorTest, TheFinishsSuccessPageOpensOnlyOverItsOwnForm)
{
    struct Case
    {
        const char *name;
        test::PageRoad road;
        bool fails;
        QStringList pages;
    };
    const Case cases[] = {
        {"the user stays",
         test::PageRoad::Stays,
         false,
         {"/home", "/outgoing-invoice-form", "/invoice-success"}},
        {"another page opened",
         test::PageRoad::OpenedAnother,
         false,
         {"/home", "/outgoing-invoice-form", "<other>"}},
        {"the user went back", test::PageRoad::WentBack, false, {"/home"}},
        {"the read failed", test::PageRoad::Stays, true, {"/home", "/outgoing-invoice-form"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        // Lines held from before the draft was stored: not its stored ones.
        store().clearInvoiceSelection();
        store().setOutgoingInvoiceDraftId(std::nullopt);
        items().setInvoiceItemList(api::List<api::InvoiceItemDto> {});
        store().setOutgoingInvoiceDraftId(std::string("d-9"));
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", draftLinesPath, held);
        backend.clearRequests();
        service().finishForm();
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", draftLinesPath) == 1u; }, 10s));
        ASSERT_TRUE(test::takePageRoad(c.road, navigator()));
        // The other page as the route table names it.
        QStringList pages = c.pages;
        pages.replaceInStrings(QStringLiteral("<other>"), navigator().currentRoute());
        ASSERT_EQ(backend.answerHeld("GET", draftLinesPath,
                                     c.fails ? FakeBackend::refused("Kalemler okunamadı")
                                             : FakeBackend::json(test::listJson({taxedLineJson}))),
                  1u);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(navigator().stackNames().join(u','), pages.join(u','));
        messages().reset();
    }
}

// A line stored on a draft whose reads after it failed or came late: the lines held are no
// stored ones. The header made an export one of a type that takes a reason reads the draft's
// lines again, and refuses the line without its reason (or, the read failing again, says the
// read's own message); nothing of the header or the lines is written. The type change's
// rewrite makes no line exempt without its reason either.
TEST_F(InvoiceEditorTest, TheHeaderCheckReadsTheLinesAgainAfterReadsThatFailedOrCameLate)
{
    using api::InvoiceScenarios;
    using api::InvoiceTypes;
    recordShownMessages();
    backend.onJson("GET", exemptReasonsPath, everyExemptReason);
    backend.onJson("POST", invoiceEditorItemPath, test::idJson);
    const FakeBackend::Reply readFails = FakeBackend::refused("Kalemler okunamadı");
    OutgoingInvoiceLine &line = locator.get<OutgoingInvoiceLine>();
    // The draft opened for a change, a domestic Satış one whose lines were read (none), and its
    // line stored from the items step.
    const auto storeLineOnDraft = [&](const std::function<void()> &aroundTheStore) {
        fillDraft();
        store().clearInvoiceSelection();
        store().setOutgoingInvoiceDraftId(std::string("d-9"));
        const auto opened = api::InvoiceDtoBuilder()
                                .setId(std::string("d-9"))
                                .setScenario(InvoiceScenarios::EArsiv)
                                .setType(InvoiceTypes::Satis)
                                .build();
        outgoing().setUpdateInvoice(opened);
        store().setSelectedInvoice(opened);
        outgoing().itemsInvoiceType = InvoiceTypes::Satis;
        backend.onJson("GET", draftLinesPath, test::listJson({}));
        test::awaitTask(items().loadInvoiceItems(std::string("d-9")));
        ASSERT_TRUE(items().invoiceItemList().empty());
        backend.onJson("GET", draftLinesPath, test::listJson({taxedLineJson}));
        aroundTheStore();
        fillTaxedLine(line);
        backend.clearRequests();
        test::awaitTask(items().saveOutgoingInvoiceItem());
        ASSERT_EQ(sent("POST", invoiceEditorItemPath), 1u) << "the line is stored";
    };
    struct Reads
    {
        const char *name;
        std::function<void()> aroundTheStore;
        // Whether the check's own read answers.
        bool checkReads;
    };
    const Reads reads[] = {
        {"the read after the store fails once",
         [&] { backend.failAnswer("GET", draftLinesPath, 1, readFails); }, true},
        {"every read fails", [&] { backend.failAnswer("GET", draftLinesPath, 1, readFails, true); },
         false},
        {"a read sent before the store answers after it, the read after it failing",
         [&] {
             FakeBackend::Reply held = FakeBackend::json(test::listJson({}));
             held.noAnswer = true;
             backend.on("GET", draftLinesPath, held);
             backend.clearRequests();
             runAction(messages(), items().loadInvoiceItems(std::string("d-9")));
             test::waitUntil([&] { return sent("GET", draftLinesPath) > 0; }, 10s);
             backend.onJson("GET", draftLinesPath, test::listJson({taxedLineJson}));
             backend.failAnswer("GET", draftLinesPath, 1, readFails);
         },
         true},
    };
    const InvoiceTypes types[]
        = {InvoiceTypes::Istisna, InvoiceTypes::IhracatKayitli, InvoiceTypes::OzelMatrah};
    for (const InvoiceTypes type : types) {
        for (const Reads &r : reads) {
            SCOPED_TRACE(testing::Message() << int(type) << ": " << r.name);
            backend.clearFailures();
            storeLineOnDraft(r.aroundTheStore);
            // The read that was on its way lands now, with the lines before the store.
            backend.answerHeld("GET", draftLinesPath, FakeBackend::json(test::listJson({})));
            ASSERT_TRUE(test::waitUntilSettled());
            draft().setScenario(InvoiceScenarios::Ihracat).setType(type);
            receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
            shown.clear();
            messages().reset();
            backend.clearRequests();
            EXPECT_EQ(leave(), false);
            EXPECT_GE(sent("GET", draftLinesPath), 1u) << "the check reads the lines";
            const QString said = shown.join(u'|');
            if (r.checkReads) {
                EXPECT_TRUE(said.contains("export_item")) << said.toStdString();
            } else {
                EXPECT_TRUE(said.contains("Kalemler okunamadı")) << said.toStdString();
                EXPECT_FALSE(said.contains("export_item")) << said.toStdString();
            }
            EXPECT_EQ(sent("PUT", updatePath), 0u) << "the header is not saved";
            EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u) << "no line is made exempt";

            // The reads answering: the line is refused again, on its own stored taxes.
            backend.clearFailures();
            shown.clear();
            messages().reset();
            backend.clearRequests();
            EXPECT_EQ(leave(), false);
            EXPECT_TRUE(shown.join(u'|').contains("export_item"));
            EXPECT_EQ(sent("PUT", updatePath), 0u);
            EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u);
            ASSERT_TRUE(test::waitUntilSettled());
        }

        // The rewrite after a saved header, on the lines as read: a line without its reason is
        // not made exempt, and the next continue checks it again.
        SCOPED_TRACE(int(type));
        backend.clearFailures();
        backend.onJson("GET", draftLinesPath, test::listJson({taxedLineJson}));
        items().startWithoutLines();
        store().setOutgoingInvoiceDraftId(std::string("d-9"));
        outgoing().itemsInvoiceType = InvoiceTypes::Satis;
        draft().setScenario(InvoiceScenarios::Ihracat).setType(type);
        snackbars().closeAll();
        backend.clearRequests();
        EXPECT_ANY_THROW(test::awaitTask(service().syncItemsAfterTypeChange()));
        EXPECT_TRUE(message().contains("export_item")) << message().toStdString();
        EXPECT_EQ(sent("PUT", invoiceEditorItemPath), 0u);
        EXPECT_EQ(outgoing().itemsInvoiceType, InvoiceTypes::Satis);
        ASSERT_TRUE(test::waitUntilSettled());
    }
}

namespace {

const QString leftLinesPath = QStringLiteral("/api/app/invoice-query/d-8/invoice-items");
const QString leftInvoicePath = QStringLiteral("/api/app/invoice-query/d-8/invoice-by-id");

} // namespace

// A read of the invoice left that answers after a new invoice's first "Devam" lands nowhere,
// and neither does any read that follows it: the new export draft keeps its own header, and its
// items step refuses a 20 % line without its reason.
TEST_F(InvoiceEditorTest, ALateReadOfTheInvoiceLeftLandsNowhereNorDoesAnyReadAfterIt)
{
    using api::InvoiceScenarios;
    using api::InvoiceTypes;
    backend.onJson("GET", exemptReasonsPath, everyExemptReason);
    backend.onJson("POST", invoiceEditorItemPath, test::idJson);
    backend.onJson("DELETE", "/api/app/outgoing-invoice/i8/draft-invoice-item", test::okJson);
    backend.onJson("GET", leftInvoicePath,
                   test::dataJson(R"({"id":"d-8","scenario":100,"type":10,"status":10,)"
                                  R"("direction":20})"));
    // The new draft as read back: an İstisna export invoice.
    backend.onJson("GET", "/api/app/invoice-query/d-9/invoice-by-id",
                   test::dataJson(R"({"id":"d-9","actId":"a1","scenario":40,"type":20,)"
                                  R"("status":10,"direction":20})"));
    OutgoingInvoiceLine &line = locator.get<OutgoingInvoiceLine>();
    const auto hold = [this](const QString &path) {
        FakeBackend::Reply held = FakeBackend::json(test::listJson({}));
        held.noAnswer = true;
        backend.on("GET", path, held);
    };
    struct Road
    {
        const char *name;
        const QString *heldPath;
        QByteArray heldAnswer;
        std::function<void()> start; // the read of the invoice left, held
    };
    const QByteArray leftLines = test::listJson(
        {R"({"id":"i8","invoiceId":"d-8","name":"Çay","quantity":1,"unitPrice":50,"vatPercent":0.2})"});
    const Road roads[] = {
        {"the items step's reload", &leftLinesPath, leftLines, [this] { items().reload(); }},
        {"the item save's read", &leftLinesPath, leftLines,
         [&] {
             fillTaxedLine(line);
             runAction(messages(), items().saveOutgoingInvoiceItem());
         }},
        {"the line delete's read", &leftLinesPath, leftLines,
         [this] { runAction(messages(), items().deleteDraftInvoiceItem(std::string("i8"))); }},
        {"the invoice read after the lines", &leftInvoicePath,
         test::dataJson(R"({"id":"d-8","scenario":100,"type":10,"status":10,"direction":20})"),
         [this] { items().reload(); }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        backend.clearFailures();
        // The invoice left: a domestic Satış draft on its items step.
        fillDraft();
        store().setOutgoingInvoiceDraftId(std::string("d-8"));
        store().setSelectedInvoice(api::InvoiceDtoBuilder()
                                       .setId(std::string("d-8"))
                                       .setScenario(InvoiceScenarios::EArsiv)
                                       .setType(InvoiceTypes::Satis)
                                       .build());
        backend.onJson("GET", leftLinesPath, leftLines);
        hold(*road.heldPath);
        backend.clearRequests();
        road.start();
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", *road.heldPath) > 0; }, 10s));

        // A new export invoice, to its first "Devam".
        test::awaitTask(outgoing().openOutgoingInvoiceForm());
        outgoing().openNewFormUnlessOpened();
        fillDraft();
        draft().setScenario(InvoiceScenarios::Ihracat).setType(InvoiceTypes::Istisna);
        receiver().setSelectedAct(act("2222222222", InvoiceScenarios::Ihracat, true));
        ASSERT_EQ(leave(), true);
        ASSERT_EQ(store().outgoingInvoiceDraftId(), std::string("d-9"));

        // The read of the invoice left answers now.
        const std::size_t invoiceReads = sent("GET", leftInvoicePath);
        EXPECT_EQ(backend.answerHeld("GET", *road.heldPath, FakeBackend::json(road.heldAnswer)),
                  1u);
        ASSERT_TRUE(test::waitUntilSettled());
        if (road.heldPath == &leftLinesPath) {
            EXPECT_EQ(sent("GET", leftInvoicePath), invoiceReads)
                << "no read follows the lines of the invoice left";
        }
        ASSERT_TRUE(store().selectedInvoice());
        EXPECT_EQ(store().selectedInvoice()->id(), std::string("d-9"));
        EXPECT_EQ(store().selectedInvoiceScenario(), InvoiceScenarios::Ihracat);
        EXPECT_EQ(store().selectedInvoiceType(), InvoiceTypes::Istisna);
        EXPECT_TRUE(items().invoiceItemList().empty()) << "no line of the invoice left";

        // The items step judges the new draft's lines by its own header.
        fillTaxedLine(line);
        snackbars().closeAll();
        backend.clearRequests();
        test::awaitTask(items().saveOutgoingInvoiceItem());
        EXPECT_TRUE(message().contains("export_item")) << message().toStdString();
        EXPECT_EQ(sent("POST", invoiceEditorItemPath), 0u);
        ASSERT_TRUE(test::waitUntilSettled());
        store().setOutgoingInvoiceDraftId(std::nullopt);
    }
}

namespace {

void InvoiceEditorTest::answerReadsOfInvoiceR1()
{
    navigator().setRoutes({{"/home", {}},
                           {"/income", {}},
                           {"/outgoing-invoice-form", {}},
                           {test::otherPageRoute, {}}},
                          {"/error", {}});
    backend.onJson("GET", exemptReasonsPath, everyExemptReason);
    answerScenarios(R"([{"scenario":{"id":40},"types":[{"id":20},{"id":50}]},)"
                    R"({"scenario":{"id":10},"types":[{"id":10},{"id":20},{"id":70}]},)"
                    R"({"scenario":{"id":100},"types":[{"id":10},{"id":60}]}])");
    backend.onJson("GET", "/api/app/invoice-query/r1/invoice-items", test::listJson({}));
    backend.onJson("GET", "/api/app/invoice-sgk-doc-ref/by-invoice-id*", test::okJson);
    backend.onJson("GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*", test::okJson);
    backend.onJson("GET", "/api/app/act-query/a1/by-id", hamburgAct);
    answerGibUsers({R"({"name":"HAMBURG FEINKOST","isDisabled":false})"});
}

} // namespace

// "Düzenle" and "Tekrarla" left before the invoice's act is read: neither the invoice nor its
// act reaches the form opened next, and nothing is sent for it; the user who stays gets the
// invoice's act, and a failed read of the invoice is told.
TEST_F(InvoiceEditorTest, DuzenleOrTekrarlaLeftBeforeItsActIsReadPutsNothingIntoTheNextForm)
{
    answerReadsOfInvoiceR1();
    const QString invoicePath = QStringLiteral("/api/app/invoice-query/r1/invoice-by-id");
    const auto newInvoiceOverTheList = [this] {
        navigator().pushNamed("/outgoing-invoice-form");
        outgoing().openNewFormUnlessOpened();
        ASSERT_TRUE(test::waitUntil([this] { return outgoing().formReady(); }, 10s));
    };
    const auto backToHome = [this] { navigator().pop(); };
    enum class Outcome { Stays, Left, WentBack, Failed };
    struct Road
    {
        const char *name;
        bool repeat;
        std::function<void()> leave;
        Outcome outcome;
    };
    const Road roads[] = {
        {"Düzenle, the user staying", false, nullptr, Outcome::Stays},
        {"Tekrarla, the user staying", true, nullptr, Outcome::Stays},
        {"Düzenle left for a new invoice", false, newInvoiceOverTheList, Outcome::Left},
        {"Tekrarla left for a new invoice", true, newInvoiceOverTheList, Outcome::Left},
        {"Düzenle left by going back", false, backToHome, Outcome::WentBack},
        {"Tekrarla left by going back", true, backToHome, Outcome::WentBack},
        {"Düzenle whose invoice read fails", false, nullptr, Outcome::Failed},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/income");
        fillDraftOfC1();
        snackbars().closeAll();
        FakeBackend::Reply held = FakeBackend::json(hamburgInvoice);
        held.noAnswer = true;
        backend.on("GET", invoicePath, held);
        backend.clearRequests();
        runAction(messages(), outgoing().openOutgoingInvoiceForm(std::string("r1"), road.repeat));
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", invoicePath) == 1; }, 10s));
        if (road.leave)
            road.leave();
        backend.answerHeld("GET", invoicePath,
                           road.outcome == Outcome::Failed
                               ? FakeBackend::json(test::refusedJson, 400)
                               : FakeBackend::json(hamburgInvoice));
        ASSERT_TRUE(test::waitUntilSettled());

        QStringList writes;
        for (const auto &request : backend.requests())
            if (request.method != "GET" && !request.path.startsWith("/api/app/company/")
                && request.path != "/api/app/gib-user/search-user")
                writes << request.method + u' ' + request.path;
        if (road.outcome == Outcome::Stays) {
            // The pushed page starts as the app's does.
            outgoing().openNewFormUnlessOpened();
            EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form");
            ASSERT_TRUE(receiver().selectedAct());
            EXPECT_EQ(receiver().selectedAct()->id(), "a1");
            EXPECT_EQ(draft().actId(), "a1");
            EXPECT_EQ(road.repeat ? outgoing().isRepeatMode() : outgoing().isUpdateMode(), true);
            continue;
        }
        EXPECT_FALSE(receiver().hasSelectedAct());
        EXPECT_FALSE(draft().actId()) << "no act of the invoice left";
        EXPECT_FALSE(draft().originalInvoiceId());
        EXPECT_FALSE(outgoing().isUpdateMode());
        EXPECT_FALSE(outgoing().isRepeatMode());
        EXPECT_EQ(sent("GET", "/api/app/act-query/a1/by-id"), 0u) << "its act is not read";
        EXPECT_EQ(sent("GET", "/api/app/invoice-query/r1/invoice-items"), 0u);
        EXPECT_TRUE(writes.isEmpty()) << writes.join(", ").toStdString();
        if (road.outcome == Outcome::Failed) {
            EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
            EXPECT_EQ(navigator().currentRoute(), "/income");
        } else if (road.outcome == Outcome::WentBack) {
            EXPECT_EQ(navigator().stackNames(), QStringList({"/home"})) << "no form is pushed";
        }
    }
}

// "Düzenle" and "Tekrarla" open the form only over the list they were tapped on: a page the
// user opened during the invoice's reads stays on top, and going back from it shows the list
// with nothing of the invoice left; a user back on the list by the answer gets the form.
TEST_F(InvoiceEditorTest, DuzenleOrTekrarlaOpensTheFormOnlyOverItsOwnList)
{
    answerReadsOfInvoiceR1();
    backend.onJson("GET", "/api/app/invoice-query/r1/invoice-by-id", hamburgInvoice);
    const QString invoicePath = QStringLiteral("/api/app/invoice-query/r1/invoice-by-id");
    const QString linesPath = QStringLiteral("/api/app/invoice-query/r1/invoice-items");
    const QString form = QStringLiteral("/outgoing-invoice-form");
    const QString other = test::otherPageRoute;
    const auto backOnTheList = [this] {
        navigator().pushNamed(test::otherPageRoute);
        navigator().pop();
    };
    struct Case
    {
        const char *name;
        QString heldPath;
        std::function<void()> road;
        bool fails;
        QStringList atAnswer;
        QStringList afterBack;
    };
    const std::function<void()> stays;
    const auto opened = [this] { test::takePageRoad(test::PageRoad::OpenedAnother, navigator()); };
    const auto wentBack = [this] { test::takePageRoad(test::PageRoad::WentBack, navigator()); };
    const auto wentBackAndOpened
        = [this] { test::takePageRoad(test::PageRoad::WentBackAndOpenedAnother, navigator()); };
    const Case cases[] = {
        {"on time", invoicePath, stays, false, {"/home", "/income", form}, {"/home", "/income"}},
        {"another page opened during the invoice read",
         invoicePath,
         opened,
         false,
         {"/home", "/income", other},
         {"/home", "/income"}},
        {"another page opened during the lines read",
         linesPath,
         opened,
         false,
         {"/home", "/income", other},
         {"/home", "/income"}},
        {"another page opened and left before the answer",
         linesPath,
         backOnTheList,
         false,
         {"/home", "/income", form},
         {"/home", "/income"}},
        {"the user went back", invoicePath, wentBack, false, {"/home"}, {"/home"}},
        {"the user went back and opened another page",
         linesPath,
         wentBackAndOpened,
         false,
         {"/home", other},
         {"/home"}},
        {"the invoice read failed", invoicePath, stays, true, {"/home", "/income"}, {"/home"}},
    };
    for (const bool repeat : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(repeat ? "Tekrarla, " : "Düzenle, ") + c.name);
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/income");
            fillDraftOfC1();
            snackbars().closeAll();
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("GET", c.heldPath, held);
            backend.clearRequests();
            runAction(messages(), outgoing().openOutgoingInvoiceForm(std::string("r1"), repeat));
            ASSERT_TRUE(test::waitUntil([&] { return sent("GET", c.heldPath) == 1; }, 10s));
            if (c.road)
                c.road();
            const QByteArray answer = c.heldPath == linesPath ? test::listJson({}) : hamburgInvoice;
            ASSERT_EQ(backend.answerHeld("GET", c.heldPath,
                                         c.fails ? FakeBackend::json(test::refusedJson, 400)
                                                 : FakeBackend::json(answer)),
                      1u);
            ASSERT_TRUE(test::waitUntilSettled());
            backend.onJson("GET", c.heldPath, answer);
            EXPECT_EQ(navigator().stackNames(), c.atAnswer) << "once the reads are in";
            const bool shown = navigator().currentRoute() == form;
            if (shown) {
                // The pushed page starts as the app's does.
                outgoing().openNewFormUnlessOpened();
                EXPECT_EQ(draft().actId(), "a1");
                EXPECT_TRUE(repeat ? outgoing().isRepeatMode() : outgoing().isUpdateMode());
            } else {
                EXPECT_EQ(sent("GET", "/api/app/act-query/a1/by-id"), 0u) << "its act is not read";
                EXPECT_FALSE(draft().actId()) << "no act of the invoice left";
                EXPECT_FALSE(outgoing().isUpdateMode());
                EXPECT_FALSE(outgoing().isRepeatMode());
                EXPECT_TRUE(items().invoiceItemList().empty());
            }
            if (c.fails) {
                EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
            }
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(navigator().stackNames(), c.atAnswer) << "nothing closes it later";
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), c.afterBack) << "once the user goes back";
        }
    }
}

namespace {

// A receiver act of the stored invoice tests: the record its read answers, and the act a pick
// of it gives.
struct ReceiverAct
{
    const char *id;
    const char *vkn;
    api::InvoiceScenarios scenario;
    bool abroad;
    bool locked;
    std::int64_t country;
    const char *legalName;

    api::ActDto record() const
    {
        api::ActDtoBuilder builder;
        builder.setId(std::string(id))
            .setVknTckn(std::string(vkn))
            .setType(api::ActTypes::CustomerAndSupplier)
            .setCompanyId(std::string("c1"))
            .setTitle(std::string(legalName))
            .setLegalName(std::string(legalName))
            .setTaxOfficeName(std::string("Kadıköy"))
            .setCountryId(country)
            .setMainCurrencyId(949)
            .setIsAbroadCustomer(abroad)
            .setIsLocked(locked)
            .setIsDisabled(false)
            .setScenario(scenario);
        return builder.build();
    }
    QByteArray json() const
    {
        return test::dataJson(
            QStringLiteral(R"({"id":"%1","vknTckn":"%2","type":30,"companyId":"c1","title":"%3",)"
                           R"("legalName":"%3","taxOfficeName":"Kadıköy","countryId":%4,)"
                           R"("mainCurrencyId":949,"isAbroadCustomer":%5,"isLocked":%6,)"
                           R"("isDisabled":false,"scenario":%7})")
                .arg(id, vkn, QString::fromUtf8(legalName))
                .arg(country)
                .arg(abroad ? "true" : "false", locked ? "true" : "false")
                .arg(int(scenario)));
    }
};

// A stored invoice r1 to act a1 of one kind, with another act a3 of the same kind.
struct StoredKind
{
    ReceiverAct act;
    ReceiverAct other;
    const char *header; // the stored invoice's scenario and type
    // What the stored invoice holds of its receiver, as "field=value" pairs.
    QStringList stored;
    // What a new invoice sends for each act.
    const char *freshAct;
    const char *freshOther;

    std::string storedText() const { return stored.join(QStringLiteral(", ")).toStdString(); }
    // The stored invoice's record.
    QByteArray json() const
    {
        QStringList fields;
        for (const QString &entry : stored) {
            const qsizetype equals = entry.indexOf(u'=');
            if (entry.left(equals) != u"actId")
                fields << u'"' + entry.left(equals) + QStringLiteral("\":") + entry.mid(equals + 1);
        }
        return test::dataJson(QStringLiteral(R"({"id":"r1","actId":"a1",%1,"status":10,)"
                                             R"("direction":20,"companyPeriodId":"p1",)"
                                             R"("currencyId":949,"currencyExchangeRate":1,%2})")
                                  .arg(QString::fromLatin1(header), fields.join(u',')));
    }
};

const StoredKind eInvoiceKind {
    {"a1", "1234567890", api::InvoiceScenarios::Temel, false, false, 1, "Güneş Yapı Ltd. Şti."},
    {"a3", "3333333333", api::InvoiceScenarios::Temel, false, false, 1, "Üç Ticaret Ltd."},
    R"("scenario":10,"type":10)",
    {R"(actId="a1")", R"(actAddressId="ad1")", R"(actDeliveryAddressId="dl2")",
     R"(receiverPkAlias="urn:mail:faturapk@gunes.com")", R"(actFullAddress="Moda Cd. 1 Kadıköy")"},
    R"(actId="a1", actAddressId="ad1", receiverPkAlias="urn:mail:defaultpk@gunes.com")",
    R"(actId="a3", actAddressId="ad3", receiverPkAlias="urn:mail:ucpk@uc.com")"};
const StoredKind lockedKind {
    {"a1", "5556667778", api::InvoiceScenarios::EArsiv, false, true, 1, "Güneş Yapı Ltd. Şti."},
    {"a3", "6667778889", api::InvoiceScenarios::EArsiv, false, true, 1, "Üç Ticaret Ltd."},
    R"("scenario":100,"type":10)",
    {R"(actId="a1")", R"(actAddressId="ad1")", R"(actFullAddress="Moda Cd. 1 Kadıköy")",
     "actCountryId=1", R"(actName="Ayşe Kaya")", R"(actTaxOfficeName="Moda")"},
    R"(actId="a1", actAddressId="ad1", actCountryId=1, actName="Güneş Yapı Ltd. Şti.", )"
    R"(actTaxOfficeName="Kadıköy")",
    R"(actId="a3", actAddressId="ad3", actCountryId=1, actName="Üç Ticaret Ltd.", )"
    R"(actTaxOfficeName="Kadıköy")"};
const StoredKind abroadKind {
    {"a1", "2222222222", api::InvoiceScenarios::Ihracat, true, false, 49, "Hamburg Feinkost GmbH"},
    {"a3", "4444444444", api::InvoiceScenarios::Ihracat, true, false, 49, "Wien Handel GmbH"},
    R"("scenario":40,"type":20)",
    {R"(actId="a1")", R"(actAddressId="ad1")", R"(actFullAddress="Hafenstraße 1, Hamburg")",
     "actCountryId=49"},
    R"(actId="a1", actAddressId="ad1", actCountryId=49)",
    R"(actId="a3", actAddressId="ad3", actCountryId=49)"};

// One of the reads of a pick of act a1.
struct PickRead
{
    const char *name;
    const char *method;
    QString path;
    QString route;
};

const PickRead addressesRead {"an address list", "GET", "/api/app/act-address",
                              "/api/app/act-address"};
const PickRead contactsRead {"the contacts", "GET", "/api/app/act-contact/a1/contacts",
                             "/api/app/act-contact/*"};
const PickRead registrationRead {"the registration", "POST", "/api/app/gib-user/search-user",
                                 "/api/app/gib-user/search-user"};
const PickRead aliasRead {"the PK alias", "GET", "/api/app/gib-user/gib-user-alias",
                          "/api/app/gib-user/gib-user-alias"};
const PickRead templatesRead {"the templates", "GET",
                              "/api/app/company-invoice-template/valid-templates-for-act",
                              "/api/app/company-invoice-template/valid-templates-for-act"};
const PickRead scenariosRead {"the scenarios", "GET",
                              "/api/app/act-query/a1/invoice-scenarios-by-act-id",
                              "/api/app/act-query/*"};
const PickRead *const everyPickRead[] = {&addressesRead,    &aliasRead,     &contactsRead,
                                         &registrationRead, &templatesRead, &scenariosRead};

// Whose request of a pick: the act id or the tax number it names.
QString actOfRequest(const FakeBackend::Request &r)
{
    for (const char *id : {"a1", "a3"})
        if (r.query.queryItemValue("actId") == id || r.path.contains(QString("/%1/").arg(id)))
            return QString::fromLatin1(id);
    const QString number = r.query.hasQueryItem("criteria") ? r.query.queryItemValue("criteria")
                                                            : r.query.queryItemValue("vknTckn");
    for (const char *first : {"1234567890", "5556667778", "2222222222"})
        if (number == first)
            return QStringLiteral("a1");
    return QStringLiteral("a3");
}

// The answers of a pick's reads, for both acts: two invoice and two delivery addresses and two
// aliases for a1, one of each for a3; the tax numbers 1234567890 and 3333333333 are e-invoice
// users.
FakeBackend::Reply answerPickRead(const FakeBackend::Request &r)
{
    const auto ok = [](const QByteArray &json) {
        return FakeBackend::json(R"({"status":{"success":true},"data":)" + json + "}");
    };
    const bool first = actOfRequest(r) == "a1";
    if (r.path == "/api/app/act-address") {
        const QString type = r.query.queryItemValue("type");
        QStringList rows;
        if (type == "10")
            rows = first ? QStringList {test::addressJson("ad1", "Bağdat Cd. 5"),
                                        test::addressJson("ad2", "Moda Cd. 9")}
                         : QStringList {test::addressJson("ad3", "Ulus Cd. 3")};
        else if (type == "20")
            rows = first ? QStringList {test::addressJson("dl1", "Depo", 20),
                                        test::addressJson("dl2", "Liman", 20)}
                         : QStringList {test::addressJson("dl3", "Ambar", 20)};
        return FakeBackend::json(test::listJson(rows));
    }
    if (r.path.startsWith("/api/app/act-contact/"))
        return FakeBackend::json(test::listJson({}));
    if (r.path.endsWith("/search-user")) {
        const QString number = r.query.queryItemValue("criteria");
        return FakeBackend::json(
            test::listJson(number == "1234567890" || number == "3333333333"
                               ? QStringList {R"({"name":"ALICI","isDisabled":false})"}
                               : QStringList()));
    }
    if (r.path.endsWith("/gib-user-alias")) {
        const QString number = r.query.queryItemValue("vknTckn");
        return FakeBackend::json(test::listJson(
            number == "1234567890"
                ? QStringList {R"({"gibUserId":"g1","alias":"urn:mail:defaultpk@gunes.com"})",
                               R"({"gibUserId":"g1","alias":"urn:mail:faturapk@gunes.com"})"}
                : number == "3333333333"
                ? QStringList {R"({"gibUserId":"g3","alias":"urn:mail:ucpk@uc.com"})"}
                : QStringList()));
    }
    if (r.path.endsWith("/valid-templates-for-act"))
        return ok(R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,)"
                  R"("isDefault":true}])");
    return ok(R"([{"scenario":{"id":10},"types":[{"id":10},{"id":20},{"id":70}]},)"
              R"({"scenario":{"id":40},"types":[{"id":20},{"id":50}]},)"
              R"({"scenario":{"id":100},"types":[{"id":10},{"id":60}]}])");
}

// "Düzenle" or "Tekrarla" on the stored invoice r1, whose receiver's reads the test lets go
// wrong, up to "Devam" on the header step.
class StoredReceiverTest : public InvoiceEditorTest
{
protected:
    // How a read answers act a1: as it is, late, or not until answerHeld.
    enum class Answer { AsIs, Late, Held };

    void SetUp() override
    {
        InvoiceEditorTest::SetUp();
        answerReadsOfInvoiceR1();
        // The receiver step's tax number, as its page registers it: "Devam" needs an act.
        fields = std::make_unique<test::FormFields>(
            *receiver().receiverForm(), std::initializer_list<const char *> {"vkntckn"});
        test::bindReceiverFields(*fields, *receiver().fields(), {"vkntckn"});
        receiver().receiverForm()->field("vkntckn")->setValidator(requiredTextValidator());
    }
    void TearDown() override
    {
        fields.reset();
        InvoiceEditorTest::TearDown();
    }

    // The routes of a stored invoice of `kind`, `read` answering act a1 as `how` says.
    void route(const StoredKind &kind, const PickRead *read = nullptr, Answer how = Answer::AsIs)
    {
        backend.clearFailures();
        const auto reply = [read, how](const FakeBackend::Request &r) {
            FakeBackend::Reply reply = answerPickRead(r);
            if (read && actOfRequest(r) == "a1" && r.method == read->method
                && r.path == read->path) {
                if (how == Answer::Late)
                    reply.delay = 300ms;
                reply.noAnswer = how == Answer::Held;
            }
            return reply;
        };
        for (const PickRead *each : everyPickRead)
            backend.on(each->method, each->route, reply);
        // After the scenarios' route, which shares their prefix.
        backend.onJson("GET", "/api/app/act-query/a1/by-id", kind.act.json());
        backend.onJson("GET", "/api/app/act-query/a3/by-id", kind.other.json());
        backend.onJson("GET", "/api/app/invoice-query/r1/invoice-by-id", kind.json());
    }
    // The form opened on r1 over the income list.
    void open(bool repeat)
    {
        store().setOutgoingInvoiceDraftId(std::nullopt);
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/income");
        fillDraftOfC1();
        snackbars().closeAll();
        backend.clearRequests();
        test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("r1"), repeat));
        outgoing().openNewFormUnlessOpened();
    }
    void pick(const ReceiverAct &act)
    {
        test::awaitTask(receiver().selectAct(act.record()));
        ASSERT_TRUE(test::waitUntilSettled());
    }
    bool devamAllowed() { return receiver().receiverForm()->validate(); }
    // "Devam" on the header step: what the save sent of the receiver, as "field=value" pairs.
    std::string save()
    {
        const bool create = !outgoing().isUpdateMode();
        backend.clearRequests();
        EXPECT_EQ(leave(), true);
        EXPECT_TRUE(test::waitUntilSettled());
        const auto saves = create ? backend.requestsTo("POST", invoiceEditorDraftPath)
                                  : backend.requestsTo("PUT", updatePath);
        if (saves.size() != 1) {
            ADD_FAILURE() << saves.size() << " saves";
            return {};
        }
        const auto body = invoiceEditorBodyOf(saves.front());
        QStringList entries;
        for (const char *field :
             {"actId", "actAddressId", "actDeliveryAddressId", "receiverPkAlias", "actFullAddress",
              "actCountryId", "actName", "actTaxOfficeName"}) {
            const boost::json::value *value = body.if_contains(field);
            if (value && !value->is_null())
                entries << QString::fromLatin1(field) + u'='
                        + QString::fromStdString(boost::json::serialize(*value));
        }
        return entries.join(QStringLiteral(", ")).toStdString();
    }

    std::unique_ptr<test::FormFields> fields;
};

} // namespace

// A read of the stored invoice's act that fails ends the pick; the act picked again gets back
// what the invoice holds of its receiver (addresses, PK alias, typed address, country, a locked
// act's name and tax office), or what the user chose for it, and "Devam" sends them, as on the
// road where nothing fails.
TEST_F(StoredReceiverTest, TheStoredInvoicesActPickedAgainAfterAFailedReadGetsItsEntriesBack)
{
    enum class Road {
        OnTime,
        Late,
        FailedOnce,
        FailedEveryTry,
        // The user chose another delivery address and alias, then picked the act again.
        ChangedThenFailed,
    };
    struct Case
    {
        std::string name;
        const StoredKind &kind;
        Road road;
        const PickRead *read;
        bool repeat;
    };
    std::vector<Case> cases {
        {"an e-invoice act, on time", eInvoiceKind, Road::OnTime, nullptr, false},
        {"an e-invoice act, on time", eInvoiceKind, Road::OnTime, nullptr, true},
        {"an e-invoice act, the PK alias late", eInvoiceKind, Road::Late, &aliasRead, false},
        {"an e-invoice act, the registration failing on every try", eInvoiceKind,
         Road::FailedEveryTry, &registrationRead, true},
        {"an e-invoice act, the user's choices, then the templates failing", eInvoiceKind,
         Road::ChangedThenFailed, &templatesRead, false},
        {"an e-invoice act, the user's choices, then an address list failing", eInvoiceKind,
         Road::ChangedThenFailed, &addressesRead, true},
        {"a locked act, on time", lockedKind, Road::OnTime, nullptr, false},
        {"a locked act, an address list failing", lockedKind, Road::FailedOnce, &addressesRead,
         true},
        {"an abroad act, on time", abroadKind, Road::OnTime, nullptr, true},
        {"an abroad act, the registration failing", abroadKind, Road::FailedOnce, &registrationRead,
         false},
    };
    for (const PickRead *read : everyPickRead)
        for (const bool repeat : {false, true})
            cases.push_back({std::string("an e-invoice act, ") + read->name + " failing",
                             eInvoiceKind, Road::FailedOnce, read, repeat});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.repeat ? "Tekrarla, " : "Düzenle, ") << c.name);
        route(c.kind, c.read, c.road == Road::Late ? Answer::Late : Answer::AsIs);
        const bool changed = c.road == Road::ChangedThenFailed;
        const bool fails = c.road != Road::OnTime && c.road != Road::Late;
        const auto failTheRead = [&] {
            backend.failAnswer(c.read->method, c.read->path, 1,
                               FakeBackend::json(test::refusedJson, 400),
                               c.road == Road::FailedEveryTry);
        };
        if (fails && !changed)
            failTheRead();
        open(c.repeat);
        ASSERT_TRUE(test::waitUntilSettled());
        if (changed) {
            receiver().pickDeliveryAddress(0);
            receiver().pickAlias(0);
            failTheRead();
            pick(c.kind.act);
        }
        if (fails) {
            EXPECT_FALSE(receiver().hasSelectedAct()) << "the failed read ends the pick";
            EXPECT_FALSE(draft().actId());
            EXPECT_FALSE(message().isEmpty());
            EXPECT_FALSE(devamAllowed());
        }
        if (c.road == Road::FailedEveryTry) {
            pick(c.kind.act);
            EXPECT_FALSE(receiver().hasSelectedAct()) << "it fails again";
            EXPECT_FALSE(devamAllowed());
            backend.clearFailures();
        }
        if (fails)
            pick(c.kind.act);
        ASSERT_TRUE(receiver().hasSelectedAct());
        EXPECT_TRUE(devamAllowed());
        EXPECT_EQ(save(),
                  changed ? R"(actId="a1", actAddressId="ad1", actDeliveryAddressId="dl1", )"
                            R"(receiverPkAlias="urn:mail:defaultpk@gunes.com", )"
                            R"(actFullAddress="Moda Cd. 1 Kadıköy")"
                          : c.kind.storedText());
    }
}

// While a read of the stored invoice's act waits, the user picks another act or opens a new
// invoice; the read then fails and says nothing. Neither the other act nor the new invoice
// gets anything the stored invoice holds of its receiver; the stored invoice's act picked again
// gets it back, unless the invoice was saved for the other act meanwhile.
TEST_F(StoredReceiverTest, AnotherActOrANewInvoiceTakesNothingOfTheStoredReceiver)
{
    enum class Road { AnotherActSaved, BackAfterAnotherAct, NewInvoice };
    struct Case
    {
        const char *name;
        const StoredKind &kind;
        Road road;
        const PickRead *read;
        bool repeat;
    };
    const Case cases[] = {
        {"an e-invoice act, another act saved", eInvoiceKind, Road::AnotherActSaved, &addressesRead,
         false},
        {"an e-invoice act, another act, then the act", eInvoiceKind, Road::BackAfterAnotherAct,
         &contactsRead, true},
        {"a locked act, another act saved", lockedKind, Road::AnotherActSaved, &aliasRead, true},
        {"a locked act, another act, then the act", lockedKind, Road::BackAfterAnotherAct,
         &scenariosRead, false},
        {"an abroad act, another act saved", abroadKind, Road::AnotherActSaved, &templatesRead,
         false},
        {"an abroad act, another act, then the act", abroadKind, Road::BackAfterAnotherAct,
         &registrationRead, true},
        {"a new invoice", eInvoiceKind, Road::NewInvoice, &templatesRead, false},
        {"a new invoice", eInvoiceKind, Road::NewInvoice, &aliasRead, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.repeat ? "Tekrarla, " : "Düzenle, ") << c.name << ", "
                                        << c.read->name << " failing late");
        route(c.kind, c.read, Answer::Held);
        open(c.repeat);
        ASSERT_TRUE(test::waitUntil([&] { return sent(c.read->method, c.read->path) > 0; }, 10s));
        // The other pick and the new form go on while the read waits.
        if (c.road == Road::NewInvoice) {
            test::awaitTask(outgoing().openOutgoingInvoiceForm(std::nullopt, false));
            outgoing().openNewFormUnlessOpened();
            ASSERT_FALSE(outgoing().isUpdateMode() || outgoing().isRepeatMode());
        } else {
            test::awaitTask(receiver().selectAct(c.kind.other.record()));
            ASSERT_EQ(draft().actId(), "a3");
        }
        snackbars().closeAll();
        ASSERT_GE(backend.answerHeld(c.read->method, c.read->path,
                                     FakeBackend::json(test::refusedJson, 400)),
                  1u);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_FALSE(snackbars().isVisible())
            << "the read of a pick left says nothing: " << snackbars().message().toStdString();
        route(c.kind);
        if (c.road == Road::AnotherActSaved) {
            EXPECT_EQ(save(), c.kind.freshOther) << "nothing of the stored invoice";
            // The stored invoice is the other act's now.
            pick(c.kind.act);
            EXPECT_EQ(save(), c.kind.freshAct);
        } else {
            pick(c.kind.act);
            EXPECT_EQ(save(), c.road == Road::NewInvoice ? c.kind.freshAct : c.kind.storedText());
        }
    }
}
