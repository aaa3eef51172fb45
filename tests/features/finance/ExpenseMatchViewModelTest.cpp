/*
 * Drives the view model that matches invoice items to stock cards against a fake backend, checking
 * the requests it sends and the lists, rows, route and messages it leaves behind. A test loads
 * items through a page-opening call, records decisions on them, then sends the decisions together
 * and looks at what remains. The view model, the purchase list and the modal stack come from the
 * shared locator, so a date filter or selection set early in a test still holds later in it.
 * Request checks expect exactly one match for a path, so recorded requests are cleared before a
 * load that repeats one.
 */
#include "features/finance/invoicelists/ExpenseMatchViewModel.h"

#include "features/finance/invoicelists/ExpenseMatchRows.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// These paths serve both to register the fake answers and to look up recorded requests, so they
// have to equal what the view model asks for.
const QString unmatchedPath = QStringLiteral("/api/app/stock-match/unmatched-invoice-items");
const QString rematchPath = QStringLiteral("/api/app/stock-match/invoice-items-for-rematch");
const QString applyPath = QStringLiteral("/api/app/stock-match/apply-invoice-items-matches");

// Builds an item apart from the loaded ones; the view model ties it to its entry by the item id.
// The invoice is i1 even for m3, which the backend's list places in i2, and the price of 80 is the
// base for the profit checks.
api::InvoiceItemMatchDto item(const char *id, const char *docNo, double unitPrice = 80)
{
    return api::InvoiceItemMatchDtoBuilder()
        .setInvoiceId(std::string("i1"))
        .setInvoiceItemId(std::string(id))
        .setDocNo(std::string(docNo))
        .setUnitPrice(unitPrice)
        .build();
}

api::StockDto stock(const char *id)
{
    return api::StockDtoBuilder().setId(std::string(id)).build();
}

class ExpenseMatchViewModelTest : public test::FinanceFixture
{
protected:
    // The base set-up comes first because it makes company c1 current, which the requests carry as
    // CompanyId. The incoming invoice list is pushed beneath the match pages, so closing one of
    // them has a route to return to.
    void SetUp() override
    {
        FinanceFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/incoming-invoice-list", {}},
                               {"/stock-unmatched", {}},
                               {"/stock-rematch", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/incoming-invoice-list");
        // A fixed clock makes the presets predictable: on 16 December 2026 "today" starts on the
        // 16th and "thisMonth" runs from the 1st to the 31st.
        purchases().now = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 30)); };
        // Number A1 comes first and third with B1 between, so grouping has to gather items that
        // are not neighbours.
        backend.onJson(
            "GET", unmatchedPath,
            test::financeListJson({R"({"invoiceItemId":"m1","invoiceId":"i1","docNo":"A1"})",
                                   R"({"invoiceItemId":"m2","invoiceId":"i1","docNo":"B1"})",
                                   R"({"invoiceItemId":"m3","invoiceId":"i2","docNo":"A1"})"}));
        backend.onJson("GET", rematchPath,
                       test::financeListJson({R"({"invoiceItemId":"m1","invoiceId":"i1"})"}));
        // Opening the rematch page reads the invoice's own items as well as the rematch list, so
        // both need an answer.
        backend.onJson("GET", "/api/app/invoice-query/i1/invoice-items",
                       test::financeListJson({R"({"id":"m1"})"}));
        backend.onJson("POST", applyPath, R"({"status":{"success":true}})");
    }
    void TearDown() override
    {
        // An assertion that ends a test early can leave a sheet open, so the stack is emptied
        // before the base fixture is taken down.
        locator.get<ModalStack>().closeAll();
        FinanceFixture::TearDown();
    }

    ExpenseMatchViewModel &vm() { return locator.get<ExpenseMatchViewModel>(); }
    ExpenseViewModel &purchases() { return locator.get<ExpenseViewModel>(); }
    // Reads one query value of the single unmatched-items request. A second request recorded since
    // the last clear fails the check inside only(). Full decoding lets the times be compared with
    // plain colons.
    QString sent(const char *key)
    {
        return only("GET", unmatchedPath).query.queryItemValue(key, QUrl::FullyDecoded);
    }
};

} // namespace

