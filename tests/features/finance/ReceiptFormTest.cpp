/*
 * Drives the collection and payment receipt forms from opening to saved draft against a fake HTTP
 * backend, checking the requests sent, the draft, the page stack, the open sheets and the messages
 * shown. A save runs in two steps: submitting opens a conversion preview as a sheet, and applying
 * that preview sends the draft, by POST when it is new and by PUT once it has an id. A new form
 * also opens an act picker as a sheet, so tests close it before they count sheets for the preview.
 * The view models come from the locator and keep their state between the steps of a test, so later
 * cases in a loop begin from what the earlier ones left unless they reset it. Much of the work
 * runs in the background, so expectations on it wait for a request, a route, a sheet or a message
 * first.
 */
#include "api/serialization/Serializers.h"
#include "features/finance/receipts/ReceiptViewModel.h"

#include "features/acts/ActQueryStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/receipts/ExchangeCurrencyViewModel.h"
#include "platform/Navigator.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/finance/FinanceFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/PageRoads.h"
#include "tests/support/SecondForm.h"

#include <QTest>
#include <QTimer>

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// Creating and updating share this path, so the tests tell the two apart by the HTTP method: POST
// for a new draft, PUT for one that already has an id.
const QString receiptFormDraftPath = QStringLiteral("/api/app/payment-receipt/draft");
// Read when a form is opened with a receipt id. An answer without "data" counts as no such receipt
// and leads to a new form.
const QString byIdPath = QStringLiteral("/api/app/payment-receipt/by-id");

// The form of a collection or payment against the fake backend: two cash accounts (lira
// first, so it is the default) and the dollar rate of the day.
class ReceiptFormTest : public test::FinanceFixture
{
protected:
    // Registers answers for the reads that the form, its act picker and its preview make, so a
    // test names just the routes it changes. A test that registers the same method and path again
    // relies on the later answer taking over from the one given here.
    void SetUp() override
    {
        // Goes before the lines below, and its counterpart goes last in TearDown, so the fixture's
        // own set-up encloses what this class adds.
        FinanceFixture::SetUp();
        // A test that visits further pages calls setRoutes again with its whole list, including
        // the pages named here that it still needs.
        navigator().setRoutes({{"/home", {}},
                               {"/get-money-form", {}},
                               {"/payment-form", {}},
                               {"/payment-receipt-success", {}},
                               {test::otherPageRoute, {}}},
                              {"/error", {}});
        // Gives each test a stack of one known page, which is why the expected stacks below begin
        // with "/home".
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson("GET", "/api/app/bank-account", test::financeListJson({}));
        // The order of the two rows matters: k1 comes first, so a new draft takes k1 and with it
        // currency 949. k2 is the one account in 840, which is how choosing an act with main
        // currency 840 leads to it.
        backend.onJson("GET", "/api/app/cash-account",
                       test::financeListJson({R"({"id":"k1","currencyId":949,"rem":500})",
                                              R"({"id":"k2","currencyId":840,"rem":70})"}));
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY"},{"id":840,"code":"USD"}])");
        backend.onJson("GET", "/api/app/definitions/countries", R"([{"id":1,"name":"Türkiye"}])");
        backend.onJson("GET", "/api/app/definitions/country-details/1",
                       R"({"id":1,"name":"Türkiye"})");
        backend.onJson("GET", "/api/app/act-query",
                       R"({"totalCount":1,"items":[{"id":"a1","name":"Ege Ltd"}]})");
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", test::financeListJson({}));
        backend.onJson("GET", "/api/app/act-query/a1/by-id",
                       R"({"data":{"id":"a1","name":"Ege Ltd","mainCurrencyId":840}})");
        // The second row belongs to another act on purpose. The form has to drop it, so a1 ends up
        // with one balance although the answer holds two.
        backend.onJson("GET", "/api/app/act-balance",
                       R"({"items":[{"actId":"a1","currencyId":840,"rem":12},)"
                       R"({"actId":"other","currencyId":840,"rem":99}]})");
        backend.onJson("GET", "/api/app/cash-account/k1/by-id",
                       R"({"data":{"id":"k1","currencyId":949,"rem":500}})");
        backend.onJson("GET", "/api/app/cash-account/k2/by-id",
                       R"({"data":{"id":"k2","currencyId":840,"rem":70}})");
        backend.onJson("GET", "/api/app/payment-receipt", R"({"items":[],"totalCount":0})");
        // One dollar sells for 35 lira. A dollar amount on a lira account therefore takes the rate
        // 35, and a lira amount on a dollar account takes 1 / 35, about 0.0286.
        backend.onJson("GET", "/api/app/definitions/currency-rates",
                       R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":35}]})");
    }
    // Undoes things in the reverse order of SetUp: open sheets are closed first, while the base
    // fixture is still up.
    void TearDown() override
    {
        modals().closeAll();
        FinanceFixture::TearDown();
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Collections and payments both convert to ReceiptViewModel, so a case table can hold a
    // pointer to either and run the same steps on it.
    GetMoneyViewModel &collections() { return locator.get<GetMoneyViewModel>(); }
    PaymentViewModel &payments() { return locator.get<PaymentViewModel>(); }

    // Applies the conversion sheet the last submit opened.
    void applyConversion()
    {
        // A fatal assertion leaves this helper but not the test that called it, so callers still
        // check the result they need. One open sheet is the precondition: with the act picker
        // still open the count would be 2.
        ASSERT_EQ(modals().count(), 1);
        locator.get<ExchangeCurrencyViewModel>().apply();
        // An empty sheet stack says that the preview has closed, not that the save was answered.
        // The request may still be running, so callers wait for the route, the request or the
        // message themselves.
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 0; }));
    }

    // Saves the open draft through the conversion sheet: the body of its PUT once the success
    // page shows, empty when it does not.
    boost::json::object savedDraftBody()
    {
        // Once this task is done the preview is already open, which is why applyConversion can
        // count the sheets without waiting.
        test::awaitTask(payments().submitForm());
        applyConversion();
        // ASSERT macros need a function returning void, so a timeout is reported as an empty
        // object instead, and callers assert that the body is not empty before they read from it.
        if (!test::waitUntil(
                [this] { return navigator().currentRoute() == "/payment-receipt-success"; }))
            return {};
        return boost::json::parse(only("PUT", receiptFormDraftPath).body.toStdString()).as_object();
    }
};

} // namespace

// Works in two stages on one draft: opening fills it from the first cash account, then choosing an
// act whose main currency is 840 moves it from k1 to k2 and from 949 to 840.
TEST_F(ReceiptFormTest, ANewCollectionStartsFromTheDefaultsAndTheActPicker)
{
    test::awaitTask(collections().openForm());
    // Each list is expected once, so a form that loaded its definitions or accounts twice while
    // opening would fail here.
    for (const char *path :
         {"/api/app/bank-account", "/api/app/cash-account", "/api/app/definitions/currencies",
          "/api/app/definitions/countries", "/api/app/definitions/country-details/1"})
        EXPECT_EQ(backend.requestsTo("GET", path).size(), 1u) << path;
    // Held by reference, so the checks after selectAct read the changed draft and not a snapshot
    // from before it.
    auto &draft = collections().draftBuilder();
    EXPECT_EQ(draft.accountType(), api::PaymentAccountTypes::Cash);
    EXPECT_EQ(draft.receiptType(), api::PaymentReceiptTypes::Proceed);
    EXPECT_EQ(draft.companyId(), "c1");
    EXPECT_EQ(draft.companyPeriodId(), "p1");
    EXPECT_EQ(draft.autoProcess(), true);
    EXPECT_EQ(draft.cashAccountId(), "k1") << "the first account is the default";
    // This is the currency of the amount. It starts equal to the currency of the default account
    // k1, so no conversion is needed on a fresh form.
    EXPECT_EQ(draft.exchangeCurrencyId(), 949);
    EXPECT_FALSE(collections().isUpdateMode());
    EXPECT_EQ(navigator().currentRoute(), "/get-money-form");
    // The picker's filter carries the same number as the receipt type: 10 for a collection, which
    // its saved body also sends, and 20 for a payment.
    EXPECT_EQ(only("GET", "/api/app/act-query").query.queryItemValue("Types"), "10")
        << "the picker offers customers";

    // The chosen act brings its balances and the cash account in its currency.
    test::awaitTask(collections().selectAct(
        api::ActDtoBuilder().setId("a1").setName("Ege Ltd").setMainCurrencyId(840).build()));
    EXPECT_EQ(draft.actId(), "a1");
    // The account follows the act's currency: 840 matches k2, so the default k1 gives way.
    EXPECT_EQ(draft.cashAccountId(), "k2");
    EXPECT_EQ(draft.currencyId(), 840);
    // Stops the test when no balances were read, because the next line dereferences them.
    ASSERT_TRUE(collections().selectedActBalanceQuery());
    EXPECT_EQ(collections().selectedActBalanceQuery()->balances()->size(), 1u)
        << "only the act's own balances";
}

