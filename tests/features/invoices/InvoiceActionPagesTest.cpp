/*
 * Boots the app in a real window over a fake backend and taps through the invoice action sheets,
 * the details and payment sheets and two QML host pages. A test sets its replies, opens a sheet
 * through the invoice store or the modals, waits for it by object name, then taps and waits for
 * the message, text or number of open sheets that should follow. Setting up has a fixed order:
 * start the app, read the companies, choose one with its period, and go to /home. Tearing down
 * lets started work finish, because the window outlives a single test.
 */
#include "api/records/act/ActDto.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/acts/ActBalances.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoicePaymentInfo.h"
#include "features/invoices/InvoiceStore.h"
#include "platform/Navigator.h"
#include "shell/LoadingOverlay.h"
#include "tests/app/PageFixture.h"
#include "tests/support/Settled.h"

#include <QKeyEvent>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;
using api::InvoiceScenarios;
using api::InvoiceStatuses;

namespace {

const QString briefPath = QStringLiteral("/api/app/invoice-query/i1/invoice-brief");

// The id i1 matches the paths of the replies, so calls made for this invoice find an answer. The
// builder is returned unbuilt so that a test can add the flags it is about, such as setIsDraft or
// setCanCancellable, before build.
api::InvoiceDtoBuilder invoiceOf(InvoiceStatuses status, InvoiceScenarios scenario,
                                 api::InvoiceDirection direction = api::InvoiceDirection::Outgoing)
{
    api::InvoiceDtoBuilder builder;
    builder.setId("i1")
        .setActId("a1")
        .setActName("Marmara Gıda Ltd. Şti.")
        .setDocNo("GIB2026000000042")
        .setDirection(direction)
        .setStatus(status)
        .setScenario(scenario)
        .setType(api::InvoiceTypes::Satis)
        .setTotal(12450.75)
        .setCurrencySymbol("TL")
        .setIssueDate(api::DateTime::utc(2026, 12, 15, 9, 30));
    return builder;
}

// The description is put between the quotes as it is, without JSON escaping, so it must not
// contain a quote or a backslash. It is read as UTF-8 because the texts hold Turkish letters.
QByteArray briefJson(const char *description)
{
    return QStringLiteral(R"({"status":{"success":true},"data":{)"
                          R"("createdOn":"2026-12-15T09:00:00Z","createdByName":"Ayşe Demir",)"
                          R"("updatedOn":"2026-12-16T14:20:00Z","updatedByName":"Mehmet Kaya",)"
                          R"("integratorStatusDescription":"%1"}})")
        .arg(QString::fromUtf8(description))
        .toUtf8();
}

// The action sheets and what they open, in the real window with the company c1 current.
class InvoiceActionPagesTest : public test::PageFixture
{
protected:
    // The replies are registered before bootstrap, so that requests sent while the app starts
    // already find an answer.
    void SetUp() override
    {
        PageFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        backend.onJson("GET", briefPath, briefJson("Kuyrukta"));
        backend.onJson("GET", "/api/app/outgoing-invoice/invoice-current-status",
                       R"({"status":{"success":true},"data":null})");
        test::awaitTask(bootstrap(shell), 20s);
        // With no company chosen the app comes to rest on /onboarding. Waiting for that keeps the
        // start's own navigation from arriving after the push to /home. If this assertion fails,
        // GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        // The list has to be read before its first entry is taken below.
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        navigator().pushNamed("/home");
    }

    void TearDown() override
    {
        // The work a tap started ends here: a load still in the overlay's delay would cover the
        // next test's window.
        test::spinFor(LoadingOverlay::delay + 100ms);
        // Runs after the fixed wait, once a delayed overlay has had time to appear, and before the
        // base fixture takes down what the waiting needs.
        EXPECT_TRUE(test::waitUntilSettled());
        PageFixture::TearDown();
    }

    InvoiceStore &store() { return locator.get<InvoiceStore>(); }
};

} // namespace

