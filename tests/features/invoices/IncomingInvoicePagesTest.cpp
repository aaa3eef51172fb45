/*
 * Walks the incoming invoice form, its sheets, the import dialog and the note pages in a running
 * window while a fake backend answers the requests. SetUp registers the answers, boots the app to
 * its home page, makes c1 the current company and replaces the supplier picker with a stub that
 * keeps the callback. A test then taps and types by object name and checks the texts shown, the
 * draft builder and the recorded requests. The request log is shared state: what the fake says
 * about draft d-7 depends on whether an item POST is in it, so clearing the log also changes those
 * answers. Pages load asynchronously, so a step waits for a text, a request count or rest before
 * the next one relies on it.
 */
#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "app/Bootstrap.h"
#include "features/acts/ActStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "tests/app/PageFixture.h"
#include "tests/support/Settled.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Creating and updating a draft share this path and differ in the method alone: the tests tell a
// new draft (POST) from a stored one saved again (PUT) by counting the two separately.
const QString incomingInvoicePagesDraftPath = QStringLiteral("/api/app/incoming-invoice/draft");
const QString incomingInvoicePagesItemPath = QStringLiteral("/api/app/incoming-invoice/item");

QByteArray incomingInvoicePagesData(const char *json)
{
    // The payload goes in verbatim, so it must be valid JSON by itself: a string needs its own
    // quotes, as "1.0.0" below, which gives {"status":{"success":true},"data":"1.0.0"}. Some
    // answers in SetUp are registered without this envelope, as a bare array or a page with
    // totalCount and items.
    return QByteArray(R"({"status":{"success":true},"data":)") + json + "}";
}

// The incoming invoice pages in the real window, company c1 (in TRY) current: the form as a
// user walks it from the supplier to the lines and the success page, the cancel and reject
// sheets, the import dialog and the invoice notes.
class IncomingInvoicePagesTest : public test::PageFixture
{
protected:
    // The answers are registered before bootstrap, since the app starts asking while it boots. A
    // test that needs another answer registers the same method and path again in its own body.
    void SetUp() override
    {
        PageFixture::SetUp();
        // Anything the pages ask for beyond what is answered below comes back empty.
        backend.onJson("GET", "/api/app/*", incomingInvoicePagesData("[]"));
        backend.onJson("GET", "/api/app/definitions/app-version",
                       incomingInvoicePagesData(R"("1.0.0")"));
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        backend.onJson("GET", "/api/app/definitions/withholding-limit-amount",
                       incomingInvoicePagesData("5000"));
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
        backend.onJson("GET", "/api/app/definitions/tevkifat", "[]");
        backend.onJson("GET", "/api/app/company-invoice-template",
                       R"({"totalCount":0,"items":[]})");
        backend.onJson(
            "GET", "/api/app/user-profile/my-companies",
            R"({"data":[{"id":"c1","name":"Deniz Gıda","mainCurrencyId":949,"roles":[]}]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        // 949 is also the current company's main currency, so a new draft starts in lira and shows
        // no exchange rate. The euro, 978, is the foreign currency that the rate tests use.
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY","name":"Türk Lirası","symbol":"₺"},)"
                       R"({"id":978,"code":"EUR","name":"Euro","symbol":"€"}])");
        // Rates are fractions here and percents on screen: 0.2 is "%20". The totals expected in
        // the item tests, such as 240,00 for 2 x 100, come out at this rate.
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       incomingInvoicePagesData(
                           R"([{"id":1,"rate":0,"name":"%0"},{"id":3,"rate":0.2,"name":"%20"}])"));
        backend.onJson(
            "GET", "/api/app/definitions/measurement-units",
            incomingInvoicePagesData(R"([{"id":"u1","name":"Adet"},{"id":"u2","name":"Kg"}])"));
        backend.onJson("GET", "/api/app/act-query/a1/by-id", incomingInvoicePagesData(act));
        backend.onJson("POST", "/api/app/gib-user/search-user", incomingInvoicePagesData("[]"));
        backend.onJson("POST", "/api/app/incoming-invoice/list-incoming-invoices",
                       incomingInvoicePagesData("[]"));
        backend.onJson("GET", "/api/app/stock-query", R"({"totalCount":0,"items":[]})");
        // POST and PUT both answer with d-7, the id for which the line and total answers below are
        // registered.
        backend.onJson("POST", incomingInvoicePagesDraftPath,
                       incomingInvoicePagesData(R"({"id":"d-7"})"));
        backend.onJson("PUT", incomingInvoicePagesDraftPath,
                       incomingInvoicePagesData(R"({"id":"d-7"})"));
        backend.onJson("POST", incomingInvoicePagesItemPath,
                       incomingInvoicePagesData(R"({"id":"l-1"})"));
        // The handler runs at each GET and looks in the request log, so the draft has no lines
        // until a test has posted one. After backend.clearRequests() it would be empty again.
        backend.on("GET", "/api/app/invoice-query/d-7/invoice-items", [this](const auto &) {
            return FakeBackend::json(
                backend.requestsTo("POST", incomingInvoicePagesItemPath).empty()
                    ? incomingInvoicePagesData("[]")
                    : incomingInvoicePagesData(line));
        });
        // The totals switch on the same condition as the lines, so that the two answers agree: 200
        // + 40 VAT = 240. The withholding of 3 and the shipping of 12 are not part of that total;
        // they are there so that a test can check that the purchase panel leaves them out.
        backend.on("GET", "/api/app/invoice-query/d-7/invoice-by-id", [this](const auto &) {
            const bool withLine = !backend.requestsTo("POST", incomingInvoicePagesItemPath).empty();
            return FakeBackend::json(
                withLine
                    ? incomingInvoicePagesData(
                        R"({"id":"d-7","status":10,"direction":10,"currencyId":949,"actId":"a1",)"
                        R"("totalPriceSum":200,"vatPriceSum":40,"withholdingPriceSum":3,)"
                        R"("shippingPrice":12,"totalTaxesIncluded":240,"total":240})")
                    : incomingInvoicePagesData(
                        R"({"id":"d-7","status":10,"direction":10,"currencyId":949,"actId":"a1",)"
                        R"("totalPriceSum":0,"vatPriceSum":0,)"
                        R"("totalTaxesIncluded":0,"total":0})"));
        });
        backend.onJson("POST", "/api/app/incoming-invoice/cancel-invoice",
                       incomingInvoicePagesData(R"({"id":"i7"})"));
        // Row numbers in the tests follow this order: row 0 is the default note n1 and row 1 is
        // n2.
        backend.onJson(
            "GET", "/api/app/invoice-note",
            incomingInvoicePagesData(R"([{"id":"n1","note":"IBAN: TR00 0001","isDefault":true},)"
                                     R"({"id":"n2","note":"Teslimat depoya yapılır"}])"));

