/*
 * Runs the receipt lists and the two receipt forms in the app's real window against a fake
 * backend, and checks both what the window shows and what is sent. A test first registers the
 * answers its pages will ask for, then opens a route, waits for the page and works its controls by
 * name. Requests and page changes follow a tap with some delay, so checks stand behind a wait for
 * the state they read. The tests share the fixture's two-row list; those on forms add accounts,
 * currencies and countries of their own. Tests that walk several cases leave the page and reset
 * the backend's records between turns, because counts of requests and open modals are compared
 * exactly.
 */
#include "features/finance/receipts/ReceiptViewModel.h"
#include "platform/Navigator.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QQuickItem>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// Used both to register the list's answer and to count the requests made to it, so the stub and
// the check name the same endpoint.
const QString receiptPagesListPath = QStringLiteral("/api/app/payment-receipt");
const QString receiptPagesProcessPath = QStringLiteral("/api/app/payment-receipt/process");

// The collection and payment lists in the real window.
class ReceiptPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        // This SetUp overrides the base one, and GoogleTest runs just the override, so the base
        // has to be called by hand before anything is added to its backend.
        FinancePageFixture::SetUp();
        // One draft and one processed receipt, with opposite signs. The total of 1820.75 is 1500 +
        // 320.75; adding the signed amounts would give 1179.25, so a total summed that way fails
        // the check on receiptTotal.
        backend.onJson(
            "GET", receiptPagesListPath,
            R"({"items":[{"id":"r1","actName":"Ege Market Zincirleri A.Ş.","amount":1500,)"
            R"("currencyCode":"TRY","transactionDate":"2026-12-16T09:30:00Z","isDraft":true},)"
            R"({"id":"r2","actName":"Marmara Yapı A.Ş.","amount":-320.75,"currencyCode":"TRY",)"
            R"("transactionDate":"2026-12-15T11:00:00Z","isDraft":false}],)"
            R"("totalCount":2,"totalAmount":1820.75})");
        // Success for the process command. The list's answer is not changed by it, so r1 still
        // comes back as a draft when the list is read again.
        backend.onJson("POST", receiptPagesProcessPath, R"({"status":{"success":true}})");
    }
};

} // namespace

// The three plain pages are handed over as pairs of route and page name. The two forms are walked
// one by one below, because a modal opens over them that has to be closed before the route can be
// left.
TEST_F(ReceiptPagesTest, EveryRouteOpensWithoutAWarning)
{
    expectRoutesOpen({
        {"/get-money", "GetMoneyPage"},
        {"/payment", "PaymentPage"},
        {"/payment-receipt-success", "PaymentReceiptSuccessPage"},
    });
    // A form page opened by its route alone opens the form and its act picker over it.
    backend.onJson("GET", "/api/app/bank-account", R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", "/api/app/cash-account", R"({"status":{"success":true},"data":[]})");
    // The definitions answer with a bare array, while the account lists wrap theirs in "data" next
    // to a status. An empty answer has to keep the shape of its endpoint.
    backend.onJson("GET", "/api/app/definitions/currencies", "[]");
    backend.onJson("GET", "/api/app/definitions/countries", "[]");
    backend.onJson("GET", "/api/app/definitions/country-details/1", R"({"id":1})");
    backend.onJson("GET", "/api/app/act-query", R"({"totalCount":0,"items":[]})");
    // Both forms read the same endpoints, so the answers above serve both turns. A failed ASSERT
    // ends the whole test, and the trace then names the route it happened on.
    for (const char *route : {"/get-money-form", "/payment-form"}) {
        SCOPED_TRACE(route);
        navigator().pushNamed(QString::fromLatin1(route));
        waitForPage(QString::fromLatin1(route) == "/get-money-form" ? "GetMoneyFormPage"
                                                                    : "PaymentFormPage");
        // The one modal is the act picker. A form that opens without it runs into the five seconds
        // here.
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }, 5s));
        // The overlay has to be down before the form is left, so that loading started by this form
        // does not reach into the next turn.
        ASSERT_TRUE(
            test::waitUntil([this] { return locator.get<LoadingOverlay>().depth() == 0; }, 5s));
        // The picker is a modal and no route of its own, so the form's route is still the current
        // one while it is open.
        EXPECT_EQ(navigator().currentRoute(), QString::fromLatin1(route));
        // Modals go first, then the route, then the wait for rest. The next turn expects exactly
        // one modal, which must be its own picker and not one left over from here.
        modals().closeAll();
        navigator().pop();
        waitForRest();
    }
}