// Sets the two currencies straight on the draft and asks for the recompute, without opening a
// form, so the rate rule is checked apart from the account and currency pickers.
TEST_F(ReceiptFormTest, TheExchangeRateFollowsTheTwoCurrencies)
{
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":35}]})");
    // The recompute is a plain call that works with the rates already loaded, so they have to be
    // in the store before the loop starts.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencyRate());
    struct Case
    {
        // The currency of the amount goes into exchangeCurrencyId, and the currency of the account
        // into currencyId. Swapping the two would turn 35 into 1 / 35.
        std::optional<std::int64_t> form;
        std::optional<std::int64_t> account;
        std::optional<double> rate;
        QString text;
    };
    // In order: dollars on a lira account give 35; lira on a dollar account gives 1 / 35, shown as
    // 0,0286; two foreign currencies are proposed at 1, shown with three decimals; equal
    // currencies give 1 with no text; and 978 on a lira account has no rate loaded, so both the
    // rate and the text stay empty.
    const std::vector<Case> cases {
        {840, 949, 35.0, "35,0000"}, {949, 840, 1.0 / 35, "0,0286"}, {978, 840, 1.0, "1,000"},
        {949, 949, 1.0, ""},         {978, 949, std::nullopt, ""},
    };
    auto &draft = collections().draftBuilder();
    for (const auto &entry : cases) {
        draft.setExchangeCurrencyId(entry.form).setCurrencyId(entry.account);
        collections().updateExchangeRateField();
        // An exact comparison, also for 1.0 / 35: it holds when the rate is divided in full
        // precision, and would fail if the four shown decimals were stored instead.
        EXPECT_EQ(draft.currencyExchangeRate(), entry.rate)
            << *entry.form << " on " << *entry.account;
        EXPECT_EQ(collections().exchangeRateText(), entry.text) << *entry.form;
    }
}

// Saves the same draft twice, first refused and then accepted, so the second half also proves that
// the draft left by the failure can still be sent.
TEST_F(ReceiptFormTest, SavingGoesThroughThePreviewAndAFailureKeepsTheDraft)
{
    test::awaitTask(collections().openForm());
    // A new form has the act picker open. Closed here, the one sheet that applyConversion expects
    // can only be the preview.
    modals().closeAll();
    collections().draftBuilder().setActId("a1").setAmount(150.5).setDescription("Peşinat");

    // Registered before the submit although the POST goes out at the apply: the answer has to be
    // in place by the time the preview is confirmed.
    backend.on("POST", receiptFormDraftPath, FakeBackend::json(test::financeRefusedJson, 400));
    test::awaitTask(collections().submitForm());
    EXPECT_EQ(backend.requestsTo("POST", receiptFormDraftPath).size(), 0u)
        << "nothing before apply";
    applyConversion();
    ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    // A refused save leaves the user on the form, so the values checked next are still there to
    // correct and send again.
    EXPECT_EQ(navigator().currentRoute(), "/get-money-form");
    EXPECT_EQ(collections().draftBuilder().amount(), 150.5) << "the draft stays as typed";
    EXPECT_EQ(collections().draftBuilder().description(), "Peşinat");

    // The act list holds the act with its balance before the receipt.
    const QString balancesPath = QStringLiteral("/api/app/act-balance/get-all-multiple");
    // The list is first loaded with 12. The answer registered after that load says 162.5, which is
    // 12 + 150.5, so the new figure can appear only if the save makes the act list read its
    // balances again.
    backend.onJson("POST", balancesPath,
                   test::financeListJson({R"({"actId":"a1","currencyId":840,"rem":12})"}));
    ActQueryStore &acts = locator.get<ActQueryStore>();
    test::awaitTask(acts.getActQueryBalanceList());
    backend.onJson("POST", balancesPath,
                   test::financeListJson({R"({"actId":"a1","currencyId":840,"rem":162.5})"}));

    // Takes away the refusal message before the second attempt, so it cannot be mistaken for that
    // attempt's outcome.
    snackbars().closeAll();
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    // Drops the refused POST and the first read of the balances, so the counts below cover the
    // second save alone.
    backend.clearRequests();
    test::awaitTask(collections().submitForm());
    applyConversion();
    ASSERT_TRUE(test::waitUntil(
        [this] { return navigator().currentRoute() == "/payment-receipt-success"; }));
    // The balances are reloaded in the background and may come after the success page, so the list
    // is polled. The row's balances are optional and are tested before they are read.
    ASSERT_TRUE(test::waitUntil([&acts] {
        const auto &rows = acts.actQueryBalanceList();
        if (rows.size() == 1 && rows[0].balances())
            for (const auto &balance : *rows[0].balances())
                return balance.rem() == 162.5;
        return false;
    })) << "the act list shows the balance after the receipt";
    // One read since the requests were cleared: the reload happens once for each saved receipt.
    EXPECT_EQ(backend.requestsTo("POST", balancesPath).size(), 1u);
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/payment-receipt-success"}))
        << "the success page takes the form's place, so going back leaves both";
    const auto body
        = boost::json::parse(only("POST", receiptFormDraftPath).body.toStdString()).as_object();
    EXPECT_EQ(body.at("amount").as_double(), 150.5);
    // Sent when a receipt is created. The body of an edited draft leaves this field out, as a
    // later test checks.
    EXPECT_EQ(body.at("autoProcess").as_bool(), true);
    EXPECT_EQ(body.at("receiptType").as_int64(), 10);
    EXPECT_EQ(body.at("cashAccountId").as_string(), "k1");
    // The list of receipts is read again after the save, possibly later than the page change, so
    // this waits instead of counting at once.
    EXPECT_TRUE(test::waitUntil([this] {
        return backend.requestsTo("GET", "/api/app/payment-receipt").size() == 1u;
    })) << "reloaded";
    EXPECT_EQ(shown.last(), "T:get_money_draft_add_success");
}

// The save is held while the user goes on: its success page takes the place of the form only
// while the user is on the form; else the form goes once the user is back on it.
TEST_F(ReceiptFormTest, ALateSaveOpensItsSuccessPageOnlyInPlaceOfItsForm)
{
    // For each road the user takes while the save is unanswered, holds the page stack right after
    // the answer and the stack after one step back.
    struct Case
    {
        test::PageRoad road;
        QStringList atAnswer;
        QStringList afterBack;
    };
    // With OpenedAnother the answer leaves three pages standing. One pop takes the other page off
    // and uncovers the form, which then goes as well, so a single step back ends at "/home". With
    // WentBackAndOpenedAnother the form is already gone and the pop removes just the other page.
    const Case cases[] = {
        {test::PageRoad::Stays, {"/home", "/payment-receipt-success"}, {"/home"}},
        {test::PageRoad::WentBack, {"/home"}, {"/home"}},
        {test::PageRoad::OpenedAnother,
         {"/home", "/get-money-form", test::otherPageRoute},
         {"/home"}},
        {test::PageRoad::WentBackAndOpenedAnother, {"/home", test::otherPageRoute}, {"/home"}},
    };
    FakeBackend::Reply held;
    // The request is recorded but gets no reply until answerHeld gives one, which lets the test
    // place the answer after the user's move.
    held.noAnswer = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(test::pageRoadName(c.road));
        // Each road leaves a different stack behind, so every case starts again from the home
        // page.
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(collections().openForm());
        modals().closeAll();
        ASSERT_EQ(navigator().stackNames(), (QStringList {"/home", "/get-money-form"}));
        collections().setAmountText("150");
        backend.on("POST", receiptFormDraftPath, held);
        backend.clearRequests();
        shown.clear();
        // Not awaited, since the save cannot finish while its reply is held. The waits below
        // follow it step by step instead.
        collections().save();
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
        applyConversion();
        // The request must have reached the backend before the user moves on. Otherwise there
        // would be nothing to answer afterwards, and the road would be taken during the preview
        // instead of during the save.
        ASSERT_TRUE(test::waitUntil(
            [this] { return backend.requestsTo("POST", receiptFormDraftPath).size() == 1; }));
        test::takePageRoad(c.road, navigator());
        // The returned count of 1 confirms that exactly one held save was answered, so a doubled
        // request would stop the case here.
        ASSERT_EQ(backend.answerHeld("POST", receiptFormDraftPath,
                                     FakeBackend::json(test::financeIdJson)),
                  1u);
        ASSERT_TRUE(wasShown("T:get_money_draft_add_success"));
        EXPECT_EQ(navigator().stackNames(), c.atAnswer);
        // After WentBack the stack is "/home" alone and there is nothing to pop, so the expected
        // stack is the same before and after.
        if (navigator().canPop())
            navigator().pop();
        EXPECT_EQ(navigator().stackNames(), c.afterBack);
        EXPECT_TRUE(collections().isUpdateMode()) << "saved once, a later save updates it";
        backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    }
}

