/*
 * Drives the stock matching pages and a sale's despatch notes through the real navigation while a
 * fake backend answers with canned JSON. SetUp registers the answers before a test opens a page,
 * and the ids in them (p1, s1, s2, d1, r1) tie one answer to another, so changing one means
 * changing its partners. The tests then navigate, wait for rows and for the page to come to rest,
 * tap, and check both the shown text and the requests the backend recorded. Some answers are
 * replaced halfway through a test to show what a page does after a write, a refusal or an empty
 * result.
 */
#include "features/finance/invoicelists/ExpenseMatchViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;
using brantel::test::FakeBackend;

namespace {

const QString unmatchedPath = QStringLiteral("/api/app/stock-match/unmatched-invoice-items");
const QString rematchPath = QStringLiteral("/api/app/stock-match/invoice-items-for-rematch");
// Serves both to register the answer and to look up the recorded requests, so the body check reads
// exactly the route that was answered.
const QString applyPath = QStringLiteral("/api/app/stock-match/apply-invoice-items-matches");
const QString despatchPath = QStringLiteral("/api/app/despatch-query/despatches");

// The id fills %1 twice, so "p1" also gives the docNo "KRL2026p1". The two-argument arg() replaces
// %1 and %2 in one pass, and the later calls take %3, %4 and %5 in turn, so id and act must not
// contain such markers themselves. The extra text lands directly behind the status number and
// therefore has to start with its own comma; left empty, it adds nothing.
QString invoiceJson(const QString &id, const QString &act, int direction, int status,
                    const QString &extra = {})
{
    return QStringLiteral(R"({"id":"%1","actName":"%2","docNo":"KRL2026%1","total":1180.5,)"
                          R"("currencyCode":"TRY","type":10,"scenario":10,"direction":%3,)"
                          R"("issueDate":"2026-12-16T09:30:00Z","status":%4%5})")
        .arg(id, act)
        .arg(direction)
        .arg(status)
        .arg(extra);
}

// The matching pages and the despatch notes of a sale, reached from the invoice lists.
class StockMatchPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The JSON members below already hold their values here,
        // because they are initialised when the fixture object is constructed, before SetUp runs.
        FinancePageFixture::SetUp();
        serveInvoiceLists(sales, purchases);
        backend.onJson("POST", "/api/app/company/get-company-balance",
                       R"({"data":{"companyPeriodId":"p1"}})");
        backend.onJson("POST", "/api/app/outgoing-invoice/check-invoice-responses",
                       R"({"status":{"success":true}})");
        // The lambda reads the member at the time of the request, not now, so a test can assign a
        // new value to unmatched and the next read gets it.
        backend.on("GET", unmatchedPath,
                   [this](const FakeBackend::Request &) { return FakeBackend::json(unmatched); });
        // This item carries assignedStock, which the page takes as a decision already made, while
        // matchedStock in the unmatched answer is only a proposal that has to be accepted.
        backend.onJson(
            "GET", rematchPath,
            R"({"status":{"success":true},"data":[)"
            R"({"invoiceItemId":"r1","invoiceId":"p1","name":"Fındık içi 1 kg","unitPrice":410,)"
            R"("currencyCode":"TRY","measureUnitName":"Kg",)"
            R"("assignedStock":{"id":"s2","name":"Fındık İçi"}}]})");
        // The path holds the id of the purchase in the list, and the item r1 is the same one the
        // rematch answer names.
        backend.onJson("GET", "/api/app/invoice-query/p1/invoice-items",
                       R"({"status":{"success":true},"data":[)"
                       R"({"id":"r1","name":"Fındık içi 1 kg","quantity":40,"unitPrice":410,)"
                       R"("currencyCode":"TRY"}]})");
        backend.onJson("POST", applyPath, R"({"status":{"success":true}})");
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"data":[{"id":"pt-sale","type":20,"typeName":"Satış"}]})");
        // The cards s1 and s2 are the ones proposed and assigned in the matching answers. The
        // price of s1 points to the price type pt-sale registered above.
        backend.onJson(
            "GET", "/api/app/stock-query",
            R"({"totalCount":2,"items":[)"
            R"({"id":"s1","name":"Zeytinyağı Sızma 1 L","type":10,"amountInWarehouse":340,)"
            R"("measurementUnitName":"Adet","prices":[{"stockPriceTypeId":"pt-sale",)"
            R"("isDefault":true,"unitPrice":425.5,"currencyCode":"TRY"}]},)"
            R"({"id":"s2","name":"Fındık İçi","type":10,"amountInWarehouse":120,)"
            R"("measurementUnitName":"Kg"}]})");
        // Registered by path alone, so the same note comes back whatever ids are asked for; the
        // test has to check the query itself.
        backend.onJson("GET", despatchPath,
                       R"({"status":{"success":true},"items":[)"
                       R"({"id":"d1","docNo":"IRS2026000000007","actName":"Ege Market",)"
                       R"("typeName":"Sevk","type":10,"status":20,"correlatedInvoiceIds":["i1"],)"
                       R"("total":1180.5,"currencyCode":"TRY",)"
                       R"("issueDate":"2026-12-15T08:00:00Z"}]})");
    }
    // An item of a row, or of a card: null when it is not shown.
    QQuickItem *inside(const QString &scope, const QString &name)
    {
        // Only the outer item is given time to appear. Where the inner one may come later, the
        // callers wrap this in waitUntil.
        QQuickItem *outer = driver.find(scope, 2s);
        return outer ? test::PageDriver::findIn(outer, name) : nullptr;
    }
    QString textIn(const QString &scope, const QString &name)
    {
        // A missing item gives an empty string, so a comparison with a real text fails, or keeps
        // waiting, instead of reading through a null pointer.
        QQuickItem *item = inside(scope, name);
        return item ? item->property("text").toString() : QString();
    }
    // Nothing loading, no sheet, and the page's slide-in over.
    void settled()
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on to its next
        // line.
        waitForRest();
        ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    }
    // Nothing loading under the open sheet, and its slide-in over.
    void sheetSettled(const QString &sheet)
    {
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_TRUE(driver.waitAtRest(driver.find(sheet, 5s))) << sheet.toStdString();
    }

    QByteArray purchases = QStringLiteral(R"({"items":[%1],"totalCount":1,"totalAmount":1180.5})")
                               .arg(invoiceJson("p1", "Karadeniz Lojistik", 10, 70))
                               .toUtf8();
    // correlatedDespatchIds is what the despatch page asks for later: d1 here becomes Ids=d1 in
    // its query.
    QByteArray sales
        = QStringLiteral(R"({"items":[%1],"totalCount":1,"totalAmount":1180.5})")
              .arg(invoiceJson("s1", "Ege Market", 20, 20, R"(,"correlatedDespatchIds":["d1"])"))
              .toUtf8();
    // The items m1 and m3 share a document number but have m2 between them, so the page must
    // regroup them: m1 and m3 become rows 0 and 1, and m2 becomes row 2. Only m1 has a proposed
    // card.
    QByteArray unmatched
        = R"({"status":{"success":true},"data":[)"
          R"({"invoiceItemId":"m1","invoiceId":"p1","docNo":"KRL2026000000412",)"
          R"("name":"Zeytinyağı Sızma 1 L, koli","unitPrice":100,"currencyCode":"TRY",)"
          R"("measureUnitName":"Koli","matchedStock":{"id":"s1","name":"Zeytinyağı Sızma 1 L"}},)"
          R"({"invoiceItemId":"m2","invoiceId":"p2","docNo":"KRL2026000000398",)"
          R"("name":"Nakliye bedeli","unitPrice":2750,"currencyCode":"TRY",)"
          R"("measureUnitName":"Sefer"},)"
          R"({"invoiceItemId":"m3","invoiceId":"p1","docNo":"KRL2026000000412",)"
          R"("name":"Ahşap palet","unitPrice":385.5,"currencyCode":"TRY",)"
          R"("measureUnitName":"Adet"}]})";
};

} // namespace

