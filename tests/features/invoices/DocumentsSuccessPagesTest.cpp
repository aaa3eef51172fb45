/*
 * Drives the invoice pages and sheets by pushing routes, tapping items and calling the stores,
 * then checks what comes out: the route stack, the texts, the action sheets asked for and the
 * files shared. SetUp registers the backend's replies, starts the app, chooses a company and puts
 * recording fakes behind the share sheet, the folders and the action sheets, leaving the stack at
 * /home. Tests that leave a success page set the selected invoice first, because its direction
 * decides which list comes next. Pages and sheets change over time, so the checks poll for a state
 * before they read it. TearDown takes back the fakes and the selections before the base fixture
 * closes.
 */
#include "BuildSettings.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/batch/DraftInvoicesViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/Navigator.h"
#include "platform/ShareSheet.h"
#include "tests/app/PageFixture.h"
#include "tests/features/stock/StockFixture.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/modals/CountdownConfirmation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString documentsSuccessPagesInvoicesPath = QStringLiteral("/api/app/invoice-query/invoices");

// Builds one draft as JSON text without escaping, so an act with a quote or a backslash would
// break the reply. The direction decides which sheet a tap opens: 20 ends in the outgoing one
// (d2), 10 in the incoming one (d3).
QString documentsSuccessPagesDraft(const char *id, const char *act, int direction,
                                   const char *createdOn)
{
    // The first arg call fills %1 and %2 together; each later one takes the lowest marker left, so
    // direction must come before createdOn. A percent sign with a digit inside id or act would be
    // picked up by those later calls.
    return QStringLiteral(R"({"id":"%1","actName":"%2","direction":%3,"status":10,"type":10,)"
                          R"("createdOn":"%4","issueDate":"2026-12-15T09:30:00Z",)"
                          R"("total":12450.75,"currencyId":949})")
        .arg(id, act)
        .arg(direction)
        .arg(createdOn);
}

// One sent invoice for both directions. Other checks lean on its values: the act name and document
// number reappear in the shared file's name, and the total in the question asked before signing.
api::InvoiceDto invoice(api::InvoiceDirection direction)
{
    return api::InvoiceDtoBuilder()
        .setId("i1")
        .setActName("Çelik Ltd. Şti.")
        .setDocNo("GIB2026000000007")
        .setStatus(api::InvoiceStatuses::Sent)
        .setScenario(api::InvoiceScenarios::EArsiv)
        .setDirection(direction)
        .setTotal(250000.0)
        .setIssueDate(api::DateTime::utc(2026, 12, 1, 9))
        .build();
}

