/*
 * Drives the turnover receipt page and its sheets by taps and typing, then checks the texts on
 * screen and the requests that a fake backend recorded. SetUp registers fixed answers, so a saved
 * receipt does not turn up in a reloaded list; what a save did is read from its request body
 * instead. One test reaches the page from a cash account, the other from an act, and that owner
 * decides the list query, the form's fields and the receipt type sent. Recorded requests add up
 * from step to step within a test, so counts and indexes depend on the steps before them.
 */
#include "features/acts/ActStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/finance/receipts/TurnoverReceiptsViewModel.h"
#include "platform/Navigator.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"

#include <QDate>
#include <QQuickItem>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The list is read with GET here; the draft path takes POST for a new receipt and PUT for a
// changed one.
const QString turnoverPagesListPath = QStringLiteral("/api/app/turn-over-receipt");
const QString turnoverPagesDraftPath = QStringLiteral("/api/app/turn-over-receipt/draft");
const QString turnoverPagesProcessPath = QStringLiteral("/api/app/turn-over-receipt/process");

// A cash account's turnover receipts in the real window.
class TurnoverPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        FinancePageFixture::SetUp();
        // The id and currency given here come back as CashAccountId=k1 and CurrencyId=949 in the
        // list query checked below.
        backend.onJson("GET", "/api/app/cash-account",
                       R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
                       R"("currencyCode":"TRY","currencyName":"Türk Lirası","type":10,)"
                       R"("rem":1250.5}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY","name":"Türk Lirası"}])");
        // The order matters: the draft t1 becomes turnoverRow_0 and the processed t2 becomes
        // turnoverRow_1. The answer does not depend on the range asked for, so the fixed dates
        // need not match the day the test runs.
        backend.onJson(
            "GET", turnoverPagesListPath,
            R"({"items":[{"id":"t1","companyId":"c1","companyPeriodId":"p1",)"
            R"("description":"Açılış devri","amount":1500,)"
            R"("currencyId":949,"currencyCode":"TRY","transactionType":10,"receiptType":10,)"
            R"("cashAccountId":"k1","isDraft":true,"transactionDate":"2026-12-16T09:30:00Z"},)"
            R"({"id":"t2","description":"Kasa sayım farkı","amount":75.25,"currencyId":949,)"
            R"("currencyCode":"TRY","transactionType":20,"receiptType":10,"cashAccountId":"k1",)"
            R"("isDraft":false,"transactionDate":"2026-12-16T10:00:00Z"}],"totalCount":2})");
        backend.onJson("POST", turnoverPagesDraftPath,
                       R"({"status":{"success":true},"data":{"id":"t9"}})");
        // The act list the receipts of an act refresh with their balance.
        backend.onJson("GET", "/api/app/act-query", R"({"items":[],"totalCount":0})");
        backend.onJson("POST", turnoverPagesProcessPath,
                       R"({"status":{"success":true},"data":{"id":"t1"}})");
        backend.onJson("PUT", turnoverPagesDraftPath,
                       R"({"status":{"success":true},"data":{"id":"t1"}})");
        // Says isDraft false while the list answer keeps calling t1 a draft, so a row that reads
        // processed after the tap cannot have got that from a reloaded list.
        backend.onJson("GET", "/api/app/turn-over-receipt/by-id",
                       R"({"data":{"id":"t1","description":"Açılış devri","amount":1500,)"
                       R"("currencyId":949,"currencyCode":"TRY","transactionType":10,)"
                       R"("receiptType":10,"cashAccountId":"k1","isDraft":false,)"
                       R"("transactionDate":"2026-12-16T09:30:00Z"}})");
    }
    // False means either a disabled tile or one that was not found within five seconds.
    bool tileEnabled(const QString &name)
    {
        QQuickItem *tile = driver.find(name, 5s);
        return tile && tile->property("enabled").toBool();
    }
};

} // namespace