TEST_F(ExpenseMatchViewModelTest, TheUnmatchedItemsFollowThePurchaseListsRangeUnlessGivenTheirOwn)
{
    purchases().setDateFilter(DateRangeFilterType::thisMonth);
    test::awaitTask(vm().openStockUnmatchedPage());
    EXPECT_EQ(sent("CompanyId"), "c1");
    EXPECT_EQ(sent("StartDate"), "2026-12-01T00:00:00.000Z");
    EXPECT_EQ(sent("EndDate"), "2026-12-31T23:59:59.000Z");
    EXPECT_EQ(vm().unMatchedDateRangeFilterType(), DateRangeFilterType::thisMonth);
    EXPECT_EQ(navigator().currentRoute(), "/stock-unmatched");
    const auto groups = vm().unMatchedInvoiceItemsGroupByDocNo();
    // Stops the test here on a wrong count, as the lines below index into the groups.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].first, "A1");
    EXPECT_EQ(groups[0].second.size(), 2) << "numbers and items in the order they first come";
    EXPECT_EQ(groups[1].first, "B1");

    // The purchase list's sheet dates: shown as the user's own range.
    purchases().setDateFilter(DateRangeFilterType::other);
    // The 09:00 times are there to be dropped: the request widens the range to whole days, from
    // 00:00:00 on the 2nd to 23:59:59 on the 20th.
    purchases().filter.startDate = QDateTime(QDate(2026, 11, 2), QTime(9, 0));
    purchases().filter.endDate = QDateTime(QDate(2026, 11, 20), QTime(9, 0));
    backend.clearRequests();
    test::awaitTask(vm().getUnmatchedStockList());
    EXPECT_EQ(sent("StartDate"), "2026-11-02T00:00:00.000Z");
    EXPECT_EQ(sent("EndDate"), "2026-11-20T23:59:59.000Z");
    EXPECT_EQ(vm().unMatchedDateRangeFilterType(), DateRangeFilterType::other);

    // The page's own preset wins.
    backend.clearRequests();
    test::awaitTask(vm().onChangeUnMathcedDateFilter(DateRangeFilterType::today));
    EXPECT_EQ(sent("StartDate"), "2026-12-16T00:00:00.000Z");
    EXPECT_EQ(vm().unMatchedDateRangeFilterType(), DateRangeFilterType::today);

    // A failure passes on without a message; the items stay.
    backend.on("GET", unmatchedPath, FakeBackend::json(test::financeRefusedJson, 400));
    EXPECT_TRUE(failureOf(vm().getUnmatchedStockList()));
    EXPECT_FALSE(snackbars().isVisible());
    EXPECT_EQ(vm().unMatchedInvoiceItemsList().size(), 3);
    // The chip and the days stay those of the items shown, whichever range failed.
    for (const auto range : {DateRangeFilterType::other, DateRangeFilterType::thisYear}) {
        // Without a preset the load follows the purchase list, whose range starts on 2 November. A
        // start still at 16 December therefore shows that the failed range was not taken over.
        EXPECT_TRUE(failureOf(range == DateRangeFilterType::other
                                  ? vm().getUnmatchedStockList()
                                  : vm().onChangeUnMathcedDateFilter(range)));
        EXPECT_EQ(vm().unMatchedDateRangeFilterType(), DateRangeFilterType::today);
        // The start date is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(vm().filterStartDate());
        EXPECT_EQ(vm().filterStartDate()->date(), QDate(2026, 12, 16));
        EXPECT_EQ(vm().unMatchedInvoiceItemsList().size(), 3);
    }
}