        // The company and its period are put into the store after the boot has come to rest on the
        // onboarding route, and home is opened after that, so home finds c1 already current.
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        // The id c1 comes back in the bodies that the note tests compare, as companyId, and the
        // main currency decides which currency counts as foreign.
        locator.get<CompanyStore>().setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                                          .setId(std::string("c1"))
                                                          .setName(std::string("Deniz Gıda"))
                                                          .setMainCurrencyId(949)
                                                          .build());
        locator.get<CompanyStore>().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // This leaves home as the one page on the stack. The test for leaving the form compares
        // the whole stack and relies on it.
        navigator().pushNamedAndRemoveAll("/home");
        // Home's first loads are asked for before a test counts requests of its own; on a
        // loaded machine they can come after the form has opened.
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return !backend.requestsTo("GET", "/api/app/app-notification/notifications").empty()
                    && !backend.requestsTo("GET", "/api/app/invoice-query/invoices").empty()
                    && !backend.requestsTo("GET", "/api/app/user-profile/my-companies").empty();
            },
            10s));
        // The supplier is picked in the act feature's picker; here it is handed over.
        incoming().setSupplierPicker(
            [this](std::function<void(api::ActDto)> chosen) { choose = std::move(chosen); });
    }
    // The picker stub holds a pointer to this fixture and the view model is reached through the
    // locator, so the stub is taken out before the fixture goes. The base TearDown comes last
    // because both calls before it still use the locator.
    void TearDown() override
    {
        incoming().setSupplierPicker({});
        locator.get<InvoiceStore>().setIncomingInvoiceDraftId(std::nullopt);
        PageFixture::TearDown();
    }

    IncomingInvoiceViewModel &incoming() { return locator.get<IncomingInvoiceViewModel>(); }
    // As with gtest's ASSERT macros in any helper, a timeout here marks the test as failed but
    // returns from this function alone; the calling test goes on with its next line.
    void waitForRest() { ASSERT_TRUE(test::waitUntilSettled(10s)); }

    // The body of the first request so far to a path.
    boost::json::object firstBody(const char *method, const QString &path)
    {
        // At least one such request must be in the log, because front() on an empty list is
        // undefined; callers first wait until the count is one. The object is returned by value
        // since the parsed document is a temporary that ends with this statement.
        return boost::json::parse(
                   backend.requestsTo(QString::fromLatin1(method), path).front().body.toStdString())
            .as_object();
    }
    // The act picker's answer: Ege Gıda.
    void chooseSupplier()
    {
        // Calling an empty std::function throws, so a picker that was not opened is reported as a
        // failed assertion instead. The act handed over is not marked as locked, which makes its
        // fields read-only on the party step.
        ASSERT_TRUE(choose);
        choose(api::ActDtoBuilder()
                   .setId("a1")
                   .setVknTckn("1234567890")
                   .setTitle("Ege Gıda A.Ş.")
                   .setTaxOfficeName("Bornova")
                   .setActFullAddress("Alsancak, İzmir")
                   .build());
    }

    // A new invoice's form with Ege Gıda picked as its supplier.
    void openWithSupplier()
    {
        // Opening a new invoice asks for its supplier straight away, which is what fills the
        // callback that chooseSupplier() calls.
        test::awaitTask(incoming().openForm(), 20s);
        waitForPage("IncomingInvoiceFormPage");
        chooseSupplier();
        // The title on screen shows that the choice has reached the form. Waiting for rest
        // afterwards lets the requests that follow the choice end before a test clears the log or
        // counts requests.
        ASSERT_TRUE(test::waitUntil([&] { return textOf("title_input") == "Ege Gıda A.Ş."; }, 10s));
        waitForRest();
    }

    // Non-empty means that the picker has been opened since the last reset. Calling it does not
    // empty it, so a test that wants to see the picker open again, or stay closed, must reset it
    // first.
    std::function<void(api::ActDto)> choose;

    // The by-id answer for a1 carries the same number, title, tax office and address as the act
    // that chooseSupplier() hands over, so a reload of the supplier leaves the form's texts
    // unchanged.
    static constexpr const char *act
        = R"({"id":"a1","vknTckn":"1234567890","type":20,"companyId":"c1",)"
          R"("title":"Ege Gıda A.Ş.","taxOfficeName":"Bornova",)"
          R"("actFullAddress":"Alsancak, İzmir","isLocked":false})";
    // The array brackets are part of the constant, so it can stand as the whole list of lines. The
    // percents are fractions: 0.05 of 2 x 100 is the discount of 10 and 0.2 of it the VAT of 40.
    // On the card they read "5,00" and "%20,00".
    static constexpr const char *line
        = R"([{"id":"l-1","invoiceId":"d-7","name":"Un 50 kg","quantity":2,"unitPrice":100,)"
          R"("measureUnitId":"u1","vatPercent":0.2,"vatPrice":40,"discountPercent":0.05,)"
          R"("discountPrice":10,"total":240}])";
};

} // namespace

// Each route is pushed over home and popped once it is at rest, so the next one starts from the
// same stack. The sheets are closed one by one for the same reason, and a failure in the loop
// names its route.
TEST_F(IncomingInvoicePagesTest, EveryRouteOpensWithoutAWarning)
{
    for (const char *route : {"/incoming-invoice-form", "/invoice-note", "/invoice-note-form",
                              "/quick-invoice-note-form"}) {
        navigator().pushNamed(QString::fromLatin1(route));
        ASSERT_TRUE(driver.waitForRoute(navigator(), QString::fromLatin1(route), 5s)) << route;
        ASSERT_TRUE(driver.waitAtRest(driver.topPage())) << route;
        navigator().pop();
    }
    // The sheets the pages open from C++, and the quick note sheet on its own.
    incoming().showCancelSheet(QStringLiteral("i7"));
    ASSERT_TRUE(driver.find("IncomingInvoiceNoteSheet", 5s));
    modals().closeAll();
    incoming().openProviderImport();
    ASSERT_TRUE(driver.find("IncomingInvoiceImportDialog", 5s));
    modals().closeAll();
    // This sheet is shown by its QML address, without a view model call to prepare it, so it has
    // to open on what it loads itself.
    modals().showSheet(invoicesQmlUrl(InvoicesQml::QuickInvoiceNoteSheet));
    ASSERT_TRUE(driver.find("QuickInvoiceNoteSheet", 5s));
    modals().closeAll();
    incoming().openPricingSheet();
    ASSERT_TRUE(driver.find("IncomingInvoiceItemPricingSheet", 5s));
    modals().closeAll();
    locator.get<IncomingInvoiceItemViewModel>().openSpecialPrices();
    ASSERT_TRUE(driver.find("PriceDefinitionSheet", 5s));
    modals().closeAll();
}