// Two halves in one window: r1 is processed from its row sheet, and then the success page is
// pushed by hand over the same list, without a payment having been saved in this test.
TEST_F(ReceiptPagesTest, ACollectionIsProcessedFromItsRowAndTheSuccessPageLeadsBack)
{
    navigator().pushNamed("/get-money");
    waitForPage("GetMoneyPage");
    // This is the second row, so finding it shows that both receipts are in before the count and
    // the total are read.
    ASSERT_TRUE(driver.find("receiptRow_1", 5s));
    // Built from the same translation the page uses, with the backend's totalCount of 2 put in for
    // @PIECE.
    EXPECT_EQ(textOf("receiptCount"), tr("piece").replace("@PIECE", "2"));
    // 1820.75 in Turkish notation, a dot for thousands and a comma for decimals. The check looks
    // for the number inside the text, which may hold more than the number.
    EXPECT_TRUE(textOf("receiptTotal").contains("1.820,75"))
        << textOf("receiptTotal").toStdString();
    waitForRest();
    screenshot("get_money_list");

    // Row 0 is r1, the draft. Row 1 is already processed, and a processed receipt does not have
    // its process entry enabled.
    tap("receiptRow_0");
    // The sheet has to stop moving before the picture is taken and the tile is tapped at its
    // place.
    ASSERT_TRUE(driver.waitAtRest(driver.find("receiptRowSheet", 5s)));
    screenshot("get_money_row_sheet");
    tap("optionTile_process");
    // The command goes out a moment after the tap and not within it, so the request is waited for.
    // Its message comes after that.
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", receiptPagesProcessPath).size() == 1; }, 5s));
    waitForMessage(tr("get_money_draft_process_success"));

    // After a saved payment: the texts of a payment, and back to the list.
    navigator().pushNamed("/payment-receipt-success", QVariantMap {{"isPayment", "true"}});
    waitForPage("PaymentReceiptSuccessPage");
    // The page was given isPayment as the string "true", and the payment wording is expected from
    // that argument although a collection list lies below.
    EXPECT_EQ(textOf("receiptSuccessText"), tr("payment_draft_add_success"));
    screenshot("payment_receipt_success");
    tap("receiptSuccessReturn");
    // The success page was pushed over /get-money, so its return button leads there, whatever kind
    // of receipt its text speaks of.
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/get-money"; }));
    waitForRest();
}

// A new collection from the empty form to the saved draft: the account is there by itself, the
// amount is typed, Save opens the preview, and applying the preview ends on the success page with
// the draft posted.
TEST_F(ReceiptPagesTest, ACollectionOpenedFromItsRouteIsTypedAndSavedThroughThePreview)
{
    backend.onJson("GET", "/api/app/bank-account", R"({"status":{"success":true},"data":[]})");
    // A single lira account and no bank account, so the form has one account to take and its
    // currency matches the amount's. A second currency here would bring up the exchange rate.
    backend.onJson("GET", "/api/app/cash-account",
                   R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
                   R"("currencyName":"Türk Lirası","typeName":"Merkez Kasa","rem":500}]})");
    // The same account read by its id. Currency and balance agree with the list row above, so it
    // makes no difference which of the two reads arrives last.
    backend.onJson("GET", "/api/app/cash-account/k1/by-id",
                   R"({"data":{"id":"k1","currencyId":949,"currencyCode":"TRY","rem":500}})");
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"code":"TRY","name":"Türk Lirası","symbolName":"TL"}])");
    backend.onJson("GET", "/api/app/definitions/countries", R"([{"id":1,"name":"Türkiye"}])");
    backend.onJson("GET", "/api/app/definitions/country-details/1", R"({"id":1})");
    backend.onJson("GET", "/api/app/act-query", R"({"totalCount":0,"items":[]})");
    backend.onJson("POST", "/api/app/payment-receipt/draft",
                   R"({"status":{"success":true},"data":{"id":"r9"}})");

    // As the home menu opens it: the route alone, and the act picker over the form.
    navigator().pushNamed("/get-money-form");
    waitForPage("GetMoneyFormPage");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }, 5s));
    // The picker is closed without a choice; with no acts answered there is none to pick. The save
    // below therefore goes out without an act chosen.
    modals().closeAll();
    // The accounts arrive after the page does. Comparing the text without this wait could meet a
    // field that is still empty.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("cash_account_input") != ""; }, 5s));
    // The label joins currencyName and typeName with a space: "Türk Lirası" and "Merkez Kasa".
    // Nothing was tapped to choose the account.
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");
    EXPECT_EQ(textOf("currency_input"), "Türk Lirası");
    EXPECT_FALSE(driver.isShown("currency_exchange")) << "one currency, no rate";

    // Save before the amount: a hint, and nothing opens.
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    // The act picker was closed above, so a count of zero means that Save did not open the
    // preview.
    EXPECT_EQ(modals().count(), 0);

    // Typed with a decimal comma. The same value has to leave as the JSON number 1250.5, which is
    // checked on the posted body.
    type("get_money_amount_input", "1250,5");
    settle();
    screenshot("get_money_form");
    tap("saveButton");
    // Save leads to the preview, and conversionApply is its button. The route does not change
    // before that button is tapped.
    ASSERT_TRUE(driver.find("conversionApply", 5s));
    tap("conversionApply");
    ASSERT_TRUE(test::waitUntil(
        [&] { return navigator().currentRoute() == "/payment-receipt-success"; }, 5s));
    const auto &posted = backend.requestsTo("POST", "/api/app/payment-receipt/draft");
    // One POST for the two taps, Save and apply; a second one would mean a second draft.
    ASSERT_EQ(posted.size(), 1u);
    const auto body = boost::json::parse(posted[0].body.toStdString()).as_object();
    // as_double accepts just a value that was parsed as a double. A whole amount such as 1250 may
    // be parsed as an integer and would throw here, so the sample amount needs its fraction.
    EXPECT_EQ(body.at("amount").as_double(), 1250.5);
    EXPECT_EQ(body.at("cashAccountId").as_string(), "k1");
    // The success page takes the form's place in the stack instead of lying over it, so going back
    // cannot reach a form whose receipt is already saved.
    EXPECT_EQ(navigator().stackNames().last(), "/payment-receipt-success");
    EXPECT_FALSE(navigator().stackNames().contains("/get-money-form"));
    waitForRest();
}