// The save and the reading of the list after it are separate outcomes. A refused list must neither
// undo the success nor make the form treat the receipt as unsaved.
TEST_F(ReceiptFormTest, ASavedReceiptStaysSavedWhenTheListAfterItFails)
{
    backend.onJson(
        "GET", byIdPath,
        R"({"data":{"id":"r7","companyId":"c1","companyPeriodId":"p1",)"
        R"("cashAccountId":"k2","amount":40,"currencyId":840,"exchangeCurrencyId":840,)"
        R"("currencyExchangeRate":1,"receiptType":20,"accountType":10,"isDraft":true}})");
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    backend.onJson("PUT", receiptFormDraftPath, test::financeIdJson);
    struct Case
    {
        const char *name;
        ReceiptViewModel *form;
        // Passed to openForm: no value opens a new receipt, an id reads that receipt for editing.
        std::optional<std::string> editing;
        QString method;
        QString success;
        // The id that the second save must carry. For the new collection it can come only from the
        // answer to the POST. The edited payment keeps r7, although its PUT is given the same
        // answer.
        QString savedId;
    };
    const Case cases[] = {
        {"a new collection", &collections(), std::nullopt, "POST", "T:get_money_draft_add_success",
         "r-1"},
        {"an edited payment", &payments(), "r7", "PUT", "T:payment_draft_updated_success", "r7"},
    };
    for (const Case &c : cases) {
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(c.form->openForm(c.editing));
        modals().closeAll();
        c.form->setAmountText("150");
        // Refuses the read of the receipts that follows the save. The save itself is answered
        // normally.
        backend.failAnswer("GET", "/api/app/payment-receipt", 1, FakeBackend::refused("Liste yok"));
        backend.clearRequests();
        shown.clear();
        c.form->save();
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; })) << c.name;
        applyConversion();
        ASSERT_TRUE(wasShown("Liste yok")) << c.name;
        EXPECT_EQ(backend.requestsTo(c.method, receiptFormDraftPath).size(), 1u) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/payment-receipt-success") << c.name;
        // Compares the whole sequence: the success is told first, the list's failure second, and
        // nothing else is shown.
        EXPECT_EQ(shown, (QStringList {c.success, "Liste yok"})) << c.name;
        EXPECT_TRUE(c.form->isUpdateMode()) << c.name;

        // Saved again, the receipt is updated, never made a second time.
        backend.clearRequests();
        // Called while the success page is showing. The view model outlives the form's page and
        // still holds the saved draft, now with its id.
        c.form->save();
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; })) << c.name;
        applyConversion();
        // PUT is expected in both cases, also for the receipt whose first save was a POST. The
        // requests were cleared just before, so the edited payment's first PUT is not counted.
        ASSERT_TRUE(test::waitUntil([&] {
            return backend.requestsTo("PUT", receiptFormDraftPath).size() == 1;
        })) << c.name;
        EXPECT_TRUE(backend.requestsTo("POST", receiptFormDraftPath).empty()) << c.name;
        EXPECT_EQ(boost::json::parse(
                      backend.requestsTo("PUT", receiptFormDraftPath)[0].body.toStdString())
                      .at("id")
                      .as_string(),
                  c.savedId.toStdString())
            << c.name;
    }
}

TEST_F(ReceiptFormTest, ASaveWhileTheFirstPostRunsSendsNothing)
{
    test::awaitTask(collections().openForm());
    modals().closeAll();
    collections().setAmountText("25");
    FakeBackend::Reply slow = FakeBackend::json(test::financeIdJson);
    // The reply takes 300 ms and the spin below lasts 100 ms, so the sheets are counted while the
    // first post is still unanswered.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", receiptFormDraftPath, slow);
    collections().save();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
    applyConversion();
    ASSERT_TRUE(test::waitUntil(
        [this] { return backend.requestsTo("POST", receiptFormDraftPath).size() == 1; }));
    // The conversion sheet is gone while the post runs: the form's save is there to tap.
    collections().save();
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(100);
    EXPECT_EQ(modals().count(), 0) << "no second preview";
    ASSERT_TRUE(test::waitUntil(
        [this] { return navigator().currentRoute() == "/payment-receipt-success"; }));
    // Counted again after the success page, so a second save that was merely queued behind the
    // first would be noticed too.
    EXPECT_EQ(backend.requestsTo("POST", receiptFormDraftPath).size(), 1u);
}

TEST_F(ReceiptFormTest, AnEditedDraftIsPutWithItsIdAndWithoutTheActTexts)
{
    backend.onJson("GET", byIdPath,
                   R"({"data":{"id":"r7","companyId":"c1","companyPeriodId":"p1","actId":"a1",)"
                   R"("actName":"Ege Ltd","actVknTckn":"111","cashAccountId":"k2","amount":40,)"
                   R"("currencyId":840,"exchangeCurrencyId":840,"currencyExchangeRate":1,)"
                   R"("receiptType":20,"accountType":10,"isDraft":true}})");
    backend.onJson("PUT", receiptFormDraftPath, test::financeIdJson);
    test::awaitTask(payments().openForm(std::string("r7")));
    // Compared as one string, so the order of the two parameters is checked as well as their
    // values.
    EXPECT_EQ(queryOf(only("GET", byIdPath)), "Id=r7&CompanyId=c1");
    EXPECT_TRUE(payments().isUpdateMode());
    // The selected act is rebuilt from the receipt read, so an edited form has its act without the
    // picker. The guard protects the dereference on the next line.
    ASSERT_TRUE(payments().selectedAct());
    EXPECT_EQ(payments().selectedAct()->id(), "a1");
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/act-query").empty()) << "no picker";

    // No sheet has to be closed first: opening an existing receipt shows no picker, so the preview
    // is the only sheet that applyConversion finds.
    const auto body = savedDraftBody();
    ASSERT_FALSE(body.empty()) << "saved";
    EXPECT_EQ(body.at("id").as_string(), "r7");
    EXPECT_FALSE(body.contains("autoProcess"));
    // The receipt was read with the act's name and number, but the save names the act by its id
    // alone.
    EXPECT_FALSE(body.contains("actName"));
    EXPECT_FALSE(body.contains("actVknTckn"));
    EXPECT_EQ(snackbars().message(), "T:payment_draft_updated_success");

    // A receipt the backend does not have opens a new form, with the picker.
    backend.onJson("GET", byIdPath, R"({"status":{"success":true}})");
    test::awaitTask(payments().openForm(std::string("gone")));
    // Starting over as new is what keeps a later save from updating an id that the backend did not
    // return.
    EXPECT_FALSE(payments().isUpdateMode());
    EXPECT_EQ(only("GET", "/api/app/act-query").query.queryItemValue("Types"), "20");
}

// Runs the steps one after another on a single draft, so each row describes the state after all
// the steps above it. Moving a row changes what the following rows should expect.
TEST_F(ReceiptFormTest, ChoosingAnAccountOrACurrencyMovesTheRateAndWhatTheFormShows)
{
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":35}]})");
    test::awaitTask(locator.get<DefinitionStore>().getCurrencyRate());
    test::awaitTask(collections().openForm());
    modals().closeAll();
    struct Case
    {
        const char *step;
        std::function<void(ReceiptViewModel &)> act;
        // The account is compared apart from its currency, because an unknown account clears the
        // first and leaves the second.
        std::optional<std::string> cashAccountId;
        std::optional<std::int64_t> accountCurrency;
        std::optional<std::int64_t> amountCurrency;
        bool showsRate;
        QString rateText;
    };
    // The rate is shown only while the two currencies differ. From 949/949 the account goes to
    // 840, giving 1 / 35 or 0,0286; the amount follows to 840, giving 1 with the field hidden; the
    // unknown account keeps 840/840; and k1 brings the account back to 949, giving 35. The type 10
    // passed here is the cash type.
    const std::vector<Case> cases {
        {"the default", [](ReceiptViewModel &) {}, "k1", 949, 949, false, ""},
        {"a dollar account for a lira amount",
         [](ReceiptViewModel &vm) { vm.chooseAccount(10, "k2"); }, "k2", 840, 949, true, "0,0286"},
        {"the amount in dollars too", [](ReceiptViewModel &vm) { vm.chooseAmountCurrency(840); },
         "k2", 840, 840, false, "1,0000"},
        {"an unknown account clears the account and keeps the currencies",
         [](ReceiptViewModel &vm) { vm.chooseAccount(10, "nope"); }, std::nullopt, 840, 840, false,
         "1,0000"},
        {"the lira account for a dollar amount",
         [](ReceiptViewModel &vm) { vm.chooseAccount(10, "k1"); }, "k1", 949, 840, true, "35,0000"},
    };
    auto &draft = collections().draftBuilder();
    for (const auto &entry : cases) {
        entry.act(collections());
        EXPECT_EQ(draft.cashAccountId(), entry.cashAccountId) << entry.step;
        EXPECT_EQ(draft.currencyId(), entry.accountCurrency) << entry.step;
        EXPECT_EQ(draft.exchangeCurrencyId(), entry.amountCurrency) << entry.step;
        EXPECT_EQ(collections().showsRate(), entry.showsRate) << entry.step;
        EXPECT_EQ(collections().rateText(), entry.rateText) << entry.step;
    }
    EXPECT_EQ(collections().accountTypeText(), "T:payment_type_cash");
    // Writes the field alone, unlike chooseAccount, which sets the type together with an account.
    // The draft is then of type 40, the bank type, with no bank account, which is why bank_account
    // is reported as missing although k1 is still set.
    collections().form()->setAccountType(40);
    EXPECT_EQ(draft.cashAccountId(), "k1") << "the type alone keeps the account";
    EXPECT_TRUE(collections().isBank());
    EXPECT_EQ(collections().missingFormFields(),
              (QStringList {"bank_account", "get_money_amount"}));
}

