/*
 * Plays a user's work on the lines of a draft sales invoice and checks both what the window shows
 * and what goes to the backend. SetUp registers the answers, starts the app, fills the stores by
 * hand and opens the items step; a test then swaps single answers just before the tap that makes
 * the app ask for them. The fake backend, the stores behind the service locator and the one draft
 * d1 are shared by the helpers and the test body, so the order counts: answer first, then action,
 * then a wait, then the check. The waits matter because the app loads asynchronously and an
 * overlay takes the taps while it does.
 */
#include "app/Bootstrap.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/LoadingOverlay.h"
#include "shell/MessageStore.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"

#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// One line is written by a POST here, while the list of lines is read from the next path. The
// tests count the POSTs to tell whether a line left the app.
const QString invoiceItemsPagesItemPath = QStringLiteral("/api/app/outgoing-invoice/item");
const QString invoiceItemsPagesItemsPath
    = QStringLiteral("/api/app/invoice-query/d1/invoice-items");
// The invoice is read apart from its lines. Its type, scenario, currency and totals come from this
// answer, so a test changes the kind of invoice by replacing it.
const QString invoiceItemsPagesDraftPath
    = QStringLiteral("/api/app/invoice-query/d1/invoice-by-id");

// `totals` is pasted straight after the last field, so it must be empty or begin with a comma, as
// in `,"total":240`. Some tests swap the type and scenario by replacing their exact text in the
// result, so the order and spacing of those two fields must stay as they are.
QByteArray invoiceItemsPagesDraft(const char *totals)
{
    return QStringLiteral(R"({"status":{"success":true},"data":{"id":"d1","status":10,)"
                          R"("direction":20,"type":10,"scenario":10,"currencyId":949,)"
                          R"("companyPeriodId":"p1"%1}})")
        .arg(QString::fromUtf8(totals))
        .toUtf8();
}

// The amounts agree with each other: 2 × 100 is 200, 20 % of it is 40, together 240. The rate is a
// fraction, 0.2, which the card prints as %20,00.
const char *storedLine = R"({"id":"it-1","invoiceId":"d1","name":"Zeytinyağı","quantity":2,)"
                         R"("measureUnitId":"u-adet","unitPrice":100,"vatPercent":0.2,)"
                         R"("vatPrice":40,"total":240,"currencySymbol":"₺"})";