TEST_F(ExpenseMatchViewModelTest, EachItemKeepsOneEntryHoweverOftenItsRowChanges)
{
    test::awaitTask(vm().openStockUnmatchedPage());
    const auto first = item("m1", "A1");
    vm().pickStock(first, stock("s1"));
    // The text is read the Turkish way, with a dot between thousands and a comma before decimals,
    // so "1.250,50" becomes 1250.5. The price joins the entry that picking the card made and
    // leaves its stock id in place.
    vm().setSalePriceText(first, QStringLiteral("1.250,50"));
    ASSERT_EQ(vm().invoiceItemMatchApplyDtoList().size(), 1);
    EXPECT_EQ(vm().selectedItemCount(), 1) << "one selection for an item changed twice";
    EXPECT_EQ(vm().invoiceItemMatchApplyDtoList()[0].stockId(), "s1");
    EXPECT_EQ(vm().invoiceItemMatchApplyDtoList()[0].salePrice(), 1250.5);
    ASSERT_TRUE(vm().chosenStocks().contains("m1"));
    EXPECT_EQ(vm().chosenStocks().find("m1")->id(), "s1");

    // A new card from the item, a service, priced with a profit of 25 percent on 80.
    const auto second = item("m2", "B1");
    vm().chooseNewStock(second);
    vm().setStockType(second, api::StockTypes::Services);
    EXPECT_TRUE(vm().addProfit(second, QString())) << "an empty percent applies 0";
    EXPECT_EQ(vm().entryFor(second).salePrice(), 80.0) << "the unit price";
    EXPECT_FALSE(snackbars().isVisible());
    // Text that is not a number is refused with a message and a false result, whereas the empty
    // text above counted as 0 percent and showed nothing.
    EXPECT_FALSE(vm().addProfit(second, QStringLiteral("yüzde")));
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    // 80 plus 25 percent gives the 100.0 checked below. The stock type set earlier has to survive
    // the pricing, since both live in the same entry.
    EXPECT_TRUE(vm().addProfit(second, QStringLiteral("25")));
    const auto entry = vm().entryFor(second);
    EXPECT_EQ(entry.createNewStock(), true);
    // A new card has no id yet, so the entry carries the create flag and leaves the stock id
    // unset.
    EXPECT_FALSE(entry.stockId());
    EXPECT_EQ(entry.stockType(), api::StockTypes::Services);
    EXPECT_EQ(entry.salePrice(), 100.0);
    EXPECT_EQ(vm().selectedItemCount(), 2);

    // A price alone matches nothing; clearing the choice unmatches.
    vm().setSalePriceText(item("m3", "A1"), QStringLiteral("10"));
    EXPECT_EQ(vm().selectedItemCount(), 2);
    // Clearing takes m1 out of the list to send, although a sale price had been typed for it. What
    // remains is m2 alone, one of three loaded items, so not all are selected.
    vm().clearStock(first);
    EXPECT_EQ(vm().selectedItemCount(), 1);
    EXPECT_EQ(vm().invoiceItemMatchApplyDtoList().size(), 1);
    EXPECT_FALSE(vm().isAllSelected());
}

TEST_F(ExpenseMatchViewModelTest, AnItemWithTheBackendsProposalIsMatchedAsSoonAsItsRowShows)
{
    test::awaitTask(vm().openStockUnmatchedPage());
    // The proposal travels inside the item as its assigned stock. Adopting it makes the same kind
    // of entry as picking a card by hand.
    const auto proposed
        = item("m1", "A1").toBuilder().setAssignedStock(stock("s9").toBuilder()).build();
    vm().adoptAssignedStock(proposed);
    EXPECT_EQ(vm().entryFor(proposed).stockId(), "s9");
    EXPECT_EQ(vm().selectedItemCount(), 1);

    // A card the user chose is not replaced by the proposal when the row shows again.
    vm().pickStock(proposed, stock("s1"));
    // Adoption may run again whenever the row is shown, so it has to give way to an existing
    // choice.
    vm().adoptAssignedStock(proposed);
    EXPECT_EQ(vm().entryFor(proposed).stockId(), "s1");
    vm().adoptAssignedStock(item("m2", "B1"));
    EXPECT_EQ(vm().selectedItemCount(), 1) << "no proposal, no match";
}