TEST_F(ReceiptFormTest, TheRateSheetListsTheForeignCurrencyAndThePickedRateIsTheDrafts)
{
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":35}]})");
    test::awaitTask(collections().openForm());
    modals().closeAll();
    // Account and amount are both 949 on a fresh form, so there is no rate to choose.
    EXPECT_FALSE(collections().showsRateSheet()) << "one currency";
    struct Case
    {
        const char *step;
        std::function<void(ReceiptViewModel &)> act;
        // True when the listed selling price has to be turned over before it is stored, which is
        // the case for a lira amount on a dollar account.
        bool inverse;
        double selling;
        double rate;
        QString rateText;
    };
    // First the amount is 949 and the account 840, so picking 35 stores 1 / 35. The second step
    // swaps them, and picking 36.5 stores 36.5 as it is; that number differs from the loaded 35,
    // so it can only have come from the pick.
    const std::vector<Case> cases {
        {"a dollar account for a lira amount",
         [](ReceiptViewModel &vm) { vm.chooseAccount(10, "k2"); }, true, 35, 1.0 / 35, "0,0286"},
        {"the lira account for a dollar amount",
         [](ReceiptViewModel &vm) {
             vm.chooseAmountCurrency(840);
             vm.chooseAccount(10, "k1");
         },
         false, 36.5, 36.5, "36,5000"},
    };
    for (const auto &entry : cases) {
        entry.act(collections());
        EXPECT_TRUE(collections().showsRateSheet()) << entry.step;
        test::awaitTask(collections().showRateSheet());
        ModalRoute *sheet = modals().top();
        // Stops before the properties are read when no sheet was opened.
        ASSERT_NE(sheet, nullptr) << entry.step;
        // The sheet names the dollar in both cases, whether it is the currency of the account or
        // of the amount; the lira is never the one listed.
        EXPECT_EQ(sheet->properties().value("currencyId").toInt(), 840) << entry.step;
        EXPECT_EQ(sheet->properties().value("inverse").toBool(), entry.inverse) << entry.step;
        EXPECT_EQ(sheet->properties().value("rates").toList().size(), 1) << entry.step;
        collections().pickRate(entry.selling);
        EXPECT_DOUBLE_EQ(collections().draftBuilder().currencyExchangeRate().value_or(0),
                         entry.rate)
            << entry.step;
        EXPECT_EQ(collections().rateText(), entry.rateText) << entry.step;
        modals().closeAll();
    }
}

// Covers the way in from the text fields: the texts are parsed into the draft's optional numbers,
// and the shown texts are made from the draft again.
TEST_F(ReceiptFormTest, TypedTextsAndThePickedDateReachTheDraft)
{
    test::awaitTask(payments().openForm());
    modals().closeAll();
    auto &draft = payments().draftBuilder();
    struct Case
    {
        QVariant text;
        std::optional<double> value;
    };
    // A dot groups thousands and a comma starts the decimals, so "1.234,50" is 1234.5. Spaces
    // around a number are ignored. The empty text that follows " 12 " has to clear the 12, so it
    // does not merely leave the field untouched.
    const std::vector<Case> cases {
        {"1.234,50", 1234.5},       {" 12 ", 12.0},        {"", std::nullopt},
        {QVariant(), std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto &entry : cases) {
        payments().setAmountText(entry.text.toString());
        EXPECT_EQ(draft.amount(), entry.value) << entry.text.toString().toStdString();
        payments().setRateText(entry.text.toString());
        EXPECT_EQ(draft.currencyExchangeRate(), entry.value) << entry.text.toString().toStdString();
    }
    payments().setAmountText("1.234,50");
    // The text is formatted from the stored 1234.5, so the grouping dot and the second decimal are
    // put back.
    EXPECT_EQ(payments().amountText(), "1.234,50");
    payments().form()->setDescription("Kira");
    EXPECT_EQ(draft.description(), "Kira");
    payments().form()->setDescription("");
    // An emptied description becomes no value and not an empty string.
    EXPECT_EQ(draft.description(), std::nullopt);

    // The date is held as the local wall-clock time marked UTC and shown as picked.
    const QDateTime picked(QDate(2026, 3, 4), QTime(9, 15));
    payments().pickTransactionDate(picked);
    EXPECT_EQ(payments().transactionDateValue(), picked);
    EXPECT_EQ(payments().dateText(), "04/03/2026 09:15");
    ASSERT_TRUE(draft.transactionDate());
    // The first 19 characters run up to the seconds, so the comparison leaves out the fraction and
    // the zone mark that follow.
    EXPECT_EQ(QString::fromStdString(draft.transactionDate()->toIso8601()).left(19),
              "2026-03-04T09:15:00");
}

TEST_F(ReceiptFormTest, ClearEmptiesTheActAndOnlyTheCollectionFormResetsItsAccount)
{
    const api::ActDto act
        = api::ActDtoBuilder().setId("a1").setName("Ege Ltd").setMainCurrencyId(840).build();
    // What the account and its currency should be after the clear. Both forms stand on k2 and 840
    // before it, so k1 with 949 means a reset and k2 with 840 means left alone.
    struct Case
    {
        ReceiptViewModel *form;
        std::optional<std::string> cashAccountAfterClear;
        std::optional<std::int64_t> currencyAfterClear;
    };
    const std::vector<Case> cases {
        {&collections(), "k1", 949},
        {&payments(), "k2", 840},
    };
    for (const auto &entry : cases) {
        test::awaitTask(entry.form->openForm());
        modals().closeAll();
        // The act's main currency moves either form to k2 first. Without that step a reset to the
        // default k1 could not be told from no change.
        test::awaitTask(entry.form->selectAct(act));
        EXPECT_EQ(entry.form->draftBuilder().cashAccountId(), "k2");
        EXPECT_TRUE(entry.form->hasAct());
        entry.form->clearAct();
        EXPECT_FALSE(entry.form->selectedAct());
        EXPECT_FALSE(entry.form->hasAct());
        EXPECT_EQ(entry.form->draftBuilder().actId(), std::nullopt);
        EXPECT_EQ(entry.form->draftBuilder().cashAccountId(), entry.cashAccountAfterClear)
            << entry.form->isPayment();
        EXPECT_EQ(entry.form->draftBuilder().exchangeCurrencyId(), entry.currencyAfterClear)
            << entry.form->isPayment();
    }
}

TEST_F(ReceiptFormTest, SaveNeedsEveryRequiredFieldAndAPageOpenedByItsRouteOpensTheFormInPlace)
{
    // The home menu pushes the route alone: the page asks for the form, which is not pushed
    // a second time.
    navigator().pushNamed("/get-money-form");
    // Opens the form only when none is open. The second call below finds it open and reads nothing
    // more.
    collections().formPageShown();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; })) << "the act picker";
    // Opening would normally bring the page along. Here the page is already on top, so the stack
    // must still hold it once.
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/get-money-form"}));
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/cash-account").size(), 1u);
    collections().formPageShown();
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/cash-account").size(), 1u) << "open already";
    modals().closeAll();

    // The act is not required: none was chosen, and only the amount is reported.
    EXPECT_EQ(collections().missingFormFields(), QStringList {"get_money_amount"});
    collections().save();
    ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    EXPECT_EQ(modals().count(), 0) << "no preview";

    snackbars().closeAll();
    collections().setAmountText("25");
    collections().save();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; })) << "the preview";
    modals().closeAll();
    // Marks the form as gone, so that showing the page again opens a fresh one instead of keeping
    // the old.
    collections().formPageClosed();
    collections().formPageShown();
    // The requests were not cleared in this test, so 2 stands for the first opening plus this one.
    EXPECT_TRUE(test::waitUntil([this] {
        return backend.requestsTo("GET", "/api/app/cash-account").size() == 2u;
    })) << "a page shown after the form closed opens it again";
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
}