// The items step, its item sheet and the totals panel in the real window, on draft d1 of a
// sales invoice in TRY as the header step leaves it.
class InvoiceItemsPagesTest : public test::PageFixture
{
protected:
    // The order follows what each part needs: answers before the start, company and definitions
    // before the invoice, the invoice before the line form, and the page last, when there is
    // something for it to show.
    void SetUp() override
    {
        // The qualified call goes straight to AppStartFixture, so a SetUp of PageFixture's own
        // would not run here, while TearDown does go through PageFixture.
        AppStartFixture::SetUp();
        // The answers from here on are registered before bootstrap runs, since the start already
        // sends requests. A later onJson for the same method and path takes the place of the
        // earlier one, which the tests rely on.
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","mainCurrencyId":949,)"
                       R"("roles":[]}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺",)"
                       R"("symbolName":"TL","symbolNameDecimal":"KR"}])");
        backend.onJson("GET", "/api/app/definitions/currency-rates", R"({"data":[]})");
        // typeLine picks no rate, and its lines come out at the second one: 2 × 100 gives 240 at
        // 20 %, where 10 % would give 220.
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"name":"%10","rate":0.1},{"name":"%20","rate":0.2}]})");
        // The only unit is also the default one, which is how a line whose unit nobody chose is
        // stored with u-adet.
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-adet","name":"Adet","isDefault":true}]})");
        backend.onJson("GET", "/api/app/definitions/tevkifat", "[]");
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
        backend.onJson("GET", "/api/app/warehouse",
                       R"({"data":[{"id":"w1","name":"Merkez Depo","isDefault":true}]})");
        backend.onJson("GET", "/api/app/stock-query", R"({"totalCount":0,"items":[]})");
        backend.onJson("GET", "/api/app/stock-price-type", R"({"data":[]})");
        backend.onJson("GET", "/api/app/stock/balance", R"({"totalCount":0,"items":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/company/*", R"({"status":{"success":true}})");
        backend.onJson("POST", "/api/app/company/*", R"({"status":{"success":true}})");
        backend.onJson("GET", invoiceItemsPagesItemsPath, R"({"data":[]})");
        backend.onJson("GET", invoiceItemsPagesDraftPath, invoiceItemsPagesDraft(""));
        test::awaitTask(bootstrap(shell), 20s);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs on an app that did not start.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        // The onboarding pages are not walked through; the company and its active period are put
        // into the store directly. getCompanies is awaited first because companies()[0] needs the
        // answer's one company to be there.
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // These lists are awaited so that they are in the store before resetItemForm gives the
        // fresh line its defaults.
        DefinitionStore &definitions = locator.get<DefinitionStore>();
        test::awaitTask(definitions.getCurrencies());
        test::awaitTask(definitions.getVATPercents());
        test::awaitTask(definitions.getMeasureUnits());

        // The draft id and the selected invoice are two separate pieces of state, and both must
        // name d1. This load is also the first GET of the draft, which a later test counts.
        InvoiceStore &invoices = locator.get<InvoiceStore>();
        invoices.setOutgoingInvoiceDraftId("d1");
        test::awaitTask(invoices.loadSelectedInvoice(std::string("d1")));
        OutgoingInvoiceViewModel &outgoing = locator.get<OutgoingInvoiceViewModel>();
        outgoing.outgoingInvoiceDraftBuilder().setActId("a1").setCurrencyId(949);
        // No test picks a warehouse in the sheet, yet the stored line is expected to carry w1.
        outgoing.setSelectedWarehouse(
            api::WarehouseDtoBuilder().setId("w1").setName("Merkez Depo").build());
        // The form is reset after the invoice is loaded, because the line's fields and defaults
        // depend on the kind of invoice. A test that loads another kind has to reset again.
        test::awaitTask(items().resetItemForm());
        // The host page's path is a macro that must expand to a string literal, as QStringLiteral
        // takes nothing else.
        modals().showSheet(QUrl::fromLocalFile(QStringLiteral(BRANTEL_ITEMS_HOST)));
        waitForPage("OutgoingInvoiceItemsStep");
        waitIdle();
    }

    // Loads still running would hold the shared overlay into the next test.
    void TearDown() override
    {
        waitIdle();
        PageFixture::TearDown();
    }

    OutgoingInvoiceItemViewModel &items() { return locator.get<OutgoingInvoiceItemViewModel>(); }
    // Counts the requests recorded since the fixture began or since backend.clearRequests().
    // SetUp's own requests are among them, so a count of 1 for the draft's GET means that nothing
    // read it again.
    std::size_t sent(const QString &method, const QString &path) const
    {
        return backend.requestsTo(method, path).size();
    }
    // Until no loading overlay covers the window: taps meanwhile go to the overlay.
    void waitIdle()
    {
        // The three conditions are needed together, since the overlay may be counting work it does
        // not show yet. The ASSERT leaves only this helper: after a timeout the failure is
        // recorded and the caller goes on.
        LoadingOverlay &overlay = locator.get<LoadingOverlay>();
        // The overlay counts a load still in its delay too, before it shows.
        ASSERT_TRUE(test::waitUntil(
            [&] { return overlay.running() == 0 && overlay.depth() == 0 && !overlay.isShown(); },
            10s));
    }
    // The sheet's close reloads the line's defaults: done here, not while the window goes.
    void closeSheet()
    {
        tap("itemSheetClose");
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingInvoiceItemSheet"); }));
        // Idle is awaited after the sheet has gone. Asked earlier, it could hold before the reload
        // has even begun.
        waitIdle();
    }
    // Needs the item sheet open with no overlay over it. Unit, rate and warehouse are left to the
    // line's defaults, so the total depends on the invoice: 2 × 100 is 240,00 on a plain sale at
    // 20 % and 200,00 on an export line at VAT 0.
    void typeLine()
    {
        typeIn("OutgoingInvoiceItemForm", "product_and_services_name_input", "Zeytinyağı");
        typeIn("OutgoingInvoiceItemForm", "product_and_services_quantity_input", "2");
        typeIn("OutgoingInvoiceItemForm", "product_and_services_unit_price_input", "100");
    }
    // The draft read back as an export invoice of `type`, with the delivery lists its lines use.
    void openExportInvoice(int type)
    {
        backend.onJson("GET", "/api/app/definitions/invoice-delivery-terms",
                       R"({"data":[{"id":1,"code":"EXW","name":"Fabrikada Teslim"}]})");
        backend.onJson("GET", "/api/app/definitions/transport-mode-codes",
                       R"({"data":[{"id":3,"code":"3","name":"Karayolu"}]})");
        // The replacement looks for the exact text of both fields; with 20 the draft then says
        // `"type":20,"scenario":40`. If the text in invoiceItemsPagesDraft changed, nothing would
        // match and the export tests would run on a domestic invoice without a word.
        backend.onJson(
            "GET", invoiceItemsPagesDraftPath,
            QByteArray(invoiceItemsPagesDraft(""))
                .replace(R"("type":10,"scenario":10)",
                         QStringLiteral(R"("type":%1,"scenario":40)").arg(type).toUtf8()));
        // The backend would take a line, so a test that counts no POST shows that the app itself
        // held the line back.
        backend.onJson("POST", invoiceItemsPagesItemPath,
                       R"({"status":{"success":true},"data":{"id":"it-1"}})");
        DefinitionStore &definitions = locator.get<DefinitionStore>();
        test::awaitTask(definitions.getInvoiceDeliveryTerms());
        test::awaitTask(definitions.getTransportModeCodes());
        // Only now does the store hold the export invoice. The line form still has the state of
        // the earlier one until it is reset, which typeExportLine does first.
        test::awaitTask(locator.get<InvoiceStore>().loadSelectedInvoice(std::string("d1")));
    }
    // A new export line typed in its sheet, with its GTİP and its delivery.
    void typeExportLine()
    {
        // The reset picks up what changed since the last one, such as a default exemption reason
        // set between two lines. Closing the sheet has reset the line too, but before that change.
        test::awaitTask(items().resetItemForm());
        // The line's delivery, as its sheet leaves it.
        locator.get<OutgoingInvoiceItemDeliveryViewModel>().setSelectedInvoiceItemDeliveryDetail(
            api::InvoiceItemDeliveryDetailDtoBuilder()
                .setInvoiceDeliveryTermId(1)
                .setTransportModeCodeId(3)
                .build());
        tap("addInvoiceItem");
        waitForPage("OutgoingInvoiceItemSheet");
        waitIdle();
        typeLine();
        // This field belongs to the export form of the line, so the helper needs an export draft
        // to be in force.
        typeIn("OutgoingInvoiceItemForm", "gtip_input", "090111000000");
    }
    // Call it only once a POST has been recorded: back() on an empty list is undefined. The
    // callers first wait for the request or for the card that follows it. The object is returned
    // by value because the parsed document ends with the statement.
    boost::json::object lastStoredLine() const
    {
        return boost::json::parse(
                   backend.requestsTo("POST", invoiceItemsPagesItemPath).back().body.toStdString())
            .as_object();
    }
};

} // namespace

