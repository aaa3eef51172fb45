#include "features/despatch/DespatchRowMenus.h"
#include "features/despatch/DespatchStore.h"

#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/MenuLines.h"

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString byIdPath = QStringLiteral("/api/app/despatch-query/*");
const QString incomingBase = QStringLiteral("/api/app/incoming-despatch");
const QString outgoingBase = QStringLiteral("/api/app/outgoing-despatch");

QByteArray oneDespatch(const char *id, int direction, int status)
{
    return QStringLiteral(R"({"status":{"success":true},"data":%1})")
        .arg(test::despatchJson(id, "IRS-NEW", direction, status))
        .toUtf8();
}

api::DespatchDto despatch(api::DespatchStatuses status,
                          std::optional<api::ReceiptAdviceStatuses> receipt = std::nullopt,
                          api::DespatchScenarios scenario = api::DespatchScenarios::Temel,
                          bool withInvoice = false)
{
    api::DespatchDtoBuilder builder;
    builder.setId("d1").setStatus(status).setScenario(scenario).setReceiptAdviceStatus(receipt);
    if (withInvoice) {
        api::ListBuilder<std::string> invoices;
        invoices.replace(api::List<std::string>(std::vector<std::string> {"i1"}));
        builder.setCorrelatedInvoiceIds(std::move(invoices));
    }
    return builder.build();
}

class DespatchActionsTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        // Each list holds d1, d2 (twice) and d3.
        backend.on("GET", queryPath, [](const FakeBackend::Request &request) {
            const int direction = request.query.queryItemValue("Direction").toInt();
            QStringList rows;
            for (const char *id : {"d1", "d2", "d2", "d3"})
                rows << test::despatchJson(id, id, direction);
            return FakeBackend::json(test::pagedJson(rows, 4));
        });
        test::awaitTask(store().getOutgoingDespatches());
        test::awaitTask(store().getIncomingDespatches());
        backend.clearRequests();
        snackbars().closeAll();
    }

    // A sheet stands in for the row's action sheet.
    void openSheet()
    {
        ConfirmDialogOptions sheet;
        sheet.titleKey = QStringLiteral("row_sheet");
        modals().showConfirmDialog(std::move(sheet));
    }
    static QStringList ids(const QList<api::DespatchDto> &rows)
    {
        QStringList list;
        for (const auto &row : rows)
            list << QString::fromStdString(row.id().value_or("")) + ":"
                    + QString::fromStdString(row.docNo().value_or(""));
        return list;
    }
    QStringList sentPaths() const
    {
        QStringList paths;
        for (const auto &request : backend.requests())
            paths << request.method + " " + request.path;
        return paths;
    }
};

} // namespace