TEST_F(ReceiptFormTest, ADoubleTapOpensOnePreviewAndABadAnswerKeepsTheDraftAsTyped)
{
    test::awaitTask(collections().openForm());
    modals().closeAll();
    collections().draftBuilder().setActId("a1").setDescription("Peşinat");
    collections().setAmountText("150,5");

    // The second tap comes while the preview still loads.
    FakeBackend::Reply slow
        = FakeBackend::json(R"({"data":{"id":"k1","currencyId":949,"rem":500}})");
    // The preview reads the cash account before it opens. Delaying that read by 150 ms puts the
    // second tap inside the loading time, and the 300 ms spin below is long enough for a second
    // load to finish and show itself.
    slow.delay = std::chrono::milliseconds(150);
    backend.on("GET", "/api/app/cash-account/k1/by-id", slow);
    backend.clearRequests();
    collections().save();
    collections().save();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(300);
    EXPECT_EQ(modals().count(), 1) << "one preview";
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/cash-account/k1/by-id").size(), 1u);
    modals().closeAll();

    shortenTimeOuts();
    // The draft is typed once, before the loop. Every pass saves what the failed pass before it
    // left, so a failure that lost or changed the draft would show in the checks at the end of the
    // pass.
    for (const auto &c : test::allSaveFailures()) {
        backend.on("POST", receiptFormDraftPath, c.reply);
        backend.clearRequests();
        snackbars().closeAll();
        collections().save();
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; })) << c.name;
        applyConversion();
        ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); })) << c.name;
        // An empty message means the case fixes no exact text. The check after it still excludes
        // the success message.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(snackbars().message(), c.message) << c.name;
        }
        EXPECT_NE(snackbars().message(), "T:get_money_draft_add_success") << c.name;
        // Where a failed request may be sent again, the number of posts is left open; otherwise it
        // has to be exactly one.
        if (!c.mayBeResent) {
            EXPECT_EQ(backend.requestsTo("POST", receiptFormDraftPath).size(), 1u) << c.name;
        }
        EXPECT_EQ(navigator().currentRoute(), "/get-money-form") << c.name;
        EXPECT_EQ(collections().draftBuilder().amount(), 150.5) << c.name;
        EXPECT_EQ(collections().draftBuilder().description(), "Peşinat") << c.name;
        EXPECT_EQ(collections().draftBuilder().cashAccountId(), "k1") << c.name;
    }
}

TEST_F(ReceiptFormTest, AForeignAmountTakesTheDaysRateLoadedWithTheFormAndNoneWithoutIt)
{
    // A lira amount into the dollar cash account.
    test::awaitTask(collections().openForm());
    modals().closeAll();
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/currency-rates").size(), 1u)
        << "the form loads the day's rates";
    // The amount stays in lira and the account becomes the dollar one, so the rate is the loaded
    // 35 turned over.
    collections().chooseAccount(int(api::PaymentAccountTypes::Cash), "k2");
    ASSERT_TRUE(collections().showsRate());
    ASSERT_TRUE(collections().draftBuilder().currencyExchangeRate());
    EXPECT_DOUBLE_EQ(*collections().draftBuilder().currencyExchangeRate(), 1.0 / 35);

    // No dollar rate that day: no rate, and the save asks for one.
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":978,"currencyCode":"EUR","forexSelling":0}]})");
    // Opening the form again reads the rates again, so the table without a dollar takes the place
    // of the one with 35.
    test::awaitTask(collections().openForm());
    modals().closeAll();
    collections().setAmountText("3500");
    collections().chooseAccount(int(api::PaymentAccountTypes::Cash), "k2");
    EXPECT_FALSE(collections().draftBuilder().currencyExchangeRate()) << "never 1 ÷ 1";
    // The amount is filled in, so the rate is the one field left to ask for.
    EXPECT_EQ(collections().missingFormFields(), QStringList {"currency_exchange"});
    collections().save();
    // Read without a wait: the required-field check answers before save() returns.
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(20);
    EXPECT_EQ(modals().count(), 0) << "no preview";
}

TEST_F(ReceiptFormTest, ARateThatIsNotAboveZeroIsRefusedWhetherPickedOrTyped)
{
    test::awaitTask(collections().openForm());
    modals().closeAll();
    collections().setAmountText("100");
    collections().chooseAmountCurrency(840);
    // A dollar amount on the default lira account takes the day's 35. This is the value that the
    // refused picks must leave in place.
    ASSERT_EQ(collections().draftBuilder().currencyExchangeRate(), 35.0);
    // Zero, a negative number and an empty value are each refused at the pick, so the draft never
    // holds them.
    for (const QVariant &picked : {QVariant(0), QVariant(-2.5), QVariant()}) {
        snackbars().closeAll();
        collections().pickRate(picked);
        EXPECT_EQ(snackbars().message(), "T:invalid_currency_rate")
            << picked.toString().toStdString();
        EXPECT_EQ(collections().draftBuilder().currencyExchangeRate(), 35.0)
            << "the rate before stays";
    }
    collections().setRateText("0");
    // Closed after the text is typed, so the message checked next must come from the save.
    snackbars().closeAll();
    collections().save();
    // A typed 0 counts as filled in. The save therefore answers with the message about the rate,
    // not with the one about required fields.
    EXPECT_EQ(snackbars().message(), "T:invalid_currency_rate");
    // No condition tells a sheet that never opens: a short spin gives one time to show.
    QTest::qWait(20);
    EXPECT_EQ(modals().count(), 0) << "no preview at rate 0";
}

// Looks at the account from two sides: clearing the act must drop the bank account along with the
// bank type, and a save must send only the account that belongs to the type even when the draft
// holds both.
TEST_F(ReceiptFormTest, AReceiptNamesOnlyTheAccountItsTypeSays)
{
    banks().setBankAccountList(api::List<api::BankAccountDto>(
        std::vector {api::BankAccountDtoBuilder().setId("bk1").setCurrencyId(949).build()}));
    backend.onJson("GET", "/api/app/bank-account/bk1/by-id",
                   R"({"data":{"id":"bk1","currencyId":949,"rem":10}})");
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    test::awaitTask(collections().openForm());
    modals().closeAll();
    collections().chooseAccount(int(api::PaymentAccountTypes::Bank), "bk1");
    collections().clearAct();
    EXPECT_EQ(collections().draftBuilder().accountType(), api::PaymentAccountTypes::Cash);
    EXPECT_EQ(collections().draftBuilder().cashAccountId(), "k1");
    EXPECT_FALSE(collections().draftBuilder().bankAccountId()) << "clear leaves one account";

    // The type switched to Bank by its field alone: the cash account it kept is not sent.
    collections().setAmountText("100");
    // These setters change one field each, so the draft now carries bk1 next to the k1 that the
    // clear put back, with Bank as its type.
    collections().form()->setBankAccountId("bk1");
    collections().form()->setAccountType(int(api::PaymentAccountTypes::Bank));
    backend.clearRequests();
    collections().save();
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
    // The cash account is left out before the preview is built, so the preview neither carries its
    // id nor reads it.
    EXPECT_FALSE(locator.get<ExchangeCurrencyViewModel>().model().cashAccountId);
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/cash-account/k1/by-id").empty());
    applyConversion();
    ASSERT_TRUE(test::waitUntil(
        [this] { return backend.requestsTo("POST", receiptFormDraftPath).size() == 1; }));
    const auto body
        = boost::json::parse(only("POST", receiptFormDraftPath).body.toStdString()).as_object();
    EXPECT_EQ(body.at("bankAccountId").as_string(), "bk1");
    EXPECT_FALSE(body.contains("cashAccountId"));
}

TEST_F(ReceiptFormTest, BetweenTwoForeignCurrenciesTheRateFieldReadsOneAsProposed)
{
    test::awaitTask(collections().openForm());
    modals().closeAll();
    // The account is in 840 and the amount in 978, neither of them the company's lira, so the
    // recompute proposes 1 instead of looking up a rate.
    collections().chooseAccount(int(api::PaymentAccountTypes::Cash), "k2");
    collections().chooseAmountCurrency(978);
    ASSERT_TRUE(collections().showsRate());
    EXPECT_EQ(collections().exchangeRateText(), "1,000");
    EXPECT_EQ(collections().rateText(), "1,000") << "the field shows what the recompute wrote";
    // A typed rate replaces the proposal and is shown with four decimals, where the proposed 1
    // shows three.
    collections().setRateText("1,25");
    EXPECT_EQ(collections().rateText(), "1,2500");
}