TEST_F(StockMatchPagesTest, EveryRouteOpensWithoutAWarning)
{
    // No invoice is given with these routes, whereas the tests below reach the rematch and
    // despatch pages from an invoice row.
    expectRoutesOpen({
        {"/stock-unmatched", "StockUnmatchedPage"},
        {"/stock-rematch", "StockRematchPage"},
        {"/income-despatch", "IncomeDespatchPage"},
    });
}

TEST_F(StockMatchPagesTest, MainRoadThePurchaseItemsAreMatchedFromThePurchaseList)
{
    navigator().pushNamed("/incoming-invoice-list");
    waitForPage("IncomingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_0", 5s));
    settled();
    tap("matchStockButton");
    waitForPage("StockUnmatchedPage");
    // Row 2 is the last of the three items, so once it is there the whole list can be checked.
    ASSERT_TRUE(driver.find("unmatchedRow_2", 5s));
    settled();
    // Grouped by invoice number, in the order the numbers first come.
    EXPECT_EQ(textOf("unmatchedGroup_0"), tr("invoice") + ": KRL2026000000412");
    // Headings are numbered by the row they stand above. Row 1 continues the invoice of row 0, so
    // there is a heading 0 and a heading 2 but no heading 1.
    EXPECT_EQ(textOf("unmatchedGroup_2"), tr("invoice") + ": KRL2026000000398");
    EXPECT_FALSE(driver.isShown("unmatchedGroup_1"));
    // The counter shows decided items over all items. The proposal for m1 does not count until it
    // is accepted, so it starts at 0/3 and the send button stays hidden.
    EXPECT_EQ(textOf("unmatchedCounter"), "0/" + tr("piece").replace("@PIECE", "3"));
    EXPECT_FALSE(driver.isShown("matchButton"));
    screenshot("stock_unmatched");

    // The first item gets a card from the picker, its proposal shown above the list.
    tapIn("unmatchedRow_0", "matchSearchStock");
    waitForPage("StockMatchPickerSheet");
    ASSERT_TRUE(driver.find("currentMatchCard", 5s));
    sheetSettled("StockMatchPickerSheet");
    screenshot("stock_unmatched_picker");
    tap("currentMatchCard");
    // The sheet closing and the row taking the card are awaited separately, so neither has to come
    // first.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return inside("unmatchedRow_0", "matchStockName") != nullptr; }));
    EXPECT_EQ(textIn("unmatchedRow_0", "matchStockName"), "Zeytinyağı Sızma 1 L");
    // One decision out of three is enough to offer sending.
    EXPECT_TRUE(driver.isShown("matchButton"));

    // The transport item, under the second number, becomes a new service card priced with
    // 18 percent profit on 2750.
    tapIn("unmatchedRow_2", "matchNewStock");
    // The choice of type appears in the row only after a new card was asked for, so it has to be
    // awaited before the tap.
    ASSERT_TRUE(
        test::waitUntil([&] { return inside("unmatchedRow_2", "matchTypeServices") != nullptr; }));
    tapIn("unmatchedRow_2", "matchTypeServices");
    tapIn("unmatchedRow_2", "matchAddProfit");
    waitForPage("ProfitPercentDialog");
    tap("profitApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(textIn("unmatchedRow_2", "sell_price_input"), "2.750,0000")
        << "an empty percent applies 0: the unit price";
    tapIn("unmatchedRow_2", "matchAddProfit");
    waitForPage("ProfitPercentDialog");
    typeIn("ProfitPercentDialog", "profitPercent", "18");
    screenshot("stock_unmatched_profit");
    tap("profitApply");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // 2750 * 1.18 = 3245, shown with a point for thousands, a comma for decimals and four decimal
    // places.
    EXPECT_EQ(textIn("unmatchedRow_2", "sell_price_input"), "3.245,0000");
    // The pallet m3 is left undecided on purpose of the count: two of three.
    EXPECT_EQ(textOf("unmatchedCounter"), "2/" + tr("piece").replace("@PIECE", "3"));
    settled();
    screenshot("stock_unmatched_decided");

    // "match" sends both decisions once; the page closes back to the list.
    unmatched = R"({"status":{"success":true},"data":[)"
                R"({"invoiceItemId":"m3","invoiceId":"p1","docNo":"KRL2026000000412"}]})";
    // The shorter answer has to be in place before this tap, because the successful write triggers
    // a new read and that read should find only m3.
    tap("matchButton");
    waitForMessage(tr("stock_matched_successfully"));
    waitForPage("IncomingInvoiceListPage");
    // Exactly one request shows that both decisions travel together, and the ASSERT also guards
    // the index 0 used next.
    ASSERT_EQ(backend.requestsTo("POST", applyPath).size(), 1u);
    const QJsonArray sent
        = QJsonDocument::fromJson(backend.requestsTo("POST", applyPath)[0].body)["items"].toArray();
    ASSERT_EQ(sent.size(), 2);
    // Whole objects are compared, so an extra key fails as well as a missing one. An existing card
    // is sent by its stockId and without a salePrice.
    EXPECT_EQ(sent[0].toObject(),
              (QJsonObject {{"stockId", "s1"},
                            {"createNewStock", false},
                            {"invoiceId", "p1"},
                            {"invoiceItemId", "m1"}}));
    // A new card has no stockId yet. Its price goes out as the number 3245, not as the formatted
    // text of the input.
    EXPECT_EQ(sent[1].toObject(),
              (QJsonObject {{"salePrice", 3245.0},
                            {"createNewStock", true},
                            {"stockType", 20},
                            {"invoiceId", "p2"},
                            {"invoiceItemId", "m2"}}));
    // The page is already closed, so the count is read from the view model itself, and awaited
    // because the new read may finish after the page change.
    EXPECT_TRUE(test::waitUntil([&] {
        return locator.get<ExpenseMatchViewModel>().unmatchedCount() == 1;
    })) << "the items to match are read again after the write";
    settled();
}