TEST_F(DespatchActionsTest, ChangesSendTheirRequestReloadTheRowAndSayDone)
{
    using Action = std::function<QCoro::Task<>(DespatchStore &)>;
    struct Case
    {
        const char *name;
        Action run;
        QString path;
        QByteArray body;
        bool outgoing;
        const char *successKey;
        bool sheetCloses;
    } cases[] = {
        {"import", [](DespatchStore &s) { return s.importIncomingDespatch("d2"); },
         incomingBase + "/import", R"({"companyId":"c1","despatchId":"d2"})", false,
         "T:despatch_imported_successfully", true},
        {"confirm", [](DespatchStore &s) { return s.confirmIncomingDespatch("d2"); },
         incomingBase + "/send-receipt-advice",
         R"({"companyId":"c1","despatchId":"d2","isAccepted":true})", false,
         "T:despatch_confirmed_successfully", true},
        {"reject", [](DespatchStore &s) { return s.rejectIncomingDespatch("d2", "Eksik koli"); },
         incomingBase + "/send-receipt-advice",
         R"({"companyId":"c1","despatchId":"d2","rejectReason":"Eksik koli","isAccepted":false})",
         false, "T:despatch_rejected_successfully", true},
        {"sign incoming", [](DespatchStore &s) { return s.saveIncomingDespatch("d2"); },
         incomingBase + "/save", R"({"companyId":"c1","despatchId":"d2"})", false,
         "T:despatch_saved_successfully", true},
        {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); },
         outgoingBase + "/send-to-provider", R"({"companyId":"c1","despatchId":"d2"})", true,
         "T:despatch_sent_successfully", false},
        {"back to draft", [](DespatchStore &s) { return s.setSavedOutgoingDespatchAsDraft("d2"); },
         outgoingBase + "/set-saved-as-draft", R"({"companyId":"c1","despatchId":"d2"})", true,
         "T:despatch_saved_as_draft", true},
        {"receipt",
         [](DespatchStore &s) {
             return s.processOutgoingReceipt(api::DespatchDtoBuilder().setId("d2").build());
         },
         outgoingBase + "/import-partially-accepted", R"({"companyId":"c1","despatchId":"d2"})",
         true, "T:despatch_receipt_successfully_processed", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.onJson("POST", c.path, R"({"status":{"success":true},"data":{"id":"d2"}})");
        backend.onJson("GET", byIdPath, oneDespatch("d2", c.outgoing ? 20 : 10, 40));
        backend.clearRequests();
        snackbars().closeAll();
        modals().closeAll();
        openSheet();
        test::awaitTask(c.run(store()));
        EXPECT_EQ(sentPaths(),
                  QStringList({"POST " + c.path, "GET /api/app/despatch-query/d2/despatch-by-id"}));
        EXPECT_EQ(backend.requests()[0].body, c.body);
        const auto &rows = c.outgoing ? store().outgoingDespatches() : store().incomingDespatches();
        EXPECT_EQ(ids(rows), QStringList({"d1:d1", "d2:IRS-NEW", "d3:d3"}))
            << "the row keeps its place and its doubles go";
        EXPECT_EQ(message(), c.successKey);
        EXPECT_EQ(modals().count(), c.sheetCloses ? 0 : 1);
    }

    // Without an id nothing is sent.
    backend.clearRequests();
    test::awaitTask(store().importIncomingDespatch(std::nullopt));
    test::awaitTask(store().sendOutgoingDespatch(std::nullopt));
    test::awaitTask(store().processOutgoingReceipt(api::DespatchDtoBuilder().build()));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DespatchActionsTest, AReloadLeavesTheListAloneWhenItHasNothingToReplace)
{
    backend.onJson("GET", byIdPath, oneDespatch("d9", 20, 40));
    test::awaitTask(store().getAndReplaceOutgoingDespatchById("d9"));
    EXPECT_EQ(store().outgoingDespatches().size(), 4) << "a despatch not in the list is not added";
    backend.onJson("GET", byIdPath, R"({"status":{"success":true}})");
    test::awaitTask(store().getAndReplaceOutgoingDespatchById("d2"));
    EXPECT_EQ(ids(store().outgoingDespatches()), QStringList({"d1:d1", "d2:d2", "d2:d2", "d3:d3"}));
    backend.onJson("GET", byIdPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getAndReplaceOutgoingDespatchById("d2")), "Kayıt reddedildi");
    EXPECT_EQ(message(), "") << "the caller shows it";
}