TEST_F(ReceiptFormTest, AStoredDateReadsAsTypedInTheRowAndTheFormAndIsSentBackUnmoved)
{
    // Typed at 00:10 on the first day of the year, answered as it was written or without a zone.
    for (const char *answered : {"2027-01-01T00:10:00.000Z", "2027-01-01T00:10:00"}) {
        const QString receipt
            = QStringLiteral(R"({"id":"r7","companyId":"c1","companyPeriodId":"p1",)"
                             R"("actId":"a1","actName":"Ege Ltd","cashAccountId":"k2",)"
                             R"("amount":40,"currencyId":840,"exchangeCurrencyId":840,)"
                             R"("currencyExchangeRate":1,"receiptType":20,"accountType":10,)"
                             R"("isDraft":true,"transactionDate":"%1"})")
                  .arg(QLatin1String(answered));
        // Decoded by the app's own serializers, so the row is built from the same kind of object
        // as one that came over the network.
        const auto read = api::serializers().readValue<api::PaymentReceiptDto>(
            boost::json::parse(receipt.toStdString()), api::PaymentReceiptDto::fullType());
        EXPECT_EQ(receiptRow(*read).value("date"), "2027-01-01") << answered;

        backend.onJson("GET", byIdPath, QStringLiteral(R"({"data":%1})").arg(receipt).toUtf8());
        backend.onJson("PUT", receiptFormDraftPath, test::financeIdJson);
        test::awaitTask(payments().openForm(std::string("r7")));
        ASSERT_TRUE(payments().isUpdateMode());
        EXPECT_EQ(payments().dateText(), "01/01/2027 00:10") << answered;
        // Leaves just this pass's PUT for savedDraftBody to read.
        backend.clearRequests();
        const auto body = savedDraftBody();
        ASSERT_FALSE(body.empty()) << answered << ": saved";
        // Sent with milliseconds and the Z in both passes, so an answer without a zone is taken as
        // the same wall-clock time and not converted.
        EXPECT_EQ(body.at("transactionDate").as_string(), "2027-01-01T00:10:00.000Z")
            << answered << ": sent back unmoved";
        // Leaves the success page. Otherwise the next pass would find that route already current
        // and would not really wait for its own save.
        navigator().pushNamedAndRemoveAll("/home");
    }
}

TEST_F(ReceiptFormTest, AFormOpenWhenItsCompanyIsLeftStartsOverWithoutTheLastCompanysIds)
{
    backend.onJson("GET", byIdPath,
                   R"({"data":{"id":"r7","companyId":"c1","companyPeriodId":"p1","actId":"a1",)"
                   R"("actName":"Ege Ltd","cashAccountId":"k2","amount":40,"currencyId":840,)"
                   R"("receiptType":10,"accountType":10,"isDraft":true}})");
    const auto expectStartedOver = [this](const char *after) {
        auto &draft = collections().draftBuilder();
        EXPECT_FALSE(collections().isUpdateMode()) << after << ": it edits a receipt of c1";
        // Compared with the old ids and not with an empty value, because after a switch the draft
        // may already name the new company.
        EXPECT_NE(draft.companyId(), std::optional<std::string>("c1")) << after;
        EXPECT_NE(draft.companyPeriodId(), std::optional<std::string>("p1")) << after;
        EXPECT_FALSE(draft.actId().has_value()) << after;
        EXPECT_FALSE(draft.cashAccountId().has_value()) << after;
        EXPECT_FALSE(draft.amount().has_value()) << after;
        EXPECT_FALSE(collections().selectedAct().has_value()) << after;
    };

    test::awaitTask(collections().openForm(std::string("r7")));
    ASSERT_TRUE(collections().isUpdateMode());
    ASSERT_EQ(collections().draftBuilder().actId(), "a1");
    // The next check follows with no further wait: the old company's ids have to be gone by the
    // time the logout is done.
    test::awaitTask(locator.get<AuthStore>().logout());
    expectStartedOver("a logout");

    // Signed in again, the form open on c1 starts over as new, then opens r7 again.
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; })) << "the act picker";
    modals().closeAll();
    // Puts the form back on a receipt of c1, so the switch below has an edited draft to clear and
    // not an already empty one.
    test::awaitTask(collections().openForm(std::string("r7")));
    ASSERT_TRUE(collections().isUpdateMode());

    // The next company's accounts do not answer while the test looks.
    FakeBackend::Reply held;
    // With the accounts unanswered no default account can be filled in, so the check for an empty
    // cashAccountId stays valid however far the start-over gets.
    held.noAnswer = true;
    backend.on("GET", "/api/app/cash-account", held);
    backend.clearRequests();
    companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c2").build());
    // Checked straight after the switch and before c2 has any periods: clearing the old draft does
    // not wait for the new company's data.
    expectStartedOver("a switch");
    // It starts over once c2's periods are in.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p2").setIsActive(true).build()}));
    // A held request is still recorded, so its arrival is enough to show that the form has begun
    // again.
    EXPECT_TRUE(test::waitUntil([this] {
        return !backend.requestsTo("GET", "/api/app/cash-account").empty();
    })) << "the form starts over under c2";
}

TEST_F(ReceiptFormTest, AFormStartedOverAtASwitchTakesTheNewCompanysPeriodOnceItIsLoaded)
{
    test::awaitTask(collections().openForm());
    modals().closeAll();
    // c2's periods come later than its accounts.
    FakeBackend::Reply periods = FakeBackend::json(R"({"data":[{"id":"p2","isActive":true}]})");
    // The accounts are answered without a delay, 400 ms ahead of the periods. A form that began as
    // soon as it could read accounts would take c2 with no period.
    periods.delay = std::chrono::milliseconds(400);
    backend.on("GET", "/api/app/company/company-periods/c2", periods);
    backend.clearRequests();
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setMainCurrencyId(949).build());
    test::awaitTask(companies().getCompanyPeriods());
    // Makes sure the period is known to the company store before the form is asked about it.
    ASSERT_EQ(companies().currentCompanyPeriodId(), "p2");
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }))
        << "the act picker of the form started over";
    auto &draft = collections().draftBuilder();
    EXPECT_EQ(draft.companyId(), "c2");
    EXPECT_EQ(draft.companyPeriodId(), "p2");
    modals().closeAll();

    // Its save carries the period.
    test::awaitTask(collections().selectAct(
        api::ActDtoBuilder().setId("a1").setName("Ege Ltd").setMainCurrencyId(949).build()));
    // Balances are read for a period, so no request since the switch may name the period of the
    // company that was left.
    for (const auto &balances : backend.requestsTo("GET", "/api/app/act-balance"))
        EXPECT_EQ(balances.query.queryItemValue("CompanyPeriodId"), "p2")
            << balances.query.toString().toStdString();
    draft.setAmount(75);
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    test::awaitTask(collections().submitForm());
    applyConversion();
    ASSERT_TRUE(test::waitUntil(
        [this] { return navigator().currentRoute() == "/payment-receipt-success"; }));
    const auto body
        = boost::json::parse(only("POST", receiptFormDraftPath).body.toStdString()).as_object();
    EXPECT_EQ(body.at("companyId"), "c2");
    EXPECT_EQ(body.at("companyPeriodId"), "p2");
}

