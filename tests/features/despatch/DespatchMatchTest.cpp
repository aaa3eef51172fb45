/*
 * Drives the matching of incoming despatch items to stocks, from loading the items to sending the
 * matches. Opening a screen loads rows; picking a stock, or choosing a new one, turns a row into a
 * pending entry that prices, profits and stock types then change. Sending posts the entries
 * together, and success clears the selection and leaves the screen, while a failure keeps both.
 * The tests call the view model either with item objects or, as the pages do, with row indexes,
 * and compare the entries as one line of text each.
 */
#include "features/despatch/match/IncomingDespatchMatchViewModel.h"

#include "tests/features/despatch/DespatchFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString unmatchedPath = QStringLiteral("/api/app/stock-match/unmatched-despatch-items");
const QString rematchPath = QStringLiteral("/api/app/stock-match/despatch-items-for-rematch");
const QString applyPath = QStringLiteral("/api/app/stock-match/apply-despatch-items-matches");

// The despatch id is derived from the document number, so items of one note share it: "IRS-1"
// gives "d-IRS-1".
QString itemJson(const char *itemId, const char *docNo, double unitPrice = 10)
{
    return QStringLiteral(R"({"despatchId":"d-%2","despatchItemId":"%1","docNo":"%2",)"
                          R"("name":"Koli bandı","unitPrice":%3})")
        .arg(itemId, docNo)
        .arg(unitPrice);
}

QByteArray itemsJson(const QStringList &items)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(items.join(u','))
        .toUtf8();
}

// An item built directly, with no request involved. It belongs to "d1" whatever its id, which is
// why the posted body below names that despatch.
api::DespatchItemMatchDto item(const char *itemId, double unitPrice = 10)
{
    return api::DespatchItemMatchDtoBuilder()
        .setDespatchId("d1")
        .setDespatchItemId(itemId)
        .setUnitPrice(unitPrice)
        .build();
}

class DespatchMatchTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        // Sets the routes again with the two matching screens added, then returns to home so that
        // each test starts from a stack holding only that page.
        navigator().setRoutes(
            {{"/home", {}}, {"/despatch_stock-unmatched", {}}, {"/despatch_stock-rematch", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The two items of IRS-1 are kept apart by one of IRS-2, so grouping has to collect rows
        // that are not neighbours.
        backend.onJson(
            "GET", unmatchedPath,
            itemsJson({itemJson("i1", "IRS-1"), itemJson("i2", "IRS-2"), itemJson("i3", "IRS-1")}));
        backend.onJson("POST", applyPath, test::okJson);
    }
    IncomingDespatchMatchViewModel &model()
    {
        return locator.get<IncomingDespatchMatchViewModel>();
    }
    // Writes each pending entry as one line, in the model's order, with "-" for a field that is
    // not set. An unset price therefore differs from a price of 0.
    QStringList entries() const
    {
        QStringList lines;
        for (const auto &entry :
             locator.get<IncomingDespatchMatchViewModel>().despatchItemMatchApplyDtoList())
            lines << QStringLiteral("%1 stock=%2 new=%3 type=%4 price=%5")
                         .arg(QString::fromStdString(entry.despatchItemId().value_or("")),
                              QString::fromStdString(entry.stockId().value_or("-")),
                              entry.createNewStock().value_or(false) ? "yes" : "no",
                              entry.stockType() ? QString::number(int(*entry.stockType())) : "-",
                              entry.salePrice() ? QString::number(*entry.salePrice()) : "-");
        return lines;
    }
};

} // namespace

