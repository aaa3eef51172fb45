/*
 * Drives the sales and purchase invoice lists as a user would, tapping named items and comparing
 * the texts on screen, the view models and the requests a fake backend received. SetUp registers
 * default answers; a test then changes the member JSON or registers more answers before the step
 * that reads them. Waits for a page, text or message stand between taps, because answers and
 * animations arrive later than the tap that starts them. Rows are addressed by position
 * (invoiceRow_1) or by invoice id (invoiceListCard_s3). The last two tests make reads fail on
 * purpose and check what the list still shows.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/IncomeViewModel.h"
#include "features/invoices/InvoiceStore.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDateTime>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;
using brantel::test::FakeBackend;

namespace {

// The filter test searches the recorded requests by this path; the range test replaces its answer
// and makes it fail.
const QString invoiceListPagesListPath = QStringLiteral("/api/app/invoice-query/invoices");
const QString cancelPath = QStringLiteral("/api/app/outgoing-invoice/cancel-invoice");

// Builds one invoice of a list answer. The id is used twice, so "s2" also gives the docNo
// "EAR2026s2". The extra fields go right before the closing brace and must be empty or start with
// a comma, as in ,"remTotal":300. A purchase passes ,"direction":10, which then follows the fixed
// "direction":20 in the same object, so a reader that keeps the last of two equal keys sees 10.
QString saleJson(const QString &id, const QString &act, int status, const QString &extra = {})
{
    // The two-argument arg fills %1 and %2 in one pass. The single calls after it take the lowest
    // marker left, %3 for the status and then %4 for the extra fields, so their order matters.
    return QStringLiteral(R"({"id":"%1","actName":"%2","docNo":"EAR2026%1","total":1180.5,)"
                          R"("currencyCode":"TRY","type":10,"scenario":10,"direction":20,)"
                          R"("issueDate":"2026-12-16T09:30:00Z","status":%3%4})")
        .arg(id, act)
        .arg(status)
        .arg(extra);
}

// The invoice lists in the real window.
class InvoiceListPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs before answers are added to the backend. What follows are defaults:
        // the range test registers the list path again and counts on its later answer being the
        // one used.
        FinancePageFixture::SetUp();
        // Several tests assign sales and purchases after this call and expect the next list read
        // to carry the new rows. Both must therefore stay members that outlive SetUp, not become
        // locals.
        serveInvoiceLists(sales, purchases);
        backend.on("GET", "/api/app/invoice-query/s2/invoice-by-id",
                   [this](const FakeBackend::Request &) {
                       // secondSale is read when a request arrives, not when the handler is
                       // registered, so a test can change the invoice between two reads.
                       return FakeBackend::json(("{\"data\":" + secondSale + "}").toUtf8());
                   });
        backend.onJson("POST", cancelPath, R"({"status":{"success":true}})");
        backend.onJson("GET", "/api/app/stock-match/unmatched-invoice-items", R"({"items":[]})");
        // Home, which the success page puts below the list.
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        backend.onJson("GET", "/api/app/user-profile/user-details",
                       R"({"status":{"success":true},"data":{"id":"u-1","firstName":"Ada",)"
                       R"("lastName":"Demir","email":"demo@brantelone.test",)"
                       R"("emailConfirmed":true}})");
        backend.onJson("POST", "/api/app/company/get-company-balance",
                       R"({"data":{"companyPeriodId":"p1"}})");
        backend.onJson("GET", "/api/app/app-notification/notifications",
                       R"({"status":{"success":true},"data":[]})");
        backend.onJson("GET", "/api/app/act-query",
                       R"({"items":[],"totalCount":0,"status":{"success":true}})");
    }

    // Reads the text of a chip inside one row's card, so the same chip in another row cannot
    // match. The text item is named after the chip, for example invoiceStatusChipText. An empty
    // string means no card as well as no chip, so check that the row exists before relying on an
    // empty result.
    QString chipOf(int row, const char *chip)
    {
        QQuickItem *card = driver.find(QStringLiteral("invoiceRow_%1").arg(row), 5s);
        QQuickItem *text
            = card ? test::PageDriver::find(card, QString::fromLatin1(chip) + "Text", 1s) : nullptr;
        return text ? text->property("text").toString() : QString();
    }

    // Declared before sales because members are initialized in declaration order and the
    // initializer of sales copies this string. A later change reaches the by-id answer, but not
    // the bytes already built into sales.
    QString secondSale = saleJson("s2", "Marmara Yapı A.Ş.", 20, R"(,"remTotal":300)");
    // The rows cover three payment states: s1 is paid, s2 has 300 remaining, and s3 with status 10
    // shows no payment chip. The total is the sum of the rows, 3 x 1180.5 = 3541.5.
    QByteArray sales
        = QStringLiteral(R"({"items":[%1,%2,%3],"totalCount":3,"totalAmount":3541.5})")
              .arg(saleJson("s1", "Ege Market Zincirleri A.Ş.", 20, R"(,"isPaid":true)"),
                   secondSale, saleJson("s3", "Anadolu Gıda", 10))
              .toUtf8();
    // The order matters to the export test: it taps position 1, which is p2 with status 10, to be
    // refused, and then picks p1 with status 70 by its id.
    QByteArray purchases = QStringLiteral(R"({"items":[%1,%2],"totalCount":2,"totalAmount":900})")
                               .arg(saleJson("p1", "Zeytin Kooperatifi", 70, R"(,"direction":10)"),
                                    saleJson("p2", "Kargo Lojistik", 10, R"(,"direction":10)"))
                               .toUtf8();
};

} // namespace

TEST_F(InvoiceListPagesTest, EveryRouteOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/outgoing-invoice-list", "OutgoingInvoiceListPage"},
        {"/incoming-invoice-list", "IncomingInvoiceListPage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        // Position 1 exists in both lists, three sales and two purchases, so one check fits both
        // routes and shows that rows arrived, not just an empty page.
        ASSERT_TRUE(driver.find("invoiceRow_1", 5s)) << route;
        waitForRest();
        navigator().pop();
        // Both pages name their rows alike, so the former page must be gone before invoiceRow_1 is
        // looked for again.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

// An empty list is of its date range: it says the range has none, not that there are none yet.
TEST_F(InvoiceListPagesTest, AnEmptyRangeSaysTheRangeHasNoInvoice)
{
    // Replaces the default rows before a page is opened, so the first read of either list is
    // already empty.
    sales = purchases = R"({"items":[],"totalCount":0,"totalAmount":0})";
    for (const char *route : {"/outgoing-invoice-list", "/incoming-invoice-list"}) {
        SCOPED_TRACE(route);
        navigator().pushNamed(route);
        QQuickItem *rows = driver.find("invoiceRows", 5s);
        ASSERT_NE(rows, nullptr);
        // Searched inside the list's own rows item, so an empty-state message elsewhere cannot
        // match. The item can exist before it is visible, hence the separate wait below.
        QQuickItem *message = driver.find(rows, "emptyStateMessage");
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return message->isVisible(); }));
        EXPECT_EQ(message->property("text").toString(), tr("no_invoice_in_range"));
        // Keeps the check above meaningful: if both keys had the same translation, the page could
        // use the wrong one and still pass.
        EXPECT_NE(tr("no_invoice_in_range"), tr("no_invoice_yet"));
        waitForRest();
        navigator().pop();
    }
}

TEST_F(InvoiceListPagesTest, TheSuccessPageOpensTheSalesListWhereACancelShowsAtOnce)
{
    // The end of an invoice form leads to the sales list.
    locator.get<InvoiceStore>().setSelectedInvoice(
        api::InvoiceDtoBuilder()
            .setId(std::string("s2"))
            .setDirection(api::InvoiceDirection::Outgoing)
            .build());
    navigator().pushNamed("/invoice-success");
    waitForPage("InvoiceSuccessPage");
    tap("invoiceSuccessReturn");
    waitForPage("OutgoingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_2", 5s));
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-list");
    // The translation holds the placeholder @PIECE, which is filled here the way the page is
    // expected to fill it, with the three rows of sales.
    EXPECT_EQ(textOf("invoiceListCount"), tr("piece").replace("@PIECE", "3"));
    // The totalAmount 3541.5 is expected in Turkish form, with a dot for thousands, a comma for
    // decimals and two decimal places.
    EXPECT_TRUE(textOf("invoiceListTotal").contains("3.541,50 TL"))
        << textOf("invoiceListTotal").toStdString();
    EXPECT_EQ(chipOf(0, "invoicePaymentChip"), tr("got_money"));
    EXPECT_EQ(chipOf(1, "invoicePaymentChip"), tr("partial_payment"));
    // The third sale has status 10, and its card must not carry a payment chip at all.
    EXPECT_FALSE(driver.isShown("invoiceRow_2/invoicePaymentChip"));
    waitForRest();
    screenshot("income_list");

    // The second invoice is cancelled from its action sheet; its card follows at once.
    QQuickItem *firstCard = driver.find("invoiceRow_0");
    // Must be attached before the cancel, since a spy counts only the signals emitted after its
    // construction.
    QSignalSpy resets(locator.get<IncomeViewModel>().rows(), &QAbstractItemModel::modelReset);
    tap("invoiceRow_1");
    ASSERT_TRUE(driver.find("optionTile_kep_gib_cancel", 5s));
    screenshot("income_list_action_sheet");
    // From here the by-id answer reports the invoice with status -100, while sales still holds the
    // old copy of it. The card can therefore turn to cancelled only through a read of that one
    // invoice or a change made in the app, not through a new list read.
    secondSale = saleJson("s2", "Marmara Yapı A.Ş.", -100);
    tap("optionTile_kep_gib_cancel");
    ASSERT_TRUE(driver.find("confirmDialogOk", 5s));
    tap("confirmDialogOk");
    // Both questions use the same dialog and button names. Waiting for the second message keeps
    // the next tap from landing on the first question again.
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("confirmDialogMessage") == tr("are_you_sure_message"); }, 5s))
        << "the second question";
    tap("confirmDialogOk");
    ASSERT_TRUE(
        test::waitUntil([&] { return chipOf(1, "invoiceStatusChip") == tr("cancelled"); }, 10s));
    // Two confirmations must still send a single cancel request.
    EXPECT_EQ(backend.requestsTo("POST", cancelPath).size(), 1u);
    EXPECT_EQ(chipOf(1, "invoicePaymentChip"), QString())
        << "a cancelled invoice has no payment chip";
    // Together with the identity check below, this shows that the one row was updated in place. A
    // model reset would make the view build its delegates again.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(driver.find("invoiceRow_0"), firstCard) << "the other rows are not built again";
    snackbars().closeAll();
    waitForRest();
}

TEST_F(InvoiceListPagesTest, ThePurchaseListPicksImportedInvoicesAndFilters)
{
    navigator().pushNamed("/incoming-invoice-list");
    waitForPage("IncomingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_1", 5s));
    waitForRest();
    screenshot("expense_list");

    // Export mode from the export sheet: only the imported invoice can be picked.
    tap("invoiceExportButton");
    ASSERT_TRUE(driver.find("optionTile_export_pdf", 5s));
    EXPECT_EQ(textOf("optionsSheetTitle"), tr("other"));
    screenshot("expense_list_export_sheet");
    tap("optionTile_export_pdf");
    ASSERT_TRUE(test::waitUntil([&] { return locator.get<ExpenseViewModel>().exportMode(); }));
    // The export sheet lies over the list, so the row can be tapped only once no modal is left.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // p2 is not exportable: tapping it in export mode gives a message and leaves the pick count
    // alone. The next tap picks p1, and the count then starts with "1/".
    tap("invoiceRow_1");
    waitForMessage(tr("only_sent_invoices_can_be_exported"));
    tap("invoicePick_p1");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("invoiceListCount").startsWith("1/"); }));
    screenshot("expense_list_export_mode");
    tap("leaveExportButton");
    ASSERT_TRUE(test::waitUntil([&] { return !locator.get<ExpenseViewModel>().exportMode(); }));
    // Leaving export mode must also drop the picks, otherwise p1 would still be chosen when the
    // mode is entered again.
    EXPECT_TRUE(locator.get<ExpenseViewModel>().pickedIds().isEmpty());

    // The filter sheet: a status chosen, the days applied, one reload with both.
    tap("invoiceFilterButton");
    ASSERT_TRUE(driver.waitAtRest(driver.find("InvoiceListFilterSheet", 5s)));
    screenshot("expense_filter_sheet");
    tap("paymentChip_1");
    // Cleared just before Apply, so a request found below was sent by the filter and not by the
    // opening of the page.
    backend.clearRequests();
    tap("filterApply");
    // Scans the list reads recorded so far until one carries IsUnpaid=true, the query value that
    // paymentChip_1 stands for. Other list reads in between do not disturb the wait.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (const auto &request : backend.requestsTo("GET", invoiceListPagesListPath))
                if (request.query.queryItemValue("IsUnpaid") == "true")
                    return true;
            return false;
        },
        10s));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("InvoiceListFilterSheet"); }));
    // Only the payment chip was tapped, yet Apply also takes over the days in the sheet, so the
    // date filter becomes "other" and the remove button appears.
    EXPECT_EQ(locator.get<ExpenseViewModel>().incomingDateFilter(), DateRangeFilterType::other);
    EXPECT_TRUE(driver.isShown("filterRemoveButton")) << "the chosen range shows as removable";
    waitForRest();
}

TEST_F(InvoiceListPagesTest, ASaleIsCollectedFromItsActionSheetThroughTheQuickPaymentSheet)
{
    const QString draftPath = QStringLiteral("/api/app/payment-receipt/draft");
    // Changed before sales is rebuilt below, because sales takes a copy. The invoice now names its
    // act a1 and currency 949, which match the act, balance and cash account answers that follow.
    secondSale = saleJson("s2", "Marmara Yapı A.Ş.", 20,
                          R"(,"remTotal":300,"actId":"a1","currencyId":949,"isPaid":false)");
    sales = QStringLiteral(R"({"items":[%1],"totalCount":1,"totalAmount":1180.5})")
                .arg(secondSale)
                .toUtf8();
    backend.onJson("GET", "/api/app/act-query/a1/by-id",
                   R"({"data":{"id":"a1","legalName":"Marmara Yapı A.Ş.","mainCurrencyId":949}})");
    backend.onJson("GET", "/api/app/act-balance",
                   R"({"items":[{"actId":"a1","currencyId":949,"currencyCode":"TRY","rem":300}]})");
    backend.onJson("GET", "/api/app/bank-account", R"({"status":{"success":true},"data":[]})");
    // The only cash account has the invoice's currency, 949, so the sheet can propose it and needs
    // no exchange rate. Its label is expected as currency name plus type name: "Türk Lirası Merkez
    // Kasa".
    backend.onJson("GET", "/api/app/cash-account",
                   R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
                   R"("currencyCode":"TRY","currencyName":"Türk Lirası","typeName":"Merkez Kasa",)"
                   R"("rem":500}]})");
    backend.onJson("GET", "/api/app/cash-account/k1/by-id",
                   R"({"data":{"id":"k1","currencyId":949,"currencyCode":"TRY","rem":500}})");
    backend.onJson("GET", "/api/app/payment-receipt", R"({"items":[],"totalCount":0})");
    backend.onJson("POST", draftPath, R"({"status":{"success":true},"data":{"id":"r1"}})");

    navigator().pushNamed("/outgoing-invoice-list");
    waitForPage("OutgoingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_0", 5s));
    waitForRest();
    tap("invoiceRow_0");
    ASSERT_TRUE(driver.find("optionTile_invoice_get_money", 5s)) << "an unpaid sale";
    tap("optionTile_invoice_get_money");
    ASSERT_TRUE(driver.find("QuickPaymentSheet", 5s));
    // The sheet can be open before the accounts are read, so the field is compared only once it
    // has a text.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("cash_account_input") != ""; }, 5s));
    EXPECT_EQ(textOf("quickPaymentTitle"), tr("invoice_get_money"));
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa")
        << "the cash account in the invoice's currency";
    EXPECT_FALSE(driver.isShown("currency_exchange")) << "one currency, no rate";

    // At 450 px the invoice number ends before the corner icon laid over the card.
    QQuickItem *card = driver.find("quickPaymentInvoice");
    ASSERT_NE(card, nullptr);
    QQuickItem *docNo = test::PageDriver::findIn(card, "invoiceDocNo");
    QQuickItem *info = test::PageDriver::findIn(card, "quickPaymentInfo");
    ASSERT_TRUE(docNo && info);
    // Both points are turned into scene coordinates, which makes them comparable whatever the
    // parent items are: the right edge of the number must not pass the left edge of the icon.
    EXPECT_LE(docNo->mapToScene(QPointF(docNo->width(), 0)).x(), info->mapToScene(QPointF()).x())
        << "the number's last digit lies under the icon";

    // The invoice's card, and its corner icon, show the payments recorded for it.
    for (const QString &opener :
         {QStringLiteral("invoiceListCard_s2"), QStringLiteral("quickPaymentInfo")}) {
        // The tap is limited to the sheet's card, because the list behind it has a card with the
        // same name, invoiceListCard_s2.
        tapIn("quickPaymentInvoice", opener);
        ASSERT_TRUE(driver.find("InvoicePaymentInfoSheet", 5s)) << opener.toStdString();
        ASSERT_EQ(modals().count(), 2) << "over the quick payment sheet";
        // Closes just the upper sheet; the quick payment sheet has to stay open for the second
        // opener and for the steps after the loop.
        modals().closeTop();
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("InvoicePaymentInfoSheet"); }));
    }

    // The cash field's "+" makes an account that becomes the sheet's, also when the list read
    // after it fails; the account the sheet proposed stays on offer.
    backend.onJson("POST", "/api/app/cash-account",
                   R"({"status":{"success":true},"data":{"id":"k9"}})");
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"code":"TRY","name":"Türk Lirası","symbolName":"TL"}])");
    // The currencies are read to the end before the sheet opens, so the new account's currency
    // name does not depend on when that answer arrives.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    tap("cash_account_add");
    ASSERT_TRUE(driver.waitAtRest(driver.find("QuickCashSheet", 5s)));
    pickFromWheel("cash_account_type_input", 1);
    // Set after the quick payment sheet has read its accounts, so the failure hits the read that
    // follows the creation of k9. The POST to the same path is not affected.
    backend.failAnswer("GET", "/api/app/cash-account", 1, test::FakeBackend::refused("Kasa yok"));
    tapIn("QuickCashSheet", "quickSheetApply");
    waitForMessage(QStringLiteral("Kasa yok"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickCashSheet"); }));
    // The accounts answer never contains k9, so this label has to be put together from what was
    // chosen in the sheet: the currency name and the account type picked from the wheel.
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası " + tr("cheque_account"));
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/cash-account").size(), 1u);
    // Goes back to k1, the account the posted receipt has to name at the end of the test.
    pickFromWheel("cash_account_input", 0);
    EXPECT_EQ(textOf("cash_account_input"), "Türk Lirası Merkez Kasa");

    // Apply before an amount: a hint, and no preview.
    tap("quickPaymentApply");
    waitForMessage(tr("required_fields_error"));
    snackbars().closeAll();
    // The remaining amount goes into the amount field.
    tap("quickPaymentRemaining");
    // The invoice total is 1180.5 and its remTotal 300, so a text starting with "300" shows that
    // the remaining amount was taken, not the total.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("amount_input").startsWith("300"); }, 5s))
        << textOf("amount_input").toStdString();
    screenshot("quick_payment_sheet");
    tap("quickPaymentApply");
    // With an amount present, Apply leads to a preview, and the receipt is sent only from there.
    ASSERT_TRUE(driver.find("conversionApply", 5s));
    tap("conversionApply");
    waitForMessage(tr("invoice_payment_success"));
    const auto &posted = backend.requestsTo("POST", draftPath);
    ASSERT_EQ(posted.size(), 1u) << "all of it pays the invoice: one receipt";
    // The body is matched as plain text, so these checks depend on JSON written without spaces
    // after the colons.
    EXPECT_TRUE(posted[0].body.contains("\"referencedInvoiceId\":\"s2\""))
        << posted[0].body.toStdString();
    EXPECT_TRUE(posted[0].body.contains("\"cashAccountId\":\"k1\""));
    snackbars().closeAll();
    waitForRest();
    EXPECT_FALSE(driver.isShown("QuickPaymentSheet"));
}

// A draft deleted or signed from a list's action sheet leaves the list or reads signed at once:
// every read after the write fails, and the row offers neither again.
TEST_F(InvoiceListPagesTest, ADraftDeletedOrSignedFollowsAtOnceWhenEveryReadAfterItFails)
{
    // Issued now: signing asks nothing first.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // Makes a draft for either list: direction 20 for the sale s3, 10 for the purchase p2. The arg
    // calls fill %1, %2 and %3 one after the other, so they must stay in the order id, direction,
    // time.
    const auto draftJson = [&now](const QString &id, int direction) {
        return QStringLiteral(R"({"id":"%1","actId":"a1","actName":"Anadolu Gıda","total":100,)"
                              R"("currencyCode":"TRY","type":10,"scenario":10,"direction":%2,)"
                              R"("issueDate":"%3","status":10,"isDraft":true})")
            .arg(id)
            .arg(direction)
            .arg(now);
    };
    // The draft is second in both lists, which is why the status chip is later read from row 1.
    sales = QStringLiteral(R"({"items":[%1,%2],"totalCount":2,"totalAmount":1280.5})")
                .arg(saleJson("s1", "Ege Market Zincirleri A.Ş.", 20), draftJson("s3", 20))
                .toUtf8();
    purchases = QStringLiteral(R"({"items":[%1,%2],"totalCount":2,"totalAmount":900})")
                    .arg(saleJson("p1", "Zeytin Kooperatifi", 70, R"(,"direction":10)"),
                         draftJson("p2", 10))
                    .toUtf8();
    // The receiver check before signing: an act without a mailbox.
    backend.onJson("GET", "/api/app/act-query/a1/by-id",
                   R"({"status":{"success":true},"data":{"id":"a1","legalName":"Anadolu Gıda"}})");
    backend.onJson("GET", "/api/app/gib-user/gib-user-alias",
                   R"({"status":{"success":true},"data":[]})");
    const QByteArray done = R"({"status":{"success":true}})";
    backend.onJson("DELETE", "/api/app/outgoing-invoice/s3/draft-invoice", done);
    backend.onJson("DELETE", "/api/app/incoming-invoice/p2/draft-invoice", done);
    backend.onJson("POST", "/api/app/outgoing-invoice/save",
                   R"({"status":{"success":true},"data":{"invoiceId":"s3"}})");
    backend.onJson("POST", "/api/app/incoming-invoice/save",
                   R"({"status":{"success":true},"data":{"id":"p2"}})");
    // One action on one draft. The tile is the end of an optionTile_ name, method and path name
    // the single write expected, and deletes selects the confirmation dialog and the checks that
    // follow.
    struct Case
    {
        const char *name;
        const char *route;
        const char *page;
        QString draftId;
        const char *tile;
        QString method;
        QString path;
        bool deletes;
    };
    // Each draft is used twice, first deleted and then signed. This works because the backend's
    // lists do not change: once the page is reopened with failures cleared, s3 or p2 is listed
    // again.
    const Case cases[] = {
        {"sale deleted", "/outgoing-invoice-list", "OutgoingInvoiceListPage", "s3", "delete",
         "DELETE", "/api/app/outgoing-invoice/s3/draft-invoice", true},
        {"sale signed", "/outgoing-invoice-list", "OutgoingInvoiceListPage", "s3", "sign", "POST",
         "/api/app/outgoing-invoice/save", false},
        {"purchase deleted", "/incoming-invoice-list", "IncomingInvoiceListPage", "p2", "delete",
         "DELETE", "/api/app/incoming-invoice/p2/draft-invoice", true},
        {"purchase signed", "/incoming-invoice-list", "IncomingInvoiceListPage", "p2", "sign",
         "POST", "/api/app/incoming-invoice/save", false},
    };
    const QString readError = QStringLiteral("Liste okunamadı");
    expectError(readError);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The opening read has to succeed, since the case needs a loaded list to act on.
        backend.clearFailures();
        navigator().pushNamed(c.route);
        waitForPage(c.page);
        ASSERT_TRUE(driver.find("invoiceRow_1", 5s));
        waitForRest();
        snackbars().closeAll();
        backend.clearRequests();
        // Set only after the page is loaded. The pattern covers the list read as well as the by-id
        // read, so neither can bring the new state, and what the row shows next must come from the
        // write itself.
        backend.failAnswer("GET", "/api/app/invoice-query/*", 1,
                           FakeBackend::refused(readError.toUtf8()), true);
        // The four cases produce the same error text and errorsShown keeps growing, so the search
        // below starts at this position. Without it, the second case would be satisfied by the
        // error of the first.
        const auto errorsBefore = std::ptrdiff_t(errorsShown.size());

        tap("invoiceListCard_" + c.draftId);
        ASSERT_TRUE(driver.find(QStringLiteral("optionTile_") + c.tile, 5s));
        tap(QStringLiteral("optionTile_") + c.tile);
        // Deleting asks for confirmation. Signing does not, since the draft is issued now and the
        // receiver has no mailbox in the answers.
        if (c.deletes) {
            ASSERT_TRUE(driver.find("confirmDialogOk", 5s));
            tap("confirmDialogOk");
        }
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return std::find(errorsShown.begin() + errorsBefore, errorsShown.end(), readError)
                    != errorsShown.end();
            },
            10s))
            << "the read after the write fails and says so";
        waitForRest();
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u);
        if (c.deletes) {
            EXPECT_TRUE(goneWith([&] { return !driver.isShown("invoiceListCard_" + c.draftId); }))
                << "the deleted draft is still listed";
            // The count falls from 2 to 1 although no read succeeded after the deletion.
            EXPECT_EQ(textOf("invoiceListCount"), tr("piece").replace("@PIECE", "1"));
        } else {
            EXPECT_TRUE(
                test::waitUntil([&] { return chipOf(1, "invoiceStatusChip") == tr("saved"); }, 5s))
                << chipOf(1, "invoiceStatusChip").toStdString();
            tap("invoiceListCard_" + c.draftId);
            // Finding the preview tile first shows that the action sheet is open; otherwise the
            // two checks for missing tiles would pass on a closed sheet.
            ASSERT_TRUE(driver.find("optionTile_preview", 5s));
            EXPECT_FALSE(driver.isShown("optionTile_sign")) << "signed once, not offered again";
            EXPECT_FALSE(driver.isShown("optionTile_delete"));
            modals().closeAll();
        }
        snackbars().closeAll();
        waitForRest();
        backend.clearFailures();
        navigator().pop();
        ASSERT_TRUE(goneWith([&] { return !driver.isShown(c.page); }));
    }
}

// The sales list's header as the user reads it (the date chip, the count and the total) through
// reads for "Bu Yıl" that fail and are answered. A failed read shows its error, and the chip goes
// back to the range whose rows, count and total stay on screen.
TEST_F(InvoiceListPagesTest, AFailedReadOfARangeLeavesTheChipOnTheRangeOfTheRowsShown)
{
    auto &list = locator.get<IncomeViewModel>();
    // Fixes the clock before the page opens, so "today" is 16 December 2026 and "this year" starts
    // on 2026-01-01, whatever day the test runs.
    list.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 30)); };
    const QByteArray today = QStringLiteral(R"({"items":[%1],"totalCount":1,"totalAmount":300})")
                                 .arg(saleJson("t1", "Ege Market Zincirleri A.Ş.", 20))
                                 .toUtf8();
    QStringList yearRows;
    for (int i = 1; i <= 7; ++i)
        yearRows << saleJson(QStringLiteral("y%1").arg(i), "Anadolu Gıda", 20);
    // The amount is deliberately independent of the rows, which add up to 7 x 1180.5 = 8263.5. A
    // header showing 35.386,25 can only have taken it from totalAmount.
    const QByteArray year
        = QStringLiteral(R"({"items":[%1],"totalCount":7,"totalAmount":35386.25})")
              .arg(yearRows.join(u','))
              .toUtf8();
    backend.on("GET", invoiceListPagesListPath, [&](const FakeBackend::Request &request) {
        // A read sorted by createdOn is not the range read under test, so it gets an empty answer
        // of its own.
        if (request.query.queryItemValue("Sorting") == "createdOn desc")
            return FakeBackend::json(R"({"items":[],"totalCount":0})");
        // The start day alone tells the ranges apart: 2026-01-01 gets the seven rows of the year,
        // and another start gets today's single row.
        const bool ofYear = request.query.queryItemValue("IssueDateStart", QUrl::FullyDecoded)
                                .startsWith("2026-01-01");
        return FakeBackend::json(ofYear ? year : today);
    });
    navigator().pushNamed("/outgoing-invoice-list");
    waitForPage("OutgoingInvoiceListPage");
    ASSERT_TRUE(driver.find("invoiceRow_0", 5s));
    waitForRest();

    const QString failure = QStringLiteral("Liste okunamadı");
    // A menu choice and the header expected after it. When the read fails, the chip, rows, count
    // and total are those of the range loaded before.
    struct Step
    {
        const char *name;
        int entry; // of the chip's menu: 0 today, 4 this year
        bool fails;
        const char *chip;
        int rows;
        const char *count;
        const char *total;
    };
    // The steps build on each other and must keep this order. The first fails and stays on today,
    // the second loads the year, the third fails to return to today and keeps the seven rows, and
    // the fourth succeeds.
    const Step steps[] = {
        {"this year failed", 4, true, "today", 1, "1 adet", "Toplam: 300,00 TL"},
        {"this year asked again", 4, false, "this_year", 7, "7 adet", "Toplam: 35.386,25 TL"},
        {"today failed", 0, true, "this_year", 7, "7 adet", "Toplam: 35.386,25 TL"},
        {"today answered", 0, false, "today", 1, "1 adet", "Toplam: 300,00 TL"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Set before the menu is opened, so the read started by the choice is the one that fails.
        if (step.fails)
            backend.failAnswer("GET", invoiceListPagesListPath, 1,
                               FakeBackend::refused(failure.toUtf8()), true);
        tap("filterDropdownButton");
        ASSERT_TRUE(driver.find(QStringLiteral("filterEntry_%1").arg(step.entry), 5s));
        tap(QStringLiteral("filterEntry_%1").arg(step.entry));
        if (step.fails)
            waitForMessage(failure);
        waitForRest();
        // The failure must not last into the next step, which may ask for the same range and
        // expect an answer.
        backend.clearFailures();
        // The chip is waited for because it may show the chosen range first and go back only when
        // the read fails.
        EXPECT_TRUE(test::waitUntil([&] { return textOf("filterDropdownLabel") == tr(step.chip); }))
            << textOf("filterDropdownLabel").toStdString();
        EXPECT_EQ(list.loadedCount(), step.rows);
        EXPECT_EQ(shownText("invoiceListCount"), step.count);
        EXPECT_EQ(shownText("invoiceListTotal"), step.total);
    }
}
