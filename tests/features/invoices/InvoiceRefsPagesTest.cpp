/*
 * Drives the reference and delivery sections of an outgoing invoice in a QML window, tapping and
 * typing by object name, and compares what the fields show with what the draft builder holds and
 * what the fake backend received. The fixture answers the start-up requests, boots the app, makes
 * one company and one receiver current, loads the definitions and adds a host page as an extra
 * route. Each test sets the draft's scenario and type before it opens a host page, because the
 * visible sections follow those two values. Page and test reach the view models through the same
 * service locator, so a value set on one side can be read on the other. An answer has to be
 * registered with the backend before the step that asks for it.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString returnPath = QStringLiteral("/api/app/invoice-doc-ref");
const QString despatchesPath = QStringLiteral("/api/app/despatch-query/despatches");

// The reference sections on a page of their own, inside the header's form, with company c1
// current and the receiver chosen, as the header step would leave them.
class InvoiceRefsPagesTest : public test::PageFixture
{
protected:
    // Runs in a fixed order: answers first, then the app start, then the stores, then the route.
    // Each stage reads what the one before it left, so moving a step up makes it ask for something
    // that is not there yet.
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"items":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/company/*", R"({"status":{"success":true}})");
        // The ids given here come back in the tests: term 1 is shown as "EXW - Fabrikada Teslim"
        // and term 2 as "FOB - Gemide Teslim", while the draft holds just the number.
        backend.onJson("GET", "/api/app/definitions/invoice-delivery-terms",
                       R"({"data":[{"id":1,"code":"EXW","name":"Fabrikada Teslim"},)"
                       R"({"id":2,"code":"FOB","name":"Gemide Teslim"}]})");
        backend.onJson("GET", "/api/app/definitions/transport-mode-codes",
                       R"({"data":[{"id":3,"code":"3","name":"Karayolu"}]})");
        backend.onJson("GET", "/api/app/definitions/packaging-type-codes",
                       R"({"data":[{"id":4,"code":"BX","name":"Kutu"}]})");
        // The start has to have settled on its own page before the test pushes another one;
        // otherwise a late move by the start could replace the page under test.
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        // The company list must be in before its first entry is taken on the next line, as
        // indexing an empty list has no valid result.
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // Loaded here and awaited, so that the pickers have entries and an id in a draft can be
        // shown by its code and name as soon as a page opens.
        DefinitionStore &definitions = locator.get<DefinitionStore>();
        test::awaitTask(definitions.getInvoiceDeliveryTerms());
        test::awaitTask(definitions.getTransportModeCodes());
        test::awaitTask(definitions.getPackagingTypeCodes());
        // The tax number set here is the one the despatch picker must send as its VknTckn filter,
        // and the id is the one the item delivery form is opened with.
        locator.get<OutgoingInvoiceReceiverViewModel>().setSelectedAct(
            api::ActDtoBuilder()
                .setId(std::string("a1"))
                .setVknTckn(std::string("1234567890"))
                .setTitle(std::string("Güneş Yapı"))
                .build());

        // The current routes are copied, extended and set again with the same unknown route, so
        // the app's own pages stay reachable beside the host page.
        auto routes = navigator().routes();
        routes.push_back({QStringLiteral("/refs-host"),
                          QUrl::fromLocalFile(QStringLiteral(BRANTEL_REFS_HOST_PAGE))});
        navigator().setRoutes(routes, navigator().unknownRoute());
    }

    // The accessors look the view model up on every call instead of keeping a reference, so the
    // fixture holds none that could be used before the app has started.
    OutgoingInvoiceViewModel &outgoing() { return locator.get<OutgoingInvoiceViewModel>(); }
    OutgoingInvoiceDocRefViewModel &returns()
    {
        return locator.get<OutgoingInvoiceDocRefViewModel>();
    }
    OutgoingInvoiceDespatchViewModel &despatch()
    {
        return locator.get<OutgoingInvoiceDespatchViewModel>();
    }
    OutgoingInvoiceItemDeliveryViewModel &delivery()
    {
        return locator.get<OutgoingInvoiceItemDeliveryViewModel>();
    }

    // The draft's scenario and type, as the header step sets them.
    void setDraft(api::InvoiceScenarios scenario, api::InvoiceTypes type)
    {
        // The builder is changed through a reference, which the view model is not told of, so the
        // change signal is emitted by hand. Both values are set before the signal, and a listener
        // therefore sees the new pair and no mix of old and new. The builder itself stays the same
        // object, with its other fields kept.
        outgoing().outgoingInvoiceDraftBuilder().setScenario(scenario).setType(type);
        emit outgoing().outgoingInvoiceDraftBuilderChanged();
    }
    // A page that shows the header step alone, on the draft as set.
    void addHeaderHostRoute()
    {
        // Kept out of the set-up because just the header tests need this page; call it before
        // pushing the route.
        auto routes = navigator().routes();
        routes.push_back(
            {QStringLiteral("/header-host"),
             QUrl::fromLocalFile(QStringLiteral(BRANTEL_TEST_QML_DIR "/HeaderHostPage.qml"))});
        navigator().setRoutes(routes, navigator().unknownRoute());
    }
    void openHost()
    {
        // Returns once the page is there, so a test can go straight on to look for its sections.
        // The draft should be set before, as the page opens on whatever it holds.
        navigator().pushNamed("/refs-host");
        waitForPage("RefsHostPage");
    }
    // The day picker's today, then the first time of the list.
    void pickTodayAtMidnight(const QString &field)
    {
        // The date sheet is confirmed untouched, which leaves the current day. The time then comes
        // up either as a searchable list or as a wheel, so both are waited for, and its first
        // entry is 00:00. An ASSERT in here ends this helper and marks the test as failed, but the
        // calling test body runs on.
        tap(field);
        ASSERT_TRUE(driver.waitAtRest(driver.find("datePickerSheet", 5s)));
        tap("datePickerOk");
        ASSERT_TRUE(test::waitUntil(
            [&] { return driver.isShown("listSearchSheet") || driver.isShown("wheelPicker"); }));
        pickFirstListed();
    }
    // The wheel reports what it is turned to: one down and back up is its first entry.
    void chooseFirst(const QString &field, const QString &scope = {})
    {
        // With no scope the field is looked up in the whole window. A scope names the item to
        // search in, needed when a sheet covers a page that has a field of the same name.
        if (scope.isEmpty())
            tap(field);
        else
            tapIn(scope, field);
        // The keys go to the window and not to a given item, so the wheel must have its entries
        // and have stopped moving before they are sent.
        ASSERT_TRUE(driver.find("wheelEntry_0", 5s));
        ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker", 5s)));
        QTest::keyClick(window(), Qt::Key_Down);
        QTest::keyClick(window(), Qt::Key_Up);
        tap("wheelComplete");
        // Waiting for the wheel to go keeps the next tap from landing on a picker that is still
        // closing.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("wheelPicker"); }));
    }
    static QString today(const char *time)
    {
        // Builds the text a date field shows for the current local day: on 17 December 2026,
        // "00:00" gives "17/12/2026 00:00".
        return QDate::currentDate().toString("dd/MM/yyyy") + u' ' + QString::fromLatin1(time);
    }
};

} // namespace

TEST_F(InvoiceRefsPagesTest, OtherInvoicesShowOnlyTheDespatchSection)
{
    // An ordinary sale comes first as the baseline. The same open page is then switched to a
    // charge and to an SGK invoice, so the sections must come and go without the page being opened
    // again.
    setDraft(api::InvoiceScenarios::Temel, api::InvoiceTypes::Satis);
    openHost();
    EXPECT_TRUE(driver.isShown("despatch_informations_title"));
    // One field stands for each of the other sections; the streamed name tells which of them was
    // visible when the loop fails.
    for (const char *hidden : {"charge_unit_number", "sgk_doc_ref_issue_date",
                               "return_invoice_informations_title", "invoice_delivery_date"})
        EXPECT_FALSE(driver.isShown(hidden)) << hidden;

    setDraft(api::InvoiceScenarios::Energy, api::InvoiceTypes::Charge);
    ASSERT_TRUE(driver.find("number_plate_input", 5s));
    type("number_plate_input", "34abc12");
    type("vehicle_identification_number_input", "VIN-77");
    // The reference stays good over the later change of type, because setDraft alters this builder
    // in place and does not put a new one in its stead.
    auto &draft = outgoing().outgoingInvoiceDraftBuilder();
    EXPECT_EQ(draft.build().chargeDocRef()->vehicleIdentificationNumber(), "VIN-77");
    // Checks that a plate is stored, but not its spelling, as the text was typed in lower case and
    // without blanks.
    EXPECT_TRUE(draft.build().chargeDocRef()->numberPlate());
    pickTodayAtMidnight("charge_doc_ref_start_date_input");
    EXPECT_EQ(textOf("charge_doc_ref_start_date_input"), today("00:00"));
    screenshot("invoice_refs_charge");

    setDraft(api::InvoiceScenarios::Temel, api::InvoiceTypes::Sgk);
    ASSERT_TRUE(driver.find("sgk_doc_ref_issue_date_input", 5s));
    // Looked at after the SGK field has been found, so the section switch has taken place by then.
    EXPECT_FALSE(driver.isShown("charge_unit_number"));
    EXPECT_TRUE(driver.isShown("sgk_doc_ref_no_input"));
    type("sgk_doc_ref_no_input", "SGK-5");
    EXPECT_EQ(draft.build().sgkDocRef()->docNo(), "SGK-5");
    screenshot("invoice_refs_sgk");
}

// The receiver step sets the scenario and type it derives into the draft without a new builder:
// the delivery and return sections show for them as for the header's own picks.
TEST_F(InvoiceRefsPagesTest, SectionsFollowTheScenarioAndTypeTheReceiverStepSet)
{
    setDraft(api::InvoiceScenarios::Temel, api::InvoiceTypes::Satis);
    openHost();
    ASSERT_FALSE(driver.isShown("invoice_delivery_date"));
    // This goes through the draft object and, unlike setDraft, emits nothing by hand: the sections
    // must react to the setters themselves.
    OutgoingInvoiceDraft &draft = outgoing().draft();
    draft.setScenario(api::InvoiceScenarios::Ihracat);
    draft.setType(api::InvoiceTypes::Istisna);
    ASSERT_TRUE(driver.find("invoice_delivery_date", 5s)) << "an export invoice's delivery";
    EXPECT_FALSE(driver.isShown("return_invoice_informations_title"));
    screenshot("invoice_refs_export_default_type");

    // Return type and export scenario hold together here, so both sections are due. Setting the
    // scenario back then has to remove the delivery section and leave the return section, which
    // shows that one follows the scenario and the other the type.
    draft.setType(api::InvoiceTypes::Iade);
    ASSERT_TRUE(driver.find("return_invoice_informations_title", 5s));
    draft.setScenario(api::InvoiceScenarios::Temel);
    // A field's going needs its own wait, since find waits for an item to appear.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("invoice_delivery_date"); }));
    EXPECT_TRUE(driver.isShown("return_invoice_informations_title"));
}

TEST_F(InvoiceRefsPagesTest, MainRoadReturnAndDespatchReferencesOfAnExportReturnInvoice)
{
    // Export scenario and return type together put the return, despatch and delivery sections on
    // one page, so a single run can take each kind of reference through adding and deleting.
    setDraft(api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Iade);
    openHost();

    // A return reference before the draft exists: kept on the page, sent later.
    tap("return_invoice_informations_add");
    ASSERT_TRUE(driver.waitAtRest(driver.find("DocRefFormSheet", 5s)));
    // Applying the empty form must be refused with a message and leave the sheet open for the
    // typing that follows.
    tap("docRefFormApply");
    waitForMessage(tr("required_fields_error"));
    ASSERT_TRUE(driver.isShown("DocRefFormSheet"));
    type("doc_ref_no_input", "GIB2026000000042");
    pickTodayAtMidnight("doc_ref_issue_date_input");
    EXPECT_EQ(textOf("doc_ref_issue_date_input"), today("00:00"));
    screenshot("invoice_refs_return_form");
    tap("docRefFormApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    ASSERT_TRUE(driver.find("returnDocRefRow0", 5s));
    // There is no invoice id yet that a reference could be posted under, so the row lives in the
    // view model's list of builders until createNotCreatedDocRefs is called with one.
    EXPECT_TRUE(backend.requestsTo("POST", returnPath).empty());

    // The draft update's post is refused: the reference still waits, as typed.
    backend.onJson("POST", returnPath,
                   R"({"error":{"message":"Belge kaydedilemedi"},"status":{"success":false}})",
                   400);
    // The refusal is passed on to the caller as an exception as well as shown to the user. The
    // waiting builder must survive it, or the second call below would have nothing to send.
    EXPECT_THROW(test::awaitTask(returns().createNotCreatedDocRefs(std::string("inv-1"))),
                 std::exception);
    waitForMessage("Belge kaydedilemedi");
    ASSERT_EQ(returns().notCreatedDocRefCreateBuilderList().size(), 1u);
    EXPECT_TRUE(driver.isShown("returnDocRefRow0"));
    // The second attempt succeeds. The id r1 given here is the one the delete further down has to
    // name in its path.
    backend.onJson("POST", returnPath, R"({"status":{"success":true},"data":{"id":"r1"}})");
    backend.onJson("GET", returnPath,
                   R"({"status":{"success":true},"data":[{"id":"r1","type":10,)"
                   R"("docNo":"GIB2026000000042","issueDate":"2026-12-17T00:00:00Z"}]})");
    test::awaitTask(returns().createNotCreatedDocRefs(std::string("inv-1")));
    // The refused attempt was recorded under the same path, so the last request is the one to
    // read.
    const auto posted = backend.requestsTo("POST", returnPath).back();
    const QJsonObject body = QJsonDocument::fromJson(posted.body).object();
    EXPECT_EQ(body.value("docNo").toString(), "GIB2026000000042");
    // A picked 00:00 must be sent as 00:00 with no shift of zone. Converted from a clock three
    // hours ahead of UTC, it would end in T21:00:00.000Z and fall on the day before.
    EXPECT_TRUE(body.value("issueDate").toString().endsWith("T00:00:00.000Z"))
        << "the picked wall clock, marked UTC";
    EXPECT_TRUE(returns().notCreatedDocRefCreateBuilderList().empty());

    // A despatch reference by hand.
    tap("despatch_informations_add");
    ASSERT_TRUE(driver.waitAtRest(driver.find("DespatchDocRefFormSheet", 5s)));
    // The first entry of the type wheel is the order document, which the next line confirms by its
    // translated name.
    chooseFirst("despatch_doc_ref_type_input");
    EXPECT_EQ(textOf("despatch_doc_ref_type_input"), tr("despatch_doc_order"));
    type("despatch_doc_ref_doc_no_input", "SIP-2026-7");
    pickTodayAtMidnight("despatch_doc_ref_issue_date_input");
    screenshot("invoice_refs_despatch_form");
    tap("despatchFormApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    ASSERT_TRUE(driver.find("despatchDocRefRow0", 5s));
    EXPECT_TRUE(driver.isShown("despatchDocRefEdit0"));

    // And one picked from the receiver's sent despatch notes.
    backend.onJson("GET", despatchesPath,
                   R"({"status":{"success":true},"totalCount":1,"items":[{"id":"d9",)"
                   R"("docNo":"IRS2026000000009","issueDate":"2026-12-10T08:30:00Z",)"
                   R"("actName":"Güneş Yapı Ltd. Şti.","typeName":"Satış"}]})");
    tap("despatch_informations_add");
    ASSERT_TRUE(driver.waitAtRest(driver.find("DespatchDocRefFormSheet", 5s)));
    tap("despatchSelect");
    ASSERT_TRUE(driver.find("despatchPickerRow0", 5s));
    // The picker is narrowed to the receiver by the tax number chosen in the set-up; without that
    // filter it would offer other receivers' notes.
    EXPECT_EQ(backend.requestsTo("GET", despatchesPath).back().query.queryItemValue("VknTckn"),
              "1234567890");
    screenshot("invoice_refs_despatch_picker");
    tap("despatchPickerRow0");
    // Picking a note closes the picker and the form under it together, so the count has to come
    // down to zero, not to one.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    ASSERT_TRUE(driver.find("despatchDocRefRow1", 5s));
    EXPECT_FALSE(driver.isShown("despatchDocRefEdit1")) << "a picked note is only removed";
    // The optional is asserted before it is used, as the size is read through it. One typed and
    // one picked reference make two.
    ASSERT_TRUE(outgoing().outgoingInvoiceDraftBuilder().build().despatchDocRefs());
    EXPECT_EQ(outgoing().outgoingInvoiceDraftBuilder().build().despatchDocRefs()->size(), 2u);

    // A reference goes at once, with nothing to confirm.
    tap("despatchDocRefDelete0");
    // The wait is on the view model's list, not on the row: row 0 stays visible after the delete
    // because the remaining reference moves up into it.
    ASSERT_TRUE(test::waitUntil([&] { return despatch().despatchDocRefs().size() == 1u; }));
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(outgoing().outgoingInvoiceDraftBuilder().build().despatchDocRefs()->size(), 1u);
    // With one reference left the rows are numbered from 0 again, so row 1 is gone.
    EXPECT_FALSE(driver.isShown("despatchDocRefRow1"));

    // So does a stored return reference: deleted on the backend, the list read again.
    backend.onJson("DELETE", "/api/app/invoice-doc-ref/*", R"({"status":{"success":true}})");
    // The empty list has to be in place before the tap. The delete reads the references again, and
    // the earlier answer would bring r1 back.
    backend.onJson("GET", returnPath, R"({"status":{"success":true},"data":[]})");
    tap("returnDocRefDelete0");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("returnDocRefRow0"); }));
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/app/invoice-doc-ref/r1").size(), 1u);

    // The export invoice's own delivery fields.
    chooseFirst("delivery_term_input");
    EXPECT_EQ(textOf("delivery_term_input"), "EXW - Fabrikada Teslim");
    EXPECT_EQ(outgoing().outgoingInvoiceDraftBuilder().invoiceDeliveryTermId(), 1);
    // Turkish notation: the dot groups thousands and the comma starts the decimals, so "1.250,5"
    // is 1250.5.
    type("insurance_value_amount_input", "1.250,5");
    EXPECT_EQ(outgoing().outgoingInvoiceDraftBuilder().insurancePrice(), 1250.5);
    EXPECT_FALSE(outgoing().outgoingInvoiceDraftBuilder().deliveryDate())
        << "the draft has no delivery date until one is picked";
    // The field shows a date all the same, so a filled field is no proof that the draft holds one.
    EXPECT_FALSE(textOf("invoice_delivery_date_input").isEmpty());
    screenshot("invoice_refs_header_sections");
}

TEST_F(InvoiceRefsPagesTest, ItemDeliverySheetAddsTheDetailToANewLine)
{
    // The address picker in the sheet lists these, so the answer is needed before the form opens.
    backend.onJson("GET", "/api/app/act-address",
                   R"({"status":{"success":true},"data":[{"id":"ad1","actId":"a1","type":20,)"
                   R"("street":"Liman Cd. 1"}]})");
    setDraft(api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Istisna);
    openHost();
    // As the item form's delivery field calls it for a new line.
    delivery().openItemDeliveryForm("a1", "");
    ASSERT_TRUE(driver.waitAtRest(driver.find("InvoiceItemDeliveryFormSheet", 5s)));
    // An empty form is refused and stays open; the same sheet is filled in below.
    tap("deliveryFormSubmit");
    waitForMessage(tr("required_fields_error"));
    // The host page also has a delivery_term_input, because the draft is an export one. Without
    // the scope the tap could go to the field behind the sheet.
    const QString sheet = QStringLiteral("InvoiceItemDeliveryFormSheet");
    chooseFirst("delivery_term_input", sheet);
    chooseFirst("transport_mode_input", sheet);
    // Addresses come as a searchable list and not as a wheel, hence the row tap in place of
    // chooseFirst.
    tapIn(sheet, "ship_to_address_input");
    ASSERT_TRUE(driver.waitAtRest(driver.find("listSearchRow_0", 5s)));
    tap("listSearchRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("listSearchSheet"); }));
    chooseFirst("actual_packaging_type_code_input", sheet);
    type("actual_package_quantity_input", "3");
    // The weights sit in a collapsed part of the form, which has to be opened before the field can
    // be found and typed into.
    tap("measures_form_title_expand");
    ASSERT_TRUE(driver.find("gross_weight_measure_input", 5s));
    type("gross_weight_measure_input", "12,5");
    screenshot("invoice_refs_item_delivery");
    tap("deliveryFormSubmit");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // Submitting puts the detail into the item view model's builder, where the line picks it up
    // when it is built. Text fields arrive as numbers: "3" as 3.0 and "12,5" as 12.5.
    const auto line = locator.get<OutgoingInvoiceItemViewModel>().invoiceItemBuilder().build();
    ASSERT_TRUE(line.invoiceItemDeliveryDetail());
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->deliveryAddressId(), "ad1");
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->invoiceDeliveryTermId(), 1);
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->actualPackageQuantity(), 3.0);
    EXPECT_EQ(line.invoiceItemDeliveryDetail()->grossWeightMeasure(), 12.5);
}

// What the view model puts in shows in the sections without the page asking: an SGK reference
// loaded for the draft, the header's pick of another SGK type (the typed fields start empty,
// the picked date stays), and a replaced draft's own delivery.
TEST_F(InvoiceRefsPagesTest, ALoadedReferenceAndAReplacedDraftShowInTheirSections)
{
    setDraft(api::InvoiceScenarios::Temel, api::InvoiceTypes::Sgk);
    openHost();
    ASSERT_TRUE(driver.find("sgk_doc_ref_no_input", 5s));
    // Typed first so that the loaded reference has something to replace: the number field must
    // show D-9 afterwards, not ELLE-1.
    type("sgk_doc_ref_no_input", "ELLE-1");
    backend.onJson("GET", "/api/app/invoice-sgk-doc-ref/by-invoice-id",
                   R"({"status":{"success":true},"data":{"id":"s1","invoiceId":"i1","type":10,)"
                   R"("docNo":"D-9","taxPayerName":"Eczane","taxPayerCode":"E1",)"
                   R"("issueDate":"2026-11-02T10:00:00Z"}})");
    auto &sgk = locator.get<OutgoingInvoiceSgkDocRefViewModel>();
    // The loaded reference changes the kind of document too, so other input fields appear, each
    // filled from the answer.
    test::awaitTask(sgk.getAndPrepInvoiceSgkDocRef("i1"));
    ASSERT_TRUE(driver.find("evrakNo_input", 5s)) << "the pharmacy's number field";
    EXPECT_EQ(textOf("evrakNo_input"), "D-9");
    EXPECT_EQ(textOf("eczaneAdi_input"), "Eczane");
    EXPECT_EQ(textOf("eczaneSicilNo_input"), "E1");
    // The stored 10:00Z is shown as 10:00, the same wall clock with no shift to the local zone.
    EXPECT_EQ(textOf("sgk_doc_ref_issue_date_input"), "02/11/2026 10:00");
    screenshot("invoice_refs_sgk_loaded");

    sgk.chooseType(api::SgkDocRefTypes::Hospital);
    ASSERT_TRUE(driver.find("evrakRefNo_input", 5s));
    EXPECT_EQ(textOf("evrakRefNo_input"), "");
    EXPECT_EQ(textOf("saglikTesisAdi_input"), "");
    EXPECT_EQ(textOf("sgk_doc_ref_issue_date_input"), "02/11/2026 10:00");
    // An emptied number is absent, not an empty string, both in the SGK builder and in the draft
    // built from the header.
    EXPECT_FALSE(sgk.sgkDocRefBuilder().docNo());
    EXPECT_FALSE(outgoing().outgoingInvoiceDraftBuilder().build().sgkDocRef()->docNo());
    // Shows that the fields of the new type are bound to the draft again and not just blank.
    type("evrakRefNo_input", "H-2");
    EXPECT_EQ(outgoing().outgoingInvoiceDraftBuilder().build().sgkDocRef()->docNo(), "H-2");

    setDraft(api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Istisna);
    ASSERT_TRUE(driver.find("insurance_value_amount_input", 5s));
    // The typed 5 makes this a field the user has already changed, so the replaced draft has to
    // win over text that is in the box.
    type("insurance_value_amount_input", "5");
    api::OutgoingInvoiceCreateDtoBuilder loaded;
    loaded.setScenario(api::InvoiceScenarios::Ihracat)
        .setType(api::InvoiceTypes::Istisna)
        .setDeliveryDate(api::DateTime::utc(2026, 12, 1, 9, 30))
        .setInvoiceDeliveryTermId(2)
        .setInsurancePrice(99.5)
        .setShippingPrice(12.0);
    // The whole builder is moved in and replaces the old one, so loaded must not be used after
    // this line, nor any reference taken to the former builder's values.
    outgoing().setOutgoingInvoiceDraftBuilder(std::move(loaded));
    // The draft carries just the term id 2; its text is looked up in the definitions loaded at the
    // start.
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("delivery_term_input") == "FOB - Gemide Teslim"; }));
    EXPECT_EQ(textOf("invoice_delivery_date_input"), "01/12/2026 09:30");
    EXPECT_TRUE(textOf("insurance_value_amount_input").startsWith("99,5"))
        << textOf("insurance_value_amount_input").toStdString() << ": not the typed 5";
    EXPECT_TRUE(textOf("declared_for_carriage_value_amount_input").startsWith("12,"));
    screenshot("invoice_refs_delivery_loaded");
}

// Picking an SGK document type in the header starts the SGK fields empty and leaves the
// header's other fields, and the draft under them, as they were.
TEST_F(InvoiceRefsPagesTest, AnSgkTypePickEmptiesOnlyTheSgkFields)
{
    addHeaderHostRoute();
    // Set before setDraft, whose signal then announces these values along with the scenario and
    // type. The rate is compared again at the end.
    outgoing().outgoingInvoiceDraftBuilder().setCurrencyId(978).setCurrencyExchangeRate(35.25);
    setDraft(api::InvoiceScenarios::Temel, api::InvoiceTypes::Sgk);
    navigator().pushNamed("/header-host");
    waitForPage("HeaderHostPage");
    ASSERT_TRUE(driver.find("sgk_doc_ref_no_input", 5s));
    // Typed into the header before the type is picked, so that a pick which rebuilt the whole
    // draft would lose this note and be noticed.
    typeIn("InvoiceHeaderStep", "invoice_note_editor", "Teslimat cuma");
    type("sgk_doc_ref_no_input", "SGK-5");
    ASSERT_EQ(outgoing().outgoingInvoiceDraftBuilder().build().sgkDocRef()->docNo(), "SGK-5");

    tap("invoice_sgk_doc_type_input");
    ASSERT_TRUE(test::waitUntil(
        [&] { return driver.isShown("listSearchSheet") || driver.isShown("wheelPicker"); }));
    ASSERT_TRUE(driver.waitAtRest(
        driver.find(driver.isShown("listSearchSheet") ? "listSearchSheet" : "wheelPicker", 5s)));
    // The same picker may come up as a list or as a wheel, and each needs its own way to take the
    // first entry. The wheel has to be turned away and back, since it reports a choice on turning.
    if (driver.isShown("listSearchSheet")) {
        tap("listSearchRow_0");
    } else {
        QTest::keyClick(window(), Qt::Key_Down);
        QTest::keyClick(window(), Qt::Key_Up);
        tap("wheelComplete");
    }
    ASSERT_TRUE(test::waitUntil(
        [&] { return !driver.isShown("listSearchSheet") && !driver.isShown("wheelPicker"); }));
    ASSERT_TRUE(driver.find("evrakNo_input", 5s)) << "the pharmacy's number field";
    EXPECT_EQ(textOf("evrakNo_input"), "");
    // Read from the view model once more after the pick, so the checks below look at the builder
    // that is current now.
    auto &draft = outgoing().outgoingInvoiceDraftBuilder();
    EXPECT_FALSE(draft.build().sgkDocRef()->docNo());
    EXPECT_EQ(draft.build().sgkDocRef()->type(), api::SgkDocRefTypes::Pharmacy);
    EXPECT_EQ(textOf("invoice_note_editor"), "Teslimat cuma");
    EXPECT_EQ(draft.description(), "Teslimat cuma");
    EXPECT_EQ(draft.currencyExchangeRate(), 35.25) << "the rate stays";
    screenshot("invoice_refs_sgk_type_picked");
}

// A stored line's detail shows in the sheet's fields, which follow it both ways: what the view
// model sets shows without a push, and what is typed goes into the detail.
TEST_F(InvoiceRefsPagesTest, ItemDeliverySheetShowsTheStoredDetailAndFollowsIt)
{
    // Two addresses, so that the sheet can be moved from the stored ad1 to ad2 later and the
    // change can be seen.
    backend.onJson("GET", "/api/app/act-address",
                   R"({"status":{"success":true},"data":[{"id":"ad1","actId":"a1","type":20,)"
                   R"("street":"Liman Cd. 1"},{"id":"ad2","actId":"a1","type":20,)"
                   R"("street":"Rıhtım Sk. 2"}]})");
    // The answer gives ids, while the sheet has to show names: transport mode 3 as Karayolu and
    // packaging type 4 as Kutu. Net weight is left out on purpose of the table below, where it is
    // expected empty.
    backend.onJson("GET", "/api/app/invoice-item-delivery-detail/by-id",
                   R"({"status":{"success":true},"data":{"id":"dd1","invoiceItemId":"it1",)"
                   R"("deliveryAddressId":"ad1","invoiceDeliveryTermId":1,)"
                   R"("transportModeCodeId":3,"actualPackagingTypeCodeId":4,)"
                   R"("actualPackageNo":"P-7","actualPackageQuantity":2,)"
                   R"("grossWeightMeasure":12.5,"handlingCode":"H1"}})");
    setDraft(api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Istisna);
    openHost();
    // The second argument names a stored line, so the form reads its detail from the backend
    // instead of starting empty.
    delivery().openItemDeliveryForm("a1", "it1");
    QQuickItem *sheet = driver.find("InvoiceItemDeliveryFormSheet", 5s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(driver.waitAtRest(sheet));
    // The page under the sheet has a delivery term of its own.
    const auto shownIn = [&](const char *field) {
        QQuickItem *box = test::PageDriver::findAnyIn(sheet, QString::fromLatin1(field));
        return box ? box->property("text").toString() : QString();
    };
    // The weights and the handling fields are each in a collapsed part, so both are opened before
    // the table is compared.
    tapIn("InvoiceItemDeliveryFormSheet", "measures_form_title_expand");
    tapIn("InvoiceItemDeliveryFormSheet", "handling_form_title_expand");
    ASSERT_TRUE(driver.find("handling_code_input", 5s));
    // Quantities and weights are shown with four decimals and a comma: 2 becomes "2,0000" and 12.5
    // becomes "12,5000".
    const std::pair<const char *, const char *> shown[] = {
        {"delivery_term_input", "EXW - Fabrikada Teslim"},
        {"transport_mode_input", "Karayolu"},
        {"ship_to_address_input", "Liman Cd. 1"},
        {"actual_packaging_type_code_input", "Kutu"},
        {"actual_package_no_input", "P-7"},
        {"actual_package_quantity_input", "2,0000"},
        {"gross_weight_measure_input", "12,5000"},
        {"net_weight_measure_input", ""},
        {"handling_code_input", "H1"},
    };
    for (const auto &[field, text] : shown)
        EXPECT_EQ(shownIn(field), QString::fromUtf8(text)) << field;
    screenshot("invoice_refs_item_delivery_stored");

    // Set on the view model with the sheet open. The fields are read right after, without a wait,
    // so they must follow the setters at once.
    delivery().setDeliveryTermId(2);
    delivery().setShipToAddressId("ad2");
    delivery().setNetWeightText("3,5");
    EXPECT_EQ(shownIn("delivery_term_input"), "FOB - Gemide Teslim");
    EXPECT_EQ(shownIn("ship_to_address_input"), "Rıhtım Sk. 2");
    EXPECT_EQ(shownIn("net_weight_measure_input"), "3,5000");

    const QString scope = QStringLiteral("InvoiceItemDeliveryFormSheet");
    typeIn(scope, "handling_code_input", "H2");
    typeIn(scope, "handling_instructions_input", "Dik taşıyın");
    typeIn(scope, "gross_weight_measure_input", "7,25");
    EXPECT_EQ(shownIn("gross_weight_measure_input"), "7,2500") << "the box keeps the typing";
    // Typed and set values have to meet in one detail: the typing gives the codes and 7.25, and
    // the term id 2 set above must not have been lost on the way.
    const auto detail = delivery().deliveryDetailBuilder().build();
    EXPECT_EQ(detail.handlingCode(), "H2");
    EXPECT_EQ(detail.handlingInstructions(), "Dik taşıyın");
    EXPECT_EQ(detail.grossWeightMeasure(), 7.25);
    EXPECT_EQ(detail.invoiceDeliveryTermId(), 2);
}

// The e-archive sending type is picked by a tap like the header's other pickers.
TEST_F(InvoiceRefsPagesTest, TheEArchiveSendingTypeOpensItsPickerOnATap)
{
    addHeaderHostRoute();
    setDraft(api::InvoiceScenarios::EArsiv, api::InvoiceTypes::Satis);
    navigator().pushNamed("/header-host");
    waitForPage("HeaderHostPage");
    ASSERT_TRUE(driver.find("invoice_earchive_sending_type_input", 5s));
    // The header is still loading and laying itself out when the field is first found; a tap
    // before that settles could miss it.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    tap("invoice_earchive_sending_type_input");
    ASSERT_TRUE(test::waitUntil(
        [&] { return driver.isShown("listSearchSheet") || driver.isShown("wheelPicker"); }, 5s))
        << "no picker opened";
    screenshot("invoice_earchive_sending_type_picker");
}