// Makes an account with the "+" beside the cash field, first refused for want of a type and then
// saved. The new account is in euro, which leads on to the exchange rate in the last part.
TEST_F(ReceiptPagesTest, TheCollectionFormsCashFieldMakesACashAccountOnTheSpot)
{
    // The list's answer at any moment. Both handlers hold it by reference: the GET sends what it
    // contains when asked, and the POST replaces it, so a read after the save finds two accounts.
    QByteArray cash = R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
                      R"("currencyName":"Türk Lirası","typeName":"Merkez Kasa","rem":500}]})";
    backend.on("GET", "/api/app/cash-account",
               [&](const test::FakeBackend::Request &) { return test::FakeBackend::json(cash); });
    // The save answers with just the new id. Name and currency are found in the next list answer,
    // where k9 is in euro whatever currency was posted; that difference is what makes the rate
    // appear further down.
    backend.on("POST", "/api/app/cash-account", [&](const test::FakeBackend::Request &) {
        cash = R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
               R"("currencyName":"Türk Lirası","typeName":"Merkez Kasa","rem":500},)"
               R"({"id":"k9","currencyId":978,"currencyName":"Euro","typeName":"Çek"}]})";
        return test::FakeBackend::json(R"({"status":{"success":true},"data":{"id":"k9"}})");
    });
    backend.onJson("GET", "/api/app/bank-account", R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"code":"TRY","name":"Türk Lirası","symbolName":"TL"},)"
                   R"({"id":978,"code":"EUR","name":"Euro","symbolName":"€"}])");
    backend.onJson("GET", "/api/app/definitions/countries", R"([{"id":1,"name":"Türkiye"}])");
    backend.onJson("GET", "/api/app/definitions/country-details/1", R"({"id":1})");
    backend.onJson("GET", "/api/app/act-query", R"({"totalCount":0,"items":[]})");

    navigator().pushNamed("/get-money-form");
    waitForPage("GetMoneyFormPage");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }, 5s));
    modals().closeAll();
    ASSERT_TRUE(test::waitUntil([&] { return textOf("cash_account_input") != ""; }, 5s));
    waitForRest();

    // The sheet starts in the company's currency without a type, which it asks for.
    tap("cash_account_add");
    ASSERT_TRUE(driver.find("QuickCashSheet", 5s));
    EXPECT_EQ(textOf("currency_input"), "Türk Lirası");
    // Applied without a type, the sheet shows the hint and stays open, so the same sheet can be
    // completed below.
    tapIn("QuickCashSheet", "quickSheetApply");
    waitForMessage(tr("required_fields_error"));
    // The refusal comes before anything is sent. That makes the first recorded POST, read below,
    // the one with a type.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/cash-account").empty());
    // Index 1 of the wheel is the type posted as 20, as the body shows below.
    pickFromWheel("cash_account_type_input", 1);
    screenshot("quick_cash_sheet");
    tapIn("QuickCashSheet", "quickSheetApply");
    waitForMessage(tr("cash_account_add_success"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickCashSheet"); }));
    const auto posted = boost::json::parse(
        backend.requestsTo("POST", "/api/app/cash-account")[0].body.toStdString());
    EXPECT_EQ(posted.at("type").as_int64(), 20);
    EXPECT_EQ(posted.at("currencyId").as_int64(), 949);
    // The company was not entered on the sheet by this test, yet the request has to carry it.
    EXPECT_EQ(posted.at("companyId").as_string(), "c1");

    // The form takes the new account once the list has been read again, and offers both.
    ASSERT_TRUE(test::waitUntilSettled(10s));
    // Lira was posted, so the word "Euro" can come only from the list read after the save. Seeing
    // it shows that the form waited for that read and then took the new account.
    EXPECT_EQ(textOf("cash_account_input"), "Euro Çek");
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/cash-account").size(), 1u);
    // The wheel follows the order of the list: index 0 is k1 and index 1 is k9. Going there and
    // back shows that both can be chosen.
    pickFromWheel("cash_account_input", 0);
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");
    pickFromWheel("cash_account_input", 1);
    EXPECT_EQ(textOf("cash_account_input"), "Euro Çek");

    // A euro account for a lira amount: the rate sheet lists the euro's rate, read inverted.
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":978,"currencyCode":"EUR","forexSelling":35.5}]})");
    // The rates were registered just above, ahead of the tap, because the sheet needs them to have
    // a EUR row.
    ASSERT_TRUE(driver.find("select_currency_exchange_rate", 5s));
    tap("select_currency_exchange_rate");
    ASSERT_TRUE(driver.waitAtRest(driver.find("rateRow_EUR", 5s)));
    screenshot("receipt_rate_sheet");
    tap("rateRow_EUR");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("receiptRateSheet"); }));
    // The rate of 35.5 lira for a euro is turned over: 1 / 35.5 = 0.02816..., shown with four
    // decimals and a comma as 0,0282.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("currency_exchange_input") == "0,0282"; }, 5s))
        << textOf("currency_exchange_input").toStdString();
    waitForRest();
}