TEST_F(InvoiceActionPagesTest, TheOutgoingSheetLeadsToTheDetailsAndTheirRefresh)
{
    // A sent e-archive invoice that is cancellable and paid. These settings decide the tiles
    // checked below: rejecting is offered, while the tile for getting money is gone because
    // nothing is left to collect.
    store().showActionSheet(invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::EArsiv)
                                .setCanCancellable(true)
                                .setIsPaid(true)
                                .build());
    waitForPage("InvoiceActionSheet");
    EXPECT_EQ(textOf("invoiceCardTitle"), "Marmara Gıda Ltd. Şti.");
    EXPECT_TRUE(driver.isShown("optionTile_reject"));
    EXPECT_FALSE(driver.isShown("optionTile_kep_gib_cancel"));
    EXPECT_FALSE(driver.isShown("optionTile_invoice_get_money")) << "paid already";
    // Closes open messages first so that none of them lies over the picture.
    snackbars().closeAll();
    screenshot("outgoing_invoice_action_sheet");

    tap("optionTile_invoice_details");
    waitForPage("InvoiceDetailsSheet");
    // The details open on top and leave the action sheet where it was, which the Escape step at
    // the end relies on.
    EXPECT_EQ(modals().count(), 2) << "above the action sheet";
    EXPECT_EQ(textOf("invoiceDetailsDescriptionText"), "Kuyrukta");
    EXPECT_TRUE(driver.isShown("invoiceDetailsRow_updated_by"));
    snackbars().closeAll();
    screenshot("invoice_details_sheet");

    // The reply changes after the sheet has shown the old text, so the new text can come only from
    // a second read. The single request to the current-status path shows that the refresh asks for
    // it once and that opening the sheet does not.
    backend.onJson("GET", briefPath, briefJson("Alıcıya ulaştı"));
    tap("invoiceDetailsRefresh");
    ASSERT_TRUE(test::waitUntil(
        [&] { return textOf("invoiceDetailsDescriptionText") == "Alıcıya ulaştı"; }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/outgoing-invoice/invoice-current-status").size(),
              1u);

    // Escape closes the top sheet only.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &press);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(driver.find("InvoiceActionSheet"));
}

TEST_F(InvoiceActionPagesTest, AnEArchiveInvoiceIsRejectedFromTheSheet)
{
    backend.onJson("POST", "/api/app/outgoing-invoice/cancel-invoice",
                   R"({"status":{"success":true},"data":null})");
    // The reject tile ends in a call to the cancel-invoice path, not one named after rejecting.
    // The sheet has to close by itself after the success message, leaving no modal open.
    store().showActionSheet(
        invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::EArsiv).setCanCancellable(true).build());
    waitForPage("InvoiceActionSheet");
    tap("optionTile_reject");
    waitForMessage(tr("outgoing_invoice_cancel_success"));
    // The message may show before the sheet has finished closing, so the count is polled and not
    // read once.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/outgoing-invoice/cancel-invoice").size(), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/home") << "the page beneath stays";
}

TEST_F(InvoiceActionPagesTest, ADraftIsDeletedAfterTheQuestion)
{
    // The invoice id is part of this path, so a request for any other draft would miss the reply
    // and the success message would not come.
    backend.onJson("DELETE", "/api/app/outgoing-invoice/i1/draft-invoice",
                   R"({"status":{"success":true},"data":null})");
    store().showActionSheet(
        invoiceOf(InvoiceStatuses::Draft, InvoiceScenarios::Temel).setIsDraft(true).build());
    waitForPage("InvoiceActionSheet");
    tap("optionTile_delete");
    // The tile opens the dialog and its OK button confirms. The final count of 1 shows that the
    // two taps together send one request, and a modal count of 0 that the dialog and the sheet
    // beneath it are both gone.
    waitForPage("confirmDialog");
    tap("confirmDialogOk");
    waitForMessage(tr("invoice_draft_delete_success"));
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/app/outgoing-invoice/i1/draft-invoice").size(),
              1u);
}

TEST_F(InvoiceActionPagesTest, AWaitingIncomingInvoiceIsProcessedFromItsSheet)
{
    backend.onJson("POST", "/api/app/incoming-invoice/import-invoice",
                   R"({"status":{"success":true},"data":null})");
    // An incoming invoice that waits for import can be processed but not edited, so one tile must
    // be there and the other must not.
    store().showActionSheet(invoiceOf(InvoiceStatuses::WaitingImport, InvoiceScenarios::Ticari,
                                      api::InvoiceDirection::Incoming)
                                .build());
    waitForPage("InvoiceActionSheet");
    EXPECT_TRUE(driver.isShown("optionTile_proccess"));
    EXPECT_FALSE(driver.isShown("optionTile_edit"));
    snackbars().closeAll();
    screenshot("incoming_invoice_action_sheet");
    // The driver looks the tile up by its exact name, so the spelling here has to stay the same as
    // in the QML.
    tap("optionTile_proccess");
    waitForMessage(tr("invoice_imported"));
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // The body is compared as text: the id is all that may be sent, and one more member would fail
    // the check.
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/incoming-invoice/import-invoice").front().body,
              R"({"id":"i1"})");
}