// The success page, the share sheet, the drafts page's rows and the quick result sheet in the
// real window, with the company c1 current, as a user walks them.
class DocumentsSuccessPagesTest : public test::PageFixture
{
protected:
    // The replies are registered before bootstrap, so that requests made during the start already
    // find them. Company, fakes and route follow once the app runs, since they need its stores and
    // its navigator.
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version", R"({"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", documentsSuccessPagesInvoicesPath,
                       test::pagedJson({documentsSuccessPagesDraft("d1", "Marmara Gıda Ltd. Şti.",
                                                                   20, "2026-12-15T09:00:00Z"),
                                        documentsSuccessPagesDraft("d2", "Ege Tekstil A.Ş.", 20,
                                                                   "2026-12-14T09:00:00Z"),
                                        documentsSuccessPagesDraft("d3", "Anadolu Kırtasiye", 10,
                                                                   "2026-12-13T09:00:00Z")}));
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", R"({"data":[]})");
        // The purchase list's own first load brings the span in from the provider and counts
        // the items still to match.
        backend.onJson("POST", "/api/app/incoming-invoice/list-incoming-invoices",
                       R"({"status":{"success":true},"data":[]})");
        backend.onJson("GET", "/api/app/stock-match/unmatched-invoice-items",
                       R"({"status":{"success":true},"items":[],"totalCount":0})");
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
        // The lambda is called on the spot, so the backend is given a finished Reply and not a
        // handler.
        backend.on("POST", "/api/app/outgoing-invoice/download-invoice-file", [] {
            FakeBackend::Reply reply;
            reply.body = "%PDF-1.7 belge";
            reply.contentType = "application/pdf";
            return reply;
        }());
        test::awaitTask(bootstrap(shell), 20s);
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, so
        // TearDown must not count on anything set up below this line.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        // Index 0 exists only because the awaited load above has brought in c1, the single company
        // in the reply.
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        auto sheet = std::make_unique<FakeShareSheet>();
        // The plain pointer is taken before the move, which leaves the local unique_ptr empty. It
        // lets a test read what was shared after the sheet has been handed over.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        store().setKnownFolders(std::move(folders));
        InvoiceActionSheets sheets;
        // Writes direction and id instead of opening a sheet, so the invoice i1 gives
        // "outgoing:i1". An invoice without an id leaves just the prefix.
        sheets.outgoing = [this](const api::InvoiceDto &shown) {
            sheetsShown << "outgoing:" + QString::fromStdString(shown.id().value_or(""));
        };
        sheets.incoming = [this](const api::InvoiceDto &shown) {
            sheetsShown << "incoming:" + QString::fromStdString(shown.id().value_or(""));
        };
        store().setActionSheets(std::move(sheets));
        // Leaves home alone on the stack; the tests that compare the full stack names start from
        // this.
        navigator().pushNamedAndRemoveAll("/home");
    }
    // The action sheets go first because their callbacks hold a pointer to this fixture and must
    // not outlive it. All of this needs the locator, so the base TearDown comes last.
    void TearDown() override
    {
        store().setActionSheets({});
        store().setSelectedInvoice(std::nullopt);
        store().setKnownFolders(std::make_unique<FakeKnownFolders>());
        setShareSheet(nullptr);
        locator.get<DraftInvoicesViewModel>().setSelectedInvoicesToSign({});
        PageFixture::TearDown();
    }
    InvoiceStore &store() { return locator.get<InvoiceStore>(); }
    // The home page behind the pages asks for more than this backend answers.
    void shot(const QString &name)
    {
        snackbars().closeAll();
        screenshot(name);
    }
    // Does not choose an invoice: the caller sets the selected one beforehand, or leaves it empty
    // on purpose.
    void openSuccessPage()
    {
        // As the form's opener leaves it: opened, so the page starts no new invoice itself.
        locator.get<OutgoingInvoiceViewModel>().markFormOpened();
        // The form lies under the success page as in real use. A later stack of just home and a
        // list therefore shows that leaving the page dropped the form too.
        navigator().pushNamed("/outgoing-invoice-form");
        navigator().pushNamed("/invoice-success");
        waitForPage("InvoiceSuccessPage");
    }

    // Takes the files saved as downloads and deletes them with the fixture.
    QTemporaryDir downloads;
    // Not owned; it is usable from SetUp until TearDown replaces the share sheet.
    FakeShareSheet *shares = nullptr;
    // One entry per sheet asked for, in order, as direction, colon and id.
    QStringList sheetsShown;
};

} // namespace

TEST_F(DocumentsSuccessPagesTest, EveryRouteOpensWithoutAWarning)
{
    // The routes are pushed without arguments and with no invoice selected, so each page has to
    // cope with having nothing to show.
    for (const char *route : {"/invoice-success", "/draft-invoices", "/quick-invoice-actions"}) {
        SCOPED_TRACE(route);
        navigator().pushNamed(route);
        ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == route; }));
        ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
        // Checked again after the page has come to rest, because a page could still send the user
        // on to the error route after its own route was reached.
        EXPECT_NE(navigator().currentRoute(), "/error");
        navigator().pushNamedAndRemoveAll("/home");
        ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    }
}