TEST_F(StockMatchPagesTest, AnImportedInvoicesItemsAreRematchedFromItsActionSheet)
{
    navigator().pushNamed("/incoming-invoice-list");
    waitForPage("IncomingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_0", 5s));
    settled();
    tap("invoiceRow_0");
    ASSERT_TRUE(driver.find("optionTile_rematch_stocks_or_services", 5s));
    tap("optionTile_rematch_stocks_or_services");
    waitForPage("StockRematchPage");
    ASSERT_TRUE(driver.find("rematchRow_0", 5s));
    settled();
    // The backend's card counts as decided at once.
    ASSERT_TRUE(
        test::waitUntil([&] { return textIn("rematchRow_0", "matchStockName") == "Fındık İçi"; }));
    EXPECT_EQ(test::PageDriver::countIn(driver.find("rematchRows"), "matchItemName"), 1)
        << "one card for the one item";
    // The assigned card makes it 1/1 without a tap, so the send button is available from the
    // start.
    EXPECT_EQ(textOf("rematchCounter"), "1/" + tr("piece").replace("@PIECE", "1"));
    EXPECT_TRUE(driver.isShown("rematchButton"));
    screenshot("stock_rematch");

    tap("invoiceListCard_p1");
    waitForPage("RematchInvoiceItemsSheet");
    EXPECT_EQ(textOf("rematchItemsCount"), tr("piece").replace("@PIECE", "1"));
    ASSERT_TRUE(driver.find("rematchItemLine_0", 5s));
    screenshot("stock_rematch_items");
    // The sheet must be gone before the next step, since the send button lies on the page beneath
    // it.
    modals().closeTop();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // Replaces the success answer from SetUp. The message in the error body is expected on screen
    // word for word.
    backend.on("POST", applyPath, FakeBackend::json(R"({"error":{"message":"Eşleşme yok"}})", 400));
    tap("rematchButton");
    waitForMessage("Eşleşme yok");
    EXPECT_EQ(navigator().currentRoute(), "/stock-rematch") << "a refused send keeps the page";
    // Nothing is chosen again before the second tap, so the decisions must have survived the
    // refusal.
    backend.onJson("POST", applyPath, R"({"status":{"success":true}})");
    tap("rematchButton");
    waitForMessage(tr("stock_matched_successfully"));
    waitForPage("IncomingInvoiceListPage");
    settled();
}