// The pricing sheet's fields are bound to the line's: they open on it, what is typed goes into
// it, a mode switch empties the discount, and a clear or a pick shows at once.
TEST_F(IncomingInvoicePagesTest, ThePricingSheetFollowsTheLineBothWays)
{
    auto &items = locator.get<IncomingInvoiceItemViewModel>();
    // The discount mode belongs to the view model and outlives a sheet, so the test sets it
    // instead of relying on what was there. False means that the discount is typed as an amount.
    items.setCalculateDiscountOnPercent(false);
    items.invoiceItemBuilder() = api::InvoiceItemCreateDtoBuilder();
    // With these values the gross is 2 x 100 = 200, or 240 with VAT, and a tenth of that is the
    // 24,00 expected below. The OTV rate of 0.25 does not enter that figure: with it the gross
    // would be 300 and the discount 30.
    items.invoiceItemBuilder()
        .setQuantity(2)
        .setUnitPrice(100)
        .setVatPercent(0.2)
        .setDiscountPercent(0.1)
        .setOtvPercent(0.25);
    // The builder was written to directly, past the setters of the view model, so edited() is
    // called before the sheet opens and reads the line.
    items.edited();
    incoming().openPricingSheet();
    ASSERT_TRUE(driver.waitAtRest(driver.find("IncomingInvoiceItemPricingSheet", 5s)));
    const QString amount = QStringLiteral("product_and_services_discount_amount_input");
    const QString percent = QStringLiteral("product_and_services_discount_input");
    const QString otv = QStringLiteral("product_and_services_otv_input");
    EXPECT_EQ(textOf(amount), "24,00") << "a tenth of the VAT-inclusive gross";
    // The text is compared with the view model's own, which would also match if both were empty;
    // the next check rules that out.
    EXPECT_EQ(textOf(otv), items.otvRateText());
    EXPECT_FALSE(textOf(otv).isEmpty());

    // An amount is turned back into a fraction of the VAT-inclusive gross: 12 / 240 = 0.05. The
    // field must keep "12" as typed and not be rewritten as "12,00" under the user's cursor.
    type(amount, "12");
    EXPECT_DOUBLE_EQ(*items.invoiceItemBuilder().discountPercent(), 0.05);
    EXPECT_EQ(textOf(amount), "12");
    tap("incomingDiscountMode");
    ASSERT_TRUE(driver.find(percent, 5s));
    EXPECT_EQ(textOf(percent), "") << "the other mode's field starts empty";
    // Switching the mode empties the field but not the line: the discount of 0.05 stays until
    // something is typed in the new mode.
    EXPECT_DOUBLE_EQ(*items.invoiceItemBuilder().discountPercent(), 0.05);
    // In this mode the number is a percent, so "10" is stored as 0.1, where the same text as an
    // amount would be 10 / 240.
    type(percent, "10");
    EXPECT_DOUBLE_EQ(*items.invoiceItemBuilder().discountPercent(), 0.1);

    tap("clear_otv");
    EXPECT_EQ(textOf(otv), "");
    // A cleared rate is absent from the builder, which is not the same as a rate of zero.
    EXPECT_FALSE(items.invoiceItemBuilder().otvPercent());
    items.pickOtvCode(1);
    EXPECT_EQ(textOf("otv_tax_code_input"), items.otvCodeText());
    EXPECT_FALSE(textOf("otv_tax_code_input").isEmpty());
    screenshot("incoming_item_pricing");

    // Applying must close the sheet before it is opened again, or the lookup below could find the
    // old one. The second opening is still in percent mode, which is why the percent field is
    // read.
    tap("incomingPricingApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    incoming().openPricingSheet();
    ASSERT_TRUE(driver.waitAtRest(driver.find("IncomingInvoiceItemPricingSheet", 5s)));
    EXPECT_EQ(textOf(percent), items.line().value("discount").toString())
        << "it opens again on the line's discount";
    EXPECT_FALSE(textOf(percent).isEmpty());
    modals().closeAll();
    // The view model is put back into amount mode, since the reopening above has shown that the
    // mode survives the sheet.
    items.setCalculateDiscountOnPercent(false);
}

// One pass through the whole form: party, header, lines, success page. The draft is made once, on
// leaving the header step, and the posted line then switches the fake's answers for d-7 from an
// empty draft to one worth 240.
TEST_F(IncomingInvoicePagesTest, MainRoadSupplierHeaderLineAndOnToTheSuccessPage)
{
    test::awaitTask(incoming().openForm(), 20s);
    waitForPage("IncomingInvoiceFormPage");
    ASSERT_TRUE(choose) << "a new invoice asks for its supplier at once";
    choose(api::ActDtoBuilder()
               .setId("a1")
               .setVknTckn("1234567890")
               .setTitle("Ege Gıda A.Ş.")
               .setTaxOfficeName("Bornova")
               .setActFullAddress("Alsancak, İzmir")
               .build());
    // The number and the title are waited for separately, as nothing here says that the two fields
    // are filled in the same moment.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return textOf("title_input") == "Ege Gıda A.Ş."; }, 10s));
    EXPECT_EQ(textOf("supplierSearchHint"), tr("supplier_search"));
    EXPECT_EQ(textOf("supplierFormTitle"), tr("supplier_form_title"))
        << "the seller's, not a buyer's";
    waitForRest();
    snackbars().closeAll();
    screenshot("incoming_form_party");

    tap("nextStepButton");
    ASSERT_TRUE(driver.find("IncomingInvoiceHeaderStep", 5s));
    // The currency was not picked by the test: it follows from the company's main currency 949 and
    // the list of currencies in SetUp.
    EXPECT_EQ(textOf("invoice_currency_input"), "TRY - Türk Lirası");
    // The company's default note is for the invoices it sends: a purchase's note starts empty.
    // A picked note joins it once and is ticked, and the sheet stays for more.
    EXPECT_EQ(textOf("invoice_note_editor"), "");
    tapIn("IncomingInvoiceHeaderStep", "pickInvoiceNote");
    // Row 1 is the note that is not the default, so its tick and its text can only come from the
    // taps below.
    ASSERT_TRUE(driver.find("quickNoteRow_1", 10s));
    EXPECT_FALSE(isDrawn("quickNoteTick_1"));
    tap("quickNoteRow_1");
    // The second tap must neither untick the note nor add its text again. The wait for the exact
    // editor text further down would time out if the note were in it twice.
    tap("quickNoteRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return isDrawn("quickNoteTick_1"); }));
    EXPECT_FALSE(isDrawn("quickNoteTick_0"));
    EXPECT_TRUE(driver.isShown("QuickInvoiceNoteSheet"));
    screenshot("incoming_quick_note_sheet");
    modals().closeAll();
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("invoice_note_editor") == "Teslimat depoya yapılır"; }));

    // Without its number the header stays, with the required fields' error.
    expectError(tr("required_fields_error"));
    tap("nextStepButton");
    // The message is waited for first, and the log is read after it. By then the form has refused
    // the step, so an empty log means that the check came before the request.
    ASSERT_TRUE(
        test::waitUntil([&] { return snackbars().message() == tr("required_fields_error"); }, 5s));
    EXPECT_TRUE(backend.requestsTo("POST", incomingInvoicePagesDraftPath).empty());
    EXPECT_TRUE(driver.isShown("IncomingInvoiceHeaderStep"));
    typeIn("IncomingInvoiceHeaderStep", "invoice_doc_no_input", "EGE2026000000123");
    snackbars().closeAll();
    screenshot("incoming_form_header");

    // A slow save, tapped again once the button's own throttle is over: one draft is made.
    FakeBackend::Reply slow = FakeBackend::json(incomingInvoicePagesData(R"({"id":"d-7"})"));
    // The delay must outlast the wait for the tap throttle below, so that the second tap arrives
    // while the first POST is still unanswered. This reply replaces the immediate one from SetUp
    // for the same path.
    slow.delay = 1500ms;
    backend.on("POST", incomingInvoicePagesDraftPath, slow);
    tap("nextStepButton");
    QQuickItem *next = driver.find("nextStepButton");
    ASSERT_NE(next, nullptr);
    // Without this wait the button itself could swallow the second tap, and the test would say
    // nothing about the guard on the save.
    test::PageDriver::waitOutTapThrottles();
    ASSERT_TRUE(driver.isShown("IncomingInvoiceHeaderStep")) << "the save still runs";
    // The tap goes to a point in the window, not to a name: mapToScene turns the middle of the
    // button, (100, 24) for one of 200 x 48, into scene coordinates.
    driver.tapAt(next->mapToScene(QPointF(next->width() / 2, next->height() / 2)));
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", incomingInvoicePagesDraftPath).size() == 1; },
        10s));
    const auto body = firstBody("POST", incomingInvoicePagesDraftPath);
    EXPECT_EQ(body.at("actId"), "a1");
    EXPECT_EQ(body.at("docNo"), "EGE2026000000123");
    EXPECT_EQ(body.at("description"), "Teslimat depoya yapılır");
    EXPECT_EQ(body.at("currencyId"), 949);
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("IncomingInvoiceItemsStep"); }, 10s));
    // The count is taken again once the items step is shown, because a second save started by the
    // second tap could have reached the log after the wait above had ended. A PUT would be the
    // other way for it to show.
    EXPECT_EQ(backend.requestsTo("POST", incomingInvoicePagesDraftPath).size(), 1u);
    EXPECT_TRUE(backend.requestsTo("PUT", incomingInvoicePagesDraftPath).empty());

    // A draft without lines opens the item sheet at once.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("IncomingInvoiceItemSheet"); }, 10s));
    // The loads that come with the sheet are let through before the typing starts, so that they
    // cannot get in its way.
    waitForRest();
    typeIn("IncomingInvoiceItemSheet", "product_and_services_name_input", "Un 50 kg");
    typeIn("IncomingInvoiceItemSheet", "product_and_services_quantity_input", "2");
    typeIn("IncomingInvoiceItemSheet", "product_and_services_unit_price_input", "100");
    // 2 x 100 = 200, and with 20 percent VAT 240,00. No rate is chosen in the sheet, so this also
    // covers the rate that a new line starts with. The prefix is compared because more text may
    // follow the amount.
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("incomingItemTotalBar").startsWith("240,00");
    })) << textOf("incomingItemTotalBar").toStdString();
    // An emptied price says what the form says, then takes its price again.
    typeIn("IncomingInvoiceItemSheet", "product_and_services_unit_price_input", "");
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("product_and_services_unit_price_error") == tr("required_field");
    })) << textOf("product_and_services_unit_price_error").toStdString();
    typeIn("IncomingInvoiceItemSheet", "product_and_services_unit_price_input", "100");
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("incomingItemTotalBar").startsWith("240,00");
    })) << textOf("incomingItemTotalBar").toStdString();
    // The error has to go away together with its cause, not just stop blocking the save.
    EXPECT_FALSE(driver.isShown("product_and_services_unit_price_error"));
    snackbars().closeAll();
    screenshot("incoming_item_sheet");

    tapIn("IncomingInvoiceItemSheet", "incomingTotalsSave");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", incomingInvoicePagesItemPath).size() == 1; }, 10s));
    const auto item = firstBody("POST", incomingInvoicePagesItemPath);
    EXPECT_EQ(item.at("invoiceId"), "d-7");
    EXPECT_EQ(item.at("name"), "Un 50 kg");
    // The number is read as a double because JSON may carry it as 2 or as 2.0, which Boost.JSON
    // keeps as different kinds; a direct comparison would depend on how it was written.
    EXPECT_EQ(item.at("quantity").to_number<double>(), 2);
    // No unit was picked either: u1 is the first of the measurement units in SetUp.
    EXPECT_EQ(item.at("measureUnitId"), "u1");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("IncomingInvoiceItemSheet"); }, 10s));
    // The card and the total come from the fake's second set of answers, so they show that the
    // lines and the invoice were both loaded again after the save.
    ASSERT_TRUE(driver.find("incomingItemCard_0", 10s));
    ASSERT_TRUE(test::waitUntil([&] { return textOf("incomingTotalAmount") == "240,00"; }, 10s))
        << textOf("incomingTotalAmount").toStdString();
    // The purchase panel has no rows for the stoppage or the shipping the draft also carries.
    QQuickItem *root = driver.root();
    // A row that must be there is looked up first. It shows that the naming scheme is right, so
    // that the two lookups below fail to find a row because it is absent and not because of a
    // wrong name.
    EXPECT_TRUE(test::PageDriver::findAnyIn(root, "incomingTotalsRow_invoice_total_vat"));
    for (const char *row :
         {"incomingTotalsRow_invoice_total_gv_stopaj", "incomingTotalsRow_invoice_shipping_price"})
        EXPECT_FALSE(test::PageDriver::findAnyIn(root, QString::fromLatin1(row))) << row;
    // The add button spans the step under the list.
    QQuickItem *itemsStep = driver.find("IncomingInvoiceItemsStep");
    QQuickItem *addItem = driver.find("addIncomingItem");
    ASSERT_TRUE(itemsStep && addItem);
    // The bound leaves room for margins: in a step 400 wide the button must be wider than 320.
    EXPECT_GT(addItem->width(), itemsStep->width() * 0.8)
        << addItem->width() << " of " << itemsStep->width();
    // The line's rates read as percents with the comma: a 5 % discount is "%5,00".
    const QString extra = textOf("itemExtraLine");
    // The translated text holds placeholders that begin with @. The discount is filled in, and
    // section() keeps what stands before the next placeholder: "a @DISCOUNT b @X" becomes "a 5,00
    // b ". The card's text need match only as far as that.
    EXPECT_TRUE(extra.startsWith(
        "- " + tr("invoice_discount_percent").replace("@DISCOUNT", "5,00").section(u'@', 0, 0)))
        << extra.toStdString();
    EXPECT_TRUE(textOf("itemVatLine").contains("%20,00")) << textOf("itemVatLine").toStdString();
    waitForRest();
    snackbars().closeAll();
    screenshot("incoming_form_items");

    tap("nextStepButton");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/invoice-success", 10s));
}