TEST_F(DespatchActionsTest, AnAnswerWhoseEnvelopeSaysNoIsShownAsAFailure)
{
    using Action = std::function<QCoro::Task<>(DespatchStore &)>;
    struct Case
    {
        const char *name;
        Action run;
        QString path;
        QByteArray answer;
        QString shown;
    } cases[] = {
        {"send", [](DespatchStore &s) { return s.sendOutgoingDespatch("d2"); },
         outgoingBase + "/send-to-provider",
         R"({"status":{"success":false,"message":"Entegratör yanıt vermedi"}})",
         "Entegratör yanıt vermedi"},
        {"sign", [](DespatchStore &s) { return s.saveOutgoingDespatch("d2"); },
         outgoingBase + "/save", R"({"status":{"success":false}})", "T:error_message"},
        {"import", [](DespatchStore &s) { return s.importIncomingDespatch("d2"); },
         incomingBase + "/import", R"({"status":{"success":false,"message":"Bulunamadı"}})",
         "Bulunamadı"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.onJson("POST", c.path, c.answer);
        backend.clearRequests();
        snackbars().closeAll();
        modals().closeAll();
        openSheet();
        EXPECT_EQ(failureOf(c.run(store())), c.shown);
        EXPECT_EQ(message(), c.shown) << "no success message";
        EXPECT_EQ(sentPaths(), QStringList({"POST " + c.path})) << "no reload, no send offered";
        EXPECT_EQ(modals().count(), 1) << "the sheet stays open";
    }
}

TEST_F(DespatchActionsTest, ARefusedReceiptAdviceStillClosesTheSheetAndReloadsTheRow)
{
    backend.onJson("POST", incomingBase + "/send-receipt-advice", test::refusedJson, 400);
    backend.onJson("GET", byIdPath, oneDespatch("d2", 10, 50));
    openSheet();
    EXPECT_EQ(failureOf(store().confirmIncomingDespatch("d2")), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/d2/despatch-by-id"), 1u);
    EXPECT_EQ(store().incomingDespatches()[1].docNo(), "IRS-NEW")
        << "the row shows what the backend holds, nothing marked answered by the app";
    EXPECT_EQ(message(), "Kayıt reddedildi");

    // A reject without an id still asks, but reloads no row by an empty id.
    backend.clearRequests();
    EXPECT_TRUE(failureOf(store().rejectIncomingDespatch(std::nullopt, "Eksik")));
    EXPECT_EQ(sentPaths(), QStringList({"POST " + incomingBase + "/send-receipt-advice"}));

    // Any other refused change leaves the sheet open and the row as it was.
    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", incomingBase + "/import", test::refusedJson, 400);
    openSheet();
    EXPECT_EQ(failureOf(store().importIncomingDespatch("d3")), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(sentPaths(), QStringList({"POST " + incomingBase + "/import"}));
    EXPECT_EQ(message(), "Kayıt reddedildi");

    // A reload that fails after a change is shown in place of the success.
    snackbars().closeAll();
    backend.onJson("POST", incomingBase + "/save", R"({"status":{"success":true}})");
    backend.onJson("GET", byIdPath, R"({"error":{"message":"Okunamadı"}})", 500);
    EXPECT_EQ(failureOf(store().saveIncomingDespatch("d3")), "Okunamadı");
    EXPECT_EQ(message(), "Okunamadı");
}

TEST_F(DespatchActionsTest, SigningAnOutgoingDraftOffersToSendIt)
{
    registerProvider();
    backend.onJson("POST", outgoingBase + "/save", R"({"status":{"success":true}})");
    backend.onJson("POST", outgoingBase + "/send-to-provider", R"({"status":{"success":true}})");
    backend.onJson("GET", byIdPath, oneDespatch("d1", 20, 21));
    openSheet();
    test::awaitTask(store().saveOutgoingDespatch("d1"));
    EXPECT_EQ(only("POST", outgoingBase + "/save").body,
              R"({"companyId":"c1","despatchId":"d1","invoiceSvcProviderRegistrationId":"reg-1"})");
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(modals().count(), 1) << "the sheet closed, the question is open";
    EXPECT_EQ(topDialog()->titleKey(), "despatch_will_be_send_to_provider");
    EXPECT_EQ(topDialog()->contentKey(), "despatch_will_be_send_to_provider_desc");
    EXPECT_EQ(message(), "") << "signing alone says nothing";

    topDialog()->cancel();
    test::spinFor(50ms);
    EXPECT_EQ(sent("POST", outgoingBase + "/send-to-provider"), 0u);

    test::awaitTask(store().saveOutgoingDespatch("d1"));
    topDialog()->confirm();
    test::waitUntil([&] { return snackbars().isVisible(); });
    EXPECT_EQ(only("POST", outgoingBase + "/send-to-provider").body,
              R"({"companyId":"c1","despatchId":"d1","invoiceSvcProviderRegistrationId":"reg-1"})");
    EXPECT_EQ(message(), "T:despatch_sent_successfully");
}

TEST_F(DespatchActionsTest, DeletingADraftReloadsTheWholeList)
{
    backend.on("DELETE", "*", FakeBackend::json(test::okJson));
    openSheet();
    test::awaitTask(store().deleteIncomingDespatch("d2"));
    EXPECT_EQ(sentPaths(),
              QStringList({"DELETE " + incomingBase + "/d2/draft-despatch", "GET " + importPath,
                           "GET " + queryPath}))
        << "the refresh imports quietly first";
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(message(), "T:despatch_deleted_successfully");

    backend.clearRequests();
    test::awaitTask(store().deleteOutgoingDespatch("d3"));
    EXPECT_EQ(sentPaths(),
              QStringList({"DELETE " + outgoingBase + "/d3/draft-despatch", "POST " + checkPath,
                           "GET " + queryPath}));
}

TEST_F(DespatchActionsTest, LiveStatusAsksTheProviderThenReadsTheBrief)
{
    const QString briefPath = "/api/app/despatch-query/d1/despatch-brief";
    backend.onJson("GET", outgoingBase + "/despatch-current-status", test::okJson);
    backend.onJson("GET", byIdPath,
                   R"({"status":{"success":true},"data":{"createdByName":"Ayşe",)"
                   R"("integratorStatusDescription":"Alıcıya ulaştı"}})");
    const auto outgoing = api::DespatchDtoBuilder()
                              .setId("d1")
                              .setDirection(api::DespatchDirection::Outgoing)
                              .build();
    test::awaitTask(store().getGIBLiveStatus(outgoing));
    EXPECT_EQ(
        sentPaths(),
        QStringList({"GET " + outgoingBase + "/despatch-current-status", "GET " + briefPath}));
    EXPECT_EQ(query(backend.requests()[0]), "CompanyId=c1&DespatchId=d1");
    ASSERT_TRUE(store().despatchBriefs());
    EXPECT_EQ(store().despatchBriefs()->integratorStatusDescription(), "Alıcıya ulaştı");

    // A refused status keeps the old brief.
    backend.clearRequests();
    backend.onJson("GET", incomingBase + "/despatch-current-status", test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getGIBLiveStatus(api::DespatchDtoBuilder().setId("d1").build())),
              "Kayıt reddedildi");
    EXPECT_EQ(sentPaths(), QStringList({"GET " + incomingBase + "/despatch-current-status"}));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_TRUE(store().despatchBriefs());

    // A brief answer without data leaves none.
    backend.onJson("GET", byIdPath, R"({"status":{"success":true}})");
    test::awaitTask(store().getDespatchBriefs("d1"));
    EXPECT_FALSE(store().despatchBriefs());
}

TEST_F(DespatchActionsTest, SheetEntriesFollowTheStatus)
{
    using S = api::DespatchStatuses;
    EXPECT_EQ(test::menuLines(incomingDespatchMenuEntries(despatch(S::Draft))),
              QStringList({"edit edit edit", "delete delete delete", "preview preview visibility",
                           "-previewDocument preview picture_as_pdf",
                           "-previewReceipt preview_receipt receipt", "sign sign verified_user",
                           "-reject reject_despatch block",
                           "-rematch rematch_stocks_or_services compare_arrows",
                           "-confirm confirm_despatch done_all", "-import proccess move_to_inbox",
                           "details despatch_details info"}));
    struct Case
    {
        api::DespatchDto despatch;
        bool outgoing;
        QStringList enabled;
    } cases[] = {
        {despatch(S::WaitingConfirmation),
         false,
         {"previewDocument", "reject", "confirm", "details"}},
        {despatch(S::PartiallyAccepted),
         false,
         {"previewDocument", "previewReceipt", "rematch", "details"}},
        {despatch(S::WaitingImport), false, {"previewDocument", "rematch", "import", "details"}},
        {despatch(S::Draft, std::nullopt, api::DespatchScenarios::Temel, true),
         true,
         {"edit", "preview", "previewInvoice", "sign", "delete", "repeat", "details"}},
        {despatch(S::Saved), true, {"preview", "send", "setAsDraft", "repeat", "details"}},
        {despatch(S::Accepted, api::ReceiptAdviceStatuses::Imported),
         true,
         {"previewDocument", "previewReceipt", "share", "repeat", "details"}},
        {despatch(S::PartiallyAccepted, api::ReceiptAdviceStatuses::WaitingImport),
         true,
         {"previewDocument", "processReceipt", "share", "repeat", "details"}},
        {despatch(S::Sent, std::nullopt, api::DespatchScenarios::Paper),
         true,
         {"previewDocument", "repeat", "details"}},
    };
    for (const auto &c : cases) {
        QStringList enabled;
        for (const MenuEntry &entry : c.outgoing ? outgoingDespatchMenuEntries(c.despatch)
                                                 : incomingDespatchMenuEntries(c.despatch))
            if (entry.enabled)
                enabled << entry.action;
        EXPECT_EQ(enabled, c.enabled) << enabled.join(' ').toStdString();
    }
}

// A rejection that does not go through leaves its form open, so that the reason typed into it
// is there for another try, and reads the row again so that it shows what the backend holds.
TEST_F(DespatchActionsTest, AFailedRejectionKeepsItsFormOpen)
{
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString shown;
    };
    const QString deadline = QStringLiteral("T:deadline_exceeded_exception_message");
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"a done answer whose envelope says no",
         FakeBackend::json(R"({"status":{"success":false,"message":"Kayıt reddedildi"}})"),
         "Kayıt reddedildi"},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), deadline},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), deadline},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang), deadline},
    };
    const QString advicePath = incomingBase + "/send-receipt-advice";
    backend.onJson("GET", byIdPath, oneDespatch("d2", 10, 50));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        backend.clearRequests();
        backend.on("POST", advicePath, c.reply);
        openSheet();
        const auto failure = failureOf(store().rejectIncomingDespatch("d2", "Eksik teslim"));
        EXPECT_EQ(failure, c.shown);
        EXPECT_EQ(message(), c.shown);
        EXPECT_EQ(modals().count(), 1) << "the form stays with its reason";
        EXPECT_EQ(sent("GET", "/api/app/despatch-query/d2/despatch-by-id"), 1u);
        EXPECT_EQ(store().incomingDespatches()[1].docNo(), "IRS-NEW");
        modals().closeAll();
    }

    // A confirmation the provider answers with a no is a failure too: its sheet closes, the
    // row is read again, and no success is shown.
    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", advicePath,
                   R"({"status":{"success":false,"message":"Entegratör reddetti"}})");
    openSheet();
    EXPECT_EQ(failureOf(store().confirmIncomingDespatch("d2")), "Entegratör reddetti");
    EXPECT_EQ(message(), "Entegratör reddetti");
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/d2/despatch-by-id"), 1u);
}