TEST_F(DespatchMatchTest, TheUnmatchedScreenOpensOnTheIncomingListsRange)
{
    store().setIncomingDespatchDateFilter(DateRangeFilterType::thisMonth);
    test::awaitTask(model().openUnmatched());
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The first of next month less one day gives the month's last day whatever its length: for
    // February 2026, 1 March less one day is the 28th.
    const QDate last = first.addMonths(1).addDays(-1);
    // The range covers whole days, from midnight on the first to one second before midnight on the
    // last.
    EXPECT_EQ(query(only("GET", unmatchedPath)),
              "CompanyId=c1&StartDate=" + first.toString(Qt::ISODate)
                  + "T00:00:00.000Z&EndDate=" + last.toString(Qt::ISODate) + "T23:59:59.000Z");
    EXPECT_EQ(model().unMatchedDateRangeFilterType(), DateRangeFilterType::thisMonth);
    EXPECT_EQ(navigator().currentRoute(), "/despatch_stock-unmatched");
    const auto groups = model().unMatchedDespatchItemsGroupByDocNo();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].first, "IRS-1");
    EXPECT_EQ(groups[0].second.size(), 2);
    EXPECT_EQ(groups[1].second[0].despatchItemId(), "i2");

    // The list's own days make the range "other"; a chip afterwards takes its own dates.
    store().incomingDespatchFilterModel().startDate = QDateTime(QDate(2026, 2, 3), QTime(9, 0));
    backend.clearRequests();
    test::awaitTask(model().getUnmatchedStockList());
    EXPECT_EQ(model().unMatchedDateRangeFilterType(), DateRangeFilterType::other);
    EXPECT_EQ(model().filterStartDate()->toString(Qt::ISODate), "2026-02-03T00:00:00Z");
    test::awaitTask(model().onChangeUnMathcedDateFilter(DateRangeFilterType::today));
    EXPECT_EQ(model().unMatchedDateRangeFilterType(), DateRangeFilterType::today);
    EXPECT_EQ(model().filterStartDate()->date(), today);

    // From here on each load is refused, while the rows and the "today" range of the last good
    // load are still in place.
    backend.onJson("GET", unmatchedPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(model().getUnmatchedStockList()), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(model().unMatchedDespatchItemsList().size(), 3) << "the list keeps its rows";
    // The chip and the days stay those of the rows shown, whichever range failed.
    for (const auto range : {DateRangeFilterType::other, DateRangeFilterType::thisYear}) {
        // The first pass takes the list's own range again and the second picks a chip. Both would
        // change the range if they succeeded, so a range may only be taken over together with its
        // rows.
        EXPECT_TRUE(failureOf(range == DateRangeFilterType::other
                                  ? model().getUnmatchedStockList()
                                  : model().onChangeUnMathcedDateFilter(range)));
        EXPECT_EQ(model().unMatchedDateRangeFilterType(), DateRangeFilterType::today);
        ASSERT_TRUE(model().filterStartDate());
        EXPECT_EQ(model().filterStartDate()->date(), today);
        EXPECT_EQ(model().unMatchedDespatchItemsList().size(), 3);
    }
}

TEST_F(DespatchMatchTest, TheRematchLoadsTheDespatchItemsAndWhatMayBeMatchedAgain)
{
    backend.onJson("GET", "/api/app/despatch-query/d1/despatch-items",
                   R"({"status":{"success":true},"data":[{"id":"it-1","name":"Koli"}]})");
    backend.onJson("GET", rematchPath, itemsJson({itemJson("i1", "IRS-1")}));
    // Stands in for the sheet from which the rematch is opened; openRematch has to close it.
    modals().showConfirmDialog(ConfirmDialogOptions());
    test::awaitTask(model().openRematch(api::DespatchDtoBuilder().setId("d1").build()));
    EXPECT_EQ(modals().count(), 0) << "the row's sheet closes";
    // The despatch's own id goes out as DocRefId, and no date range is sent.
    EXPECT_EQ(query(only("GET", rematchPath)), "CompanyId=c1&DocRefId=d1");
    EXPECT_EQ(model().reMatchDespatchItems().size(), 1);
    EXPECT_EQ(model().reMatchableDespatchItemsList().size(), 1);
    EXPECT_EQ(navigator().currentRoute(), "/despatch_stock-rematch");
}

