/*
 * Walks the invoice archive's pages in a real window against a faked backend: from the settings
 * page to the proposed periods, one period's list, its filter sheet, the export and the saved
 * zips. SetUp registers the backend's answers, starts the app with a company and a user, and gives
 * both archive view models folders over one temporary directory, so that the zip exported from one
 * page is the zip listed on the next. The long walk waits for pages, requests and messages as it
 * goes, and its steps rely on the page the step before left open.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/archive/InvoiceArchiveFileViewModel.h"
#include "features/invoices/archive/InvoiceArchiveViewModel.h"
#include "features/session/UserStore.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/ShareSheet.h"
#include "platform/SnackbarQueue.h"
#include "shell/LoadingOverlay.h"
#include "shell/TapThrottle.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The index must be one digit, since it also ends the day of issueDate: 2 gives ettn e2, a total
// of 2361 and the day 2026-12-02. The first arg() fills %1 in all three of its places at once.
QString archived(int index, const char *status)
{
    return QStringLiteral(
               R"({"companyPeriodId":"p1","ettn":"e%1","docNo":"GIB20260000000%1",)"
               R"("receiverName":"Marmara Gıda Ltd. Şti.","total":%2,)"
               R"("currencyCode":"TRY","status":"%3","issueDate":"2026-12-0%1T09:00:00Z",)"
               R"("invoiceTypeName":"SATIŞ","invoiceType":10,"invoiceScenario":20})")
        .arg(index)
        .arg(1180.5 * index)
        .arg(status);
}

// The UBL archive's pages in the real window, as a user walks them from the settings page.
class InvoiceArchivePagesTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        answerStartAndHome();
        backend.onJson(
            "GET", "/api/app/invoice-ubl/default-filters/*",
            R"({"status":{"success":true},"data":[)"
            R"({"startDate":"2026-11-01T00:00:00Z","endDate":"2026-11-30T20:59:59Z","isCompleted":true,"totalCount":14},)"
            R"({"startDate":"2026-12-01T00:00:00Z","endDate":"2026-12-31T20:59:59Z","isCompleted":false,"totalCount":3}]})");
        // The same three rows answer whichever period or search is asked for, so a search has to
        // be checked by the request it sends and not by the rows that come back.
        backend.onJson(
            "GET", "/api/app/invoice-ubl",
            QStringLiteral(R"({"status":{"success":true},"totalCount":3,"items":[%1,%2,%3]})")
                .arg(archived(1, "BASARIYLA TAMAMLANDI"), archived(2, "Rejected"),
                     archived(3, "BASARIYLA TAMAMLANDI"))
                .toUtf8());
        FakeBackend::Reply zip;
        // The space ends the \x04 escape; a hex digit in its place would be read as part of the
        // escape.
        zip.body = "PK\x03\x04 zip";
        zip.contentType = "application/zip";
        backend.on("POST", "/api/app/invoice-ubl/export-list", zip);
        startWithFirstCompany();
        locator.get<UserStore>().setCurrentUser(api::UserDetailsDtoBuilder().setId("u-1").build());
        // The unary plus turns each lambda into a plain function pointer, so both have one type
        // and a single loop can serve both view models. A lambda without captures cannot reach the
        // fixture's locator, hence serviceLocator().
        for (auto *setFolders :
             {+[](std::unique_ptr<KnownFolders> f) {
                  serviceLocator().get<InvoiceArchiveViewModel>().setKnownFolders(std::move(f));
              },
              +[](std::unique_ptr<KnownFolders> f) {
                  serviceLocator().get<InvoiceArchiveFileViewModel>().setKnownFolders(std::move(f));
              }}) {
            auto folders = std::make_unique<FakeKnownFolders>();
            folders->downloadsFolder = downloads.path();
            setFolders(std::move(folders));
        }
        auto sheet = std::make_unique<FakeShareSheet>();
        // Taken before the move, which leaves sheet empty. The fixture only borrows the object, so
        // the pointer is of no use once TearDown has replaced the sheet.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
    }
    void TearDown() override
    {
        setShareSheet(nullptr);
        PageFixture::TearDown();
    }

    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST_F(InvoiceArchivePagesTest, EveryRouteOpensWithoutAWarning)
{
    openEachRoute({"/invoice-archive-default", "/invoice-archive", "/invoice-archive-file"});
}

TEST_F(InvoiceArchivePagesTest, MainRoadPeriodListExportAndSavedZips)
{
    openHome();
    navigator().pushNamed("/settings");
    waitForPage("SettingsPage");
    tap("settingsEntry_invoice_archive");
    waitForPage("InvoiceArchiveDefaultPage");
    // Index 1 is the second of the two periods answered, so finding it shows that the whole answer
    // was drawn.
    ASSERT_TRUE(driver.find("archivePeriod_1"));
    screenshot("invoice_archive_default");

    // The newest period first; the second opens its list.
    tap("archivePeriod_1");
    waitForPage("InvoiceArchivePage");
    ASSERT_TRUE(driver.find("archiveRow_2"));
    screenshot("invoice_archive_list");

    tap("archiveRow_1");
    ASSERT_TRUE(driver.find("archiveRowMenu", 3s));
    screenshot("invoice_archive_row_menu");
    modals().closeAll();

    // A search within the shown period, from the filter sheet.
    backend.clearRequests();
    tap("archiveFilterButton");
    waitForPage("InvoiceArchiveFilterSheet");
    typeIn("InvoiceArchiveFilterSheet", "filter_search_title_input", "Marmara");
    screenshot("invoice_archive_filter");
    tapIn("InvoiceArchiveFilterSheet", "archiveFilterApply");
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", "/api/app/invoice-ubl").empty(); }));
    // The requests were cleared before the sheet opened, so the first one found here is the search
    // and not the load that opened the period.
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/invoice-ubl")
                  .front()
                  .query.queryItemValue("CriteriaStr"),
              "Marmara");
    // The filter sheet has to be gone before the export button beneath it is tapped.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    tap("archiveExportButton");
    ASSERT_TRUE(driver.waitAtRest(driver.find("archiveExportMenu", 3s)));
    EXPECT_EQ(textOf("optionsSheetTitle"), tr("other"));
    tap("optionTile_export");
    waitForPage("InvoiceArchiveExportSheet");
    tap("exportChoice_excel");
    screenshot("invoice_archive_export");
    // A double tap on apply is one export; a slow zip shows in the top bar what has arrived.
    FakeBackend::Reply slowZip;
    // 800 bytes that arrive bit by bit, 25 ms apart, so that the progress stays on screen long
    // enough to be seen.
    slowZip.body = QByteArray("PK\x03\x04") + QByteArray(796, 'z');
    slowZip.contentType = "application/zip";
    slowZip.fault = FakeBackend::Fault::Drip;
    slowZip.dripInterval = 25ms;
    backend.on("POST", "/api/app/invoice-ubl/export-list", slowZip);
    settle();
    // The two taps follow each other with no wait between them, and the count of export requests
    // further down shows whether the second started anything.
    driver.tap("exportApply");
    driver.tap("exportApply");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("topBarArchiveProgress"); }, 10s));
    screenshot("invoice_archive_export_progress");
    // The message becomes tappable when there is a saved zip to lead to; if that does not happen
    // in time, the text that is shown is printed with the failure.
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().tappable(); }, 20s))
        << snackbars().message().toStdString();
    EXPECT_EQ(backend.requestsTo("POST", "/api/app/invoice-ubl/export-list").size(), 1u);

    // The message leads to the saved zips; the row shares its zip.
    snackbars().tap();
    waitForPage("InvoiceArchiveFilePage");
    ASSERT_TRUE(driver.find("archiveFile_0"));
    screenshot("invoice_archive_files");
    tap("archiveFile_0");
    ASSERT_TRUE(test::waitUntil([&] { return shares->shares.size() == 1; }));
    EXPECT_TRUE(shares->shares.front().name.endsWith(".zip"));

    tap("archiveFileDelete");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() >= 1; }));
    // Confirmed through the state object that the modal carries in its properties, not by a tap on
    // a button.
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("archiveFile_0"); }));
}