TEST_F(StockMatchPagesTest, ASalesDespatchNotesOpenFromItsActionSheet)
{
    navigator().pushNamed("/outgoing-invoice-list");
    waitForPage("OutgoingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_0", 5s));
    settled();
    tap("invoiceRow_0");
    ASSERT_TRUE(driver.find("optionTile_preview_despatches", 5s));
    tap("optionTile_preview_despatches");
    waitForPage("IncomeDespatchPage");
    ASSERT_TRUE(driver.find("incomeDespatchRow_0", 5s));
    EXPECT_EQ(textOf("incomeDespatchCount"), tr("piece").replace("@PIECE", "1"));
    EXPECT_EQ(textIn("incomeDespatchRow_0", "despatchCardDocNo"), "IRS2026000000007");
    EXPECT_EQ(textIn("incomeDespatchRow_0", "despatchCardType"), tr("despatch_type_sevk"))
        << "the type translated, as the despatch list shows it";
    // The key is compared instead of the shown text, which keeps the check independent of the
    // language.
    EXPECT_EQ(inside("incomeDespatchRow_0", "despatchCardStatus")->property("key"), "sent");
    EXPECT_EQ(inside("incomeDespatchRow_0", "despatchCardInvoiced")->property("key"),
              "despatch_invoiced");
    // The query is compared as one string, so the order of its parameters matters too.
    EXPECT_EQ(backend.requestsTo("GET", despatchPath)[0].query.toString(),
              "Ids=d1&IsInvoiced=true");
    settled();
    screenshot("income_despatch");

    // Ids that match no note any more: the count 0 and the empty state.
    navigator().pop();
    waitForPage("OutgoingInvoiceListPage");
    // Replaced while the list is showing, before the page opens a second time. The sale still
    // names d1, so its action sheet still offers the despatch notes.
    backend.onJson("GET", despatchPath, R"({"status":{"success":true},"items":[]})");
    settled();
    tap("invoiceRow_0");
    ASSERT_TRUE(driver.find("optionTile_preview_despatches", 5s));
    tap("optionTile_preview_despatches");
    waitForPage("IncomeDespatchPage");
    // An empty result has no row to wait for, so the count text is awaited and the absence of a
    // row is checked afterwards.
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("incomeDespatchCount") == tr("piece").replace("@PIECE", "0"); }));
    EXPECT_FALSE(driver.isShown("incomeDespatchRow_0"));
    settled();
}