// A collection form and a payment form over it, each with a "+" on its cash field: an account
// is the account of the form whose "+" made it, whatever the other form's sheet did before (left
// with cancel, saved with a failed read after it) and whenever the save answers. The backend
// names a cheque account "Çek" and a warrant "Senet"; an account the list could not be read for
// shows as posted, named as the app names its type.
TEST_F(ReceiptPagesTest, AnAccountMadeWithAPlusIsTheAccountOfTheFormThatMadeItAlone)
{
    using test::FakeBackend;
    const QString cashPath = QStringLiteral("/api/app/cash-account");
    const QByteArray kasa = R"({"id":"k1","currencyId":949,"currencyName":"Türk Lirası",)"
                            R"("typeName":"Merkez Kasa","rem":500})";
    // The accounts made so far, as finished JSON rows. The POST handler adds to it and the GET
    // handler lists it behind the first account, so clearing it brings back a list of one.
    std::vector<QByteArray> made;
    // The answer is put together anew for each request. With two accounts made it holds k1, k9 and
    // k10, in that order.
    backend.on("GET", cashPath, [&](const FakeBackend::Request &) {
        QByteArray rows = kasa;
        for (const QByteArray &row : made)
            rows += ',' + row;
        return FakeBackend::json(R"({"status":{"success":true},"data":[)" + rows + "]}");
    });
    backend.on("POST", cashPath, [&](const FakeBackend::Request &request) {
        const auto body = boost::json::parse(request.body.toStdString()).as_object();
        // Ids follow from how many were made: 0 + 9 gives k9 for the first account and 1 + 9 gives
        // k10 for the second.
        const QByteArray id = "k" + QByteArray::number(int(made.size()) + 9);
        // Type 20 is named "Çek" and anything else "Senet". The test picks just the wheel's
        // indexes 1 and 2, so two names are enough.
        const bool cheque = body.at("type").as_int64() == 20;
        // The row carries the backend's short name. The app's own name for the type ends in
        // "Hesabı", so the text of the field tells whether the list was read or the posted values
        // were used.
        made.push_back(R"({"id":")" + id + R"(","currencyId":949,"currencyName":"Türk Lirası",)"
                       + R"("typeName":")" + (cheque ? "Çek" : "Senet") + R"(","type":)"
                       + QByteArray::number(body.at("type").as_int64()) + "}");
        return FakeBackend::json(R"({"status":{"success":true},"data":{"id":")" + id + "\"}}");
    });
    backend.onJson("GET", "/api/app/bank-account", R"({"status":{"success":true},"data":[]})");
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"code":"TRY","name":"Türk Lirası","symbolName":"TL"}])");
    backend.onJson("GET", "/api/app/definitions/countries", R"([{"id":1,"name":"Türkiye"}])");
    backend.onJson("GET", "/api/app/definitions/country-details/1", R"({"id":1})");
    backend.onJson("GET", "/api/app/act-query", R"({"totalCount":0,"items":[]})");

    // Opens a form over whatever is there, closes its act picker and waits until an account is
    // shown. It counts on no other modal being open, since it waits for exactly one. A failed
    // ASSERT in here returns from the lambda and not from the test.
    const auto openForm = [&](const char *route, const char *pageName) {
        navigator().pushNamed(QString::fromLatin1(route));
        waitForPage(QString::fromLatin1(pageName));
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }, 5s));
        modals().closeAll();
        ASSERT_TRUE(test::waitUntil([&] { return textOf("cash_account_input") != ""; }, 5s));
        waitForRest();
    };
    // The "+" of the form on top, with the type of that index; `reads` fail after the save.
    enum class Reads { Answered, FailOnce, FailAlways };
    const auto makeAccount = [&](int type, Reads reads) {
        tap("cash_account_add");
        ASSERT_TRUE(driver.waitAtRest(driver.find("QuickCashSheet", 5s)));
        pickFromWheel("cash_account_type_input", type);
        // The failure is set after the form and the sheet have opened and just before the save, so
        // it meets the list read that follows the save.
        if (reads != Reads::Answered)
            backend.failAnswer("GET", cashPath, 1, FakeBackend::refused("Kasalar okunamadı"),
                               reads == Reads::FailAlways);
        tapIn("QuickCashSheet", "quickSheetApply");
        // The sheet closes in the failing cases too, because the save itself was answered with
        // success and just the read after it went wrong.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickCashSheet"); }, 5s));
        ASSERT_TRUE(test::waitUntilSettled(10s));
        if (reads != Reads::Answered)
            waitForMessage(QStringLiteral("Kasalar okunamadı"));
        // FailOnce is lifted here, while FailAlways stays in force until the caller clears it.
        if (reads == Reads::FailOnce)
            backend.clearFailures();
    };

    // One row for each way the first form's sheet can end, with the field texts expected at three
    // moments: after the collection's own "+", back on the collection at the end, and on the
    // payment form before it is left.
    const struct
    {
        const char *name;
        bool collectionCancels; // else the collection's "+" makes a cheque account
        Reads reads;
        QString collectionMade; // the collection's field after its own "+"
        QString collectionAtEnd; // once the payment's "+" has made a warrant
        QString paymentAtEnd;
    } cases[] = {
        {"the collection's sheet cancelled", true, Reads::Answered, "Türk Lirası Merkez Kasa",
         "Türk Lirası Merkez Kasa", "Türk Lirası Senet"},
        {"both read", false, Reads::Answered, "Türk Lirası Çek", "Türk Lirası Çek",
         "Türk Lirası Senet"},
        // The payment form reads the list as it opens, which brings the backend's name of the
        // cheque.
        {"the read after the collection's save fails once", false, Reads::FailOnce,
         "Türk Lirası Çek Hesabı", "Türk Lirası Çek", "Türk Lirası Senet"},
        {"every read after a save fails", false, Reads::FailAlways, "Türk Lirası Çek Hesabı",
         "Türk Lirası Çek", "Türk Lirası Senet Hesabı"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to one account, no failures and no recorded requests, so that the number of POSTs
        // at the end of the turn belongs to this case alone.
        made.clear();
        backend.clearFailures();
        backend.clearRequests();
        openForm("/get-money-form", "GetMoneyFormPage");
        ASSERT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");
        if (c.collectionCancels) {
            tap("cash_account_add");
            ASSERT_TRUE(driver.waitAtRest(driver.find("QuickCashSheet", 5s)));
            // A cancelled sheet makes no account, but it was opened from the collection's "+". The
            // payment's account made later must not land in that form.
            tapIn("QuickCashSheet", "quickSheetCancel");
            ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickCashSheet"); }, 5s));
        } else {
            makeAccount(1, c.reads);
        }
        EXPECT_EQ(textOf("cash_account_input"), c.collectionMade);

        // Lifted before the payment form opens, also after FailAlways, so that its opening read
        // succeeds. That read is what turns "Çek Hesabı" into "Çek" on the collection below.
        backend.clearFailures();
        openForm("/payment-form", "PaymentFormPage");
        // The list may already hold the collection's cheque account, yet the payment form starts
        // with the first account like any new form.
        EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");
        // The payment's own read fails only in the FailAlways case. FailOnce concerns the
        // collection's save, so here it counts as answered.
        makeAccount(2, c.reads == Reads::FailAlways ? Reads::FailAlways : Reads::Answered);
        EXPECT_EQ(textOf("cash_account_input"), c.paymentAtEnd);
        navigator().pop();
        ASSERT_TRUE(goneWith([&] { return !driver.isShown("PaymentFormPage"); }));
        waitForRest();
        // Back on the collection, the warrant made on the form above must not have changed its
        // field.
        EXPECT_EQ(textOf("cash_account_input"), c.collectionAtEnd);
        // Just the payment's account when the collection cancelled, otherwise one from each form.
        EXPECT_EQ(backend.requestsTo("POST", cashPath).size(), c.collectionCancels ? 1u : 2u)
            << "each account posted once";
        backend.clearFailures();
        navigator().pop();
        ASSERT_TRUE(goneWith([&] { return !driver.isShown("GetMoneyFormPage"); }));
        waitForRest();
    }

    // A save answered after its form was left makes the account for nobody: the form below,
    // the one shown, keeps its own.
    made.clear();
    openForm("/get-money-form", "GetMoneyFormPage");
    openForm("/payment-form", "PaymentFormPage");
    // Opening the forms has recorded requests; from here the POST waited for below is the only one
    // that counts.
    backend.clearRequests();
    // The backend takes the request and keeps it open until answerHeld is called. That gives the
    // test time to leave the form while its save is still under way.
    FakeBackend::Reply held;
    held.noAnswer = true;
    backend.on("POST", cashPath, held);
    tap("cash_account_add");
    ASSERT_TRUE(driver.waitAtRest(driver.find("QuickCashSheet", 5s)));
    pickFromWheel("cash_account_type_input", 1);
    tapIn("QuickCashSheet", "quickSheetApply");
    ASSERT_TRUE(test::waitUntil([&] { return backend.requestsTo("POST", cashPath).size() == 1; }));
    // The sheet and its form are both left before the answer comes, in the order in which they lie
    // over each other.
    modals().closeAll();
    navigator().pop();
    ASSERT_TRUE(goneWith([&] { return !driver.isShown("PaymentFormPage"); }));
    // The held reply replaced the handler that fills the list, so the row is added by hand. It has
    // to be there before the answer goes out, since the read after the save must find k9.
    made.push_back(R"({"id":"k9","currencyId":949,"currencyName":"Türk Lirası",)"
                   R"("typeName":"Çek","type":20})");
    // One held request answered, which shows that the save was still waiting when its form was
    // left.
    ASSERT_EQ(
        backend.answerHeld("POST", cashPath,
                           FakeBackend::json(R"({"status":{"success":true},"data":{"id":"k9"}})")),
        1u);
    ASSERT_TRUE(test::waitUntilSettled(10s));
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");
    // The new account comes second, behind k1: it is in the list without having been taken by the
    // form.
    pickFromWheel("cash_account_input", 1);
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Çek") << "the account made is offered";
    navigator().pop();
    waitForRest();
}