// The issue date is a moment: a day, then a time of that day.
TEST_F(IncomingInvoicePagesTest, TheIssueDateIsPickedAsADayAndATime)
{
    // The supplier is handed over without a walk through the picker, as the date field is on the
    // second step.
    openWithSupplier();
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("IncomingInvoiceHeaderStep", 5s));
    waitForRest();
    snackbars().closeAll();

    tapIn("IncomingInvoiceHeaderStep", "invoice_issue_date_input");
    ASSERT_TRUE(driver.waitAtRest(driver.find("datePickerSheet", 5s)));
    tap("datePickerOk");
    ASSERT_TRUE(test::waitUntil([&] {
        // The time may be asked for in a searchable list or on a wheel. The test accepts either
        // and then waits for the one that is shown to come to rest.
        return driver.isShown("listSearchSheet") || driver.isShown("wheelPicker");
    })) << "the time of the day is asked for";
    ASSERT_TRUE(driver.waitAtRest(
        driver.find(driver.isShown("listSearchSheet") ? "listSearchSheet" : "wheelPicker", 5s)));
    screenshot("incoming_issue_time");
    // The first entry is midnight, as the "00:00" expected below shows. The day was confirmed as
    // the picker offered it, which is today.
    pickFirstListed();
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("invoice_issue_date_input") == today.toString("dd/MM/yyyy") + " 00:00";
    })) << textOf("invoice_issue_date_input").toStdString();
    // The draft must hold the day and time as they were picked, marked as UTC, with no shift by
    // the local zone: 01/12/2026 00:00 on screen is 2026-12-01T00:00Z in the draft.
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().issueDate(),
              api::DateTime::utc(today.year(), today.month(), today.day()));
}

// Leaving the form from its first step, once asked, goes back to the list it was opened from.
TEST_F(IncomingInvoicePagesTest, LeavingTheFormReturnsToTheListItCameFrom)
{
    // The list is opened first so that the form has a page beneath it other than home.
    navigator().pushNamed("/incoming-invoice-list");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/incoming-invoice-list", 10s));
    waitForRest();
    test::awaitTask(incoming().openForm(), 20s);
    waitForPage("IncomingInvoiceFormPage");
    waitForRest();
    snackbars().closeAll();
    tapIn("IncomingInvoiceFormPage", "topBarBack");
    // The back button asks before it leaves, even though nothing has been typed into the form yet.
    ASSERT_TRUE(driver.find("confirmDialogOk", 5s));
    tap("confirmDialogOk");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/incoming-invoice-list", 10s))
        << navigator().currentRoute().toStdString();
    // The whole stack is compared, not just the current route: the form must be gone, and the list
    // must be the page that was there before and not a second one on top.
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/incoming-invoice-list"}));
    waitForRest();

    // With no page beneath, it goes home.
    navigator().pushNamedAndRemoveAll("/incoming-invoice-form");
    // With the form alone on the stack there is nothing to pop back to. The wait makes sure that
    // the old pages are really gone before the back button is tried.
    ASSERT_TRUE(test::waitUntil([&] { return navigator().stackNames().size() == 1; }));
    waitForPage("IncomingInvoiceFormPage");
    waitForRest();
    tapIn("IncomingInvoiceFormPage", "topBarBack");
    ASSERT_TRUE(driver.find("confirmDialogOk", 5s));
    tap("confirmDialogOk");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 10s))
        << navigator().currentRoute().toStdString();
    waitForRest();
}

// The party step's search box is emptied when its search goes to the picker and on clear.
TEST_F(IncomingInvoicePagesTest, ThePartySearchBoxEmptiesOnSearchAndOnClear)
{
    test::awaitTask(incoming().openForm(), 20s);
    waitForPage("IncomingInvoiceFormPage");
    ASSERT_TRUE(driver.find("IncomingInvoicePartyStep", 10s));
    waitForRest();
    typeIn("IncomingInvoicePartyStep", "searchInput", "Ege");
    // Here the text has not been searched for, so the clear button alone empties the box.
    tapIn("IncomingInvoicePartyStep", "clearSupplier");
    EXPECT_EQ(textOf("searchInput"), "");

    // Opening the form has already filled the callback, because a new invoice asks for its
    // supplier at once. Without this reset the check after the search would pass even if the
    // search opened nothing.
    choose = nullptr;
    typeIn("IncomingInvoicePartyStep", "searchInput", "Ege");
    tapIn("IncomingInvoicePartyStep", "searchButton");
    ASSERT_TRUE(test::waitUntil([&] { return bool(choose); }, 5s)) << "the picker opens";
    EXPECT_TRUE(test::waitUntil([&] { return textOf("searchInput").isEmpty(); }, 5s));
    waitForRest();
}

// At the narrowest window the supplier step's hint is read whole, on as many lines as it needs.
TEST_F(IncomingInvoicePagesTest, TheSupplierHintIsWholeAtTheNarrowestWindow)
{
    // The window is made narrow before the form opens, so the hint is laid out at this width from
    // the start.
    window()->resize(450, 750);
    test::awaitTask(incoming().openForm(), 20s);
    waitForPage("IncomingInvoiceFormPage");
    QQuickItem *hint = driver.find("supplierSearchHint", 10s);
    ASSERT_NE(hint, nullptr);
    waitForRest();
    EXPECT_EQ(hint->property("text").toString(), tr("supplier_search"));
    // The properties are read by name. If the item had none of them, truncated would read as false
    // and pass, but the line count would read as 0 and fail, so the two checks belong together.
    EXPECT_FALSE(hint->property("truncated").toBool());
    EXPECT_GT(hint->property("lineCount").toInt(), 1) << "too long for one line at 450 px";
}

// The act handed over here has an eleven-digit number, is locked and comes without a title or a
// tax office. What the header step sends must therefore be put together from the typed fields,
// with the address taken from the act.
TEST_F(IncomingInvoicePagesTest, ALockedPersonIsTypedOnThePartyStepAndSentByName)
{
    test::awaitTask(incoming().openForm(), 20s);
    waitForPage("IncomingInvoiceFormPage");
    ASSERT_TRUE(choose);
    choose(api::ActDtoBuilder()
               .setId("a1")
               .setVknTckn("12345678901")
               .setIsLocked(true)
               .setActFullAddress("Alsancak, İzmir")
               .build());
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "12345678901"; }, 10s));
    waitForRest();
    snackbars().closeAll();
    // A locked person: every field of the party is typed for this invoice.
    for (const char *field : {"name_input", "surname_input", "title_input", "tax_office_input"}) {
        QQuickItem *input = driver.find(QString::fromLatin1(field));
        ASSERT_TRUE(input) << field;
        // This is the opposite of the unlocked party, whose same four fields must be disabled.
        EXPECT_TRUE(input->isEnabled()) << field;
    }
    // A tap on the chosen party's tax number opens no picker.
    choose = {};
    tap("vkntckn_input");
    EXPECT_FALSE(choose) << "the picker opened over a chosen party";

    // Without the names the step stays, with the form's own message under each.
    tap("nextStepButton");
    // The message shows that the tap has been dealt with, so the checks below see the step after
    // its validation and not before it.
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(driver.isShown("IncomingInvoicePartyStep"));
    EXPECT_EQ(textOf("name_error"), tr("required_field"));
    EXPECT_EQ(textOf("surname_error"), tr("required_field"));
    EXPECT_FALSE(driver.isShown("title_error")) << "a person needs no title";

    typeIn("IncomingInvoicePartyStep", "name_input", "Ayşe Nur");
    typeIn("IncomingInvoicePartyStep", "surname_input", "Kaya");
    typeIn("IncomingInvoicePartyStep", "tax_office_input", "Kadıköy");
    // What is typed clears the names' errors at once.
    EXPECT_TRUE(test::waitUntil([&] { return textOf("name_error").isEmpty(); }));
    EXPECT_TRUE(textOf("surname_error").isEmpty());
    snackbars().closeAll();
    screenshot("incoming_form_party_person");
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("IncomingInvoiceHeaderStep", 5s));
    typeIn("IncomingInvoiceHeaderStep", "invoice_doc_no_input", "AYS2026000000001");
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", incomingInvoicePagesDraftPath).size() == 1; },
        10s));
    const auto body = firstBody("POST", incomingInvoicePagesDraftPath);
    EXPECT_EQ(body.at("actId"), "a1");
    // The invoice has one field for the name: the first names and the surname are joined with a
    // single space, "Ayşe Nur" and "Kaya" giving "Ayşe Nur Kaya".
    EXPECT_EQ(body.at("actName"), "Ayşe Nur Kaya");
    EXPECT_EQ(body.at("actTaxOfficeName"), "Kadıköy");
    EXPECT_EQ(body.at("actFullAddress"), "Alsancak, İzmir");
    waitForRest();
}