TEST_F(ExpenseMatchViewModelTest, TheMatchesGoTogetherAndThePageCloses)
{
    purchases().setDateFilter(DateRangeFilterType::thisMonth);
    test::awaitTask(vm().openStockUnmatchedPage());
    // The page's range is made to differ from the purchase list's, 16 December against 1 December,
    // so that the reload after the match reveals which of the two it used.
    test::awaitTask(vm().onChangeUnMathcedDateFilter(DateRangeFilterType::today));
    vm().pickStock(item("m1", "A1"), stock("s1"));
    vm().chooseNewStock(item("m2", "B1"));

    // A refusal can come as HTTP 400 or as HTTP 200 with success false in the envelope. Both must
    // fail the task, show the backend's text, and keep the page and the two selections so the user
    // can try again.
    for (const int status : {400, 200}) {
        backend.on(
            "POST", applyPath,
            FakeBackend::json(status == 200 ? test::financeRefusedOkJson : test::financeRefusedJson,
                              status));
        EXPECT_TRUE(failureOf(vm().matchStockItems())) << status;
        EXPECT_EQ(snackbars().message(), "Kayıt reddedildi") << status;
        EXPECT_EQ(navigator().currentRoute(), "/stock-unmatched") << status;
        EXPECT_EQ(vm().selectedItemCount(), 2) << status;
    }

    backend.onJson("POST", applyPath, R"({"status":{"success":true}})");
    // Drops the two refused sends and the earlier loads, so the checks below see one POST and one
    // GET.
    backend.clearRequests();
    test::awaitTask(vm().matchStockItems());
    // The reload may still be on its way when the match task ends, so its request is waited for.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", unmatchedPath).empty(); }));
    // The exact body shows which fields are left out: m1 has a stock id but no type or price,
    // while m2 has no stock id and goes out with type 10, the default when none was chosen.
    EXPECT_EQ(only("POST", applyPath).body,
              R"({"companyId":"c1","items":[)"
              R"({"stockId":"s1","createNewStock":false,"invoiceId":"i1","invoiceItemId":"m1"},)"
              R"({"createNewStock":true,"stockType":10,"invoiceId":"i1","invoiceItemId":"m2"}]})");
    EXPECT_EQ(sent("StartDate"), "2026-12-01T00:00:00.000Z")
        << "the list follows the purchase list again";
    EXPECT_EQ(navigator().currentRoute(), "/incoming-invoice-list");
    EXPECT_EQ(snackbars().message(), "T:stock_matched_successfully");
    EXPECT_EQ(vm().selectedItemCount(), 0);
    // The selection count and the entry list are separate: the count is back to 0 while the two
    // sent entries are still in the list.
    EXPECT_EQ(vm().invoiceItemMatchApplyDtoList().size(), 2);
}

TEST_F(ExpenseMatchViewModelTest, TheMatchStaysDoneWhenTheListAfterItFails)
{
    test::awaitTask(vm().openStockUnmatchedPage());
    vm().pickStock(item("m1", "A1"), stock("s1"));
    // Set after the page has opened, so the page's first load succeeds and the reload that follows
    // the match is the one refused.
    backend.failAnswer("GET", unmatchedPath, 1, FakeBackend::refused("Liste yok"));
    backend.clearRequests();
    // Forgets earlier messages, because the order of everything shown is compared below.
    shown.clear();
    // Awaiting without a failure is part of the check: the refused reload must not turn the
    // finished match into a failed one. Its message may arrive after the task ends, hence the
    // wait.
    test::awaitTask(vm().matchStockItems());
    ASSERT_TRUE(wasShown("Liste yok"));
    EXPECT_EQ(backend.requestsTo("POST", applyPath).size(), 1u);
    EXPECT_EQ(shown, (QStringList {"T:stock_matched_successfully", "Liste yok"}));
    EXPECT_NE(navigator().currentRoute(), "/stock-unmatched") << "the page closes as on success";
    EXPECT_EQ(vm().selectedItemCount(), 0) << "nothing left to send a second time";
}