// Opens a saved draft with a cash account, changes its description and its kind of account, and
// checks that the PUT holds the edits together with what was left alone.
TEST_F(ReceiptPagesTest, ADraftShowsInItsFieldsAndWhatIsChangedThereIsPut)
{
    // A draft of the kind the payment list asks for, receiptType 20. Its accountType 10 goes with
    // the cash account k1, and the type field shows it as cash.
    backend.onJson("GET", "/api/app/payment-receipt/by-id",
                   R"({"data":{"id":"r7","companyId":"c1","companyPeriodId":"p1",)"
                   R"("cashAccountId":"k1","amount":1500.5,"currencyId":949,)"
                   R"("exchangeCurrencyId":949,"currencyExchangeRate":1,"description":"Kira",)"
                   R"("receiptType":20,"accountType":10,"isDraft":true}})");
    backend.onJson("GET", "/api/app/bank-account",
                   R"({"status":{"success":true},"data":[{"id":"b1","currencyId":949,)"
                   R"("generatedName":"Akbank - TL"}]})");
    backend.onJson("GET", "/api/app/bank-account/b1/by-id",
                   R"({"data":{"id":"b1","currencyId":949,"currencyCode":"TRY","rem":900}})");
    backend.onJson("GET", "/api/app/cash-account",
                   R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
                   R"("currencyName":"Türk Lirası","typeName":"Merkez Kasa","rem":500}]})");
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"code":"TRY","name":"Türk Lirası","symbolName":"TL"}])");
    backend.onJson("GET", "/api/app/definitions/countries", R"([{"id":1,"name":"Türkiye"}])");
    backend.onJson("GET", "/api/app/definitions/country-details/1", R"({"id":1})");
    // A draft that already has an id is saved with PUT, where the new collection above used POST
    // on the same path.
    backend.onJson("PUT", "/api/app/payment-receipt/draft",
                   R"({"status":{"success":true},"data":{"id":"r7"}})");

    // The loaded draft shows in the boxes, without the page asking for it field by field.
    test::awaitTask(locator.get<PaymentViewModel>().openForm(std::string("r7")));
    waitForPage("PaymentFormPage");
    EXPECT_EQ(textOf("bank_account_types_input"), tr("payment_type_cash"));
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");
    // 1500.5 is shown with its thousands separator and filled up to two decimals.
    EXPECT_EQ(textOf("payment_amount_input"), "1.500,50");
    EXPECT_EQ(textOf("description_editor"), "Kira");

    // Another type asks for its account; the typed description and the account chosen are
    // the draft's.
    type("description_editor", "Kira Aralık");
    // The description was typed before the type changes, so the later check on it would notice a
    // change of type that puts the loaded text back.
    pickFromWheel("bank_account_types_input", 1);
    ASSERT_TRUE(driver.find("bank_account_input", 5s));
    // The bank field starts empty although there is just one bank account, so b1 has to be picked
    // by hand.
    EXPECT_EQ(textOf("bank_account_input"), "");
    pickFromWheel("bank_account_input", 0);
    EXPECT_EQ(textOf("bank_account_input"), "Akbank - TL");
    EXPECT_EQ(textOf("description_editor"), "Kira Aralık") << "the edit stays as typed";
    tap("saveButton");
    ASSERT_TRUE(driver.find("conversionApply", 5s));
    tap("conversionApply");
    ASSERT_TRUE(test::waitUntil(
        [&] { return navigator().currentRoute() == "/payment-receipt-success"; }, 5s));
    const auto &put = backend.requestsTo("PUT", "/api/app/payment-receipt/draft");
    ASSERT_EQ(put.size(), 1u);
    const auto body = boost::json::parse(put[0].body.toStdString()).as_object();
    EXPECT_EQ(body.at("id").as_string(), "r7");
    // The amount box was not touched: what it shows as 1.500,50 goes back as the number that was
    // loaded.
    EXPECT_EQ(body.at("amount").as_double(), 1500.5);
    EXPECT_EQ(body.at("description").as_string(), "Kira Aralık");
    EXPECT_EQ(body.at("bankAccountId").as_string(), "b1");
    // Changing to a bank account drops k1 altogether. The key is missing from the body, not sent
    // as null.
    EXPECT_FALSE(body.contains("cashAccountId")) << "one account at a time";
    waitForRest();
}