// "Düzenle" on a stored draft shows the supplier as it was stored, and the header's save sends
// it back unchanged: a company with its contact person, whose stored name is its title, and a
// locked person whose names were typed for the invoice.
TEST_F(IncomingInvoicePagesTest, AStoredDraftOpensForEditWithItsSupplierAsStored)
{
    // The company's contact person comes from this answer and not from the stored invoice, which
    // has one name, the company's. The locked person's names come from that stored name.
    backend.onJson("GET", "/api/app/act-contact/a1/contacts",
                   incomingInvoicePagesData(R"([{"id":"ct-3","actId":"a1","firstName":"Hakan",)"
                                            R"("lastName":"Demir","isPrimaryContact":true}])"));
    // The lines of s-9 are fixed, unlike those of d-7, which wait for a posted item.
    backend.onJson("GET", "/api/app/invoice-query/s-9/invoice-items",
                   incomingInvoicePagesData(line));
    // A case pairs what the server holds, the act and the name stored on the invoice, with what
    // the three name fields must show. The name member is just the label for the failure trace.
    struct Case
    {
        const char *name;
        const char *act;
        const char *actName;
        QString title, firstName, lastName;
    };
    // In the first case act is the fixture's constant, not the member of the struct. The same
    // stored field is read in two ways: "Ege Gıda A.Ş." goes whole into the title, while "Hakan
    // Demir" is split into "Hakan" and "Demir" and leaves the title empty.
    const Case cases[] = {
        {"a company", act, "Ege Gıda A.Ş.", "Ege Gıda A.Ş.", "Hakan", "Demir"},
        {"a locked person",
         R"({"id":"a1","vknTckn":"12345678901","type":20,"companyId":"c1","isLocked":true,)"
         R"("actFullAddress":"Alsancak, İzmir"})",
         "Hakan Demir", "", "Hakan", "Demir"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, so that the wait for exactly one PUT is not met by the
        // request of the case before.
        backend.clearRequests();
        backend.onJson("GET", "/api/app/act-query/a1/by-id", incomingInvoicePagesData(c.act));
        // The stored name is put in place of %1 and the text then becomes UTF-8 bytes. The pointer
        // from constData() is good until the end of this statement, and the helper has copied the
        // bytes by then.
        backend.onJson(
            "GET", "/api/app/invoice-query/s-9/invoice-by-id",
            incomingInvoicePagesData(
                QStringLiteral(R"({"id":"s-9","status":10,"direction":10,"type":100,)"
                               R"("currencyId":949,"currencyExchangeRate":1,"actId":"a1",)"
                               R"("actName":"%1","actTaxOfficeName":"Bornova",)"
                               R"("actFullAddress":"Alsancak, İzmir","docNo":"EGE2026000000123",)"
                               R"("issueDate":"2026-12-01T09:00:00.000Z","description":"Not"})")
                    .arg(QString::fromUtf8(c.actName))
                    .toUtf8()
                    .constData()));
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(incoming().openForm(std::string("s-9")), 20s);
        waitForPage("IncomingInvoiceFormPage");
        // The length is checked because the cases differ: the company's number has ten digits and
        // the person's eleven.
        ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input").size() >= 10; }, 10s));
        waitForRest();
        EXPECT_EQ(textOf("title_input"), c.title);
        EXPECT_EQ(textOf("name_input"), c.firstName);
        EXPECT_EQ(textOf("surname_input"), c.lastName);
        // The locked act has no tax office in its answer, so in that case "Bornova" can only have
        // come from the invoice itself.
        EXPECT_EQ(textOf("tax_office_input"), "Bornova");
        snackbars().closeAll();
        screenshot(QStringLiteral("incoming_form_edit_party_")
                   + (c.title.isEmpty() ? "person" : "company"));

        tap("nextStepButton");
        ASSERT_TRUE(driver.find("IncomingInvoiceHeaderStep", 5s));
        // The document number is already there, so the header's required fields are met and the
        // next tap saves without any typing.
        EXPECT_EQ(textOf("invoice_doc_no_input"), "EGE2026000000123");
        tap("nextStepButton");
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("PUT", incomingInvoicePagesDraftPath).size() == 1; },
            10s));
        const auto body = firstBody("PUT", incomingInvoicePagesDraftPath);
        EXPECT_EQ(body.at("actId"), "a1");
        EXPECT_EQ(body.at("docNo"), "EGE2026000000123");
        EXPECT_EQ(body.at("description"), "Not");
        EXPECT_EQ(body.at("actFullAddress"), "Alsancak, İzmir");
        // An empty title marks the person's case. That is the one where the name and the tax
        // office are open for typing, so they are what has to survive the way from the store to
        // the fields and back.
        if (c.title.isEmpty()) {
            // Typed for this invoice: sent again as it was stored.
            EXPECT_EQ(body.at("actName"), "Hakan Demir");
            EXPECT_EQ(body.at("actTaxOfficeName"), "Bornova");
        }
        ASSERT_TRUE(
            test::waitUntil([&] { return driver.isShown("IncomingInvoiceItemsStep"); }, 10s));
        waitForRest();
        // Whatever the items step has opened is closed, so that the next case starts with a clear
        // window.
        modals().closeAll();
        snackbars().closeAll();
    }
}

// The counterpart to the locked person: the party's fields are filled from the act and disabled,
// and the supplier can be changed only after a clear.
TEST_F(IncomingInvoicePagesTest, AnUnlockedPartyIsShownWholeForReadingOnly)
{
    openWithSupplier();
    for (const char *field : {"name_input", "surname_input", "title_input", "tax_office_input"}) {
        QQuickItem *input = driver.find(QString::fromLatin1(field));
        ASSERT_TRUE(input) << field;
        EXPECT_FALSE(input->isEnabled()) << field;
    }
    EXPECT_EQ(textOf("tax_office_input"), "Bornova");
    // The callback has been used but is still set, so it is emptied to make a second opening
    // visible.
    choose = {};
    tap("vkntckn_input");
    EXPECT_FALSE(choose) << "the picker opened over a chosen party";

    // Cleared, the tax number opens the picker again.
    tap("clearSupplier");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input").isEmpty(); }));
    tap("vkntckn_input");
    // The same tap that did nothing over a chosen party now opens the picker. This shows that the
    // field does respond and that the earlier check did not pass because the tap went nowhere.
    EXPECT_TRUE(test::waitUntil([&] { return bool(choose); }));
}

TEST_F(IncomingInvoicePagesTest, TheCancelSheetAsksFirstAndClosesOnceDone)
{
    waitForRest(); // home's first loads, whose barrier would take the typing
    incoming().showCancelSheet(QStringLiteral("i7"));
    ASSERT_TRUE(driver.find("IncomingInvoiceNoteSheet", 5s));
    EXPECT_EQ(textOf("incomingNoteSheetTitle"), tr("cancel_invoice"));
    // The sheet is shared with the rejection and has a different input name for each purpose, so
    // finding this one also shows that it was opened for a cancellation.
    typeIn("IncomingInvoiceNoteSheet", "incoming_invoice_cancel_title_input", "Mükerrer fatura");
    screenshot("incoming_cancel_sheet");
    tap("incomingNoteSheetConfirm");
    ASSERT_TRUE(driver.find("confirmDialogOk", 5s));
    tap("confirmDialogOk");
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The request is expected after the confirmation. It must carry the id that the sheet
            // was opened with and the typed reason as its note.
            return backend.requestsTo("POST", "/api/app/incoming-invoice/cancel-invoice").size()
                == 1;
        },
        10s));
    const auto body = boost::json::parse(backend
                                             .requestsTo("POST",
                                                         "/api/app/incoming-invoice/"
                                                         "cancel-invoice")
                                             .front()
                                             .body.toStdString())
                          .as_object();
    EXPECT_EQ(body.at("id"), "i7");
    EXPECT_EQ(body.at("note"), "Mükerrer fatura");
    waitForMessage(tr("incoming_invoice_cancel_success"));
    // Neither the confirmation dialog nor the sheet beneath it may be left over.
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(IncomingInvoicePagesTest, TheImportDialogAndTheNotePagesShowTheirParts)
{
    incoming().openProviderImport();
    ASSERT_TRUE(driver.find("IncomingInvoiceImportDialog", 5s));
    // The range is read from the view model and not written out here, since it moves with the
    // calendar.
    const QVariantMap range = incoming().providerImportRange();
    EXPECT_EQ(textOf("start_date_input"), range.value("start").toString());
    screenshot("incoming_import_dialog");
    tap("importCancel");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    navigator().pushNamed("/invoice-note");
    ASSERT_TRUE(driver.find("invoiceNoteRow_1", 10s));
    screenshot("invoice_notes");
    // A tap on a row opens its menu and does not go straight to the edit page.
    tap("invoiceNoteRow_0");
    ASSERT_TRUE(driver.find("optionTile_edit", 5s));
    modals().closeAll();
    navigator().pop();
}