TEST_F(ExpenseMatchViewModelTest, AnImportedInvoicesItemsAreLoadedForRematching)
{
    test::awaitTask(vm().getRematchStockList());
    EXPECT_TRUE(backend.requests().empty()) << "no invoice, nothing asked";

    ModalStack &modals = locator.get<ModalStack>();
    // An open sheet and a leftover selection are set up first, so that opening the page has
    // something to close and something to reset.
    modals.showSheet(QUrl(QStringLiteral("qrc:/actionSheet.qml")));
    vm().pickStock(item("m1", "A1"), stock("s1"));
    test::awaitTask(
        vm().openStockRematchPage(api::InvoiceDtoBuilder().setId(std::string("i1")).build()));
    EXPECT_EQ(modals.count(), 0) << "the action sheet closes";
    EXPECT_EQ(vm().selectedItemCount(), 0) << "a fresh selection";
    // Rematching is limited by the invoice instead of by dates: the company and the invoice id are
    // the whole query.
    EXPECT_EQ(queryOf(only("GET", rematchPath)), "CompanyId=c1&DocRefId=i1");
    EXPECT_EQ(vm().rematchInvoiceItems().size(), 1);
    EXPECT_EQ(vm().reMatchableInvoiceItemsList().size(), 1);
    EXPECT_EQ(navigator().currentRoute(), "/stock-rematch");

    backend.on("GET", rematchPath, FakeBackend::json(test::financeRefusedJson, 400));
    // Unlike the unmatched list, whose failure passes on silently, this load shows the backend's
    // message as well as failing.
    EXPECT_TRUE(failureOf(vm().getRematchStockList()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
}

TEST_F(ExpenseMatchViewModelTest, ARowShowsItsItemAndDecision)
{
    const auto base = item("m1", "A1", 100)
                          .toBuilder()
                          .setName(std::string("Koli"))
                          .setCurrencyCode(std::string("TRY"))
                          .setMeasureUnitName(std::string("Adet"))
                          .build();
    const auto picked
        = InvoiceStockMatch::freshEntry(base).toBuilder().setStockId(std::string("s1")).build();
    const auto named = stock("s1").toBuilder().setName(std::string("Karton Koli")).build();
    // One row to build: the decision and the chosen card go in, and the mode, card name and type
    // are expected out. An absent decision or card is a nullopt.
    struct Case
    {
        const char *name;
        std::optional<api::InvoiceItemMatchApplyDto> decision;
        std::optional<api::StockDto> stock;
        QString mode;
        QString stockName;
        int stockType;
    };
    // Type 10 is expected wherever no type was set, even with no decision at all; the new service
    // gives 20. A price alone keeps the mode at "none" because it neither picks nor creates a
    // card.
    const std::vector<Case> cases {
        {"undecided", std::nullopt, std::nullopt, "none", "", 10},
        {"a picked card", picked, named, "stock", "Karton Koli", 10},
        {"a new service",
         InvoiceStockMatch::freshEntry(base)
             .toBuilder()
             .setCreateNewStock(true)
             .setStockType(api::StockTypes::Services)
             .build(),
         std::nullopt, "new", "", 20},
        {"a price alone", InvoiceStockMatch::freshEntry(base).toBuilder().setSalePrice(5).build(),
         std::nullopt, "none", "", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap row = expenseMatchRow(base, c.decision, c.stock);
        EXPECT_EQ(row["id"], "m1");
        EXPECT_EQ(row["name"], "Koli");
        EXPECT_EQ(row["unitText"], "TRY - Adet");
        // "matched" follows the mere presence of a decision, so the price-alone case has it true
        // while its mode is "none".
        EXPECT_EQ(row["matched"], c.decision.has_value());
        EXPECT_EQ(row["mode"], c.mode);
        EXPECT_EQ(row["stockName"], c.stockName);
        EXPECT_EQ(row["stockType"], c.stockType);
    }
    // An item built without a unit price has to report that, so a missing price can be told from a
    // real one.
    EXPECT_FALSE(expenseMatchRow(api::InvoiceItemMatchDtoBuilder().build(), std::nullopt,
                                 std::nullopt)["hasUnitPrice"]
                     .toBool());
}

TEST_F(ExpenseMatchViewModelTest, ThePagesActionsWorkOnTheRowsOfTheLoadedItems)
{
    // Replaces the answer from SetUp, and so has to come before the page opens. Only m1 carries a
    // price and a proposal.
    backend.onJson("GET", unmatchedPath,
                   test::financeListJson(
                       {R"({"invoiceItemId":"m1","invoiceId":"i1","docNo":"A1","unitPrice":100,)"
                        R"("assignedStock":{"id":"s9","name":"Önerilen"}})",
                        R"({"invoiceItemId":"m2","invoiceId":"i1","docNo":"B1"})",
                        R"({"invoiceItemId":"m3","invoiceId":"i2","docNo":"A1"})"}));
    test::awaitTask(vm().openStockUnmatchedPage());
    // The reference stays on the view model's own row model, so the later get() calls see the
    // changes the actions make to the rows.
    RecordListModel &rows = *vm().unmatchedRows();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.get(0)["id"], "m1");
    EXPECT_EQ(rows.get(1)["id"], "m3") << "grouped under the first number";
    EXPECT_EQ(rows.get(1)["groupStart"], false);
    EXPECT_EQ(rows.get(2)["groupStart"], true);

    // The proposal is taken when the row first shows, and not again once cleared.
    vm().rowShown(QStringLiteral("m1"));
    EXPECT_EQ(rows.get(0)["mode"], "stock");
    EXPECT_EQ(rows.get(0)["stockName"], "Önerilen");
    EXPECT_EQ(vm().decisionCount(), 1);
    vm().removeStock(QStringLiteral("m1"));
    vm().rowShown(QStringLiteral("m1"));
    EXPECT_EQ(rows.get(0)["mode"], "none");
    EXPECT_EQ(vm().decisionCount(), 0);

    // 18 percent on 100 gives 118 in the field and in the decision.
    vm().newStock(QStringLiteral("m1"));
    EXPECT_EQ(vm().applyProfit(QStringLiteral("m1"), QStringLiteral("18")).toDouble(), 118.0);
    EXPECT_EQ(vm().entryFor(vm().unMatchedInvoiceItemsList()[0]).salePrice(), 118.0);
    EXPECT_EQ(vm().salePriceText(QStringLiteral("m1")), "118,0000");
    // Profit is worked out from the unit price of 100 and not from the current sale price;
    // otherwise 0 percent would leave 118.
    EXPECT_EQ(vm().applyProfit(QStringLiteral("m1"), QString()).toDouble(), 100.0)
        << "an empty percent applies 0";
    vm().chooseStockType(QStringLiteral("m1"), 20);
    EXPECT_EQ(rows.get(0)["stockType"], 20);
    vm().chooseStockType(QStringLiteral("m1"), 99);
    EXPECT_EQ(rows.get(0)["stockType"], 20) << "no such type";
    vm().leaveNewStock(QStringLiteral("m1"));
    EXPECT_EQ(rows.get(0)["matched"], false);

    // A price typed before the decision goes out with it.
    vm().typeSalePrice(QStringLiteral("m2"), QStringLiteral("250,5"));
    EXPECT_EQ(vm().decisionCount(), 0);
    // m1's decision was undone above, so m2's entry is the only one and sits at index 0. It takes
    // up the typed "250,5" as 250.5 and gets goods as its type, none having been chosen.
    vm().newStock(QStringLiteral("m2"));
    ASSERT_EQ(vm().decisionCount(), 1);
    EXPECT_EQ(vm().invoiceItemMatchApplyDtoList()[0].salePrice(), 250.5);
    EXPECT_EQ(vm().invoiceItemMatchApplyDtoList()[0].stockType(), api::StockTypes::Goods);

    // Two taps on "match" send once.
    backend.clearRequests();
    // Neither call is awaited, so the second arrives while the first is still running and must be
    // dropped.
    vm().match();
    vm().match();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() != "/stock-unmatched"; }));
    EXPECT_EQ(backend.requestsTo("POST", applyPath).size(), 1u);
    // Once the first send is over, the guard has to let go. Requests were not cleared in between,
    // so the count goes from 1 to 2.
    vm().match();
    ASSERT_TRUE(test::waitUntil([&] { return backend.requestsTo("POST", applyPath).size() == 2; }))
        << "the next tap sends again";
}