// The whole way of one line: typed, stored, read back with the invoice's new totals, then opened
// again for a change.
TEST_F(InvoiceItemsPagesTest, MainRoadALineIsTypedStoredAndTheTotalsComeBack)
{
    EXPECT_TRUE(driver.isShown("emptyState"));
    EXPECT_EQ(textOf("invoiceTotalAmount"), "0,00");
    screenshot("invoice_items_empty");

    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    typeLine();
    // The bar follows the typed fields a little later, so its text is polled: 2 × 100 is 200, plus
    // 40 of VAT makes 240.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "240,00 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    // The match is exact, down to the blank after TL. No line has been stored yet, so both texts
    // come from the line being typed.
    EXPECT_EQ(textOf("itemAmountInWords"), "İkiYüzKırk TL ");
    screenshot("invoice_item_sheet");

    // A taken store is followed by reads of the lines and of the invoice, so all three answers are
    // in place before the save is tapped.
    backend.onJson("POST", invoiceItemsPagesItemPath,
                   R"({"status":{"success":true},"data":{"id":"it-1"}})");
    backend.onJson("GET", invoiceItemsPagesItemsPath,
                   QStringLiteral(R"({"data":[%1]})").arg(storedLine).toUtf8());
    backend.onJson(
        "GET", invoiceItemsPagesDraftPath,
        invoiceItemsPagesDraft(R"(,"totalPriceSum":200,"vatPriceSum":40,"totalTaxesIncluded":240,)"
                               R"("total":240)"));
    // This taps the save of the item sheet. The wait is for the card, which appears only once the
    // store and the read of the lines are both done.
    tap("totalsSave");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }, 5s));
    waitIdle();
    EXPECT_FALSE(driver.isShown("OutgoingInvoiceItemSheet"));
    const auto body
        = boost::json::parse(
              backend.requestsTo("POST", invoiceItemsPagesItemPath).back().body.toStdString())
              .as_object();
    EXPECT_EQ(body.at("name"), "Zeytinyağı");
    // to_number accepts an integer as well as a floating value, so it does not matter whether the
    // app writes 100 or 100.0.
    EXPECT_EQ(body.at("unitPrice").to_number<double>(), 100);
    EXPECT_EQ(body.at("quantity").to_number<double>(), 2);
    // Nobody chose the unit or the warehouse in the sheet; both must have come from the line's
    // defaults.
    EXPECT_EQ(body.at("measureUnitId"), "u-adet");
    EXPECT_EQ(body.at("warehouseId"), "w1");
    // The panel's figure comes with the invoice's own read, which can arrive after the card is
    // there, so it is waited for.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoiceTotalAmount") == "240,00"; }));
    EXPECT_EQ(textOf("invoiceTotalInWords"), "İkiYüzKırk TL ");
    // The card's VAT rate reads as the rates of the incoming rows do, its amount in the money
    // form of the totals that add it up.
    EXPECT_EQ(textOf("itemTaxLine_0"), QStringLiteral("- KDV %20,00: 40,00 ₺"));
    screenshot("invoice_items_with_a_line");

    // A tap on the card opens the line for a change; the sheet's save then reads update.
    tap("invoiceItemCard_0");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    EXPECT_TRUE(items().isInvoiceItemUpdate());
    EXPECT_EQ(items().invoiceItemBuilder().name(), std::optional<std::string>("Zeytinyağı"));
    tap("itemSheetClose");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingInvoiceItemSheet"); }));
    // The way back to a fresh line runs on after the sheet has gone, so it gets a wait of its own.
    ASSERT_TRUE(test::waitUntil([&] { return !items().isInvoiceItemUpdate(); }))
        << "a closed sheet leaves a fresh line";
}

// Guards against the required-field checks running on the second line as it opens, when its price
// is empty only because nobody has typed yet.
TEST_F(InvoiceItemsPagesTest, TheSecondLineOpensWithoutAMessageBeforeAnythingIsTyped)
{
    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    typeLine();
    backend.onJson("POST", invoiceItemsPagesItemPath,
                   R"({"status":{"success":true},"data":{"id":"it-1"}})");
    backend.onJson("GET", invoiceItemsPagesItemsPath,
                   QStringLiteral(R"({"data":[%1]})").arg(storedLine).toUtf8());
    tap("totalsSave");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }, 5s));
    // The sheet has to be gone before the next tap, which is meant for the add button beneath it.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingInvoiceItemSheet"); }));
    waitIdle();

    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    // A check that something is not shown passes too early if the app is still at work, so the
    // window is left to settle first.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    // The three messages share one naming rule, the field's name plus `_error`. A failure prints
    // the moment, the field and the text that was shown.
    const auto expectNoMessages = [&](const char *when) {
        for (const char *field : {"product_and_services_name", "product_and_services_quantity",
                                  "product_and_services_unit_price"}) {
            EXPECT_FALSE(driver.isShown(QString::fromLatin1(field) + "_error"))
                << when << ", " << field << ": "
                << textOf(QString::fromLatin1(field) + "_error").toStdString();
        }
    };
    expectNoMessages("opened");
    EXPECT_EQ(textOf("product_and_services_unit_price_input"), "");
    // A quantity that changes without a key, as the line's defaults or its buttons set it, is
    // checked by itself: the price nobody has typed yet stays without a message.
    tap("increase_quantity");
    // The fresh line starts at 1, so one tap makes 2. The builder is read rather than the box, to
    // be sure that the change reached the line.
    ASSERT_TRUE(test::waitUntil([&] { return items().invoiceItemBuilder().quantity() == 2.0; }));
    ASSERT_TRUE(test::waitUntilSettled(10s));
    expectNoMessages("after the quantity button");
    closeSheet();
}

// Lines read back before their invoice, as a reopened draft gives them: once the invoice is
// there its currency marks every amount, and the total stays inside the card's border.
TEST_F(InvoiceItemsPagesTest, ACardReadBeforeItsInvoiceTakesTheInvoicesCurrency)
{
    // The invoice is taken away before the list is set, so that the card is built while no invoice
    // can give it a currency.
    InvoiceStore &invoices = locator.get<InvoiceStore>();
    invoices.setSelectedInvoice(std::nullopt);
    // The list goes into the view model directly, without a request. The test looks at the
    // currency sign and the layout; the amounts serve only as text to draw.
    items().setInvoiceItemList(
        api::List<api::InvoiceItemDto>(std::vector {api::InvoiceItemDtoBuilder()
                                                        .setId(std::string("it-1"))
                                                        .setName(std::string("Zeytinyağı"))
                                                        .setQuantity(2)
                                                        .setMeasureUnitId(std::string("u-adet"))
                                                        .setUnitPrice(1717)
                                                        .setVatPercent(0.2)
                                                        .setVatPrice(34)
                                                        .setTotal(3434)
                                                        .setCurrencySymbol(std::string("₺"))
                                                        .build()}));
    ASSERT_TRUE(driver.find("invoiceItemCard_0", 5s));
    test::awaitTask(invoices.loadSelectedInvoice(std::string("d1")));
    // The sign must reach a card that already exists, so it is looked for at the end of the text
    // once the invoice has been loaded.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTaxLine_0").endsWith(" ₺"); }))
        << textOf("itemTaxLine_0").toStdString();
    EXPECT_FALSE(driver.find("itemTotal")->property("symbol").toString().isEmpty());

    QQuickItem *card = driver.find("invoiceItemCard_0");
    // Card and children are compared in scene coordinates, since each item's own position is
    // relative to its parent. The checks are strict: an item that just touches the edge fails.
    const QRectF border = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    for (const char *name : {"itemTotal", "deleteInvoiceItem", "itemName"}) {
        QQuickItem *inside = test::PageDriver::findIn(card, QString::fromLatin1(name));
        ASSERT_TRUE(inside) << name;
        const QRectF drawn
            = inside->mapRectToScene(QRectF(0, 0, inside->width(), inside->height()));
        EXPECT_GT(drawn.top(), border.top()) << name << " on or above the top border";
        EXPECT_LT(drawn.bottom(), border.bottom()) << name << " on or below the bottom border";
    }
}

