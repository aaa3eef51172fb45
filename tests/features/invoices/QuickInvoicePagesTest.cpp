/*
 * Drives the quick invoice actions page in a real window against a fake backend: the page is
 * opened by its route, two drafts are ticked and sent, and clicks are tried again after a file
 * dialog was cancelled. The fixture registers the answers that start-up needs, runs the bootstrap
 * and sets the current company, in that order, before a test body begins. Tests act through tap
 * and waitForPage, which wait for the window to be ready, and judge the result by the view model,
 * the navigator and the requests the backend recorded. Answers are replaced in the middle of a
 * test to decide what the next read brings.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/home/HomeViewModel.h"
#include "features/invoices/batch/QuickInvoiceQueryViewModel.h"
#include "platform/FilePicker.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString quickInvoicePagesInvoicesPath = QStringLiteral("/api/app/invoice-query/invoices");
const QString sendPath
    = QStringLiteral("/api/app/outgoing-invoice/multiple-save-and-send-to-provider");

// The two-argument arg fills %1 and %2 in one pass, and the second call puts the total in the %3
// that is left. It stands unquoted there, so 1250.5 arrives as a JSON number.
QString quickInvoicePagesDraft(const char *id, const char *act, double total)
{
    return QStringLiteral(R"({"id":"%1","status":10,"direction":20,"actName":"%2",)"
                          R"("docNo":"","issueDate":"2026-12-01T09:00:00Z","total":%3,)"
                          R"("currencyCode":"TRY"})")
        .arg(id, act)
        .arg(total);
}

// The quick invoice actions page in the real window, with company c1 current.
class QuickInvoicePagesTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        // The answers below are registered before bootstrap, so that start-up's own requests find
        // them.
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson(
            "GET", quickInvoicePagesInvoicesPath,
            QStringLiteral(R"({"status":{"success":true},"totalCount":2,"items":[%1,%2]})")
                .arg(quickInvoicePagesDraft("d1", "Güneş Yapı Ltd. Şti.", 1250.5),
                     quickInvoicePagesDraft("d2", "Deniz Nakliyat", 300))
                .toUtf8());
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/company/*", R"({"status":{"success":true}})");
        test::awaitTask(bootstrap(shell), 20s);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an app
        // that is only half started.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // QImage::save creates no folders, and screenshot() asserts that the saving worked.
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        // Sheets a test left open are closed while the app still stands, before the base fixture
        // takes it down.
        serviceLocator().get<ModalStack>().closeAll();
        AppStartFixture::TearDown();
    }

    QQuickWindow *window() { return static_cast<QQuickWindow *>(shell.window.get()); }
    void tap(const QString &name)
    {
        // Two taps in a row, as on the two rows below, would otherwise meet a throttle still busy
        // with the first.
        ASSERT_TRUE(test::waitUntil(
            [] { return !TapThrottle::buttons().isBusy() && !TapThrottle::tiles().isBusy(); }));
        window()->grabWindow();
        // The delay is one millisecond more than the double-click interval, so Qt does not join
        // this press and the one before into a double click: an interval of 400 gives a wait of
        // 401.
        QTest::mouseMove(window(), QPoint(1, 1),
                         QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
        ASSERT_TRUE(driver.tap(name)) << "nothing to tap: " << name.toStdString();
    }
    void waitForPage(const QString &name)
    {
        // The page must first exist and then come to rest, so that later taps do not aim at items
        // still moving.
        QQuickItem *page = driver.find(name, 5s);
        ASSERT_TRUE(page) << name.toStdString();
        ASSERT_TRUE(driver.waitAtRest(page)) << name.toStdString();
    }
    void screenshot(const QString &name)
    {
        driver.waitUntilStill();
        // The picture is not compared with another: only a null image or a failed save fails the
        // test.
        const QImage image = window()->grabWindow();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(image.save(QStringLiteral(BRANTEL_SCREENSHOT_DIR "/%1.png").arg(name)));
    }

    // The driver gets a callable and no pointer, because this member is built before SetUp has
    // run; the window is looked up when it is asked for.
    test::PageDriver driver {[this] { return window(); }};
};

} // namespace

TEST_F(QuickInvoicePagesTest, EveryRouteOpensWithoutAWarning)
{
    navigator().pushNamed("/quick-invoice-actions");
    waitForPage("QuickInvoiceActionsPage");
    EXPECT_EQ(navigator().currentRoute(), "/quick-invoice-actions");
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickInvoiceActionsPage"); }));
}

TEST_F(QuickInvoicePagesTest, MainRoadTickTwoDraftsAndSendThem)
{
    // As the home sheet's drafts tile opens it.
    locator.get<HomeViewModel>().openQuickInvoiceActions("sign",
                                                         "invoice_quick_actions_draft_title", 10);
    waitForPage("QuickInvoiceActionsPage");
    // Rows count from 0, so finding row 1 shows that both drafts are listed.
    ASSERT_TRUE(driver.find("quickInvoiceRow_1", 5s));
    EXPECT_FALSE(driver.isShown("quickInvoiceRun")) << "nothing ticked yet";
    tap("quickInvoiceRow_0");
    tap("quickInvoiceRow_1");
    QuickInvoiceQueryViewModel &query = locator.get<QuickInvoiceQueryViewModel>();
    ASSERT_TRUE(test::waitUntil([&] { return query.selectedInvoicesCount() == 2; }));
    ASSERT_TRUE(driver.find("quickInvoiceRun", 5s));
    screenshot("quick_invoice_actions");

    // A mixed batch, d1 taken and d2 refused with a message. The selection must be empty
    // afterwards even so.
    backend.onJson("POST", sendPath,
                   R"({"status":{"success":true},"data":{"saveAndSendToProviderResultDtos":[)"
                   R"({"invoiceId":"d1","isSuccess":true},{"invoiceId":"d2","isSuccess":false,)"
                   R"("message":"Alıcı etiketi yok","actName":"Deniz Nakliyat",)"
                   R"("actVknTckn":"9876543210"}]}})");
    // The sent draft is no draft any more: the list read after the run leaves it out.
    backend.onJson("GET", quickInvoicePagesInvoicesPath,
                   QStringLiteral(R"({"status":{"success":true},"totalCount":1,"items":[%1]})")
                       .arg(quickInvoicePagesDraft("d2", "Deniz Nakliyat", 300))
                       .toUtf8());
    // The reload uses the same path as the reads that filled the page, so only a count taken
    // before the run can tell them apart.
    const auto listsBefore = backend.requestsTo("GET", quickInvoicePagesInvoicesPath).size();
    tap("quickInvoiceRun");
    ASSERT_TRUE(driver.find("quickActionResultSheet", 10s));
    EXPECT_EQ(backend.requestsTo("POST", sendPath).size(), 1u);
    EXPECT_EQ(query.selectedInvoicesCount(), 0);
    // The sheet opens on the batch's own answer; the reload follows it.
    EXPECT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", quickInvoicePagesInvoicesPath).size() > listsBefore;
    }));
    // With one item left d2 moves up to row 0: row 1 goes while status_d2 stays.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("quickInvoiceRow_1"); }));
    EXPECT_TRUE(driver.isShown("status_d2"));
    // The list removes the sent invoice's row; its item goes once the events have run.
    EXPECT_TRUE(test::waitUntil([&] { return !driver.isShown("status_d1"); }))
        << "the sent invoice no longer reads as a draft";
    screenshot("quick_invoice_actions_result");
    tap("quickActionResultClose");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("quickActionResultSheet"); }));
    EXPECT_EQ(navigator().currentRoute(), "/quick-invoice-actions");
}

TEST_F(QuickInvoicePagesTest, TheWindowAnswersClicksAfterAFileDialogCloses)
{
    locator.get<HomeViewModel>().openQuickInvoiceActions("sign",
                                                         "invoice_quick_actions_draft_title", 10);
    waitForPage("QuickInvoiceActionsPage");
    QQuickItem *first = driver.find("quickInvoiceRow_0", 5s);
    ASSERT_NE(first, nullptr);
    QuickInvoiceQueryViewModel &query = locator.get<QuickInvoiceQueryViewModel>();

    // A dialog that opens while a press is held takes its release; cancelled, it must leave
    // the window as it found it.
    const QPoint pressed
        = first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint();
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, pressed);
    bool dialogShown = false;
    QStringList buttons;
    // saveFileName blocks in the dialog's own event loop, so the timer is armed before the call
    // and fires inside that loop. The locals it captures by reference are alive then, as this
    // function is still waiting in the call.
    QTimer::singleShot(300, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialogShown = true;
            // Qt marks a mnemonic with an ampersand in the text; it is removed so that the plain
            // word can be compared.
            for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                buttons << button->text().remove(u'&');
            dialog->close();
        }
    });
    SystemFilePicker picker;
    EXPECT_EQ(picker.saveFileName("BrantelOne_belge.pdf"), std::nullopt);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(buttons.contains(QStringLiteral("İptal")))
        << "Qt's own texts in Turkish: " << buttons.join(u'|').toStdString();

    // Row 1 goes first because the held press landed on row 0. A count of exactly 1 also shows
    // that the press whose release was lost did not tick row 0.
    tap("quickInvoiceRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return query.selectedInvoicesCount() == 1; }))
        << "the window ignores clicks";
    tap("quickInvoiceRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return query.selectedInvoicesCount() == 2; }));
    screenshot("quick_invoice_actions_after_a_dialog");
}