TEST_F(DocumentsSuccessPagesTest, AfterAnIncomingInvoiceActionsLeadToItsListWithItsSheet)
{
    // The invoice's list opens above home.
    store().setSelectedInvoice(invoice(api::InvoiceDirection::Incoming));
    openSuccessPage();
    EXPECT_EQ(textOf("invoiceSuccessTitle"), tr("congratulations"));
    shot("invoice_success");
    tap("invoiceSuccessActions");
    // Compares the whole stack, not just the top, so a form or success page left underneath fails
    // the test. The streamed text prints the real stack on failure.
    ASSERT_TRUE(test::waitUntil([&] {
        return navigator().stackNames() == QStringList {"/home", "/incoming-invoice-list"};
    })) << navigator().stackNames().join(' ').toStdString();
    EXPECT_EQ(sheetsShown, QStringList {"incoming:i1"});
    // The list loads itself a while after it opens; the next page opens over it once it has.
    waitForFirstLoad();

    // Back and "return_homepage" lead the same way, without a sheet.
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back);
        // The first walk left "incoming:i1" here, and the emptiness check below would trip over
        // it.
        sheetsShown.clear();
        // The direction is now outgoing, so the expected list differs from the first walk's. In
        // the first round the incoming list is still on the stack and has to be gone afterwards as
        // well.
        store().setSelectedInvoice(invoice(api::InvoiceDirection::Outgoing));
        openSuccessPage();
        if (back) {
            // A message on screen would take the back step for itself.
            snackbars().closeAll();
            modals().backStep();
        } else {
            tap("invoiceSuccessReturn");
        }
        ASSERT_TRUE(test::waitUntil([&] {
            return navigator().stackNames() == QStringList {"/home", "/outgoing-invoice-list"};
        })) << navigator().stackNames().join(' ').toStdString();
        EXPECT_TRUE(sheetsShown.isEmpty());
        waitForFirstLoad();
    }
}