TEST_F(InvoiceActionPagesTest, TheOptionGroupOffersOneChoiceInARowOrInTwoColumns)
{
    // BRANTEL_TEST_QML_DIR is a string literal set by the build and joined to the file name at
    // compile time, so the host page is loaded from disk.
    modals().showSheet(
        QUrl::fromLocalFile(QStringLiteral(BRANTEL_TEST_QML_DIR "/OptionGroupHost.qml")));
    waitForPage("optionGroupHost");
    QQuickItem *host = driver.find("optionGroupHost");
    QQuickItem *paid = driver.find("singleChoiceOption_paid");
    QQuickItem *unpaid = driver.find("singleChoiceOption_unpaid");
    QQuickItem *satis = driver.find("singleChoiceOption_SATIS");
    QQuickItem *iade = driver.find("singleChoiceOption_IADE");
    QQuickItem *tevkifat = driver.find("singleChoiceOption_TEVKIFAT");
    QQuickItem *istisna = driver.find("singleChoiceOption_ISTISNA");
    // The pointers are used directly from here on, so a part that wasn't found has to stop the
    // test before it is dereferenced.
    ASSERT_TRUE(host && paid && unpaid && satis && iade && tevkifat && istisna);
    ASSERT_TRUE(driver.find(paid, "singleChoiceBox") && driver.find(unpaid, "singleChoiceBox")
                && driver.find(satis, "singleChoiceBox"));
    // Scene coordinates make options with different parents comparable; their own x and y count
    // from the parent. Equal y means the same row, equal x the same column.
    auto at = [](QQuickItem *item) { return item->mapToScene({0, 0}); };
    // Three in one row; four in two rows of two.
    EXPECT_EQ(at(paid).y(), at(unpaid).y());
    EXPECT_GT(at(unpaid).x(), at(paid).x());
    EXPECT_EQ(at(satis).y(), at(iade).y());
    EXPECT_GT(at(tevkifat).y(), at(satis).y());
    EXPECT_EQ(at(tevkifat).x(), at(satis).x());
    EXPECT_EQ(at(istisna).x(), at(iade).x());
    EXPECT_EQ(at(istisna).y(), at(tevkifat).y());

    // The host's chosen property holds the group's value, so waiting on it shows that the tap has
    // come through to the page and not just ticked a box.
    tap("singleChoiceOption_unpaid");
    ASSERT_TRUE(test::waitUntil([&] { return host->property("chosen").toString() == "unpaid"; }));
    tap("singleChoiceOption_paid");
    ASSERT_TRUE(test::waitUntil([&] { return host->property("chosen").toString() == "paid"; }));
    EXPECT_FALSE(driver.find(unpaid, "singleChoiceBox")->property("checked").toBool())
        << "choosing one unticks the other";
    EXPECT_TRUE(driver.find(paid, "singleChoiceBox")->property("checked").toBool());
    snackbars().closeAll();
    screenshot("single_choice_option_group");
    // Tapping the chosen one clears the choice, as unticking its box does.
    tap("singleChoiceOption_paid");
    // A cleared choice is a null value, not an empty string; a page that reads chosen has to tell
    // the two apart.
    ASSERT_TRUE(test::waitUntil([&] { return host->property("chosen").isNull(); }));
    settle();
    // From here the taps land on the box inside the option and not on the option around it, in the
    // second group, whose value is chosenType. Both ways must choose on the first tap and clear on
    // the second.
    ASSERT_TRUE(driver.tap(satis, "singleChoiceBox"));
    ASSERT_TRUE(
        test::waitUntil([&] { return host->property("chosenType").toString() == "SATIS"; }));
    settle();
    ASSERT_TRUE(driver.tap(satis, "singleChoiceBox"));
    ASSERT_TRUE(test::waitUntil([&] { return host->property("chosenType").isNull(); }));
    // The box is checked as well as the value, since a tap on the box could leave it ticked
    // although the choice is gone.
    EXPECT_FALSE(driver.find(satis, "singleChoiceBox")->property("checked").toBool());
}