TEST_F(DespatchMatchTest, EntriesFollowTheRowAndGoTogether)
{
    const auto first = item("i1");
    const auto second = item("i2", 25);
    model().setSalePriceText(first, "15");
    EXPECT_TRUE(entries().isEmpty()) << "a price alone makes no entry";

    model().pickStock(first, api::StockDtoBuilder().setId("s1").setName("Bant").build());
    // A comma is the decimal separator in typed prices: "15,5" becomes 15.5.
    model().setSalePriceText(first, "15,5");
    EXPECT_EQ(entries(), QStringList({"i1 stock=s1 new=no type=- price=15.5"}));
    ASSERT_TRUE(model().selectedStocks().contains("i1"));
    EXPECT_EQ(model().selectedStocks().find("i1")->name(), "Bant");

    model().chooseNewStock(second);
    // The profit is a percentage on the item's unit price: 25 plus 20 percent is the 30 seen in
    // the entry.
    EXPECT_TRUE(model().addProfit(second, "20"));
    model().setStockType(second, api::StockTypes::Services);
    EXPECT_EQ(entries(),
              QStringList(
                  {"i1 stock=s1 new=no type=- price=15.5", "i2 stock=- new=yes type=20 price=30"}));
    // One copy per change that touched an entry: two for i1 (stock, price) and three for i2 (new
    // stock, profit, type). The price typed before i1 had a stock added none.
    EXPECT_EQ(model().selectedItems().size(), 5) << "an item changed again is listed again";

    // Empty text and text that is not a number are both turned down, and the entry keeps its price
    // of 30, as the check after clearStock shows.
    EXPECT_FALSE(model().addProfit(second, ""));
    EXPECT_EQ(message(), "T:required_fields_error");
    EXPECT_FALSE(model().addProfit(second, "yirmi"));

    model().clearStock(first);
    EXPECT_EQ(entries(), QStringList({"i2 stock=- new=yes type=20 price=30"}));
    // The two copies of i1 go, leaving the three of i2.
    EXPECT_EQ(model().selectedItems().size(), 3) << "every copy of the cleared item goes";
    EXPECT_FALSE(model().selectedStocks().contains("i1"));

    // Puts a matching screen above home, so that leaving it after success can be seen in the
    // route.
    navigator().pushNamed("/despatch_stock-unmatched");
    // Clears the required-fields message, so the one checked below can only come from the match.
    snackbars().closeAll();
    test::awaitTask(model().matchStockItems());
    // Compared as text, so field order counts, and 30 appears as 3E1, the way Boost.JSON writes a
    // double. No stockId is sent for a new stock.
    EXPECT_EQ(only("POST", applyPath).body.toStdString(),
              R"({"companyId":"c1","items":[{"salePrice":3E1,"createNewStock":true,)"
              R"("stockType":20,"despatchId":"d1","despatchItemId":"i2"}]})");
    // Nothing in this test loaded the list before, so this one request is the reload after the
    // match.
    EXPECT_EQ(sent("GET", unmatchedPath), 1u) << "the unmatched list is read again";
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(message(), "T:stock_matched_successfully");
    EXPECT_TRUE(model().selectedItems().isEmpty());
    EXPECT_EQ(entries().size(), 1) << "the entries sent stay until the next opening";
}