// Two refusals in turn: the app's own check of an empty line, which sends nothing, and then the
// backend's answer to a full one.
TEST_F(InvoiceItemsPagesTest, ARefusedStoreKeepsTheSheetWithWhatWasTyped)
{
    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    tap("totalsSave");
    waitForMessage(tr("required_fields_error"));
    EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 0u);

    typeLine();
    // The answer is a 400 with a text of its own, and that very text is expected on the screen.
    backend.onJson("POST", invoiceItemsPagesItemPath,
                   R"({"error":{"message":"Taslak kilitli"},"status":{"success":false}})", 400);
    tap("totalsSave");
    waitForMessage("Taslak kilitli");
    EXPECT_TRUE(driver.isShown("OutgoingInvoiceItemSheet"));
    EXPECT_EQ(textOf("product_and_services_name_input"), "Zeytinyağı");
    // The one read is SetUp's. A taken store would have read the draft again, so a second GET
    // would mean that the refusal was treated as a success.
    EXPECT_EQ(sent("GET", invoiceItemsPagesDraftPath), 1u) << "only the first load";
    closeSheet();
}

TEST_F(InvoiceItemsPagesTest, ThePriceIsCheckedAndTotalledAsItIsTyped)
{
    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    // Saving the empty line brings the price message up, which gives the typing below something to
    // clear.
    tap("totalsSave");
    waitForMessage(tr("required_fields_error"));
    const QString priceError = "product_and_services_unit_price_error";
    ASSERT_TRUE(driver.isShown(priceError));

    typeIn("OutgoingInvoiceItemForm", "product_and_services_name_input", "Zeytinyağı");
    typeIn("OutgoingInvoiceItemForm", "product_and_services_quantity_input", "2");
    // One key at a time, no Enter: the message goes with the first digit and the total
    // follows every key.
    ASSERT_TRUE(driver.tap(driver.find("product_and_services_unit_price_input")));
    // Each row is the total after one more key, at quantity 2 and 20 % VAT: 1 gives 2,40, 18 gives
    // 43,20, 189 gives 453,60, the comma alone changes nothing, and 189,9 gives 455,76.
    const std::pair<const char *, const char *> keys[] = {
        {"1", "2,40 ₺"}, {"8", "43,20 ₺"}, {"9", "453,60 ₺"}, {",", "453,60 ₺"}, {"9", "455,76 ₺"}};
    for (const auto &[key, total] : keys) {
        driver.typeText(QString::fromUtf8(key));
        ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == total; }))
            << key << ": " << textOf("itemTotalBar").toStdString();
        // Asked only after the total has changed, so the key has been handled by then.
        EXPECT_FALSE(driver.isShown(priceError)) << key;
    }
    EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 0u) << "typing saves nothing";
    screenshot("invoice_item_sheet_typed_price");

    // Emptied again, the field says so at once.
    typeIn("OutgoingInvoiceItemForm", "product_and_services_unit_price_input", "");
    // The check has to work both ways: a message that went with the first digit must return when
    // the price is emptied.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown(priceError); }));
    EXPECT_FALSE(textOf(priceError).isEmpty());
    closeSheet();
}

// The line's boxes follow the line: what was typed stays as typed while the rest of the line
// changes, the quantity buttons show their count, a stored line opens with its own texts and a
// fresh line with its defaults.
TEST_F(InvoiceItemsPagesTest, TheLineBoxesKeepWhatWasTypedAndShowWhatTheLineGets)
{
    const QString quantity = "product_and_services_quantity_input";
    const QString price = "product_and_services_unit_price_input";
    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    EXPECT_EQ(textOf(quantity), "1,00000");
    EXPECT_EQ(textOf(price), "");
    typeIn("OutgoingInvoiceItemForm", "product_and_services_name_input", "Zeytinyağı");
    typeIn("OutgoingInvoiceItemForm", quantity, "2");
    typeIn("OutgoingInvoiceItemForm", price, "1,5");
    // 2 × 1,5 is 3, and with 20 % VAT 3,60. Waiting for the total makes sure the line has been
    // worked out again before the boxes are compared.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "3,60 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    EXPECT_EQ(textOf(quantity), "2") << "a total shown again leaves the typed quantity";
    EXPECT_EQ(textOf(price), "1,50000") << "the price box keeps its five decimals as typed";

    tap("increase_quantity");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "5,40 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    // The form of the quantity tells where it came from: 2 as typed, 3,0000 from the buttons,
    // 1,00000 or 2,00000 when a line opens. The total is 3 × 1,5 × 1,2 = 5,40.
    EXPECT_EQ(textOf(quantity), "3,0000");
    tap("decrease_quantity");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "3,60 ₺"; }));
    EXPECT_EQ(textOf(quantity), "2,0000");
    EXPECT_EQ(textOf(price), "1,50000");
    EXPECT_EQ(textOf("product_and_services_name_input"), "Zeytinyağı");
    closeSheet();

    backend.onJson("GET", invoiceItemsPagesItemsPath,
                   QStringLiteral(R"({"data":[%1]})").arg(storedLine).toUtf8());
    // The line is read from the backend without being typed first, so the texts in the sheet can
    // come only from the stored line.
    test::awaitTask(items().loadInvoiceItems(std::string("d1")));
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }, 5s));
    tap("invoiceItemCard_0");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    EXPECT_EQ(textOf("product_and_services_name_input"), "Zeytinyağı");
    EXPECT_EQ(textOf(quantity), "2,00000");
    EXPECT_EQ(textOf(price), "100");
    closeSheet();

    // Opened right after a stored line, the fresh one must show none of its texts.
    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    EXPECT_EQ(textOf("product_and_services_name_input"), "");
    EXPECT_EQ(textOf(quantity), "1,00000");
    EXPECT_EQ(textOf(price), "");
    closeSheet();
}