TEST_F(InvoiceActionPagesTest, TheTotalsPanelsFoldTheirRowsEachOnItsOwnSwipe)
{
    modals().showSheet(
        QUrl::fromLocalFile(QStringLiteral(BRANTEL_TEST_QML_DIR "/TotalsPanelsHost.qml")));
    waitForPage("totalsPanelsHost");
    QQuickItem *host = driver.find("totalsPanelsHost");
    ASSERT_TRUE(host);
    // Each panel's parts keep their names: the outgoing ones as they were, the incoming ones
    // with "incoming" in front.
    for (const char *name :
         {"toggleInvoiceDetails", "invoiceTotalAmount", "totalsRow_invoice_total_vat",
          "toggleIncomingDetails", "incomingTotalAmount", "incomingTotalsRow_invoice_total_vat"})
        EXPECT_TRUE(driver.find(QString::fromLatin1(name))) << name;
    // The amount is compared as shown, with a decimal comma, so this also covers its format.
    EXPECT_EQ(driver.find("invoiceTotalAmount")->property("text").toString(), "240,00");

    // A swipe over the total, judged by the way it moves when it is let go: the outgoing
    // panel opens its rows on a swipe down and folds them on a swipe up, the incoming one the
    // other way round. A long swipe that turns back at its end goes by its end; a short flick
    // counts; a pointer that rested before it let go changes nothing.
    struct Swipe
    {
        std::vector<int> moves; // vertical steps, in order
        bool restsFirst = false;
    };
    // In downThenBack the pointer ends 56 below its start (60 - 4) and still counts as a swipe up,
    // because its last step went up. upThenBack ends 56 above its start and counts as down. This
    // separates judging by the last movement from judging by the distance covered.
    const Swipe down {{60}}, up {{-60}};
    const Swipe downThenBack {{60, -4}}, upThenBack {{-60, 4}};
    const Swipe flickDown {{5}}, flickUp {{-5}};
    const Swipe downAndRest {{60}, true}, upAndRest {{-60}, true};
    // collapsed is the state before the swipe, and toggles says whether the swipe should change
    // it. An outgoing panel already folded and swiped "down, ending up" is told to fold again, so
    // toggles is false; the same swipe on an open one folds it, so toggles is true. The swipe
    // pointers refer to the locals above, which outlive the table.
    const struct
    {
        const char *editor;
        const char *total;
        bool collapsed;
        const Swipe *swipe;
        const char *name;
        bool toggles;
    } cases[] = {
        {"outgoingItems", "invoiceTotalAmount", true, &down, "down", true},
        {"outgoingItems", "invoiceTotalAmount", true, &up, "up", false},
        {"outgoingItems", "invoiceTotalAmount", false, &up, "up", true},
        {"outgoingItems", "invoiceTotalAmount", false, &down, "down", false},
        {"outgoingItems", "invoiceTotalAmount", true, &flickDown, "a short flick down", true},
        {"outgoingItems", "invoiceTotalAmount", true, &downThenBack, "down, ending up", false},
        {"outgoingItems", "invoiceTotalAmount", false, &downThenBack, "down, ending up", true},
        {"outgoingItems", "invoiceTotalAmount", true, &downAndRest, "down, then a rest", false},
        {"incomingItems", "incomingTotalAmount", true, &up, "up", true},
        {"incomingItems", "incomingTotalAmount", true, &down, "down", false},
        {"incomingItems", "incomingTotalAmount", false, &down, "down", true},
        {"incomingItems", "incomingTotalAmount", false, &up, "up", false},
        {"incomingItems", "incomingTotalAmount", true, &flickUp, "a short flick up", true},
        {"incomingItems", "incomingTotalAmount", false, &downThenBack, "down, ending up", false},
        {"incomingItems", "incomingTotalAmount", true, &downThenBack, "down, ending up", true},
        {"incomingItems", "incomingTotalAmount", false, &upThenBack, "up, ending down", true},
        {"incomingItems", "incomingTotalAmount", false, &downAndRest, "down, then a rest", false},
        {"incomingItems", "incomingTotalAmount", true, &upAndRest, "up, then a rest", false},
    };
    // A panel is at rest once its body's height has grown or shrunk to its rows and total.
    const auto atRest = [&] {
        for (const char *name : {"invoiceTotalAmount", "incomingTotalAmount"}) {
            QQuickItem *totalRow = driver.find(QString::fromLatin1(name))->parentItem();
            if (totalRow->parentItem()->height() != totalRow->y() + totalRow->height())
                return false;
        }
        return true;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.editor << " collapsed " << c.collapsed << ", " << c.name);
        QObject *editor = host->property(c.editor).value<QObject *>();
        ASSERT_TRUE(editor);
        // Sets the starting state directly, so a pass doesn't depend on how the one before it
        // ended.
        editor->setProperty("collapsed", c.collapsed);
        // Folding moves the total row. The point to press is worked out after the panels have
        // stopped, or the press would land beside the total.
        ASSERT_TRUE(test::waitUntil(atRest));
        settle();
        QQuickItem *total = driver.find(QString::fromLatin1(c.total));
        QPoint at = total->mapToScene({total->width() / 2, total->height() / 2}).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        // The steps accumulate: {60, -4} moves the pointer to 60 and then to 56 below the press.
        for (int step : c.swipe->moves) {
            at += QPoint(0, step);
            QTest::mouseMove(window(), at);
        }
        // The pause comes before the release and without a move, so the pointer is standing still
        // when it is let go and the earlier movement must no longer count.
        if (c.swipe->restsFirst)
            QTest::qWait(300);
        // Released at the last point reached, so that the release adds no step that could change
        // the direction.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);
        // Read at once, without a wait: collapsed has to change with the release itself, while the
        // height may still be on its way.
        EXPECT_EQ(editor->property("collapsed").toBool(), c.toggles ? !c.collapsed : c.collapsed);
    }

    // The incoming panel's rows come and go on their own curve; the outgoing one's start fast
    // and end slowly.
    QQuickItem *incoming = driver.find("IncomingInvoiceTotalsPanel");
    ASSERT_TRUE(incoming);
    // The four numbers are compared one by one and in order, so a change to the curve in the QML
    // needs the same change here.
    EXPECT_EQ(incoming->property("heightCurve").toList(), (QVariantList {0.18, 1.0, 0.04, 1.0}));
}