TEST_F(DocumentsSuccessPagesTest, AnEditIsSaidToBeSavedANewInvoiceToBeCreated)
{
    struct Case
    {
        // An empty QVariant stands for a push without arguments, which must read the same as
        // edited set to false.
        QVariant arguments;
        const char *key;
    };
    const Case cases[] = {{QVariant(), "invoice_success"},
                          {QVariantMap {{"edited", false}}, "invoice_success"},
                          {QVariantMap {{"edited", true}}, "invoice_update_success"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        store().setSelectedInvoice(invoice(api::InvoiceDirection::Outgoing));
        navigator().pushNamed("/invoice-success", c.arguments);
        waitForPage("InvoiceSuccessPage");
        EXPECT_EQ(textOf("invoiceSuccessText"), tr(c.key));
        navigator().pushNamedAndRemoveAll("/home");
        // The next case must find its own page, not this one on its way out.
        ASSERT_TRUE(test::waitUntil([&] {
            // Qt holds back a deleteLater until control returns to the loop level it came from,
            // unless these events are sent by type as here. Without this the old page could stay
            // findable for the whole wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !driver.isShown("InvoiceSuccessPage");
        }));
    }
    // If both keys gave the same text, the loop above could not tell an edit from a new invoice.
    // The next check catches a key that merely comes back untranslated.
    EXPECT_NE(tr("invoice_update_success"), tr("invoice_success"));
    EXPECT_NE(tr("invoice_update_success"), "invoice_update_success") << "a text of its own";
}

TEST_F(DocumentsSuccessPagesTest, WithoutAnInvoiceActionsCannotBePressed)
{
    // No invoice is selected here, which is the state under test.
    openSuccessPage();
    tap("invoiceSuccessActions");
    // The tap has been handled when it returns: a button that took it would have left the page.
    EXPECT_TRUE(driver.find("invoiceSuccessActions")->property("disabled").toBool());
    EXPECT_EQ(navigator().currentRoute(), "/invoice-success");
    EXPECT_TRUE(sheetsShown.isEmpty());
    // Returning still works without an invoice, and with no direction to go by it leads to the
    // outgoing list.
    tap("invoiceSuccessReturn");
    ASSERT_TRUE(test::waitUntil([&] {
        return navigator().stackNames() == QStringList {"/home", "/outgoing-invoice-list"};
    }));
}

TEST_F(DocumentsSuccessPagesTest, DraftRowsTickApartAndATapOpensTheDraftsSheet)
{
    navigator().pushNamed("/draft-invoices");
    waitForPage("DraftInvoicesPage");
    ASSERT_TRUE(driver.find("draftRow_1"));
    // The count covers the two drafts with direction 20 and the one with 10.
    EXPECT_EQ(textOf("draftCount"), tr("piece").replace("@PIECE", "3"));
    tap("draftTick_0");
    tap("draftTick_1");
    DraftInvoicesViewModel &drafts = locator.get<DraftInvoicesViewModel>();
    // The ticks are read from the view model, so the test sees the selection that signing would
    // use and not just the look of the boxes.
    ASSERT_TRUE(test::waitUntil([&] { return drafts.selectedInvoicesToSignCount() == 2; }));
    ASSERT_TRUE(driver.find("signDrafts"));
    shot("draft_invoices_ticked");
    tap("card_d2");
    ASSERT_TRUE(test::waitUntil([&] { return sheetsShown == QStringList {"outgoing:d2"}; }));
    EXPECT_EQ(drafts.selectedInvoicesToSignCount(), 2) << "a tap on the card ticks nothing";
    // d3, the draft with direction 10, is reached through the second tab.
    tap("draftTab_1");
    tap("card_d3");
    // The entry of d2 is still in the list, so a size of 2 means that d3's has arrived and last()
    // is the new one.
    ASSERT_TRUE(test::waitUntil([&] { return sheetsShown.size() == 2; }));
    EXPECT_EQ(sheetsShown.last(), "incoming:d3");
}

TEST_F(DocumentsSuccessPagesTest, TheShareSheetSharesThePdfAndASignAboveTheLimitAsksFirst)
{
    store().showInvoiceShareSheet(invoice(api::InvoiceDirection::Outgoing));
    ASSERT_TRUE(driver.waitAtRest(driver.find("invoiceShareSheet", 5s)));
    EXPECT_TRUE(driver.isShown("optionTile_share_as_qr"));
    shot("invoice_share_sheet");
    tap("optionTile_share_as_pdf");
    ASSERT_TRUE(test::waitUntil([&] { return shares->shares.size() == 1; }, 10s));
    // "Çelik Ltd. Şti." becomes Celik_Ltd_Sti: Turkish letters turn into plain ones, dots go and
    // spaces become underscores. The document number follows, and endsWith leaves the prefix open.
    EXPECT_TRUE(shares->shares[0].name.endsWith("_Celik_Ltd_Sti_GIB2026000000007.pdf"));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("invoiceShareSheet"); }));

    // False as the second argument takes the QR option away; the call above, without it, offers
    // it.
    store().showInvoiceShareSheet(invoice(api::InvoiceDirection::Outgoing), false);
    ASSERT_TRUE(driver.find("invoiceShareSheet", 5s));
    EXPECT_FALSE(driver.isShown("optionTile_share_as_qr"));
    modals().closeAll();

    locator.get<OutgoingInvoiceViewModel>().confirmAndSignOutgoingInvoice(
        invoice(api::InvoiceDirection::Outgoing));
    ASSERT_TRUE(driver.find("countdownConfirmDialog", 5s));
    // The total 250000.0 is written the Turkish way, with a dot for thousands and a comma before
    // two decimals.
    EXPECT_TRUE(textOf("countdownMessage").contains("250.000,00 TL"));
    shot("invoice_sign_total_question");
    tap("countdownCancel");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("countdownConfirmDialog"); }));
    // Looked at only after the dialog has gone, so a save sent on cancelling would have had its
    // chance to show up.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/outgoing-invoice/save").empty());
}

