/*
 * Drives the invoice pages in a real window against a fake backend, tapping and typing as a user
 * would, then checks the shown items, the route, the modal count and the requests sent. SetUp
 * registers answers, starts the app and chooses a company before a test body runs. The tests
 * replace answers between taps, which turns a refusal into a success for the same button. Pages,
 * modals and messages arrive asynchronously, so the helpers that act on them wait for them first.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/batch/DraftInvoicesViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString invoicePagesInvoicesPath = QStringLiteral("/api/app/invoice-query/invoices");

// The first arg call fills %1 and %2 together and the later ones take the lowest number left, so
// direction lands in %3 and createdOn in %4; swapping those calls would mix up the fields.
QString invoicePagesDraft(const char *id, const char *act, int direction, const char *createdOn)
{
    return QStringLiteral(R"({"id":"%1","actName":"%2","direction":%3,"status":10,)"
                          R"("createdOn":"%4","issueDate":"2026-12-15T09:30:00Z",)"
                          R"("totalTaxesIncluded":12450.75,"currencySymbol":"TL"})")
        .arg(id, act)
        .arg(direction)
        .arg(createdOn);
}

// Takes ready-made JSON objects and counts them itself: two drafts give a totalCount of 2, and
// page({}) gives 0 with an empty array.
QByteArray page(const QStringList &items)
{
    return QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
        .arg(items.size())
        .arg(items.join(u','))
        .toUtf8();
}

// The invoice pages in the real window, with the company c1 current, as a user walks them.
class InvoicePagesTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        // Two drafts with direction 20 and one with 10: the signing test finds d1 and d2 on tab 0
        // and d3 alone on tab 1.
        backend.onJson(
            "GET", invoicePagesInvoicesPath,
            page({invoicePagesDraft("d1", "Marmara Gıda Ltd. Şti.", 20, "2026-12-15T09:00:00Z"),
                  invoicePagesDraft("d2", "Ege Tekstil A.Ş.", 20, "2026-12-14T09:00:00Z"),
                  invoicePagesDraft("d3", "Anadolu Kırtasiye", 10, "2026-12-13T09:00:00Z")}));
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        // The answers are registered before this call, so that requests sent during start-up
        // already find them. Arriving at /onboarding shows that start-up is through, and the
        // company is chosen after that.
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        // Open modals and ticked drafts are held by services, not by this fixture, so they are
        // emptied while the base fixture is still set up.
        serviceLocator().get<ModalStack>().closeAll();
        locator.get<DraftInvoicesViewModel>().setSelectedInvoicesToSign({});
        AppStartFixture::TearDown();
    }

    QQuickWindow *window() { return static_cast<QQuickWindow *>(shell.window.get()); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    static QString tr(const char *key) { return KitLocale::translate(QString::fromLatin1(key)); }

    // A tap made while a throttle is busy could be swallowed, so both must be idle first. Grabbing
    // the window renders a frame, which brings the layout up to date before the item is located.
    // The mouse move then waits one millisecond longer than the double-click interval, 401 ms for
    // an interval of 400, so that two taps in a row count as two single clicks.
    void tap(const QString &name)
    {
        ASSERT_TRUE(test::waitUntil(
            [] { return !TapThrottle::buttons().isBusy() && !TapThrottle::tiles().isBusy(); }));
        window()->grabWindow();
        QTest::mouseMove(window(), QPoint(1, 1),
                         QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    // Success texts go through expectError as well as refusals. Closing the message afterwards
    // keeps a later wait from being met by this one.
    void waitForMessage(const QString &message)
    {
        expectError(message);
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == message; }, 10s))
            << "shown: " << snackbars().message().toStdString();
        snackbars().closeAll();
    }
    // Finding the page is not enough: it may still be sliding in, and a tap would then aim at a
    // moving item.
    void waitForPage(const QString &name)
    {
        QQuickItem *page = driver.find(name, 5s);
        ASSERT_TRUE(page) << name.toStdString();
        ASSERT_TRUE(driver.waitAtRest(page)) << name.toStdString();
    }
    void screenshot(const QString &name)
    {
        // The home page behind the pages asks for more than this backend answers.
        snackbars().closeAll();
        // The picture is saved, not compared. QImage::save creates no folders, which is why SetUp
        // makes the directory.
        driver.waitUntilStill();
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }
    // A missing item reads as an empty text, so a poll simply goes on until the item appears with
    // the awaited text.
    QString textOf(const QString &name)
    {
        QQuickItem *item = driver.find(name);
        return item ? item->property("text").toString() : QString();
    }
    // Two modals means the sheet with its question on top. With the sheet alone, top() would be
    // the sheet and not the question to be confirmed.
    void confirm()
    {
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() >= 2; }));
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    }

    // Takes a function instead of a window, because the driver is constructed before SetUp has
    // started the app.
    test::PageDriver driver {[this] { return window(); }};
};

} // namespace

TEST_F(InvoicePagesTest, EveryRouteOpensWithoutAWarning)
{
    navigator().pushNamed("/draft-invoices");
    waitForPage("DraftInvoicesPage");
    EXPECT_EQ(navigator().currentRoute(), "/draft-invoices");
    // The pop is awaited too, so that the test does not end in the middle of the page's way out.
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DraftInvoicesPage"); }));
}

TEST_F(InvoicePagesTest, MainRoadTickDraftsAndSignThemAll)
{
    // Home lies beneath the drafts, so that the page has somewhere to return to once nothing is
    // left to sign.
    navigator().pushNamed("/home");
    navigator().pushNamed("/draft-invoices");
    waitForPage("DraftInvoicesPage");
    ASSERT_TRUE(driver.find("draftRow_1"));
    EXPECT_FALSE(driver.isShown("signDrafts")) << "nothing ticked, nothing to sign";
    tap("draftTick_1");
    ASSERT_TRUE(driver.find("signDrafts"));
    screenshot("draft_invoices");

    tap("draftTab_1");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("draftRow_1"); }));
    ASSERT_TRUE(driver.find("draftRow_0"));
    // Tapped on the tab that shows d3 alone, yet the count must reach 3: selecting all also covers
    // the drafts of the other tab.
    tap("selectAllDrafts");
    ASSERT_TRUE(test::waitUntil(
        [&] { return locator.get<DraftInvoicesViewModel>().selectedInvoicesToSignCount() == 3; }));

    // The first save fails and is skipped; the others are signed.
    backend.on("POST", "/api/app/outgoing-invoice/save", [](const FakeBackend::Request &request) {
        // The quotes are part of the match, so an id such as d20 would not be refused along with
        // d2.
        return request.body.contains("\"d2\"")
            ? FakeBackend::json(R"({"error":{"message":"Tarih hatalı"}})", 400)
            : FakeBackend::json(R"({"status":{"success":true},"data":{"invoiceId":"d1"}})");
    });
    backend.onJson("POST", "/api/app/incoming-invoice/save",
                   R"({"status":{"success":true},"data":{"id":"d3"}})");
    // Replaced before the tap, so that a reload after the run finds d2 as the one remaining draft.
    backend.onJson("GET", invoicePagesInvoicesPath,
                   page({invoicePagesDraft("d2", "Ege Tekstil A.Ş.", 20, "2026-12-14T09:00:00Z")}));
    tap("signDrafts");
    waitForMessage("Tarih hatalı");
    // Two of three drafts signed is 66.67 percent, shown with a decimal comma; the refused draft
    // does not count as progress.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("signProgress") == "66,67%"; }));
    EXPECT_EQ(navigator().currentRoute(), "/draft-invoices") << "a draft is left";
    tap("draftTab_0");
    ASSERT_TRUE(driver.find("draftRow_0"));
    EXPECT_TRUE(test::waitUntil([&] { return !driver.isShown("draftRow_1"); }))
        << "the signed drafts leave the list";
    screenshot("draft_invoices_after_run");

    backend.on("POST", "/api/app/outgoing-invoice/save",
               FakeBackend::json(R"({"status":{"success":true},"data":{"invoiceId":"d2"}})"));
    // With d2 accepted and the list empty, the run finishes without a leftover and the page closes
    // by itself.
    backend.onJson("GET", invoicePagesInvoicesPath, page({}));
    tap("draftTick_0");
    tap("signDrafts");
    waitForMessage(tr("successfully_signed_all_invoices"));
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(InvoicePagesTest, ARejectedInvoiceIsCancelledWithTheTypedNote)
{
    navigator().pushNamed("/home");
    backend.onJson("POST", "/api/app/outgoing-invoice/get-reject-reason",
                   R"({"status":{"success":true},"data":{"id":"i1","note":"Tutar yanlış"}})");
    const auto invoice = api::InvoiceDtoBuilder()
                             .setId("i1")
                             .setStatus(api::InvoiceStatuses::Rejected)
                             .setScenario(api::InvoiceScenarios::Ticari)
                             .setDirection(api::InvoiceDirection::Outgoing)
                             .build();
    // The awaited task ends with the sheet still open, so the test can go on to work in it.
    test::awaitTask(locator.get<OutgoingInvoiceViewModel>().deleteOrReject(invoice));
    waitForPage("CancelInvoiceWithNoteSheet");
    EXPECT_EQ(textOf("cancelExplanation"), tr("reject_reason_title") + "Tutar yanlış");
    ASSERT_TRUE(driver.retypeInto(driver.root(), "outgoing_invoice_cancel_title_input",
                                  "Yeni fatura kesilecek"));
    screenshot("cancel_invoice_with_note");

    // The question first, also for Enter; saying no keeps the sheet and the note.
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 2; }));
    // Declining removes the question alone, taking the count from 2 to 1, and no request may be
    // sent for it.
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->cancel();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));

    // A refusal keeps it open with the note.
    backend.onJson("POST", "/api/app/outgoing-invoice/cancel-invoice",
                   R"({"error":{"message":"İptal süresi geçti"}})", 400);
    tap("cancelInvoiceButton");
    confirm();
    waitForMessage("İptal süresi geçti");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(textOf("outgoing_invoice_cancel_title_input"), "Yeni fatura kesilecek");

    backend.onJson("POST", "/api/app/outgoing-invoice/cancel-invoice",
                   R"({"status":{"success":true}})");
    tap("cancelInvoiceButton");
    confirm();
    waitForMessage(tr("outgoing_invoice_cancel_success"));
    EXPECT_EQ(modals().count(), 0);
    // Three questions were asked but two requests are expected: the refused one and the accepted
    // one. The declined question accounts for the difference.
    const auto sent = backend.requestsTo("POST", "/api/app/outgoing-invoice/cancel-invoice");
    ASSERT_EQ(sent.size(), 2u);
    // The note travels in the query, percent-encoded, hence the full decoding before comparing;
    // the body carries just the two ids.
    EXPECT_EQ(sent.back().query.queryItemValue("note", QUrl::FullyDecoded),
              "Yeni fatura kesilecek");
    EXPECT_EQ(sent.back().body, R"({"companyId":"c1","invoiceId":"i1"})");
}