TEST_F(ReceiptPagesTest, AListLeftAndOpenedAgainStartsWithoutItsOldFilters)
{
    // The view model behind the page, taken from the locator. The test sets filters on it directly
    // and can still read it after the page is gone.
    GetMoneyViewModel &collections = locator.get<GetMoneyViewModel>();
    navigator().pushNamed("/get-money");
    waitForPage("GetMoneyPage");
    ASSERT_TRUE(driver.find("receiptRow_1", 5s));
    waitForRest();
    collections.setFilterVknTckn("1234567890");
    collections.chooseCurrency(int(CurrencyType::USD));
    // back() needs a recorded request, and the rows found above show that the first read was made.
    // The wait ends when the newest one asks for dollars, 840.
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", receiptPagesListPath)
                   .back()
                   .query.queryItemValue("CurrencyId")
            == "840";
    }));
    waitForRest();
    navigator().pop();
    // The currency returns to lira on leaving the page and not first on opening it again, so this
    // is waited for before the page is pushed a second time.
    ASSERT_TRUE(goneWith([&] { return collections.currencyType() == CurrencyType::TRY; }));

    // With the old requests gone, front() below is the first read of the reopened page.
    backend.clearRequests();
    navigator().pushNamed("/get-money");
    waitForPage("GetMoneyPage");
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("GET", receiptPagesListPath).empty(); }));
    const QUrlQuery query = backend.requestsTo("GET", receiptPagesListPath).front().query;
    EXPECT_EQ(query.queryItemValue("CurrencyId"), "949");
    // The parameter is left out altogether when there is no filter, not sent empty.
    EXPECT_FALSE(query.hasQueryItem("ActVknTckn")) << "the filter sheet shows none either";
    EXPECT_EQ(query.queryItemValue("SkipCount"), "0");
    EXPECT_EQ(collections.dateRangeFilterType(), DateRangeFilterType::today);
    waitForRest();
}