TEST_F(IncomingInvoicePagesTest, TheActionSheetLeadsToTheRejectSheetWhichKeepsTheReasonOnFailure)
{
    // The refusal comes as status 400 with a message of its own, and that text, not a general one,
    // is what the user must be shown.
    backend.onJson("POST", "/api/app/incoming-invoice/confirm-invoice",
                   R"({"error":{"message":"Fatura zaten yanıtlandı"}})", 400);
    // The direction and the status matter here: the test needs an incoming invoice that still
    // waits for an answer, so that the sheet offers the rejection.
    locator.get<InvoiceStore>().showActionSheet(
        api::InvoiceDtoBuilder()
            .setId("i7")
            .setDirection(api::InvoiceDirection::Incoming)
            .setStatus(api::InvoiceStatuses::WaitingConfirmation)
            .setActName("Ege Gıda A.Ş.")
            .build());
    ASSERT_TRUE(driver.find("optionTile_reject_invoice", 5s));
    tap("optionTile_reject_invoice");
    ASSERT_TRUE(driver.find("IncomingInvoiceNoteSheet", 5s));
    EXPECT_EQ(textOf("incomingNoteSheetTitle"), tr("reject_invoice")) << "not a cancellation";
    typeIn("IncomingInvoiceNoteSheet", "incoming_invoice_reject_title_input", "Fiyat yanlış");
    tap("incomingNoteSheetConfirm");
    ASSERT_TRUE(driver.find("confirmDialogOk", 5s));
    tap("confirmDialogOk");
    waitForMessage("Fatura zaten yanıtlandı");
    // Refused: the sheet stays with the typed reason for another try.
    ASSERT_TRUE(driver.isShown("IncomingInvoiceNoteSheet"));
    EXPECT_EQ(textOf("incoming_invoice_reject_title_input"), "Fiyat yanlış");
    const auto body
        = boost::json::parse(backend.requestsTo("POST", "/api/app/incoming-invoice/confirm-invoice")
                                 .front()
                                 .body.toStdString())
              .as_object();
    // A rejection goes to the confirm-invoice path with accepted set to false, so this flag is
    // what separates it from an acceptance.
    EXPECT_EQ(body.at("accepted"), false);
    EXPECT_EQ(body.at("note"), "Fiyat yanlış");
    screenshot("incoming_reject_sheet");
}

// The note picker's add button types a note on the spot; saved, the picker lists the notes
// holding it, with its text in the search.
TEST_F(IncomingInvoicePagesTest, TheNotesPageAddsANoteAndMakesOneTheDefault)
{
    const QString notePath = QStringLiteral("/api/app/invoice-note");
    backend.onJson("POST", notePath, incomingInvoicePagesData(R"({"id":"n3"})"));
    backend.onJson("PUT", notePath, incomingInvoicePagesData(R"({"id":"n2"})"));
    // The list grows by n3 once a note has been posted, as a server's would. The path is captured
    // by value because the handler is stored in the backend and may run after the local variable
    // has gone.
    backend.on("GET", notePath, [this, notePath](const auto &) {
        return FakeBackend::json(
            backend.requestsTo("POST", notePath).empty()
                ? incomingInvoicePagesData(
                    R"([{"id":"n1","note":"IBAN: TR00 0001","isDefault":true},)"
                    R"({"id":"n2","note":"Teslimat depoya yapılır"}])")
                : incomingInvoicePagesData(
                    R"([{"id":"n1","note":"IBAN: TR00 0001","isDefault":true},)"
                    R"({"id":"n2","note":"Teslimat depoya yapılır"},)"
                    R"({"id":"n3","note":"Vade 45 gün"}])"));
    });
    navigator().pushNamed("/invoice-note");
    waitForPage("InvoiceNotePage");
    ASSERT_TRUE(driver.find("invoiceNoteRow_1", 10s));
    waitForRest();

    // The eye asks for the disabled notes too.
    backend.clearRequests();
    tap("showDisabledNotes");
    // The log was emptied just before the tap, so a GET found here was caused by the switch and
    // not by the page's first load. The last one is read for its query.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", notePath).empty(); }));
    EXPECT_EQ(backend.requestsTo("GET", notePath).back().query.queryItemValue("includeDisabled"),
              "true");
    waitForRest();

    // An empty note is not sent; a typed one is added and listed.
    tap("addActionButton");
    waitForPage("InvoiceNoteFormPage");
    tapIn("InvoiceNoteFormPage", "saveButton");
    waitForMessage(tr("required_fields_error"));
    // The message has been shown by now, so the refused save had its chance to send something.
    EXPECT_TRUE(backend.requestsTo("POST", notePath).empty());
    typeIn("InvoiceNoteFormPage", "invoice_note_note_editor", "Vade 45 gün");
    snackbars().closeAll();
    screenshot("invoice_note_form");
    tapIn("InvoiceNoteFormPage", "saveButton");
    waitForMessage(tr("invoice_note_add_success"));
    ASSERT_EQ(backend.requestsTo("POST", notePath).size(), 1u);
    // The body is compared as raw text, so the order of the keys and the compact form count too.
    // The company id is added by the app and was not typed.
    EXPECT_EQ(backend.requestsTo("POST", notePath).front().body,
              R"({"note":"Vade 45 gün","companyId":"c1"})");
    EXPECT_EQ(navigator().currentRoute(), "/invoice-note");
    // A third row can appear only if the list was loaded again after the save, because the fake
    // returns n3 from then on.
    ASSERT_TRUE(driver.find("invoiceNoteRow_2", 10s));
    waitForRest();

    // A note that is not the default becomes it from its row's menu.
    tap("invoiceNoteRow_1");
    ASSERT_TRUE(driver.find("optionTile_make_default", 5s));
    tap("optionTile_make_default");
    waitForMessage(tr("invoice_note_update_success"));
    // Making a note the default sends the note with its text along with the flag; the checks below
    // would miss the text if just the flag were sent.
    ASSERT_EQ(backend.requestsTo("PUT", notePath).size(), 1u);
    const auto changed
        = boost::json::parse(backend.requestsTo("PUT", notePath).front().body.toStdString())
              .as_object();
    EXPECT_EQ(changed.at("id"), "n2");
    EXPECT_EQ(changed.at("isDefault"), true);
    EXPECT_EQ(changed.at("note"), "Teslimat depoya yapılır");
    EXPECT_EQ(modals().count(), 0);
    navigator().pop();
}

TEST_F(IncomingInvoicePagesTest, ANoteAddedFromThePickerIsWhatThePickerThenShows)
{
    const QString notePath = QStringLiteral("/api/app/invoice-note");
    backend.onJson("POST", notePath, incomingInvoicePagesData(R"({"id":"n3"})"));
    // Before the POST there is one note and afterwards two. The answer does not look at the search
    // text, so both notes are returned even when the picker asks with a search.
    backend.on("GET", notePath, [this, notePath](const auto &) {
        return FakeBackend::json(
            backend.requestsTo("POST", notePath).empty()
                ? incomingInvoicePagesData(R"([{"id":"n1","note":"IBAN: TR00 0001"}])")
                : incomingInvoicePagesData(R"([{"id":"n1","note":"IBAN: TR00 0001"},)"
                                           R"({"id":"n3","note":"Vade 30 gün"}])"));
    });
    modals().showSheet(invoicesQmlUrl(InvoicesQml::QuickInvoiceNoteSheet));
    ASSERT_TRUE(driver.find("quickNoteRow_0", 10s));
    waitForRest();
    tapIn("QuickInvoiceNoteSheet", "searchAdd");
    waitForPage("QuickInvoiceNoteFormPage");
    typeIn("QuickInvoiceNoteFormPage", "invoice_note_note_editor", "Vade 30 gün");
    snackbars().closeAll();
    screenshot("incoming_quick_note_form");
    tapIn("QuickInvoiceNoteFormPage", "saveButton");
    // The note form is a page above home, while the picker is a sheet. Saving must take the page
    // away and leave the sheet standing, with its search now set to the new text.
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }, 10s));
    EXPECT_EQ(backend.requestsTo("POST", notePath).size(), 1u);
    EXPECT_EQ(backend.requestsTo("POST", notePath).front().body,
              R"({"note":"Vade 30 gün","companyId":"c1"})");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("searchInput") == "Vade 30 gün"; }, 5s));
    // The row can be missing for a moment while the list changes, so a null item gives an empty
    // text and the wait simply tries again.
    const auto firstRow = [&] {
        QQuickItem *row = driver.find("quickNoteRow_0");
        return row ? row->property("title").toString() : QString();
    };
    ASSERT_TRUE(test::waitUntil([&] { return firstRow() == "Vade 30 gün"; }, 5s))
        << firstRow().toStdString();
    // The fake has returned both notes, so it is the app that narrows the list to the one that
    // matches.
    EXPECT_FALSE(driver.find("quickNoteRow_1")) << "only the notes holding the new text";

    // The clear empties the search and lists every note again.
    tapIn("QuickInvoiceNoteSheet", "searchClear");
    EXPECT_EQ(textOf("searchInput"), "");
    // The second row is back, which shows that the clear removes the filter along with the text.
    ASSERT_TRUE(driver.find("quickNoteRow_1", 5s)) << "every note again";
}