TEST_F(InvoiceItemsPagesTest, DeletingALineAsksFirst)
{
    backend.onJson("GET", invoiceItemsPagesItemsPath,
                   QStringLiteral(R"({"data":[%1]})").arg(storedLine).toUtf8());
    items().reload();
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }));
    waitIdle();
    // The path carries the line's id, not the draft's.
    const QString deletePath = QStringLiteral("/api/app/outgoing-invoice/it-1/draft-invoice-item");
    backend.onJson("DELETE", deletePath, R"({"status":{"success":true}})");
    waitIdle();
    tap("deleteInvoiceItem");
    ASSERT_TRUE(driver.find("confirmDialog"));
    // The empty list is answered only from here on. The delete is followed by a fresh read, which
    // brings the empty state.
    backend.onJson("GET", invoiceItemsPagesItemsPath, R"({"data":[]})");
    tap("confirmDialogOk");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("emptyState"); }, 5s));
    EXPECT_EQ(sent("DELETE", deletePath), 1u);
}

// On a withholding invoice the line's withholding is picked from its sheet into the tax field,
// and the line total leaves the withheld part of the VAT out.
TEST_F(InvoiceItemsPagesTest, AWithholdingIsPickedIntoTheLineAndTakenOffItsTotal)
{
    // The ratio is the share of the VAT that is withheld, not of the price: 40 % of 40 is 16, so
    // the line falls from 240 to 224.
    backend.onJson("GET", "/api/app/definitions/tevkifat",
                   R"([{"id":7,"code":"601","name":"Yapım işleri","ratio":0.4}])");
    // The replaced text occurs once in the draft; scenario and currency stay those of a plain
    // sale.
    backend.onJson("GET", invoiceItemsPagesDraftPath,
                   QByteArray(invoiceItemsPagesDraft("")).replace(R"("type":10)", R"("type":40)"));
    test::awaitTask(locator.get<InvoiceStore>().loadSelectedInvoice(std::string("d1")));
    // SetUp reset the line while the draft was still a plain sale, so it is reset again for the
    // new type.
    test::awaitTask(items().resetItemForm());

    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    typeLine();
    // Before the pick the line is charged in full, which shows that the later drop comes from the
    // withholding alone.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "240,00 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    EXPECT_EQ(textOf("product_and_services_tevkifat_input"), "");

    tap("select_tevkifat");
    ASSERT_NE(driver.find("tevkifatRow_0", 5s), nullptr);
    waitIdle();
    tap("tevkifatRow_0");
    // The picker must be gone before its result is read from the field of the sheet beneath.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("tevkifatRows"); }));
    EXPECT_EQ(textOf("product_and_services_tevkifat_input"), "601 - %40,00 - Yapım işleri");
    // 2 × 100 with 20 % VAT, of which 40 % is withheld.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "224,00 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    screenshot("invoice_item_sheet_withholding");
    closeSheet();
}

// A fresh install has no default exemption reason, and an export line has no VAT field nor a
// reason field: its line is refused before anything goes out, with what to set; once the
// company has its default reason, the next line takes it and goes out with it.
TEST_F(InvoiceItemsPagesTest, AnExportLineGoesOutOnlyWithAnExemptionReason)
{
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10}])");
    openExportInvoice(20);
    AppSettingsStore &settings = locator.get<AppSettingsStore>();
    // This is the premise of the first half: with a default already set, the line would not be
    // refused.
    ASSERT_FALSE(settings.defaultIstisnaReasonCode()) << "a fresh install";

    typeExportLine();
    EXPECT_FALSE(driver.isShown("product_and_services_kdv_input"));
    EXPECT_FALSE(driver.isShown("product_and_services_tax_exempts_input"));
    tap("totalsSave");
    // The translated message has a placeholder, which the test fills with the translated name of
    // the reason, so the check holds in whichever language is loaded.
    waitForMessage(tr("export_item_vat_exempt_code_required")
                       .replace(QStringLiteral("@REASON"), tr("product_and_services_istisna")));
    EXPECT_TRUE(driver.isShown("OutgoingInvoiceItemSheet")) << "the line stays as typed";
    EXPECT_EQ(textOf("product_and_services_name_input"), "Zeytinyağı");
    EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 0u);
    screenshot("invoice_item_sheet_export_without_exemption");
    closeSheet();

    // With the default reason the line goes out as the exempt line it is: at VAT 0, which the
    // total bar and the card say too.
    settings.changeDefaultIstisnaReasonCode(QStringLiteral("301"));
    // Typing the line anew matters, since the earlier one was prepared without a default reason.
    typeExportLine();
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "200,00 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    backend.onJson("GET", invoiceItemsPagesItemsPath,
                   R"({"data":[{"id":"it-1","invoiceId":"d1","name":"Zeytinyağı","quantity":2,)"
                   R"("measureUnitId":"u-adet","unitPrice":100,"vatPercent":0,"vatPrice":0,)"
                   R"("vatExemptCode":"301","total":200}]})");
    tap("totalsSave");
    // The count is awaited first because lastStoredLine needs a recorded request. The refused try
    // sent none, so the count here is 1.
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", invoiceItemsPagesItemPath) == 1; }, 5s));
    EXPECT_EQ(lastStoredLine().at("vatExemptCode"), "301");
    EXPECT_EQ(lastStoredLine().at("vatPercent").to_number<double>(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("OutgoingInvoiceItemSheet"); }, 5s));
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }, 5s));
    waitIdle();
    EXPECT_EQ(textOf("itemTaxLine_0"), QStringLiteral("- KDV %0,00: 0,00 ₺"));
    screenshot("invoice_items_export_exempt_line");
    // The default is taken back out, as other tests expect an export line without one to be
    // refused.
    settings.changeDefaultIstisnaReasonCode(std::nullopt);
}