TEST_F(DespatchMatchTest, ARefusedMatchKeepsTheScreenAndTheSelection)
{
    backend.onJson("POST", applyPath, test::refusedJson, 400);
    navigator().pushNamed("/despatch_stock-unmatched");
    model().chooseNewStock(item("i1"));
    EXPECT_EQ(failureOf(model().matchStockItems()), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/despatch_stock-unmatched");
    EXPECT_EQ(model().selectedItems().size(), 1);
    // A refused match does not reload the list either.
    EXPECT_EQ(sent("GET", unmatchedPath), 0u);

    // A match that times out is kept the same way.
    shortenTimeOuts();
    // The refusal's message is removed first, so the time-out has to show its own.
    snackbars().closeAll();
    backend.on("POST", applyPath, FakeBackend::faulty(FakeBackend::Fault::Hang));
    EXPECT_EQ(failureOf(model().matchStockItems()), "T:deadline_exceeded_exception_message");
    EXPECT_EQ(message(), "T:deadline_exceeded_exception_message");
    EXPECT_EQ(model().selectedItems().size(), 1);

    // The match button tapped again before the answer sends the matches once.
    backend.clearRequests();
    // The delay keeps the first request under way while the second tap arrives. It has to stay
    // shorter than the time-out shortened above, or the match would fail instead.
    FakeBackend::Reply slow = FakeBackend::json(test::okJson);
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", applyPath, slow);
    snackbars().closeAll();
    // match() is not awaited here, so both taps happen before the answer; the wait below ends once
    // the success message shows.
    model().match();
    model().match();
    ASSERT_TRUE(test::waitUntil([&] { return message() == "T:stock_matched_successfully"; }));
    EXPECT_EQ(sent("POST", applyPath), 1u);
}

// What the pages show and do by row: the items grouped by their despatch note, an item the
// backend proposes a stock for pending with it once listed, a sale price typed before a stock
// travelling with the stock picked later, and a profit shown in the row with four decimals.
TEST_F(DespatchMatchTest, ThePagesRowsSettleTheirItemsMatches)
{
    // Row indexes follow the order of this answer: i1 is row 0, i2 row 1 and i3 row 2. Only i3
    // arrives with a proposed stock.
    backend.onJson("GET", unmatchedPath,
                   itemsJson({itemJson("i1", "IRS-1", 120), itemJson("i2", "IRS-2"),
                              QStringLiteral(R"({"despatchId":"d-IRS-1","despatchItemId":"i3",)"
                                             R"("docNo":"IRS-1","name":"Streç film",)"
                                             R"("assignedStock":{"id":"s9","name":"Streç"}})")}));
    test::awaitTask(model().openUnmatched());
    const QVariantList groups = model().unmatchedGroups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].toMap()["docNo"], "IRS-1");
    // Groups hold row indexes, not items: rows 0 and 2 belong to IRS-1 and row 1 to IRS-2.
    EXPECT_EQ(groups[0].toMap()["items"].toList(), QVariantList({0, 2}));
    EXPECT_EQ(groups[1].toMap()["items"].toList(), QVariantList({1}));
    EXPECT_EQ(entries(), QStringList({"i3 stock=s9 new=no type=- price=-"}))
        << "the proposed stock is pending at once";
    QVariantMap proposed = model().unmatchedRows()[2].toMap();
    EXPECT_TRUE(proposed["pending"].toBool());
    EXPECT_EQ(proposed["stockName"], "Streç");
    EXPECT_EQ(model().selectedItemCount(), 1);

    // A price typed on a row without a stock waits for the row's stock or new stock.
    model().typeSalePriceAt(false, 1, "42,5");
    EXPECT_EQ(entries().size(), 1);
    // The row gives back the text as typed, comma included, although no entry holds the price yet.
    EXPECT_EQ(model().unmatchedRows()[1].toMap()["salePriceText"], "42,5");
    model().startNewStockAt(false, 1);
    // The waiting price is now part of the entry as 42.5, and a new stock begins with type 10
    // until another is chosen.
    EXPECT_EQ(entries().last(), "i2 stock=- new=yes type=10 price=42.5");
    model().chooseStockTypeAt(false, 1, 20);
    EXPECT_TRUE(model().unmatchedRows()[1].toMap()["isService"].toBool());
    // Taking back the new stock removes the entry for i2, so i3 is the only one pending again.
    model().cancelNewStockAt(false, 1);
    EXPECT_FALSE(model().unmatchedRows()[1].toMap()["pending"].toBool());

    // A profit over 120 of 25 percent: 150, shown with four decimals.
    model().startNewStockAt(false, 0);
    EXPECT_TRUE(model().applyProfitAt(false, 0, "25"));
    EXPECT_EQ(model().unmatchedRows()[0].toMap()["salePriceText"], "150,0000");
    // The four decimals are only for display; the entry holds the plain number 150.
    EXPECT_EQ(entries().last(), "i1 stock=- new=yes type=10 price=150");
    // The rows end at index 2, so an index beyond them changes nothing and returns false.
    EXPECT_FALSE(model().applyProfitAt(false, 7, "25")) << "no row there";

    model().clearStockAt(false, 2);
    EXPECT_FALSE(model().unmatchedRows()[2].toMap()["hasStock"].toBool());
    // Clearing i3 removes the proposed match as well. With i2 cancelled earlier, only i1 is left.
    EXPECT_EQ(model().pendingCount(), 1);
}