// A currency other than the company's shows its rate, the day's rate at first; the rate sheet
// puts a picked rate in the field and the draft, over a rate typed by hand.
TEST_F(IncomingInvoicePagesTest, AForeignCurrencyTakesTheRatePickedInTheRateSheet)
{
    // Two currencies are given so that the sheet has something to leave out: the dollar is in the
    // rates but was not chosen for the invoice.
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":32.5},)"
                   R"({"currencyId":978,"currencyCode":"EUR","forexSelling":35.25}]})");
    test::awaitTask(incoming().openForm(), 20s);
    waitForPage("IncomingInvoiceFormPage");
    chooseSupplier();
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return textOf("title_input") == "Ege Gıda A.Ş."; }, 10s))
        << textOf("title_input").toStdString();
    waitForRest();
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("IncomingInvoiceHeaderStep", 5s));
    waitForRest();
    EXPECT_FALSE(driver.isShown("invoice_currex_input")) << "the company's own currency";

    // The index is looked up by its text, as the order of the list is not what is tested. A text
    // that is missing gives -1 and stops the test here.
    const int euro = incoming().currencyTexts().indexOf(QStringLiteral("EUR - Euro"));
    ASSERT_GE(euro, 0);
    incoming().selectCurrency(euro);
    // The rate appears without being typed: 35.25 is shown with the comma and four decimals,
    // "35,2500".
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoice_currex_input") == "35,2500"; }, 5s))
        << textOf("invoice_currex_input").toStdString();
    typeIn("IncomingInvoiceHeaderStep", "invoice_currex_input", "");
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("invoice_currex_error") == tr("required_field");
    })) << textOf("invoice_currex_error").toStdString();
    typeIn("IncomingInvoiceHeaderStep", "invoice_currex_input", "36");
    // The typed rate must be in the draft before the sheet is opened, otherwise the pick below
    // would have nothing to replace.
    ASSERT_TRUE(test::waitUntil(
        [&] { return incoming().incomingInvoiceDraftBuilder().currencyExchangeRate() == 36.0; }));

    tapIn("IncomingInvoiceHeaderStep", "select_currency_exchange_rate");
    ASSERT_TRUE(driver.find("rateRow_EUR", 5s));
    EXPECT_FALSE(driver.find("rateRow_USD")) << "only the chosen currency's rate";
    screenshot("incoming_rate_sheet");
    tap("rateRow_EUR");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoice_currex_input") == "35,2500"; }, 5s))
        << textOf("invoice_currex_input").toStdString();
    // The field and the draft are checked apart: the text could change while the draft still held
    // the 36 typed before.
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().currencyExchangeRate(), 35.25);
    EXPECT_FALSE(driver.isShown("currencyRateSheet"));
}

// The line from a stock: the purchase-price picker fills it with the stock's euro purchase
// price at the day's rate, the bar shows the conversion into lira, and one of the supplier's
// two special prices is picked before the line is stored.
TEST_F(IncomingInvoicePagesTest, AStockLineTakesItsEuroPriceTheRateAndAPickedSpecialPrice)
{
    // The two types tell the stock's prices apart. Both prices are marked as default, so that mark
    // cannot decide: the line has to follow pt-buy to the 12.5 euros and not take the 900 lira of
    // pt-sale.
    backend.onJson(
        "GET", "/api/app/stock-price-type",
        incomingInvoicePagesData(R"([{"id":"pt-buy","type":10},{"id":"pt-sale","type":20}])"));
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   incomingInvoicePagesData(
                       R"([{"currencyId":978,"currencyCode":"EUR","forexSelling":35.0}])"));
    backend.onJson("GET", "/api/app/stock/balance", R"({"totalCount":0,"items":[]})");
    backend.onJson("GET", "/api/app/stock-query",
                   R"({"totalCount":1,"items":[{"id":"s1","name":"Fındık İçi","code":"FND-01",)"
                   R"("type":10,"vatPercent":0.2,"measureUnitId":"u2","measurementUnitName":"Kg",)"
                   R"("prices":[{"id":"p-sale","stockId":"s1","stockPriceTypeId":"pt-sale",)"
                   R"("currencyId":949,"unitPrice":900,"measureUnitId":"u2","isDefault":true},)"
                   R"({"id":"p-eur","stockId":"s1","stockPriceTypeId":"pt-buy","currencyId":978,)"
                   R"("unitPrice":12.5,"measureUnitId":"u2","isDefault":true}]}]})");
    // Two price lists match the stock. The first has a price of 11.9 and a discount of 0.05. The
    // second has a price of 0 and no discount, and it makes the choice a real one.
    backend.onJson(
        "POST", "/api/app/stock-price-list/search-price-list",
        incomingInvoicePagesData(
            R"([{"id":"pl1","name":"Ege Gıda 2026","type":20,"item":{"id":"it1",)"
            R"("stockId":"s1","stockPriceId":"p-eur","price":11.9,"discountPercent":0.05,)"
            R"("stockName":"Fındık İçi","stockPrice":{"id":"p-eur","unitPrice":12.5,)"
            R"("currencyId":978,"currencyCode":"EUR"}}},)"
            R"({"id":"pl2","name":"Kampanya","type":20,"item":{"id":"it2","stockId":"s1",)"
            R"("stockPriceId":"p-eur","price":0,"stockName":"Fındık İçi",)"
            R"("stockPrice":{"id":"p-eur","unitPrice":12.5,"currencyId":978,)"
            R"("currencyCode":"EUR"}}}])"));
    auto &invoices = locator.get<InvoiceStore>();
    test::awaitTask(locator.get<DefinitionStore>().initForInvoice(), 10s);
    // The test does not walk through the form to the lines. It names d-7 as the draft and loads
    // it, so that the item sheet finds the same state in the store.
    invoices.setIncomingInvoiceDraftId(std::string("d-7"));
    test::awaitTask(invoices.loadSelectedInvoice(std::string("d-7")), 10s);
    // The header step left Ege Gıda as the supplier, whose price lists the line reads.
    incoming().incomingInvoiceDraftBuilder().setActId(std::string("a1"));
    incoming().openItemSheet();
    ASSERT_TRUE(driver.find("IncomingInvoiceItemSheet", 10s));
    waitForRest();

    tapIn("IncomingInvoiceItemSheet", "select_stock");
    ASSERT_TRUE(driver.find("quickStockRow_0", 10s));
    waitForRest();
    tap("quickStockRow_0");
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("product_and_services_name_input") == "Fındık İçi"; }, 10s));
    waitForRest();
    // The rate is waited for first, because the conversion in the bar below needs it.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoice_currex_input") == "35,0000"; }, 5s))
        << textOf("invoice_currex_input").toStdString();
    // One unit at 12.5 euros with 20 percent VAT is 12.5 x 1.2 = 15,00 EUR, and 15 x 35 = 525,00
    // lira.
    EXPECT_EQ(textOf("incomingItemTotalBar"), "15,00 EUR x 35,0000 => 525,00 TL");
    EXPECT_TRUE(textOf("product_and_services_unit_price_input").startsWith("12,5"));
    snackbars().closeAll();
    screenshot("incoming_item_stock");
    // The line's conversion under the fields.
    if (QQuickItem *scroll = driver.find("incomingItemFormScroll")) {
        // Scrolling to the end means the content's height less the visible height: 900 - 600 gives
        // 300. When everything fits, the difference is negative and max() keeps the position at 0.
        scroll->setProperty(
            "contentY",
            std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        screenshot("incoming_item_stock_total");
    }

    tapIn("IncomingInvoiceItemSheet", "special_prices");
    ASSERT_TRUE(driver.find("priceDefinitionRow_1", 5s));
    screenshot("incoming_item_special_prices");
    tap("priceDefinitionRow_0");
    // The special price takes the place of the stock's own 12.5, and unit prices are shown with
    // five decimals.
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("product_and_services_unit_price_input") == "11,90000"; }, 5s))
        << textOf("product_and_services_unit_price_input").toStdString();
    ASSERT_TRUE(driver.isShown("IncomingInvoiceItemSheet"));
    // 11.9 less 5 percent is 11.305, and with 20 percent VAT 13.566; the bar is expected to read
    // 13,56 and not 13,57. The lira amount after the arrow is left open here.
    EXPECT_TRUE(textOf("incomingItemTotalBar").startsWith("13,56 EUR x 35,0000 => "))
        << textOf("incomingItemTotalBar").toStdString();
    EXPECT_FALSE(textOf("incomingDiscountLine").isEmpty());

    tapIn("IncomingInvoiceItemSheet", "incomingTotalsSave");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", incomingInvoicePagesItemPath).size() == 1; }, 10s));
    const auto item = firstBody("POST", incomingInvoicePagesItemPath);
    // The stored line mixes its sources: the stock and its price p-eur, the price and the discount
    // of the picked list, and the day's rate. The unit u2 comes from the stock, where a line typed
    // by hand got u1.
    EXPECT_EQ(item.at("stockId"), "s1");
    EXPECT_EQ(item.at("stockPriceId"), "p-eur");
    EXPECT_EQ(item.at("unitPrice").to_number<double>(), 11.9);
    EXPECT_EQ(item.at("discountPercent").to_number<double>(), 0.05);
    EXPECT_EQ(item.at("currencyExchangeRate").to_number<double>(), 35.0);
    EXPECT_EQ(item.at("measureUnitId"), "u2");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("IncomingInvoiceItemSheet"); }, 10s));
    waitForRest();
}