// No default reason applies to İhraç Kayıtlı: on an export invoice its line has a reason field
// of its own, whose picker offers the İhraç list. Without a reason the line is refused and
// says where to pick one; with it the line goes out at VAT 0, and the total bar and the card
// show no VAT.
TEST_F(InvoiceItemsPagesTest, AnExportRegisteredLinePicksItsReasonAndGoesOutWithoutVat)
{
    // One reason of each list is offered, so a picker that failed to filter would show two rows.
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                   R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30}])");
    openExportInvoice(50);
    typeExportLine();
    EXPECT_FALSE(driver.isShown("product_and_services_kdv_input"));
    ASSERT_TRUE(driver.isShown("product_and_services_tax_exempts_input"));
    EXPECT_EQ(textOf("product_and_services_tax_exempts_input"), "");
    // The VAT is already left out before a reason is picked: the zero follows from the type of
    // invoice, and the reason is asked for on top of it.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "200,00 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    tap("totalsSave");
    waitForMessage(tr("export_item_ihrac_reason_required")
                       .replace(QStringLiteral("@REASON"), tr("product_and_services_ihrac")));
    EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 0u);
    EXPECT_TRUE(driver.isShown("OutgoingInvoiceItemSheet")) << "the line stays as typed";

    tap("select_tax_exempts");
    ASSERT_NE(driver.find("taxExemptRow_0", 5s), nullptr);
    waitIdle();
    EXPECT_EQ(textOf("taxExemptTitle"), tr("select_ihrac_reason"));
    // Rows are numbered within the filtered list: 701 is row 0 although it comes second in the
    // answer, and 301 has no row.
    EXPECT_FALSE(driver.isShown("taxExemptRow_1")) << "the İhraç list only";
    tap("taxExemptRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("taxExemptRows"); }));
    EXPECT_EQ(textOf("product_and_services_tax_exempts_input"), "701 - İhraç kayıtlı satış");
    EXPECT_EQ(textOf("itemTotalBar"), "200,00 ₺");
    screenshot("invoice_item_sheet_export_registered");

    backend.onJson("GET", invoiceItemsPagesItemsPath,
                   R"({"data":[{"id":"it-1","invoiceId":"d1","name":"Zeytinyağı","quantity":2,)"
                   R"("measureUnitId":"u-adet","unitPrice":100,"vatPercent":0,"vatPrice":0,)"
                   R"("vatExemptCode":"701","total":200}]})");
    tap("totalsSave");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }, 5s));
    waitIdle();
    // The card is on the screen by now, so the POST that came before it has been recorded.
    const auto body = lastStoredLine();
    EXPECT_EQ(body.at("vatPercent").to_number<double>(), 0);
    EXPECT_EQ(body.at("vatExemptCode"), "701");
    EXPECT_EQ(textOf("itemTaxLine_0"), QStringLiteral("- KDV %0,00: 0,00 ₺"));
    screenshot("invoice_items_export_registered_line");
}

// The header's save of an export draft is taken, but the draft cannot be read back: the items
// step opens the export line form of the draft just written (no VAT field, a GTİP and a
// delivery) and keeps the export rule, so no line goes out with VAT.
TEST_F(InvoiceItemsPagesTest, AnExportDraftReadBackInVainKeepsItsExportLineForm)
{
    using brantel::test::FakeBackend;
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10}])");
    // Used here for its delivery lists and its accepted POST; the export draft that it loads is
    // replaced just below.
    openExportInvoice(20);
    // The draft was last read as a domestic sales invoice; now its save is taken, its read not.
    backend.onJson("GET", invoiceItemsPagesDraftPath, invoiceItemsPagesDraft(""));
    test::awaitTask(locator.get<InvoiceStore>().loadSelectedInvoice(std::string("d1")));
    backend.onJson("PUT", "/api/app/outgoing-invoice/invoice",
                   R"({"status":{"success":true},"data":{"id":"d1"}})");
    backend.onJson("GET", "/api/app/invoice-doc-ref", R"({"data":[]})");
    // Registered after the load above, which still has to succeed. With these arguments the read
    // goes on failing until clearFailures() at the end of the test.
    backend.failAnswer("GET", invoiceItemsPagesDraftPath, 1,
                       FakeBackend::refused("Taslak okunamadı"), true);
    locator.get<OutgoingInvoiceReceiverViewModel>().setSelectedAct(
        api::ActDtoBuilder()
            .setId("a1")
            .setVknTckn("2222222222")
            .setTitle("Hamburg Feinkost GmbH")
            .setIsAbroadCustomer(true)
            .build());
    // The builder says export while the invoice last read says domestic. The line form has to
    // follow the first, as that is what the save writes.
    locator.get<OutgoingInvoiceViewModel>()
        .outgoingInvoiceDraftBuilder()
        .setScenario(api::InvoiceScenarios::Ihracat)
        .setType(api::InvoiceTypes::Istisna)
        .setCompanyPeriodId(std::string("p1")); // as the receiver step gives it
    // The result is true because the save itself was taken; the failed read is reported by its
    // message and does not turn the save into a failure.
    EXPECT_TRUE(
        test::awaitTask(locator.get<OutgoingInvoiceFormService>().saveDraftAfterHeaderStep()));
    waitForMessage(QStringLiteral("Taslak okunamadı"));
    waitIdle();

    typeExportLine();
    EXPECT_FALSE(driver.isShown("product_and_services_kdv_input")) << "no VAT field";
    EXPECT_TRUE(driver.isShown("gtip_input"));
    EXPECT_TRUE(driver.isShown("invoice_item_delivery_form_title_editor"));
    // 200,00 is the telling figure: had the line fallen back to the domestic invoice last read, 2
    // × 100 would show 240,00.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemTotalBar") == "200,00 ₺"; }))
        << textOf("itemTotalBar").toStdString();
    screenshot("invoice_item_sheet_export_after_failed_read");
    // No default reason is set in this test, so the export rule must stop the line before anything
    // is sent.
    tap("totalsSave");
    waitForMessage(tr("export_item_vat_exempt_code_required")
                       .replace(QStringLiteral("@REASON"), tr("product_and_services_istisna")));
    EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 0u) << "no line goes out with VAT";
    closeSheet();
    backend.clearFailures();
}