namespace {

// A page of collections "<prefix><first>" onwards, of the 45 the backend counts.
QByteArray receiptPagesOf(const QString &prefix, int first, int count)
{
    // The number in an id is the row's place in the whole list: prefix "t", first 20 and count 20
    // give t20 to t39.
    QStringList items;
    for (int i = first; i < first + count; ++i)
        items << QStringLiteral(R"({"id":"%1%2","actName":"%1%2","amount":10,)"
                                R"("currencyCode":"TRY","transactionDate":"2026-12-16T09:30:00Z"})")
                     .arg(prefix)
                     .arg(i);
    // The count of 45 stays above the 40 rows the test loads, so there is more to fetch after
    // either page.
    return QStringLiteral(R"({"items":[%1],"totalCount":45,"totalAmount":450})")
        .arg(items.join(u','))
        .toUtf8();
}

// The ids in row order as one text. Comparing it with receiptPagesIds shows a missing, doubled,
// foreign or misplaced row in a single check.
std::string receiptPagesShownIds(RecordListModel &rows)
{
    QStringList ids;
    for (int i = 0; i < rows.rowCount(); ++i)
        ids << rows.get(i).value(QStringLiteral("id")).toString();
    return ids.join(u' ').toStdString();
}

// The expected counterpart, counted from zero: prefix "u" and count 3 give "u0 u1 u2".
std::string receiptPagesIds(const QString &prefix, int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << prefix + QString::number(i);
    return ids.join(u' ').toStdString();
}

} // namespace

