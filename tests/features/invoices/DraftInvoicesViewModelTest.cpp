/*
 * Runs the signing of selected draft invoices against a fake backend and checks what is sent, in
 * which order, and where the user ends up. A test puts drafts into the view model's selection,
 * starts a run, then reads the outcome from the recorded save requests, the progress, the store's
 * draft list, the route and the snackbar. The save path follows the draft's direction, and a
 * refused draft does not stop the ones after it. Each test begins on the drafts page, so a route
 * of /home marks a run that left nothing over.
 */
#include "features/invoices/batch/DraftInvoicesViewModel.h"

#include "features/invoices/InvoiceStore.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/Settled.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString outgoingSave = QStringLiteral("/api/app/outgoing-invoice/save");
const QString incomingSave = QStringLiteral("/api/app/incoming-invoice/save");
const QString draftInvoicesViewModelInvoicesPath
    = QStringLiteral("/api/app/invoice-query/invoices");

class DraftInvoicesViewModelTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        backend.onJson("POST", outgoingSave, test::okJson);
        backend.onJson("POST", incomingSave, test::idJson);
        navigator().pushNamed("/draft-invoices");
    }
    void TearDown() override
    {
        // Emptied while the fixture is still up, because drafts() finds the view model through the
        // fixture's locator.
        drafts().setSelectedInvoicesToSign({});
        InvoiceFixture::TearDown();
    }
    DraftInvoicesViewModel &drafts() { return locator.get<DraftInvoicesViewModel>(); }

    // The hour is the only part of the creation time that differs between drafts, so it alone
    // decides the signing order.
    static api::InvoiceDto draft(const char *id, int hour, api::InvoiceDirection direction)
    {
        return api::InvoiceDtoBuilder()
            .setId(id)
            .setDirection(direction)
            .setCreatedOn(api::DateTime::utc(2026, 12, 1, hour))
            .build();
    }
    // The invoice ids of the saves, in the order they were sent.
    QStringList savedIds() const
    {
        QStringList ids;
        // Splitting {"companyId":"c1","invoiceId":"d9"} at its quotes gives companyId as part 1,
        // c1 as part 3, invoiceId as part 5 and d9 as part 7. The index therefore depends on the
        // order of the two keys in the body.
        for (const auto &request : backend.requests())
            if (request.path.endsWith("/save"))
                ids << QString::fromUtf8(request.body).section('"', 7, 7);
        return ids;
    }
};

} // namespace

TEST_F(DraftInvoicesViewModelTest, DraftsAreSignedOldestFirstEachThroughItsDirection)
{
    const auto out = api::InvoiceDirection::Outgoing;
    const auto in = api::InvoiceDirection::Incoming;
    // Handed in as 10, 9 and 11 o'clock, so the expected d9, d10, d11 cannot come from the order
    // of selection.
    drafts().setSelectedInvoicesToSign(
        {draft("d10", 10, out), draft("d9", 9, in), draft("d11", 11, out)});
    EXPECT_EQ(drafts().selectedInvoicesToSignCount(), 3);
    test::awaitTask(drafts().signSelectedInvoices());
    EXPECT_EQ(savedIds(), (QStringList {"d9", "d10", "d11"}));
    EXPECT_EQ(only("POST", incomingSave).body, R"({"companyId":"c1","invoiceId":"d9"})");
    EXPECT_EQ(drafts().progress(), 1.0);
    EXPECT_EQ(drafts().selectedInvoicesToSignCount(), 0);
    EXPECT_EQ(sent("GET", draftInvoicesViewModelInvoicesPath), 2u)
        << "the drafts and the last transactions";
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(message(), "T:successfully_signed_all_invoices");
}

TEST_F(DraftInvoicesViewModelTest, AFailedDraftIsReportedAndSkipped)
{
    const auto out = api::InvoiceDirection::Outgoing;
    backend.on("POST", outgoingSave, [](const FakeBackend::Request &request) {
        return request.body.contains("\"d2\"")
            ? FakeBackend::json(R"({"status":{"success":false,"message":"d2 imzalanamadı"}})")
            : FakeBackend::json(test::okJson);
    });
    // The reload after the run still lists d2, which is what keeps one draft in the store and the
    // page open.
    backend.onJson("GET", draftInvoicesViewModelInvoicesPath,
                   test::pagedJson({test::invoiceJson("d2")}));
    std::vector<double> steps;
    QObject::connect(&drafts(), &DraftInvoicesViewModel::progressChanged,
                     [&] { steps.push_back(drafts().progress()); });
    drafts().setSelectedInvoicesToSign(
        {draft("d1", 1, out), draft("d2", 2, out), draft("d3", 3, out)});
    test::awaitTask(drafts().signSelectedInvoices());
    // Progress counts signed drafts, not tried ones: d1 gives 1/3, the refused d2 reports no step,
    // d3 gives 2/3, and 1.0 is not reached.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(steps[1], 2.0 / 3);
    EXPECT_EQ(message(), "d2 imzalanamadı");
    EXPECT_EQ(drafts().selectedInvoicesToSignCount(), 0);
    EXPECT_EQ(store().draftInvoicesList().size(), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/draft-invoices") << "the page stays, no success";

    // Every selected draft signed while others are left: no message either.
    snackbars().closeAll();
    backend.on("POST", outgoingSave, FakeBackend::json(test::okJson));
    drafts().setSelectedInvoicesToSign({draft("d1", 1, out)});
    EXPECT_TRUE(drafts().isAllDraftInvoicesSelected()) << "one of one listed is all";
    test::awaitTask(drafts().signSelectedInvoices());
    EXPECT_EQ(navigator().currentRoute(), "/draft-invoices");
    // A message that must not come cannot be waited for, so the event loop gets time to show one.
    test::spinFor(100ms);
    EXPECT_FALSE(snackbars().isVisible());
}

// A second tap while the run goes on signs nothing again; a failed reload after the run is
// shown as itself and the run stays done.
TEST_F(DraftInvoicesViewModelTest, ARunSignsEachDraftOnceAndAFailedReloadAfterItIsItsOwn)
{
    const auto out = api::InvoiceDirection::Outgoing;
    backend.failAnswer("GET", draftInvoicesViewModelInvoicesPath, 1,
                       FakeBackend::refused("Taslaklar okunamadı"), true);
    recordShownMessages();
    store().setDraftInvoicesList({draft("d1", 1, out), draft("d2", 2, out), draft("d3", 3, out)});
    drafts().setSelectedInvoicesToSign({draft("d1", 1, out), draft("d2", 2, out)});
    // Neither call is awaited, so the second arrives while the first run is still under way.
    drafts().sign();
    drafts().sign();
    ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Taslaklar okunamadı"); }));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(savedIds(), (QStringList {"d1", "d2"}));
    EXPECT_EQ(drafts().progress(), 1.0);
    EXPECT_EQ(drafts().selectedInvoicesToSignCount(), 0);
    QStringList listed;
    // The reload fails, so d1 and d2 can only have left this list because the run itself took them
    // out.
    for (const auto &invoice : store().draftInvoicesList())
        listed << QString::fromStdString(invoice.id().value_or(""));
    EXPECT_EQ(listed, QStringList {"d3"}) << "the signed drafts are listed as drafts";
    backend.clearFailures();
}