// A form starting over at a switch waits for the new company's periods. The session ending
// during that wait (the user's own logout, or the periods read refused with its refresh) ends
// the wait once: the app lives on, on the login page, and the form neither starts over nor
// opens again.
TEST_F(ReceiptFormTest, ASessionEndingWhileAStartOverWaitsForPeriodsEndsTheWaitOnce)
{
    // Replaces the table of SetUp to add the login page that a session's end leads to.
    navigator().setRoutes(
        {{"/onboarding", {}}, {"/home", {}}, {"/get-money-form", {}}, {"/payment-form", {}}},
        {"/error", {}});
    struct Case
    {
        const char *name;
        FakeBackend::Reply periods;
        std::function<void()> endSession;
    };
    FakeBackend::Reply held;
    held.noAnswer = true;
    // The 401 on the periods leads to a token refresh, which is refused further down with
    // invalid_grant. Both refusals together end the session without the user asking for it.
    FakeBackend::Reply refused
        = FakeBackend::json(R"({"error":{"message":"Oturum geçersiz"}})", 401);
    refused.delay = std::chrono::milliseconds(100);
    const Case cases[] = {
        {"the user's logout", held, [this] { test::awaitTask(locator.get<AuthStore>().logout()); }},
        {"a refused token", refused,
         [this] { ASSERT_TRUE(test::waitUntil([this] { return !auth().tokenResponse(); })); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The form of the case before has gone with its page.
        collections().formPageClosed();
        const TokenResponse token("a1", "Bearer", 3600, "r");
        // The case before ended its session, so the token is stored and set anew before c1 and its
        // form are put back.
        storeToken(token);
        auth().setTokenResponse(token);
        backend.onJson("POST", "/connect/token", R"({"error":"invalid_grant"})", 400);
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(collections().openForm());
        modals().closeAll();
        backend.on("GET", "/api/app/company/company-periods/c2", c.periods);
        backend.clearRequests();

        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c2").build());
        // Run in the background because the held answer would keep an awaited call from returning.
        runInBackground(companies().getCompanyPeriods());
        // The request being out shows that the switch has begun to read c2's periods, so the
        // session ends during the wait and not before it.
        ASSERT_TRUE(test::waitUntil([this] {
            return !backend.requestsTo("GET", "/api/app/company/company-periods/c2").empty();
        }));
        c.endSession();
        ASSERT_TRUE(
            test::waitUntil([this] { return navigator().currentRoute() == "/onboarding"; }));
        // Outlasts the 100 ms of the refused answer and gives a late start-over time to show its
        // request, page or sheet.
        test::spinFor(std::chrono::milliseconds(300));
        EXPECT_TRUE(backend.requestsTo("GET", "/api/app/cash-account").empty())
            << "no start-over after the session's end";
        // One login page and nothing below it: the end of the session navigates once, and the
        // form's page goes with the rest of the stack.
        EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
        EXPECT_EQ(modals().count(), 0) << "no act picker";
    }
}

// A form that starts over under a company which has no active period says so at once, and its
// save sends nothing. One whose periods could not be read is not told it has none: its save
// reads them again, and a read that fails again is told as that failure.
TEST_F(ReceiptFormTest, AFormStartedOverWithoutAPeriodSaysSoAndSavesNothing)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply periods;
        bool toldNoPeriod;
        // How often the save itself reads the periods. A failed read is tried again and gives up
        // after 3 attempts; periods that were read but hold no active one are not asked for again,
        // hence 0.
        std::size_t readsAtTheSave;
        // The act picker's balances need the period: a read of it that fails again is told as
        // that failure, and no picker opens.
        bool pickerOpens;
    };
    const Case cases[] = {
        {"a failed periods read", FakeBackend::json("", 500), false, 3, false},
        {"no active period", FakeBackend::json(R"({"data":[{"id":"p9","isActive":false}]})"), true,
         0, true},
    };
    const QString missing = QStringLiteral("T:company_period_missing");
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The form of the case before has gone with its page.
        collections().formPageClosed();
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(collections().openForm());
        modals().closeAll();
        backend.on("GET", "/api/app/company/company-periods/c2", c.periods);
        backend.clearRequests();
        shown.clear();

        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c2").setMainCurrencyId(949).build());
        // The longer limit leaves room for the repeated attempts of a failing read.
        test::awaitTask(companies().getCompanyPeriods(), std::chrono::seconds(20));
        // Neither case yields a period. They differ only in whether that is known for certain or
        // because the read failed.
        ASSERT_FALSE(companies().currentCompanyPeriodId());
        if (c.pickerOpens) {
            ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }))
                << "the form started over";
        } else {
            ASSERT_TRUE(
                test::waitUntil([this] { return !shown.isEmpty(); }, std::chrono::seconds(20)));
            // Only the beginning of the message is compared, so the details that follow it are
            // left open.
            EXPECT_TRUE(shown.front().startsWith(
                QStringLiteral("Exception: Request Failed after 3 attempts")))
                << shown.front().toStdString();
            EXPECT_EQ(modals().count(), 0) << "no picker over a failed read";
        }
        EXPECT_EQ(shown.contains(missing), c.toldNoPeriod) << "told at the start-over";
        modals().closeAll();
        // The draft belongs to the new company even when its periods could not be read, so nothing
        // of c1 can be sent afterwards.
        EXPECT_EQ(collections().draftBuilder().companyId(), "c2");

        const auto act
            = api::ActDtoBuilder().setId("a1").setName("Ege Ltd").setMainCurrencyId(949).build();
        if (c.pickerOpens) {
            test::awaitTask(collections().selectAct(act));
        } else {
            // The act's balances need the period too: their read fails as the periods' did.
            EXPECT_ANY_THROW(
                test::awaitTask(collections().selectAct(act), std::chrono::seconds(20)));
            // Sets the act by hand, as the selection ended with an exception, so both cases go
            // into the save with an act and an amount.
            collections().draftBuilder().setActId("a1");
        }
        collections().draftBuilder().setAmount(75);
        shown.clear();
        // The reads made at the switch and for the act's balances are dropped, so the count below
        // is that of the save alone.
        backend.clearRequests();
        test::awaitTask(collections().submitForm(), std::chrono::seconds(20));
        if (c.toldNoPeriod) {
            EXPECT_TRUE(wasShown(missing)) << "told at the save";
        } else {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown.front().startsWith(
                QStringLiteral("Exception: Request Failed after 3 attempts")))
                << shown.front().toStdString();
            EXPECT_FALSE(shown.contains(missing));
        }
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/company/company-periods/c2").size(),
                  c.readsAtTheSave);
        test::spinFor(std::chrono::milliseconds(50));
        EXPECT_EQ(modals().count(), 0) << "no preview of a save that cannot go";
        EXPECT_TRUE(backend.requestsTo("POST", receiptFormDraftPath).empty());
    }
}

// A form that starts over while another page is on top of it keeps its one page.
TEST_F(ReceiptFormTest, AStartOverUnderAnotherPageOpensNoSecondForm)
{
    navigator().setRoutes(
        {{"/home", {}}, {"/get-money-form", {}}, {"/payment-form", {}}, {"/act-form", {}}},
        {"/error", {}});
    test::awaitTask(collections().openForm());
    modals().closeAll();
    // Puts another page above the form before the company changes, so the form's page is in the
    // stack but is not the current route.
    navigator().pushNamed("/act-form");
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p2","isActive":true}]})");
    backend.clearRequests();
    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setMainCurrencyId(949).build());
    test::awaitTask(companies().getCompanyPeriods());
    // The draft naming c2 is the sign that the start-over has happened; until then the stack would
    // look right without proving anything.
    ASSERT_TRUE(test::waitUntil([this] {
        return collections().draftBuilder().companyId() == "c2";
    })) << "the form started over";
    // Gives a second form page, pushed late, time to appear before the stack is compared.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/get-money-form", "/act-form"}));
    EXPECT_EQ(collections().draftBuilder().companyPeriodId(), "p2");
}

// Home makes the saved company current when it is not (it changed under the running app): an
// open form starts over under it once its periods are in, and its save carries the period.
TEST_F(ReceiptFormTest, AFormOpenWhenHomeMakesAnotherCompanyCurrentStartsOverWithItsPeriod)
{
    // Stands in for the dashboard's load with a task that ends at once, so selecting the company
    // does not wait on it.
    companies().setHomeDashboard([]() -> QCoro::Task<> { co_return; }, {});
    companies().setNotificationRegistration([] {});
    answerCompanies({companyJson("c1", "Birinci", {"u-1"}), companyJson("c2", "İkinci", {"u-1"})});
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p2","isActive":true}]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                   R"({"data":[]})");
    backend.onJson("POST", "/api/app/company/get-company-balance",
                   R"({"status":{"success":true}})");
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    // Saved while c1 is still current, which sets up the difference that selectCompanyOnHome
    // settles by switching to c2.
    savePreferenceString("selected_company_key", "c2");
    test::awaitTask(collections().openForm());
    modals().closeAll();

    test::awaitTask(companies().selectCompanyOnHome());
    ASSERT_EQ(companies().currentCompanyId(), "c2");
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }))
        << "the act picker of the form started over";
    modals().closeAll();
    EXPECT_EQ(collections().draftBuilder().companyPeriodId(), "p2");
    // The form is refilled on the page it already has: no second form page is pushed and the home
    // page stays below it.
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/get-money-form"}));

    test::awaitTask(collections().selectAct(
        api::ActDtoBuilder().setId("a1").setName("Ege Ltd").setMainCurrencyId(949).build()));
    collections().draftBuilder().setAmount(75);
    test::awaitTask(collections().submitForm());
    applyConversion();
    ASSERT_TRUE(test::waitUntil(
        [this] { return !backend.requestsTo("POST", receiptFormDraftPath).empty(); }));
    const auto body
        = boost::json::parse(only("POST", receiptFormDraftPath).body.toStdString()).as_object();
    EXPECT_EQ(body.at("companyId"), "c2");
    EXPECT_EQ(body.at("companyPeriodId"), "p2");
}