TEST_F(InvoiceActionPagesTest, ThePaymentInformationSheetListsThePayments)
{
    // Two receipts, one money in and one money out. The second has no transaction date, so the
    // sheet also has to cope with a payment that lacks one.
    const std::vector payments {
        api::PaymentReceiptDtoBuilder()
            .setReceiptType(api::PaymentReceiptTypes::Proceed)
            .setReceiptTypeName("Tahsilat")
            .setAmount(4000)
            .setCurrencyCode("TRY")
            .setTransactionDate(api::DateTime::utc(2026, 12, 16, 10))
            .build(),
        api::PaymentReceiptDtoBuilder()
            .setReceiptType(api::PaymentReceiptTypes::Payment)
            .setReceiptTypeName("Ödeme")
            .setAmount(250)
            .setCurrencyCode("TRY")
            .build(),
    };
    ActBalanceSummary act(
        api::ActDtoBuilder().setId("a1").setLegalName("Marmara Gıda Ltd. Şti.").build(),
        std::nullopt);
    // The remaining 8450.75 is the total of 12450.75 from invoiceOf less the 4000 of the first
    // receipt; the 250 paid out doesn't enter into it.
    showInvoicePaymentInfoSheet(modals(), payments,
                                invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::Ticari)
                                    .setRemTotal(8450.75)
                                    .setCurrencyCode("TRY")
                                    .build(),
                                act);
    waitForPage("InvoicePaymentInfoSheet");
    // The tiles are numbered from zero, so paymentInfoTile_1 is the second payment and its
    // presence shows that the list goes past the first.
    EXPECT_TRUE(driver.isShown("paymentInfoTile_1"));
    // The expected text is made from the translation by filling its @PIECE placeholder, so the
    // check holds in whichever language the test runs.
    EXPECT_EQ(textOf("paymentInfoCount"), tr("piece").replace("@PIECE", "2"));
    EXPECT_EQ(textOf("actLegalName"), "Marmara Gıda Ltd. Şti.");
    snackbars().closeAll();
    screenshot("invoice_payment_info_sheet");

    // The first sheet is closed so that the checks below are about the one opened without
    // payments.
    modals().closeAll();
    showInvoicePaymentInfoSheet(
        modals(), {}, invoiceOf(InvoiceStatuses::Sent, InvoiceScenarios::Ticari).build(), act);
    waitForPage("InvoicePaymentInfoSheet");
    // The remaining amount has to show without any payments, even though this invoice sets neither
    // a remaining total nor a currency code.
    EXPECT_TRUE(driver.isShown("paymentInfoRemaining"));
    EXPECT_FALSE(driver.isShown("paymentInfoPayments")) << "no payments, no section";
    EXPECT_FALSE(driver.isShown("paymentInfoCount"));
}