TEST_F(TurnoverPagesTest, ACashAccountsDraftIsEditedAndProcessedAndANewOneAddedFromItsSheet)
{
    locator.get<SettingsOpeners>().open("/cash");
    waitForPage("CashPage");
    ASSERT_TRUE(driver.find("cashRow_0", 5s));
    waitForRest();
    tap("cashRow_0");
    ASSERT_TRUE(driver.find("optionTile_turnover_receipt_path", 5s));
    tap("optionTile_turnover_receipt_path");
    waitForPage("TurnoverReceiptPage");
    ASSERT_TRUE(driver.find("turnoverRow_1", 5s));
    const auto &loads = backend.requestsTo("GET", turnoverPagesListPath);
    // Guards back(), which must not be called on an empty container.
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().query.queryItemValue("CashAccountId"), "k1");
    EXPECT_EQ(loads.back().query.queryItemValue("CurrencyId"), "949");
    EXPECT_FALSE(loads.back().query.hasQueryItem("ActId"));
    // The clock is not replaced in this test, so the expected range is built from the current
    // date. The trailing space is part of the text compared.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(textOf("turnoverRange"), tr("date_between") + " " + today + " - " + today + " ");
    EXPECT_EQ(textOf("turnoverOwner"), "") << "no act above a cash account's list";
    waitForRest();
    screenshot("turnover_receipt_list");

    // A draft's sheet edits it in the form, which keeps it a draft.
    tap("turnoverRow_0");
    ASSERT_TRUE(driver.find("optionTile_edit", 5s));
    tap("optionTile_edit");
    ASSERT_TRUE(driver.find("TurnoverReceiptFormSheet", 5s));
    EXPECT_EQ(textOf("description_editor"), "Açılış devri");
    type("amount_input", "1600");
    tap("quickSheetApply");
    // The tap can return before the request is recorded, so the body is read only after this wait;
    // otherwise [0] could index an empty list.
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("PUT", turnoverPagesDraftPath).size() == 1; }, 5s));
    const auto edited = boost::json::parse(
        backend.requestsTo("PUT", turnoverPagesDraftPath)[0].body.toStdString());
    EXPECT_EQ(edited.at("id").as_string(), "t1");
    // as_double() accepts only a value that was parsed as a double, so the body has to write the
    // amount with a fraction or an exponent, such as 1.6E3. A plain 1600 would parse as an integer
    // and throw.
    EXPECT_EQ(edited.at("amount").as_double(), 1600);
    // This flag is what separates the two saves: a changed draft sends false, the new receipt
    // further down sends true.
    EXPECT_FALSE(edited.at("autoProcess").as_bool());
    waitForMessage(tr("turnover_receipt_update_success"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("TurnoverReceiptFormSheet"); }));
    waitForRest();

    // A draft's sheet processes it; the row then reads processed.
    tap("turnoverRow_0");
    ASSERT_TRUE(driver.find("turnoverRowSheet", 5s));
    EXPECT_TRUE(tileEnabled("optionTile_process"));
    EXPECT_FALSE(tileEnabled("optionTile_undo_process"));
    screenshot("turnover_receipt_row_sheet");
    tap("optionTile_process");
    waitForMessage(tr("turnover_receipt_process_success"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("turnoverRowSheet"); }));
    const auto processed = boost::json::parse(
        backend.requestsTo("POST", turnoverPagesProcessPath)[0].body.toStdString());
    EXPECT_EQ(processed.at("id").as_string(), "t1");
    // The status changes some time after the success message, so it is polled. The row is looked
    // up again on each try, which keeps the check off an item that a list change has replaced.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QQuickItem *status
                = test::PageDriver::find(driver.find("turnoverRow_0"), "turnoverStatus");
            return status && status->property("key").toString() == "processed";
        },
        5s));
    waitForRest();

    // A new receipt: the description and amount are required; a credit is sent as such.
    tap("addActionButton");
    ASSERT_TRUE(driver.find("TurnoverReceiptFormSheet", 5s));
    EXPECT_FALSE(driver.isShown("currency_exchange_type")) << "a cash account keeps its currency";
    // The type starts at need_payment. Entry 1 of the wheel, picked below, is debt and goes out as
    // transactionType 20.
    EXPECT_EQ(textOf("turnover_type_input"), tr("need_payment"));
    // Applied while still empty. The refusal message is awaited before the POST list is checked,
    // so an empty list shows a decision already taken.
    tap("quickSheetApply");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", turnoverPagesDraftPath).empty());
    pickFromWheel("turnover_type_input", 1);
    EXPECT_EQ(textOf("turnover_type_input"), tr("debt"));
    type("description_editor", "Devir düzeltmesi");
    // The comma is typed as the decimal separator: 1234,5 has to arrive as 1234.5 and not as
    // 12345.
    type("amount_input", "1234,5");
    screenshot("turnover_receipt_form");
    tap("quickSheetApply");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", turnoverPagesDraftPath).size() == 1; }, 5s));
    const auto added = boost::json::parse(
        backend.requestsTo("POST", turnoverPagesDraftPath)[0].body.toStdString());
    EXPECT_EQ(added.at("amount").as_double(), 1234.5);
    EXPECT_EQ(added.at("transactionType").as_int64(), 20);
    // Type 10 goes with a cash account; the act's receipt in the next test sends 20.
    EXPECT_EQ(added.at("receiptType").as_int64(), 10);
    EXPECT_EQ(added.at("cashAccountId").as_string(), "k1");
    EXPECT_EQ(added.at("currencyId").as_int64(), 949);
    EXPECT_TRUE(added.at("autoProcess").as_bool());
    EXPECT_EQ(added.at("description").as_string(), "Devir düzeltmesi");
    waitForMessage(tr("turnover_receipt_add_success"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("TurnoverReceiptFormSheet"); }));
    waitForRest();

    // The filter sheet's days reload the list as a custom span.
    const size_t before = backend.requestsTo("GET", turnoverPagesListPath).size();
    tap("turnoverFilterButton");
    ASSERT_TRUE(driver.find("turnoverReceiptFilterSheet", 5s));
    tap("sheetApplyButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("GET", turnoverPagesListPath).size() > before; }, 5s));
    EXPECT_EQ(locator.get<TurnoverReceiptsViewModel>().turnoverDateFilter(),
              DateRangeFilterType::other);
    waitForRest();
}