// A collection's save on the roads where the periods are not there yet: the conversion preview
// opens once the period is read (and its apply sends the draft once, with that period), a read
// that fails again is told as that failure, and a form left while the save waits opens no
// preview over the page the user went to.
TEST_F(ReceiptFormTest, ACollectionTakesThePeriodOnceItIsReadAndALeftFormOpensNoPreview)
{
    backend.allowUnrouted();
    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    // The preview a save opens is applied as the user would.
    bool previewAwaited = false;
    // Applies the first sheet that opens after a save. The flag keeps the act picker, opened while
    // the form is being prepared, from being applied, and it is lowered before the apply so that
    // one save leads to one apply.
    QObject::connect(&modals(), &ModalStack::countChanged, &modals(), [&] {
        if (!previewAwaited || modals().count() != 1)
            return;
        previewAwaited = false;
        // Deferred to the next turn of the event loop, so the apply runs after the code that
        // opened the sheet has returned.
        QTimer::singleShot(0, &modals(),
                           [this] { locator.get<ExchangeCurrencyViewModel>().apply(); });
    });
    test::walkPeriodRoads({{"collection", "POST", receiptFormDraftPath,
                            [&] {
                                // Lowered while the form is opened, because the picker also brings
                                // the sheet count to 1.
                                previewAwaited = false;
                                modals().closeAll();
                                navigator().pushNamedAndRemoveAll("/home");
                                test::awaitTask(collections().openForm());
                                modals().closeAll();
                                collections().draftBuilder().setActId("a1").setDescription(
                                    "Peşinat");
                                collections().setAmountText("150,5");
                            },
                            [&](QObject *form) {
                                // Raised right before the save, so the next single sheet is the
                                // preview of that save.
                                previewAwaited = true;
                                collections().save(form);
                            }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
    previewAwaited = false;
}

// A new collection's form, and the collections from the settings, open over the page they were
// asked from once the currencies are in: a page the user opened meanwhile stays on top, and a
// failed read opens nothing.
TEST_F(ReceiptFormTest, TheFormAndTheListOpenOnlyOverThePageTheyWereAskedFrom)
{
    navigator().setRoutes({{"/home", {}},
                           {"/settings", {}},
                           {"/get-money", {}},
                           {"/get-money-form", {}},
                           {test::otherPageRoute, {}}},
                          {"/error", {}});
    // Names the currencies read as the one both pages wait for, with a good answer and a refused
    // one, so each page is tried with the read succeeding and failing.
    const test::HeldOpening read {
        {},
        "GET",
        "/api/app/definitions/currencies",
        {},
        FakeBackend::json(R"([{"id":949,"code":"TRY"},{"id":840,"code":"USD"}])"),
        FakeBackend::json(R"({"error":{"message":"Yok"}})", 500)};
    test::openEachAcrossRoads(backend, navigator(), read,
                              {{"/get-money-form", [this] { return collections().openForm(); }},
                               {"/get-money", [this] { return collections().openFromSettings(); }}},
                              {"/home", "/settings"}, [this] { modals().closeAll(); });
}

// A receipt form left while its save waits, and another opened from the list (its "+", or
// another draft's edit): that form's own save goes out, and each answer tells of its own form
// only. The first answer shows no success over the second form and makes it update no receipt
// (its save still goes out as its own add), and still reads the list; the second answer puts the
// success page in place of the second form.
TEST_F(ReceiptFormTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    navigator().setRoutes({{"/home", {}},
                           {"/get-money", {}},
                           {"/payment", {}},
                           {"/get-money-form", {}},
                           {"/payment-form", {}},
                           {"/payment-receipt-success", {}}},
                          {"/error", {}});
    // Answers with the id that was asked for, so the payments r7 and r8 are both served and each
    // form edits its own receipt.
    backend.on("GET", byIdPath, [](const FakeBackend::Request &request) {
        const QString id = request.query.queryItemValue(QStringLiteral("Id"));
        return FakeBackend::json(
            QStringLiteral(R"({"data":{"id":"%1","companyId":"c1","companyPeriodId":"p1",)"
                           R"("cashAccountId":"k2","amount":40,"currencyId":840,)"
                           R"("exchangeCurrencyId":840,"currencyExchangeRate":1,)"
                           R"("receiptType":20,"accountType":10,"isDraft":true}})")
                .arg(id)
                .toUtf8());
    });
    // Gives the two forms different descriptions, by which the save of a new receipt can be told
    // apart while it has no id yet.
    const auto typed
        = [](int n) { return n == 0 ? std::string("Kapora 2027") : std::string("Kalan tutar"); };
    // Builds the function that opens form 0 or form 1 and returns a piece of text that form's save
    // must contain.
    const auto receiptForm
        = [&](ReceiptViewModel &receipts, const char *list, std::optional<std::string> first,
              std::optional<std::string> second) {
              // The list, the ids and the pointer to the view model are captured by value, because
              // the opener runs after receiptForm has returned and its parameters are gone.
              return [&, vm = &receipts, list, first, second](int n) {
                  modals().closeAll();
                  navigator().pushNamedAndRemoveAll("/home");
                  navigator().pushNamed(QString::fromLatin1(list));
                  test::awaitTask(vm->openForm(n == 0 ? first : second));
                  // The act picker of a new receipt is closed unused.
                  modals().closeAll();
                  vm->draftBuilder().setDescription(typed(n));
                  vm->setAmountText(QStringLiteral("150"));
                  QByteArray carried = QByteArray::fromStdString(typed(n));
                  // An edited receipt is recognised by its id, for example "id":"r7", and a new
                  // one by its description.
                  if (const auto &id = n == 0 ? first : second)
                      carried = QByteArray::fromStdString(R"("id":")" + *id + R"(")");
                  return carried;
              };
          };
    // The tap on "Kaydet" and the apply of the preview it opens.
    const auto submit = [this](ReceiptViewModel &receipts) {
        return [this, vm = &receipts] {
            vm->save();
            ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
            locator.get<ExchangeCurrencyViewModel>().apply();
        };
    };
    const auto form = [&](const char *method, const char *list, ReceiptViewModel &receipts,
                          std::function<QByteArray(int)> open, const char *success) {
        return test::formSave(
            method, receiptFormDraftPath, QStringLiteral("/api/app/payment-receipt"),
            {QStringLiteral("/home"), QString::fromLatin1(list),
             QStringLiteral("/payment-receipt-success")},
            std::move(open), submit(receipts), success, shownTexts, [this] { messages().reset(); },
            FakeBackend::json(test::financeIdJson),
            FakeBackend::json(test::financeRefusedJson, 400), QStringLiteral("Kayıt reddedildi"));
    };
    // The first row opens two new collections, so both saves are posts. The second edits r7 and
    // then r8, so both are puts and a mixed-up id would show.
    const test::SecondFormRow forms[] = {
        {"a new collection",
         form("POST", "/get-money", collections(),
              receiptForm(collections(), "/get-money", std::nullopt, std::nullopt),
              "T:get_money_draft_add_success")},
        {"a payment draft's change",
         form("PUT", "/payment", payments(),
              receiptForm(payments(), "/payment", std::string("r7"), std::string("r8")),
              "T:payment_draft_updated_success")},
    };
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}

// A receipt form left while its preview still loads, and another opened: that form's save opens
// its own preview, and the first's, answered late, shows no sheet and reads nothing into it.
TEST_F(ReceiptFormTest, ASecondFormsPreviewOpensWhileTheFirstsLoads)
{
    const QString cashPath = QStringLiteral("/api/app/cash-account/k1/by-id");
    const auto openForm = [this](const char *description) {
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(collections().openForm());
        // The act picker of a new receipt is closed unused.
        modals().closeAll();
        // The description marks which of the two forms a later body came from; the amounts are the
        // same and could not tell.
        collections().draftBuilder().setDescription(std::string(description));
        collections().setAmountText(QStringLiteral("150"));
    };
    // Both forms read the same account k1, so the two answers differ in their balance, 500 and 9,
    // to show whose answer ended in the preview. The macro ends this test when the helper fails
    // fatally, which the helper's own assertion would not do.
    ASSERT_NO_FATAL_FAILURE(previewTwoForms(
        cashPath, FakeBackend::json(R"({"data":{"id":"k1","currencyId":949,"rem":500}})"),
        FakeBackend::json(R"({"data":{"id":"k1","currencyId":949,"rem":9}})"),
        [&](int n) { openForm(n == 0 ? "Kapora 2027" : "Kalan tutar"); },
        [this] { collections().save(); }, 1));
    const auto &account = locator.get<ExchangeCurrencyViewModel>().model().cashAccount;
    ASSERT_TRUE(account);
    // The 9 belongs to the first form's late answer; finding it here would mean that it overwrote
    // the preview of the second.
    EXPECT_EQ(account->rem(), 500.0) << "the second form's account as read for it";

    backend.onJson("POST", receiptFormDraftPath, test::financeIdJson);
    applyConversion();
    ASSERT_TRUE(test::waitUntil(
        [this] { return navigator().currentRoute() == "/payment-receipt-success"; }));
    // The text of the second form in the body shows that the apply sent the draft whose preview
    // was on screen.
    EXPECT_TRUE(only("POST", receiptFormDraftPath).body.contains("Kalan tutar"));
}
