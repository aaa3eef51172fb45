/*
 * Drives the stock receipt pages by taps, key presses and typed text, while a fake backend answers
 * fixed paths with JSON written here. SetUp registers the answers that start-up and the pages
 * need, runs the bootstrap, then makes company c1 with its active period p1 current. A test
 * replaces an answer by registering the same path again, so the new answer has to be in place
 * before the tap that triggers its request. What happened is read from the texts on screen, from
 * the navigator and the modal stack, and from the request bodies the backend recorded. The
 * document r9, its line i1 and the stock s1 refer to each other by id, so a changed id has to be
 * changed in all of them.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/stock/StockReceiptViewModel.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString stockReceiptPagesPath = QStringLiteral("/api/app/stock-receipt");

// The price is the default one and belongs to pt-buy, which SetUp lists as a price type. Both are
// needed for a picked stock to become a line at once; the lines built by item() point back to it
// through pr-buy.
const char *buyPrice = R"({"id":"pr-buy","stockId":"s1","currencyId":949,"unitPrice":80,)"
                       R"("stockPriceTypeId":"pt-buy","measureUnitId":"u-adet","isDefault":true,)"
                       R"("measureUnitName":"Adet","currencyCode":"TRY"})";

// Tracking is on, so picking this stock does not lead to the question of switching it on. The same
// text serves the stock list and the read by id, which keeps the two answers in agreement.
QString stockReceiptPagesStock()
{
    return QStringLiteral(R"({"id":"s1","name":"Zeytinyağı","companyId":"c1","type":10,)"
                          R"("vatPercent":0.2,"isActive":true,"measureUnitId":"u-adet",)"
                          R"("stockTrackingEnabled":true,"prices":[%1]})")
        .arg(QLatin1String(buyPrice));
}

// The draft flag decides what the row's menu offers: a draft can be processed, a processed receipt
// can only be undone.
QString receipt(bool draft, const char *description = "Tedarikçi teslimatı")
{
    // The arg call with two values fills both places in one pass, so a description that happened
    // to hold %2 would stay as it is. The description is read as UTF-8 because it carries Turkish
    // letters.
    return QStringLiteral(R"({"id":"r9","companyPeriodId":"p1","type":10,)"
                          R"("transactionDate":"2026-12-01T10:30:00Z","warehouseId":"w1",)"
                          R"("warehouseName":"Merkez Depo","description":"%1","isDraft":%2})")
        .arg(QString::fromUtf8(description), draft ? "true" : "false");
}

// The quantity goes into the JSON with a decimal point whatever the locale, as %1 without an L is
// not localized: 12.345 stays 12.345. A comma seen on a page therefore comes from the app's own
// formatting.
QByteArray item(double quantity)
{
    return QStringLiteral(R"({"id":"i1","stockReceiptId":"r9","stockId":"s1","warehouseId":"w1",)"
                          R"("quantity":%1,"unitPrice":80,"stockPriceId":"pr-buy",)"
                          R"("currencyExchangeRate":1,"stockName":"Zeytinyağı",)"
                          R"("measureUnitName":"Adet","stockMeasureUnitName":"Adet",)"
                          R"("currencyName":"TL"})")
        .arg(quantity)
        .toUtf8();
}

// Reads are answered with the data alone, while the writes in these tests also carry a status with
// its success flag.
QByteArray data(const QByteArray &json)
{
    return "{\"data\":" + json + "}";
}

// The stock receipt pages in the real window, with the company c1 and its period current.
class StockReceiptPagesTest : public test::PageFixture
{
protected:
    // The order matters: first the answers, then the bootstrap that may ask for them, then the
    // company and its period, which can only be set once the stores exist.
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        // The company's main currency and the currencyId of buyPrice are both 949, so the lines
        // here keep an exchange rate of 1 and the empty list of currency rates is enough.
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","mainCurrencyId":949,)"
                       R"("roles":[]}]})");
        backend.onJson("GET", "/api/app/definitions/currency-rates", R"({"data":[]})");
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-adet","name":"Adet","isDefault":true}]})");
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"data":[{"id":"pt-buy","type":10,"typeName":"Alış"},)"
                       R"({"id":"pt-sale","type":20,"typeName":"Satış"}]})");
        backend.onJson("GET", "/api/app/warehouse",
                       R"({"data":[{"id":"w1","name":"Merkez Depo","isDefault":true,)"
                       R"("isActive":true}]})");
        backend.onJson("GET", "/api/app/stock-query",
                       QStringLiteral(R"({"totalCount":1,"items":[%1]})")
                           .arg(stockReceiptPagesStock())
                           .toUtf8());
        backend.onJson("GET", "/api/app/stock-query/s1/by-id",
                       data(stockReceiptPagesStock().toUtf8()));
        // 20 in less 8 out leaves the 12 that the summaries below start from: 12 + 3 = 15 in one
        // test and 12 + 12.345 = 24.345 in another.
        backend.onJson(
            "GET", "/api/app/stock/balance",
            R"({"items":[{"stockId":"s1","warehouseId":"w1","warehouseName":"Merkez Depo",)"
            R"("measureUnitName":"Adet","quantityIn":20,"quantityOut":8,"rem":12}]})");
        backend.onJson("GET", "/api/app/stock-measurement-conversion/by-stock-id/s1",
                       R"({"data":[]})");
        // An empty list is enough for the tests that only pass through the list page; the others
        // register their own rows over it.
        backend.onJson("GET", stockReceiptPagesPath + "/stock-receipt-list",
                       R"({"totalCount":0,"items":[]})");
        test::awaitTask(bootstrap(shell), 20s);
        // Start-up has to come to rest on its own route first, otherwise its navigation could land
        // on top of a page that a test has pushed.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        // The companies must be loaded before the first of them is taken; the answer above holds
        // c1 alone.
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // The period is set directly instead of being read from the backend. It has to be active,
        // because a header saved without an active period sends nothing.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // Creates the folder with its parents; a folder that is already there is no error.
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
    // The entry receipts' list, which holds the draft r9 only.
    void openListOfOneDraft()
    {
        // Registered before the tile is tapped, since the tap loads the list and the page opens
        // only after that load. The 10 in the tile's name is the type that receipt() writes as
        // well.
        backend.onJson(
            "GET", stockReceiptPagesPath + "/stock-receipt-list",
            QStringLiteral(R"({"totalCount":1,"items":[%1]})").arg(receipt(true)).toUtf8());
        navigator().pushNamed("/stock-receipt");
        waitForPage("StockReceiptPage");
        tap("receiptTypeTile_10");
        waitForPage("StockReceiptListPage");
    }
};

} // namespace

// Opens each route directly, without the steps a user takes to reach it, so every page must also
// stand with no receipt type or receipt chosen beforehand.
TEST_F(StockReceiptPagesTest, EveryRouteOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/stock-receipt", "StockReceiptPage"},
        {"/stock-receipt-list", "StockReceiptListPage"},
        {"/stock-receipt-form", "StockReceiptFormPage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        navigator().pop();
        // The page must be gone before the next route is pushed, so that a round starts with
        // nothing left over from the one before.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

// One long walk in which each step starts from what the step before left behind: refused list,
// loaded list, refused header, saved header, line, summary, processing. Steps cannot be reordered
// or taken out alone, and the request log is not cleared on the way.
TEST_F(StockReceiptPagesTest, MainRoadAnEntryReceiptIssuedInTwoStepsWithItsSummary)
{
    navigator().pushNamed("/stock-receipt");
    waitForPage("StockReceiptPage");
    screenshot("stock_receipt_types");

    // A refused list leaves the user on the type page.
    backend.onJson("GET", stockReceiptPagesPath + "/stock-receipt-list",
                   R"({"error":{"message":"Liste alınamadı"},"status":{"success":false}})", 400);
    tap("receiptTypeTile_10");
    waitForMessage("Liste alınamadı");
    EXPECT_EQ(navigator().currentRoute(), "/stock-receipt");

    // The total of 25 goes with a single row, so a label that counted rows would read 1 and fail
    // below.
    backend.onJson("GET", stockReceiptPagesPath + "/stock-receipt-list",
                   QStringLiteral(R"({"totalCount":25,"items":[%1]})")
                       .arg(receipt(false, "Geçen hafta"))
                       .toUtf8());
    tap("receiptTypeTile_10");
    waitForPage("StockReceiptListPage");
    ASSERT_TRUE(driver.find("receiptRow_0"));
    EXPECT_EQ(textOf("receiptCount"), tr("piece").replace("@PIECE", "25"));
    screenshot("stock_receipt_list");

    // A processed receipt offers only the undo.
    tap("receiptRow_0");
    ASSERT_TRUE(driver.find("optionsSheet", 5s));
    EXPECT_FALSE(driver.find("optionTile_edit")->property("enabled").toBool());
    EXPECT_TRUE(driver.find("optionTile_undo_process")->property("enabled").toBool());
    // The sheet closes over time and covers the page meanwhile, so the next tap waits until no
    // modal is left.
    modals().closeTop();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // The header: the default warehouse and now are filled in; a refused save keeps it.
    tap("addActionButton");
    waitForPage("StockReceiptFormPage");
    EXPECT_EQ(textOf("receipt_warehouse_input"), "Merkez Depo");
    EXPECT_FALSE(textOf("transaction_date_input").isEmpty());
    // The day, then the time: leaving the time list keeps the day with the time it had.
    tap("transaction_date_input");
    // A tap goes to where the button is at that moment, so the sheet has to stop moving first.
    ASSERT_TRUE(driver.waitAtRest(driver.find("datePickerSheet", 5s)));
    tap("datePickerOk");
    // One open modal is not proof enough, since the date picker is itself one. Only when it is no
    // longer shown is the single modal the time choice that follows it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return modals().count() == 1 && !driver.isShown("datePickerSheet"); }));
    // The times may be offered as a searchable list or as a wheel; whichever is shown is the one
    // waited for.
    ASSERT_TRUE(driver.waitAtRest(
        driver.find(driver.isShown("listSearchSheet") ? "listSearchSheet" : "wheelPicker", 5s)));
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_FALSE(textOf("transaction_date_input").isEmpty());
    ASSERT_TRUE(driver.retypeInto(driver.root(), "description_editor", "Tedarikçi teslimatı"));
    screenshot("stock_receipt_header");
    // The refusal is registered after the text has been typed, so the step shows both that the
    // form does not move on and that its contents survive.
    backend.onJson("POST", stockReceiptPagesPath + "/stock-receipt",
                   R"({"error":{"message":"Dönem kapalı"},"status":{"success":false}})", 400);
    tap("nextStepButton");
    waitForMessage("Dönem kapalı");
    EXPECT_TRUE(driver.isShown("StockReceiptHeaderStep"));
    EXPECT_EQ(textOf("description_editor"), "Tedarikçi teslimatı") << "nothing typed is lost";

    // A successful save is followed by reading the new receipt and its lines, so all three answers
    // are set before the tap.
    backend.onJson("POST", stockReceiptPagesPath + "/stock-receipt",
                   R"({"status":{"success":true},"data":{"id":"r9"}})");
    backend.onJson("GET", stockReceiptPagesPath + "/r9/stock-receipt-by-id",
                   data(receipt(true).toUtf8()));
    backend.onJson("GET", stockReceiptPagesPath + "/r9/stock-receipt-item-list", R"({"data":[]})");
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("addReceiptItem", 5s));
    // The log holds two creates by now, the refused one and this one, hence the last is examined.
    const auto created = backend.requestsTo("POST", stockReceiptPagesPath + "/stock-receipt");
    const auto header = boost::json::parse(created.back().body.toStdString());
    EXPECT_EQ(header.at("type").to_number<int>(), 10);
    EXPECT_EQ(header.at("warehouseId"), "w1");
    EXPECT_EQ(header.at("description"), "Tedarikçi teslimatı");
    EXPECT_EQ(textOf("receiptItemCount"), "0 adet");

    // Completing without items says so.
    tap("nextStepButton");
    waitForMessage(tr("stock_receipt_item_empty"));

    // A product with a default purchase price is added at once, then edited in its sheet.
    backend.onJson("POST", stockReceiptPagesPath + "/stock-receipt-item",
                   R"({"status":{"success":true},"data":{"id":"i1"}})");
    // The lines shown come from the backend again after each change, so the list and the single
    // line must both already hold the new line with quantity 1.
    backend.onJson("GET", stockReceiptPagesPath + "/r9/stock-receipt-item-list",
                   data("[" + item(1) + "]"));
    backend.onJson("GET", stockReceiptPagesPath + "/i1/stock-receipt-item-by-id", data(item(1)));
    tap("addReceiptItem");
    ASSERT_TRUE(driver.find("quickStockRow_0", 5s));
    tap("quickStockRow_0");
    ASSERT_TRUE(driver.waitAtRest(driver.find("StockReceiptItemFormSheet", 5s)));
    EXPECT_EQ(textOf("measurement_unit_input"), "Adet");
    ASSERT_TRUE(driver.retypeInto(driver.root(), "product_and_services_quantity_input", "3"));
    screenshot("stock_receipt_item_sheet");
    backend.onJson("PUT", stockReceiptPagesPath + "/stock-receipt-item",
                   R"({"status":{"success":true},"data":{"id":"i1"}})");
    // The list has to say 3 before the sheet is applied: the reload that follows the save takes
    // its quantity from here, and the summary adds that quantity to the balance.
    backend.onJson("GET", stockReceiptPagesPath + "/r9/stock-receipt-item-list",
                   data("[" + item(3) + "]"));
    tap("itemApply");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("StockReceiptItemFormSheet"); }));
    const auto updated = backend.requestsTo("PUT", stockReceiptPagesPath + "/stock-receipt-item");
    // The quantity was changed once and the sheet applied once, so exactly one update may go out.
    ASSERT_EQ(updated.size(), 1u);
    const auto line = boost::json::parse(updated.front().body.toStdString());
    EXPECT_EQ(line.at("quantity").to_number<double>(), 3.0);
    EXPECT_EQ(line.at("id"), "i1");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("receiptItemCount") == "1 adet"; }));
    screenshot("stock_receipt_items");
    // The line's read after its change has answered.
    ASSERT_TRUE(test::waitUntilSettled(10s));

    // The summary previews 12 + 3, and processing returns to the list.
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("StockReceiptSummarySheet", 5s));
    ASSERT_TRUE(driver.find("summaryRow_0", 5s));
    // Only the end is compared. The line begins with the balance before and the change, as the
    // fractional quantity's test spells out in full.
    EXPECT_TRUE(textOf("summarySourceLine").endsWith("15 Adet"))
        << textOf("summarySourceLine").toStdString();
    screenshot("stock_receipt_summary");
    backend.onJson("POST", stockReceiptPagesPath + "/r9/process-stock-receipt",
                   R"({"status":{"success":true},"data":{"id":"r9"}})");
    tap("summaryProcess");
    waitForMessage(tr("stock_receipt_processed_successfully"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock-receipt-list", 5s));
    EXPECT_EQ(
        backend.requestsTo("POST", stockReceiptPagesPath + "/r9/process-stock-receipt").size(), 1u);

    // Escape on the header asks, then closes only the form.
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    tap("addActionButton");
    waitForPage("StockReceiptFormPage");
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    // An open dialog carries its state in the modal's "dialog" property. Calling confirm() there
    // answers it without needing the place of its button.
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock-receipt-list", 5s));
}

// Processed from its row while every reload of the list fails: the row reads processed at
// once, and its sheet offers only the undo, so no second process goes out.
TEST_F(StockReceiptPagesTest, AProcessedRowReadsProcessedWhenEveryReloadAfterItFails)
{
    // A fatal failure inside a helper ends only the helper. The wrapper ends the test too, so
    // nothing is tapped on a page that never opened.
    ASSERT_NO_FATAL_FAILURE(openListOfOneDraft());
    ASSERT_TRUE(driver.find("receiptRow_0"));

    backend.onJson("POST", stockReceiptPagesPath + "/r9/process-stock-receipt",
                   R"({"status":{"success":true},"data":{"id":"r9"}})");
    // The list has been loaded by now, so this refusal meets only the reload that follows the
    // process.
    backend.onJson("GET", stockReceiptPagesPath + "/stock-receipt-list",
                   R"({"error":{"message":"Liste alınamadı"},"status":{"success":false}})", 400);
    tap("receiptRow_0");
    ASSERT_TRUE(driver.find("optionsSheet", 5s));
    ASSERT_TRUE(driver.find("optionTile_process")->property("enabled").toBool());
    tap("optionTile_process");
    // Both messages are awaited: the process is reported as done first, and the failed reload then
    // reports its own error.
    waitForMessage(tr("stock_receipt_processed_successfully"));
    waitForMessage("Liste alınamadı");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    tap("receiptRow_0");
    ASSERT_TRUE(driver.find("optionsSheet", 5s));
    EXPECT_FALSE(driver.find("optionTile_process")->property("enabled").toBool())
        << "a processed receipt is not offered for processing again";
    EXPECT_TRUE(driver.find("optionTile_undo_process")->property("enabled").toBool());
    // The count covers the whole test, including the second opening of the options sheet.
    EXPECT_EQ(
        backend.requestsTo("POST", stockReceiptPagesPath + "/r9/process-stock-receipt").size(), 1u);
}

// A quantity with a fraction reads as a Turkish reader writes it: 12,345 of a unit, not twelve
// thousand, on the item's line and in the summary's balances. The receipt is opened again to be
// edited, so no stock was picked: the summary loads the balances of the items' stocks itself.
TEST_F(StockReceiptPagesTest, AFractionalQuantityReadsWithItsCommaOnTheLineAndInTheSummary)
{
    backend.onJson("GET", stockReceiptPagesPath + "/stock-receipt-list",
                   QStringLiteral(R"({"totalCount":1,"items":[%1]})").arg(receipt(true)).toUtf8());
    backend.onJson("GET", stockReceiptPagesPath + "/r9/stock-receipt-by-id",
                   data(receipt(true).toUtf8()));
    backend.onJson("GET", stockReceiptPagesPath + "/r9/stock-receipt-item-list",
                   data("[" + item(12.345) + "]"));
    // A stored receipt is saved with PUT when the header step is left, not with the POST of a new
    // one.
    backend.onJson("PUT", stockReceiptPagesPath + "/stock-receipt",
                   R"({"status":{"success":true},"data":{"id":"r9"}})");
    navigator().pushNamed("/stock-receipt");
    waitForPage("StockReceiptPage");
    tap("receiptTypeTile_10");
    waitForPage("StockReceiptListPage");
    tap("receiptRow_0");
    ASSERT_TRUE(driver.find("optionsSheet", 5s));
    tap("optionTile_edit");
    waitForPage("StockReceiptFormPage");
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("itemQuantityText", 5s));
    ASSERT_TRUE(test::waitUntil([&] { return textOf("itemQuantityText") == "12,345 Adet"; }))
        << textOf("itemQuantityText").toStdString();

    // Cleared after the lines are shown, so the balance request counted below can only be the
    // summary's.
    backend.clearRequests();
    tap("nextStepButton");
    ASSERT_TRUE(driver.find("summaryRow_0", 5s));
    // The warehouse's 12 before it and what it holds after it.
    EXPECT_EQ(textOf("summarySourceLine"), "12  (+12,345 Adet)  → 24,345 Adet");
    const auto loads = backend.requestsTo("GET", "/api/app/stock/balance");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads.front().query.queryItemValue("StockId"), "s1");
}

// The time list of the slip's date opens at the field's time, not at midnight.
TEST_F(StockReceiptPagesTest, TheTimeListOfTheDateOpensAtTheFieldsTime)
{
    navigator().pushNamed("/stock-receipt");
    waitForPage("StockReceiptPage");
    tap("receiptTypeTile_10");
    waitForPage("StockReceiptListPage");
    tap("addActionButton");
    waitForPage("StockReceiptFormPage");
    // The time is set through the view model, since this test is about where the list opens and
    // not about how a time is entered.
    locator.get<StockReceiptViewModel>().pickTransactionDateTime(
        QDateTime(QDate(2026, 12, 1), QTime(13, 30)));
    ASSERT_TRUE(test::waitUntil([&] { return textOf("transaction_date_input").contains("13:30"); }))
        << textOf("transaction_date_input").toStdString();
    tap("transaction_date_input");
    ASSERT_TRUE(driver.waitAtRest(driver.find("datePickerSheet", 5s)));
    tap("datePickerOk");
    QQuickItem *list = driver.find("listSearchRows", 5s);
    ASSERT_NE(list, nullptr);
    // The rows are measured only once the list has stopped scrolling; earlier positions would
    // describe a view that is still on its way.
    ASSERT_TRUE(driver.waitUntilStill());
    QStringList shown;
    const qreal top = list->property("contentY").toReal();
    // The visible part in the content's own coordinates: it starts at contentY, so a row's y can
    // be compared with it directly.
    const QRectF view(0, top, list->width(), list->height());
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    // A list can keep rows alive outside its visible part, so existing is not enough. A row counts
    // when its middle lies in the view: with contentY 500 and height 300, a row at 480 that is 48
    // high has its middle at 504 and counts.
    for (QQuickItem *row : content->childItems())
        if (row->objectName().startsWith("listSearchRow_") && row->isVisible()
            && view.contains(QPointF(1, row->y() + row->height() / 2)))
            shown << test::PageDriver::findIn(row, "cardTitle")->property("text").toString();
    EXPECT_TRUE(shown.contains("13:30")) << shown.join(", ").toStdString();
    // A list opened at its start would show midnight, so its absence is checked along with the
    // presence of 13:30.
    EXPECT_FALSE(shown.contains("00:00")) << shown.join(", ").toStdString();
    modals().closeAll();
}

// The process tapped again while its first request gets no answer until the client gives up
// sends one request: the second tap neither goes out beside the first nor after its failure.
TEST_F(StockReceiptPagesTest, TwoProcessTapsOnAHangingAnswerSendOneRequest)
{
    ASSERT_NO_FATAL_FAILURE(openListOfOneDraft());
    // Every kind of second tap can use the same draft r9: the process never gets an answer, so the
    // row stays a draft and keeps offering it.
    for (const SecondTap &second : secondTaps) {
        SCOPED_TRACE(second.name);
        // A sheet left from the round before would cover the row.
        modals().closeAll();
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
        tap("receiptRow_0");
        ASSERT_TRUE(driver.find("optionsSheet", 5s));
        EXPECT_EQ(requestsForTwoTapsOnAHang(driver.find("optionTile_process"), "POST",
                                            stockReceiptPagesPath + "/r9/process-stock-receipt",
                                            second),
                  1u)
            << requestsSoFar();
    }
}