// The pricing sheet's clears and its mode switch show in its fields at once, and typing in
// one field leaves what was typed in another.
TEST_F(InvoiceItemsPagesTest, ThePricingSheetShowsItsClearsAndKeepsWhatWasTyped)
{
    // The pricing sheet opens on top of the item sheet and works on the same line, so the test
    // looks at the boxes and at the line's builder side by side.
    tap("addInvoiceItem");
    waitForPage("OutgoingInvoiceItemSheet");
    waitIdle();
    typeLine();
    tap("add_taxes");
    waitForPage("ItemPricingSheet");
    waitIdle();
    const QString amount = "product_and_services_discount_amount_input";
    const QString otv = "product_and_services_otv_input";

    typeIn("ItemPricingSheet", amount, "50");
    typeIn("ItemPricingSheet", otv, "7");
    EXPECT_EQ(textOf(amount), "50");
    EXPECT_EQ(textOf(otv), "7.") << "a whole percent ends with its point";
    // The line keeps the discount as a share even when an amount is typed: 50 of 2 × 100 is 0.25.
    // The fallback of -1 makes a missing value fail the comparison.
    EXPECT_DOUBLE_EQ(items().invoiceItemBuilder().discountPercent().value_or(-1), 0.25);
    EXPECT_DOUBLE_EQ(items().invoiceItemBuilder().otvPercent().value_or(-1), 0.07);

    tap("clear_otv");
    ASSERT_TRUE(test::waitUntil([&] { return textOf(otv).isEmpty(); }))
        << textOf(otv).toStdString();
    // A cleared rate is absent, not zero. The discount next to it must come through untouched.
    EXPECT_FALSE(items().invoiceItemBuilder().otvPercent());
    EXPECT_EQ(textOf(amount), "50");
    tap("clear_discount");
    ASSERT_TRUE(test::waitUntil([&] { return textOf(amount).isEmpty(); }));
    EXPECT_FALSE(items().invoiceItemBuilder().discountPercent());

    // The same text typed again after a clear shows, and a clear empties it again.
    typeIn("ItemPricingSheet", otv, "7");
    tap("clear_otv");
    ASSERT_TRUE(test::waitUntil([&] { return textOf(otv).isEmpty(); }));

    // An amount is left in the box on purpose, so that an empty percent box after the switch shows
    // that nothing was carried over.
    typeIn("ItemPricingSheet", amount, "20");
    tap("discountMode");
    const QString percent = "product_and_services_discount_input";
    ASSERT_NE(driver.find(percent, 5s), nullptr);
    EXPECT_EQ(textOf(percent), "") << "the other mode starts empty";
    typeIn("ItemPricingSheet", percent, "15");
    // In percent mode the typed 15 becomes 0.15 directly, without regard to the price.
    EXPECT_DOUBLE_EQ(items().invoiceItemBuilder().discountPercent().value_or(-1), 0.15);
    screenshot("invoice_item_pricing_sheet");
    tap("pricingCancel");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("ItemPricingSheet"); }));
    closeSheet();
}