// The party step's clear forgets the chosen supplier and empties its fields; nothing reloads.
TEST_F(IncomingInvoicePagesTest, TheSupplierClearEmptiesThePartyStep)
{
    openWithSupplier();
    // The search text is set beforehand, as an empty one would prove nothing about the clear.
    incoming().setBuyerText(QStringLiteral("ege"));
    // Opening the form and choosing the supplier have filled the log. It is emptied right before
    // the tap, so that what is found at the end was caused by the clear.
    backend.clearRequests();
    tap("clearSupplier");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("title_input").isEmpty(); }, 5s));
    EXPECT_TRUE(textOf("vkntckn_input").isEmpty());
    EXPECT_TRUE(incoming().buyerText().isEmpty());
    // The choice lives in more than one place: the fields on screen, the act store and the draft.
    // One that was left behind could put the old supplier on the next save.
    EXPECT_FALSE(locator.get<ActStore>().selectedAct());
    EXPECT_FALSE(incoming().incomingInvoiceDraftBuilder().actId());
    waitForRest();
    // No condition tells a request that is never sent: a short spin gives one time to arrive.
    QTest::qWait(300);
    EXPECT_TRUE(backend.requests().empty()) << "nothing is reloaded:\n" << requestsSoFar();
    screenshot("incoming_form_party_cleared");
}

// The expense list's provider import opens the invoices' import dialog; apply imports the
// current month and reloads the list.
TEST_F(IncomingInvoicePagesTest, TheExpenseListImportsThroughTheImportDialog)
{
    // The company needs a provider registration with an activation for invoices, put into the
    // store before the list opens, as the import option in the menu depends on the provider.
    api::InvoiceSvcProviderActivationDtoBuilder activation;
    activation.setType(api::InvoiceSvcProviderActivationTypes::Invoice);
    api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder registration;
    registration.setId(std::string("reg-1"));
    registration.setActivations(api::ListBuilder<api::InvoiceSvcProviderActivationDto>(
        api::List<api::InvoiceSvcProviderActivationDto>(std::vector {activation.build()})));
    locator.get<CompanyStore>().setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(
            std::vector {registration.build()}));
    navigator().pushNamed("/incoming-invoice-list");
    waitForPage("IncomingInvoiceListPage");
    waitForRest();
    tap("invoiceExportButton");
    ASSERT_TRUE(driver.find("optionTile_import_via_svc_provider", 5s));
    tap("optionTile_import_via_svc_provider");
    ASSERT_TRUE(driver.find("IncomingInvoiceImportDialog", 5s));
    // The expense list has to lead to the invoices' own dialog and not to a sheet of another kind.
    EXPECT_FALSE(driver.find("ProviderImportSheet"));
    const QVariantMap range = incoming().providerImportRange();
    EXPECT_EQ(textOf("start_date_input"), range.value("start").toString());
    EXPECT_EQ(textOf("end_date_input"), range.value("end").toString());
    screenshot("expense_list_import_dialog");
    // The list has already asked for its invoices once. Without this the wait for the reload below
    // would be met by that first request.
    backend.clearRequests();
    tap("importApply");
    const QString importPath = QStringLiteral("/api/app/incoming-invoice/list-incoming-invoices");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("POST", importPath).size() == 1; }, 10s));
    const auto body = firstBody("POST", importPath);
    // The beginning is compared because the request may carry a time after the day, while the
    // dialog's field shows the day.
    EXPECT_TRUE(QString::fromStdString(std::string(body.at("startDate").as_string()))
                    .startsWith(range.value("start").toString()));
    EXPECT_TRUE(QString::fromStdString(std::string(body.at("endDate").as_string()))
                    .startsWith(range.value("end").toString()));
    // SetUp answers the import with an empty list, so the message is the one for nothing found.
    // The list is loaded again even then.
    waitForMessage(tr("invoice_import_no_invoice"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", "/api/app/invoice-query/invoices").empty(); },
        10s));
    EXPECT_EQ(modals().count(), 0);
    waitForRest();

    // An import answered with garbage is shown; the list is not asked again and stays usable.
    backend.on("POST", importPath, FakeBackend::faulty(FakeBackend::Fault::Garbage));
    snackbars().closeAll();
    tap("invoiceExportButton");
    ASSERT_TRUE(driver.find("optionTile_import_via_svc_provider", 5s));
    tap("optionTile_import_via_svc_provider");
    ASSERT_TRUE(driver.find("IncomingInvoiceImportDialog", 5s));
    // The log now holds the successful import and its reload; both have to go before the failing
    // one is counted.
    backend.clearRequests();
    tap("importApply");
    waitForMessage(tr("deadline_exceeded_exception_message"));
    waitForRest();
    // The number of requests is left open, so the check holds whether or not the failed import is
    // tried more than once.
    EXPECT_FALSE(backend.requestsTo("POST", importPath).empty());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/invoice-query/invoices").empty());
    EXPECT_EQ(modals().count(), 0);
    EXPECT_TRUE(driver.isShown("IncomingInvoiceListPage"));
}

// The supplier's address and the invoice note stand four lines high at first, grow with their
// text up to eight lines and scroll inside beyond that.
TEST_F(IncomingInvoicePagesTest, TheAddressAndTheNoteKeepBetweenFourAndEightLines)
{
    openWithSupplier();
    const auto heightsOf = [&](const char *field, const char *editorName) {
        // The leading 0 makes the index equal to the number of lines: heights[4] is the height at
        // four lines. With nine rounds the full list has ten entries, and a missing field returns
        // early with one, which the size check reports. An ASSERT cannot be used in this lambda
        // because it returns a value.
        QList<qreal> heights {0};
        QQuickItem *box = driver.find(QString::fromLatin1(field), 5s);
        QQuickItem *editor = driver.find(QString::fromLatin1(editorName), 5s);
        if (!box || !editor)
            return heights;
        QStringList lines;
        for (int count = 1; count <= 9; ++count) {
            lines << QStringLiteral("satır %1").arg(count);
            // The text is set as a property, whole in each round, so no focus or typing is needed
            // to reach nine lines.
            editor->setProperty("text", lines.join(u'\n'));
            // Laid out before the next frame, which a busy machine draws later.
            EXPECT_TRUE(driver.waitUntilStill()) << count << " lines";
            heights.append(box->height());
        }
        return heights;
    };
    const auto expectFourToEight = [](const QList<qreal> &heights) {
        ASSERT_EQ(heights.size(), 10) << "no such field";
        // One line and four lines must give the same height, five must give more, eight more than
        // seven, and nine the same as eight. Together these pin both ends of the range without
        // naming a height in pixels.
        EXPECT_EQ(heights[4], heights[1]) << "four lines high from the start";
        EXPECT_GT(heights[5], heights[4]);
        EXPECT_GT(heights[8], heights[7]);
        EXPECT_EQ(heights[9], heights[8]) << "no higher than eight lines";
    };
    {
        // The trace lives as long as this block, so a failure in the note's measurement below is
        // not reported under the address.
        SCOPED_TRACE("the supplier's address");
        expectFourToEight(heightsOf("supplierAddress", "receiver_address_info_editor"));
    }
    // The address is put back to a single line before the form goes on, so the header step is not
    // reached with the nine test lines in the draft.
    driver.find("receiver_address_info_editor")
        ->setProperty("text", QStringLiteral("Alsancak, İzmir"));
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("IncomingInvoiceHeaderStep", 5s));
    waitForRest();
    SCOPED_TRACE("the invoice note");
    expectFourToEight(heightsOf("incomingNote", "invoice_note_editor"));
}