// The next page of the lira list is still on its way when the user picks dollars: whether it
// comes before or after the dollar list, the list shows the dollars alone and its next page
// starts right after them.
TEST_F(ReceiptPagesTest, ALoadMoreAnsweredAfterTheFilterChangedIsDropped)
{
    struct Case
    {
        const char *name;
        std::chrono::milliseconds loadMoreDelay;
        std::chrono::milliseconds refreshDelay;
    };
    // In the first case the dollars come at once and the old lira page 1200 ms after it was asked
    // for. In the second the old page comes after 200 ms, while the dollar list takes 1200 ms.
    const Case cases[] = {
        {"the old page comes after the new list", 1200ms, 0ms},
        {"the old page comes before the new list", 200ms, 1200ms},
    };
    GetMoneyViewModel &collections = locator.get<GetMoneyViewModel>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Registered again in each turn, because the handler refers to that turn's case. Lira rows
        // are named t and dollar rows u, numbered from the SkipCount asked for.
        backend.on("GET", receiptPagesListPath, [&c](const test::FakeBackend::Request &request) {
            const bool dollars = request.query.queryItemValue("CurrencyId") == "840";
            const int skip = request.query.queryItemValue("SkipCount").toInt();
            test::FakeBackend::Reply reply
                = test::FakeBackend::json(receiptPagesOf(dollars ? "u" : "t", skip, 20));
            // Just the two requests that race are slowed: the second lira page here and the first
            // dollar page below. The others answer without a delay.
            if (skip > 0 && !dollars)
                reply.delay = c.loadMoreDelay;
            if (skip == 0 && dollars)
                reply.delay = c.refreshDelay;
            return reply;
        });
        // The sizes 2, 3 and 4 waited for below count from the first read of this turn's page.
        backend.clearRequests();
        navigator().pushNamed("/get-money");
        waitForPage("GetMoneyPage");
        ASSERT_TRUE(test::waitUntil([&] { return collections.rows()->rowCount() == 20; }, 5s));
        waitForRest();

        QQuickItem *list = driver.find("receiptRows");
        ASSERT_TRUE(list);
        // Reaching the end of the list is what asks for the next page. The request is seen on its
        // way before the currency changes, which is the overlap the test needs.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", receiptPagesListPath).size() == 2; }, 5s));
        collections.chooseCurrency(int(CurrencyType::USD));
        // Three conditions together: the dollar request was sent, no task is running any more, and
        // the first row is a dollar row. The row alone could be true while the old page is still
        // awaited.
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return backend.requestsTo("GET", receiptPagesListPath).size() == 3
                    && test::noOverlayTaskRuns()
                    && collections.rows()->get(0).value("id").toString() == "u0";
            },
            10s));
        // Both answers are in: the old page's too, however late it came.
        EXPECT_EQ(receiptPagesShownIds(*collections.rows()), receiptPagesIds("u", 20));

        // The list may already stand at its end, so it is moved to the beginning first; the second
        // call then reaches the end anew.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        ASSERT_TRUE(test::waitUntil(
            [&] { return backend.requestsTo("GET", receiptPagesListPath).size() == 4; }, 5s));
        // The dropped lira page must not have moved the paging on. A SkipCount of 40 would leave
        // out the dollar rows 20 to 39.
        EXPECT_EQ(backend.requestsTo("GET", receiptPagesListPath)
                      .back()
                      .query.queryItemValue("SkipCount")
                      .toStdString(),
                  "20");
        ASSERT_TRUE(test::waitUntil([&] { return collections.rows()->rowCount() == 40; }, 5s));
        EXPECT_EQ(receiptPagesShownIds(*collections.rows()), receiptPagesIds("u", 40));
        waitForRest();
        navigator().pop();
        // Leaving the page resets the currency. The next turn needs that done, as it expects its
        // first page in lira.
        ASSERT_TRUE(goneWith([&] { return collections.currencyType() == CurrencyType::TRY; }));
    }
}