// A line stored on the draft (its POST taken) whose reads after it fail: the step does not say
// the draft has no line, the totals panel shows no figures of a read that did not happen, and
// "Tamamla" judges the lines as read now or stops with the read's own failure. A pull that
// reads them shows the line; none is posted twice.
TEST_F(InvoiceItemsPagesTest, LinesWhoseReadFailedAfterAStoreAreNotShownAsNone)
{
    using brantel::test::FakeBackend;
    const QString readFailure = QStringLiteral("Kalemler okunamadı");
    const QByteArray storedLines = QStringLiteral(R"({"data":[%1]})").arg(storedLine).toUtf8();
    const QByteArray draftWithLine = invoiceItemsPagesDraft(
        R"(,"totalPriceSum":200,"vatPriceSum":40,"totalTaxesIncluded":240,"total":240)");
    OutgoingInvoiceFormService &form = locator.get<OutgoingInvoiceFormService>();
    MessageStore &messageStore = locator.get<MessageStore>();
    // The return type is written out as a reference, since a plain auto would ask for a copy of
    // the store.
    const auto messages = [&]() -> MessageStore & { return messageStore; };
    // Drags down in twenty moves of 10 pixels, with a short delay before each, so that the list
    // sees a pull and not one jump. The press is near the top of the list, and its scene position
    // serves as the window position.
    const auto pullList = [&] {
        QQuickItem *list = driver.find("invoiceItemCards");
        ASSERT_TRUE(list);
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, 20)).toPoint();
        QQuickWindow *window = list->window();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= 200; dy += 10)
            QTest::mouseMove(window, from + QPoint(0, dy), 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 200), 10);
    };
    // Unread must look different from empty: a draft known to have no line says no_data_found and
    // 0,00, while here both texts must say that the figures are not known.
    const auto showsUnread = [&] {
        EXPECT_EQ(textOf("emptyStateMessage"), tr("invoice_items_unread"));
        EXPECT_FALSE(driver.isShown("invoiceItemCard_0"));
        EXPECT_EQ(textOf("invoiceTotalAmount"), tr("invoice_totals_unread"));
        EXPECT_EQ(textOf("invoiceTotalInWords"), "");
    };
    const auto showsTheLine = [&] {
        ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("invoiceItemCard_0"); }, 5s));
        EXPECT_FALSE(driver.isShown("emptyState"));
        ASSERT_TRUE(test::waitUntil([&] { return textOf("invoiceTotalAmount") == "240,00"; }))
            << textOf("invoiceTotalAmount").toStdString();
    };
    // Each road runs through the same loop body; the two functions and three flags are what set
    // one apart from another.
    struct Road
    {
        const char *name;
        // Run before the line is stored.
        std::function<void()> beforeStore;
        // Run once the reads after the store have failed.
        std::function<void()> afterReads;
        // Says whether the failure is lifted later on. If so, finishing the form must succeed; if
        // not, it must stop with the read's message.
        bool readsRecover;
        // Without the pull, finishing the form is the first thing to read the lines again.
        bool pullFirst;
        // Chooses the way the line is stored: through the sheet, or through the view model while
        // an unanswered read is pending.
        bool heldRead;
    };
    const Road roads[] = {
        {"the reads after the store fail once, then a pull reads them", [] {}, [] {}, true, true,
         false},
        {"the reads fail on every try", [] {}, [] {}, false, true, false},
        {"a read sent before the store answers after it, with no line",
         [&] {
             // The request is recorded but stays unanswered until answerHeld is called. The action
             // is started and not awaited, as waiting for it here would never end.
             FakeBackend::Reply held = FakeBackend::json(R"({"data":[]})");
             held.noAnswer = true;
             backend.on("GET", invoiceItemsPagesItemsPath, held);
             runAction(messages(), items().loadInvoiceItems(std::string("d1")));
             // The read has to be on its way before the loop swaps the answers, or it would get
             // the later ones. The count starts from zero because each road clears the requests.
             ASSERT_TRUE(
                 test::waitUntil([&] { return sent("GET", invoiceItemsPagesItemsPath) > 0; }, 10s));
         },
         [&] {
             // The old read now says that there is no line, after the line was stored. It must not
             // turn the unread state into an empty one. The 1 shows that exactly one request was
             // still waiting.
             EXPECT_EQ(backend.answerHeld("GET", invoiceItemsPagesItemsPath,
                                          FakeBackend::json(R"({"data":[]})")),
                       1u);
             ASSERT_TRUE(test::waitUntilSettled());
         },
         true, false, true},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        backend.clearFailures();
        // Makes the counts below belong to this road alone.
        backend.clearRequests();
        ASSERT_TRUE(test::waitUntil(
            [&] { return textOf("emptyStateMessage") == tr("no_data_found"); }, 5s));
        EXPECT_EQ(textOf("invoiceTotalAmount"), "0,00");
        backend.onJson("POST", invoiceItemsPagesItemPath,
                       R"({"status":{"success":true},"data":{"id":"it-1"}})");
        // Runs before the answers below are set: the held read needs its own answer in place, and
        // the next line would replace it.
        road.beforeStore();
        backend.onJson("GET", invoiceItemsPagesItemsPath, storedLines);
        backend.onJson("GET", invoiceItemsPagesDraftPath, draftWithLine);
        // Only the read of the lines fails; the draft itself would answer with 240. The totals are
        // still expected to show as unread.
        backend.failAnswer("GET", invoiceItemsPagesItemsPath, 1,
                           FakeBackend::refused("Kalemler okunamadı"), true);

        if (road.heldRead) {
            // The held read covers the window: the line is stored as the sheet's save does.
            items()
                .invoiceItemBuilder()
                .setName(std::string("Zeytinyağı"))
                .setQuantity(2.0)
                .setUnitPrice(100.0)
                .setMeasureUnitId(std::string("u-adet"))
                .setVatPercent(0.2);
            // Started without waiting for its end, as the held read is still open; the failure
            // message tells that the store's own read has come back.
            runAction(messages(), items().saveOutgoingInvoiceItem());
            waitForMessage(readFailure);
        } else {
            tap("addInvoiceItem");
            waitForPage("OutgoingInvoiceItemSheet");
            waitIdle();
            typeLine();
            tap("totalsSave");
            waitForMessage(readFailure);
            // The sheet closes although a message came up, because the POST was taken. Keeping it
            // open would invite a second store of the same line.
            ASSERT_TRUE(
                test::waitUntil([&] { return !driver.isShown("OutgoingInvoiceItemSheet"); }));
        }
        road.afterReads();
        waitIdle();
        EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 1u) << "the line is stored";
        showsUnread();
        screenshot("invoice_items_unread");

        // The first road expects the line after the pull, the second expects the failure once more
        // and still no claim of an empty draft; the third skips the pull.
        if (road.pullFirst) {
            if (road.readsRecover)
                backend.clearFailures();
            pullList();
            if (road.readsRecover) {
                showsTheLine();
            } else {
                waitForMessage(readFailure);
                waitIdle();
                showsUnread();
            }
        }
        if (!road.readsRecover) {
            // Tamamla stops with the read's own failure, not on the lines held.
            snackbars().closeAll();
            // The old messages were closed just before, since the pull showed the same text and
            // the wait would otherwise be met by it.
            form.finishForm();
            waitForMessage(readFailure);
            waitIdle();
            EXPECT_NE(navigator().currentRoute(), "/invoice-success");
            showsUnread();
        } else {
            backend.clearFailures();
            // Tamamla judges the line as stored (20 %), never "no line of VAT".
            const QString current = navigator().currentRoute();
            // Finishing reads the lines again itself. On the road without a pull this is the read
            // that brings the stored line back.
            form.finishForm();
            ASSERT_TRUE(driver.waitForRoute(navigator(), "/invoice-success", 10s))
                << snackbars().message().toStdString();
            EXPECT_NE(snackbars().message(), tr("vat_percent_is_required_for_satis"));
            // Returns to the step, which must now show the line and the total that were read on
            // the way.
            navigator().pop();
            ASSERT_TRUE(driver.waitForRoute(navigator(), current, 10s));
            ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("InvoiceItemsHost"); }, 5s));
            showsTheLine();
        }
        // Counted over the whole road, so neither the pull nor finishing the form may send the
        // line again.
        EXPECT_EQ(sent("POST", invoiceItemsPagesItemPath), 1u) << "no line is posted twice";

        // The next road starts on the draft without lines.
        backend.clearFailures();
        backend.onJson("GET", invoiceItemsPagesItemsPath, R"({"data":[]})");
        backend.onJson("GET", invoiceItemsPagesDraftPath, invoiceItemsPagesDraft(""));
        // The empty answers are in place before the reload, which brings the step back to the text
        // the next road waits for at its start.
        items().reload();
        waitIdle();
        // A message left open could satisfy the next road's wait for the same text.
        snackbars().closeAll();
    }
}