TEST_F(TurnoverPagesTest, AnActsReceiptsShowItsNameAndANewOneChoosesItsCurrency)
{
    // The page is opened through the callable held by the act store, without walking through the
    // act list. It is checked first because the call needs a handler to be set.
    const auto &open = locator.get<ActStore>().openTurnoverReceipts();
    ASSERT_TRUE(open) << "the finance feature hands the act list its page";
    open(api::ActDtoBuilder()
             .setId("a1")
             .setLegalName("Ege Market A.Ş.")
             .setMainCurrencyId(978)
             .build());
    waitForPage("TurnoverReceiptPage");
    EXPECT_EQ(textOf("turnoverOwner"), "Ege Market A.Ş.");
    // The owner's name can be on screen before the list request is recorded, and back() below
    // needs at least one.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", turnoverPagesListPath).empty(); }, 5s));
    const auto &query = backend.requestsTo("GET", turnoverPagesListPath).back().query;
    EXPECT_EQ(query.queryItemValue("ActId"), "a1");
    EXPECT_EQ(query.queryItemValue("CurrencyId"), "978");
    waitForRest();

    // An act's receipt chooses its currency; the act's euro is not among the loaded ones.
    tap("addActionButton");
    ASSERT_TRUE(driver.find("TurnoverReceiptFormSheet", 5s));
    ASSERT_TRUE(driver.find("currency_exchange_type", 5s));
    EXPECT_EQ(textOf("currency_exchange_type_input"), "");
    type("description_editor", "Devreden alacak");
    type("amount_input", "250");
    // Description and amount are filled in by now, so the empty currency is the field that causes
    // the refusal.
    tap("quickSheetApply");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", turnoverPagesDraftPath).empty());
    // Entry 0 is the one currency the backend listed. The receipt therefore goes out in 949
    // although the list query asked for the act's 978.
    pickFromWheel("currency_exchange_type_input", 0);
    EXPECT_EQ(textOf("currency_exchange_type_input"), "Türk Lirası");
    screenshot("turnover_receipt_form_act");
    tap("quickSheetApply");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", turnoverPagesDraftPath).size() == 1; }, 5s));
    const auto added = boost::json::parse(
        backend.requestsTo("POST", turnoverPagesDraftPath)[0].body.toStdString());
    EXPECT_EQ(added.at("actId").as_string(), "a1");
    EXPECT_EQ(added.at("receiptType").as_int64(), 20);
    EXPECT_EQ(added.at("currencyId").as_int64(), 949);
    // The key is left out altogether for an act's receipt; a null value under it would fail here.
    EXPECT_FALSE(added.as_object().contains("cashAccountId"));
    waitForMessage(tr("turnover_receipt_add_success"));
    waitForRest();
}