TEST_F(DocumentsSuccessPagesTest, ADraftPreviewIsSharedFromItsSavedCopyWithoutASecondSave)
{
    // One page with one line of text; the reader finds its objects without the table.
    const QByteArray pdf
        = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
          "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
          "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]/Contents 4 0 R"
          "/Resources<</Font<</F1 5 0 R>>>>>>endobj\n"
          "4 0 obj<</Length 44>>stream\nBT /F1 24 Tf 40 100 Td (Taslak fatura) Tj ET\n"
          "endstream endobj\n"
          "5 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
          "trailer<</Root 1 0 R>>\n%%EOF\n";
    FakeBackend::Reply reply;
    // The /Length of 44 in this text counts the stream from BT to ET without the newline, so a
    // change to the drawn words has to change that number too.
    reply.body = pdf;
    reply.contentType = "application/pdf";
    backend.on("GET", "/api/app/outgoing-invoice/draft-invoice-as-stream", reply);
    api::InvoiceDtoBuilder draftInvoice;
    draftInvoice.setId("d1")
        .setActName("Marmara Gıda Ltd. Şti.")
        .setStatus(api::InvoiceStatuses::Draft)
        .setDirection(api::InvoiceDirection::Outgoing)
        .setIssueDate(api::DateTime::utc(2026, 12, 15, 9));
    const QString route = navigator().currentRoute();
    test::awaitTask(store().previewInvoiceFromSheet(draftInvoice.build()));
    // The draft has no document number, so the name ends in its issue date with the Turkish month
    // in plain letters: Aralık becomes Aralik, as Gıda becomes Gida.
    const QString name = QString::fromUtf8(settings::documentFilePrefix)
        + "_Marmara_Gida_Ltd_Sti_15_Aralik_2026.pdf";
    const QString saved = QDir(downloads.path()).filePath(name);
    EXPECT_TRUE(QFile::exists(saved));
    // An ASSERT, because the next line reads the first share and must not run on an empty list.
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].savedPath, saved) << "the saved copy is what is shared";
    EXPECT_EQ(navigator().currentRoute(), route) << "a preview never opens the viewer";
}

TEST_F(DocumentsSuccessPagesTest, TheQuickResultSheetSummarisesTheRun)
{
    struct Case
    {
        const char *name;
        int total;
        int success;
        QVariantList failed;
        QString summary;
    };
    const QString type = tr("invoice_quick_actions_draft_action_desc");
    // The message is left empty on purpose: the sheet has to show "-" in its place, with the title
    // as the detail.
    const QVariantList oneFailure {
        QVariantMap {{"title", "Deniz Nakliyat - 9876543210"}, {"message", QString()}}};
    // Some, none and all succeeded each have their own sentence. The failures are passed
    // separately from the counts, so "none" can list one failure for a total of two.
    const Case cases[] = {
        {"some", 3, 2, oneFailure,
         tr("quick_invoice_success_invoices")
             .replace("@TOTAL", "3")
             .replace("@SUCCESS", "2")
             .replace("@TYPE", type)},
        {"none", 2, 0, oneFailure, tr("quick_invoice_all_failed_invoices")},
        {"all",
         3,
         3,
         {},
         tr("quick_invoice_all_is_successed").replace("@TOTAL", "3").replace("@TYPE", type)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().showSheet(invoicesQmlUrl(QStringLiteral("QuickActionResultSheet.qml")),
                           {{"totalCount", c.total},
                            {"successCount", c.success},
                            {"failedItems", c.failed},
                            {"descriptionKey", "invoice_quick_actions_draft_action_desc"}});
        ASSERT_TRUE(driver.find("quickActionResultSheet", 5s));
        EXPECT_EQ(textOf("quickActionResultSummary"), c.summary);
        // The reason block depends on the failures: shown for "some" and "none", hidden for "all".
        EXPECT_EQ(driver.isShown("quickActionResultReason"), !c.failed.isEmpty());
        if (!c.failed.isEmpty()) {
            EXPECT_EQ(textOf("quickActionFailureMessage"), "-") << "a failure without a message";
            EXPECT_EQ(textOf("quickActionFailureDetail"), "Deniz Nakliyat - 9876543210");
        }
        QQuickItem *bar = driver.find("quickActionResultBar");
        ASSERT_NE(bar, nullptr);
        // Green needs every invoice to succeed, as with 3 of 3; 2 of 3 gives the same red as 0 of
        // 2.
        EXPECT_EQ(bar->property("color").value<QColor>(),
                  QColor(c.success == c.total ? "#37B08B" : "#DF4D79"));
        // Among the success counts 2, 0 and 3 this picks the partial run alone.
        if (c.success == 2)
            shot("quick_invoice_result_partial");
        modals().closeAll();
        // The next round looks for the same object names, so the old sheet must be gone or its
        // texts could be read instead.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("quickActionResultSheet"); }));
    }
}
