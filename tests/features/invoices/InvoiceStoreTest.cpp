/*
 * Drives the invoice store, and in the last test the query groups beneath it, against a fake
 * backend, checking both the requests sent and the state kept. A test registers a reply for a
 * method and path, runs a store task to its end with awaitTask, then reads the recorded requests
 * and the store's getters. A registered reply stays in force until the same route is given
 * another, while clearRequests empties just the record, so it comes before a step whose requests
 * are counted. The expectations rely on the fixture having company c1 and period p1 current.
 */
#include "features/invoices/InvoiceStore.h"

#include "api/rest/DespatchQueryApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "net/ApiClient.h"
#include "net/Failures.h"
#include "shell/ShownFailure.h"

#include "tests/features/invoices/InvoiceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The recent list, the drafts and the query group test all use this one route, so they are told
// apart by their query strings, not by the path.
const QString invoiceStoreInvoicesPath = QStringLiteral("/api/app/invoice-query/invoices");
// The period id is a path segment here, which is why the counts depend on a current period as well
// as on a company.
const QString countsPath = QStringLiteral("/api/app/invoice-query/invoice-counts/p1");
const QString scenariosPath = QStringLiteral("/api/app/act-query/a1/invoice-scenarios-by-act-id");
const QString notesPath = QStringLiteral("/api/app/invoice-note");

class InvoiceStoreTest : public test::InvoiceFixture
{
};

} // namespace

TEST_F(InvoiceStoreTest, LastTransactionsAskForTheTenNewestOutgoingThenBalanceAndCounts)
{
    backend.onJson("GET", invoiceStoreInvoicesPath,
                   test::pagedJson({test::invoiceJson("i1", 21), test::invoiceJson("i2", 20)}));
    backend.onJson("GET", countsPath,
                   test::listJson({R"({"status":10,"direction":20,"count":3,"scenario":100})"}));
    test::awaitTask(store().getLastTransactions());
    // The provider check has to have run exactly once by the end of the reload.
    EXPECT_EQ(calls, QStringList {"check"});
    const auto request = only("GET", invoiceStoreInvoicesPath);
    // List equality depends on order, so this pins the order of the keys as well as their values.
    // A list parameter goes out as one repeated key per element, here ten Statuses, and the ten
    // newest come from the descending sort together with MaxResultCount.
    EXPECT_EQ(queryOf(request),
              (QStringList {"CompanyId=c1", "Direction=20", "Statuses=10", "Statuses=20",
                            "Statuses=21", "Statuses=30", "Statuses=40", "Statuses=50",
                            "Statuses=60", "Statuses=70", "Statuses=80", "Statuses=-100",
                            "Sorting=createdOn desc", "MaxResultCount=10"}));
    // ASSERT ends the test on a wrong size, since the next line indexes the second element.
    ASSERT_EQ(store().lastTransactions().size(), 2u);
    EXPECT_EQ(store().lastTransactions()[1].id(), "i2");
    EXPECT_EQ(sent("GET", countsPath), 1u);
    EXPECT_EQ(sent("POST", "/api/app/company/get-company-balance"), 1u);
    ASSERT_EQ(store().invoiceStatusesAndCounts().size(), 1u);
    EXPECT_EQ(store().invoiceStatusesAndCounts()[0].count(), 3);

    // A failed request of the check of the provider's answers, or a stop it has told, does not
    // stop the reload; a fault in the check passes on, before any reload.
    const struct
    {
        const char *name;
        // An exception_ptr lets one table carry different exception types and rethrow each with
        // its own type. What decides is the cause inside: a ShownFailure around an ApiException
        // still reloads, one around a logic_error does not, and one without a cause counts as a
        // stop the user has been told of.
        std::exception_ptr failure;
        bool reloads;
    } cases[] = {
        {"refused", std::make_exception_ptr(ApiException(QStringLiteral("Hata"), 500, {})), true},
        {"shown request",
         std::make_exception_ptr(
             ShownFailure(QStringLiteral("Hata"),
                          std::make_exception_ptr(ApiException(QStringLiteral("Hata"), 500, {})))),
         true},
        {"stop already told", std::make_exception_ptr(ShownFailure(QStringLiteral("Adres yok"))),
         true},
        {"fault", std::make_exception_ptr(std::logic_error("no such row")), false},
        {"shown fault",
         std::make_exception_ptr(ShownFailure(
             QStringLiteral("Hata"), std::make_exception_ptr(std::logic_error("no such row")))),
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceListHooks hooks;
        // The unreachable co_return is what makes this lambda a coroutine, so the exception ends
        // up in the returned task and surfaces where that is awaited, not at the plain call. The
        // captured pointer lives in the closure, not in the coroutine's frame, and is read before
        // any suspension.
        hooks.checkOutgoingInvoiceResponses = [failure = c.failure]() -> QCoro::Task<> {
            std::rethrow_exception(failure);
            co_return;
        };
        store().setListHooks(hooks);
        // Without this the requests of the earlier cases would be counted in the sent check below.
        backend.clearRequests();
        if (c.reloads)
            test::awaitTask(store().getLastTransactions());
        else
            EXPECT_THROW(test::awaitTask(store().getLastTransactions()), std::exception);
        // Zero requests for a fault shows that it passed on before the list was asked for, not
        // after.
        EXPECT_EQ(sent("GET", invoiceStoreInvoicesPath), c.reloads ? 1u : 0u);
    }
}

TEST_F(InvoiceStoreTest, WithoutCompanyOrPeriodNothingIsAskedButDraftsAreAskedWithoutCompany)
{
    // One row is loaded first so that the empty list expected further down proves a clearing and
    // not just a list that was never filled.
    backend.onJson("GET", invoiceStoreInvoicesPath, test::pagedJson({test::invoiceJson("i1")}));
    test::awaitTask(store().getLastTransactions());
    ASSERT_EQ(store().lastTransactions().size(), 1u);

    // The company is still current here, so the missing period alone has to hold back the counts
    // request.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>());
    backend.clearRequests();
    test::awaitTask(store().getInvoiceStatusesAndCounts());
    EXPECT_TRUE(backend.requests().empty());

    // Leaving out the request is not enough: the rows already held have to go too, or they would
    // stay on view with no company.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(store().getLastTransactions());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(store().lastTransactions().empty());

    // Drafts are still asked for, with the CompanyId key left out altogether instead of sent
    // empty.
    test::awaitTask(store().getDraftInvoices());
    EXPECT_EQ(queryOf(only("GET", invoiceStoreInvoicesPath)),
              (QStringList {"Statuses=10", "Sorting=createdOn desc", "MaxResultCount=100"}));
}

TEST_F(InvoiceStoreTest, DraftsAreSplitByDirection)
{
    // The numbers after the id are status and direction: all three are drafts (10), o1 and o2 are
    // outgoing (20) and i1 is incoming (10). One answer therefore fills both lists, 2 + 1 = 3, and
    // each keeps the order of the answer.
    backend.onJson(
        "GET", invoiceStoreInvoicesPath,
        test::pagedJson({test::invoiceJson("o1", 10, 20), test::invoiceJson("i1", 10, 10),
                         test::invoiceJson("o2", 10, 20)}));
    test::awaitTask(store().getDraftInvoices());
    EXPECT_EQ(queryOf(only("GET", invoiceStoreInvoicesPath)),
              (QStringList {"CompanyId=c1", "Statuses=10", "Sorting=createdOn desc",
                            "MaxResultCount=100"}));
    ASSERT_EQ(store().outgoingDraftInvoiceList().size(), 2u);
    EXPECT_EQ(store().outgoingDraftInvoiceList()[1].id(), "o2");
    ASSERT_EQ(store().incomingDraftInvoiceList().size(), 1u);
    EXPECT_EQ(store().draftInvoiceCount(), 3);
}

TEST_F(InvoiceStoreTest, ScenariosOfAnActSkipUnknownNumbersAndGiveTheTypesOfTheFirst)
{
    // Scenario 999 is unknown and the last entry has no scenario, so both drop out with their
    // types. Scenario 20 becomes Ticari and 100 becomes EArsiv. The types then come from 20, the
    // first entry that is left: 10 is Satis, 40 is Tevkifat and the unknown 777 is dropped. Had
    // 999 still counted as the first, the result would be Satis alone.
    backend.onJson(
        "GET", scenariosPath,
        test::listJson({R"({"scenario":{"id":999,"name":"?"},"types":[{"id":10}]})",
                        R"({"scenario":{"id":20},"types":[{"id":10},{"id":777},{"id":40}]})",
                        R"({"scenario":{"id":100},"types":[{"id":60}]})",
                        R"({"types":[{"id":10}]})"}));
    test::awaitTask(store().getInvoiceScenariosAndTypesBasedOnAct(std::string("a1")));
    EXPECT_EQ(store().validScenariosForAct(),
              (std::vector {api::InvoiceScenarios::Ticari, api::InvoiceScenarios::EArsiv}));
    EXPECT_EQ(store().validTypesForScenario(),
              (std::vector {api::InvoiceTypes::Satis, api::InvoiceTypes::Tevkifat}));

    // Another scenario replaces the types instead of adding to them: 100 came with the single type
    // 60, which is Iade.
    test::awaitTask(store().getInvoiceTypesBasedOnScenario(api::InvoiceScenarios::EArsiv));
    EXPECT_EQ(store().validTypesForScenario(), std::vector {api::InvoiceTypes::Iade});
    test::awaitTask(store().getInvoiceTypesBasedOnScenario(api::InvoiceScenarios::Kamu));
    EXPECT_TRUE(store().validTypesForScenario().empty()) << "a scenario the act does not allow";

    // An act without scenarios empties them and leaves the types.
    test::awaitTask(store().getInvoiceTypesBasedOnScenario(api::InvoiceScenarios::Ticari));
    backend.onJson("GET", scenariosPath, test::listJson({}));
    test::awaitTask(store().getInvoiceScenariosAndTypesBasedOnAct(std::string("a1")));
    EXPECT_TRUE(store().validScenariosForAct().empty());
    // These two are Ticari's, chosen again just before the reload. After the empty result for
    // Kamu, kept types could not be told from cleared ones.
    EXPECT_EQ(store().validTypesForScenario().size(), 2u);

    backend.clearRequests();
    test::awaitTask(store().getInvoiceScenariosAndTypesBasedOnAct(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(InvoiceStoreTest, NotesFilterIsCaseSensitiveAndDefaultsComeFromTheWholeList)
{
    backend.onJson("GET", notesPath,
                   test::listJson({R"({"id":"n1","note":"IBAN ile ödeyiniz","isDefault":true})",
                                   R"({"id":"n2","note":"iban yok","isDefault":false})",
                                   R"({"id":"n3","note":"Teşekkürler","isDefault":true})"}));
    // The filter "iban" matches n2 alone, as n1 spells it in capitals. The defaults n1 and n3 both
    // fail the filter and still have to be found, so they cannot be taken from the filtered list.
    test::awaitTask(store().getInvoiceNotes(QStringLiteral("iban")));
    // The search text is absent from the query: filtering happens on the client, over the full
    // answer.
    EXPECT_EQ(queryOf(only("GET", notesPath)), QStringList {"companyId=c1"});
    ASSERT_EQ(store().invoiceNotes().size(), 1u);
    EXPECT_EQ(store().invoiceNotes()[0].id(), "n2");
    ASSERT_EQ(store().defaultInvoiceNotes().size(), 2u);

    test::awaitTask(store().loadInvoiceNotes());
    EXPECT_EQ(store().invoiceNotes().size(), 3u);

    // The refusal reaches the caller as a failure carrying the server's text, and the three notes
    // stay. Showing it is left to the caller, unlike the drafts load in the next test.
    backend.onJson("GET", notesPath, test::refusedJson, 400);
    EXPECT_EQ(failureOf(store().getInvoiceNotes()), "Kayıt reddedildi");
    EXPECT_EQ(store().invoiceNotes().size(), 3u);
    EXPECT_FALSE(snackbars().isVisible()) << "the notes load shows nothing itself";
}

TEST_F(InvoiceStoreTest, AFailedLoadIsShownAndKeepsTheListAsItWas)
{
    // This row is what each failing load below must leave in place.
    backend.onJson("GET", invoiceStoreInvoicesPath, test::pagedJson({test::invoiceJson("d1")}));
    test::awaitTask(store().getDraftInvoices());
    // Has to come before the loop, or the hanging case would wait for the full time-out.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        // Empty where the exact wording is not pinned; such a case still has to show some text,
        // the same as the failure's own.
        QString message;
    };
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"malformed", FakeBackend::json(R"({"items":"not a list"})"), ""},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), ""},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
    };
    for (const auto &c : cases) {
        // Closes the previous case's message, so the text read below belongs to this failure.
        snackbars().closeAll();
        backend.on("GET", invoiceStoreInvoicesPath, c.reply);
        const auto failure = failureOf(store().getDraftInvoices());
        // The optional is dereferenced below, so the test must stop here if the load did not fail.
        ASSERT_TRUE(failure) << c.name;
        const QString shown = message();
        EXPECT_EQ(shown, *failure) << c.name;
        EXPECT_FALSE(shown.isEmpty()) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown, c.message) << c.name;
        }
        EXPECT_EQ(store().draftInvoicesList().size(), 1u) << c.name;
    }
}

TEST_F(InvoiceStoreTest, InvoiceByIdLoadsTheSelectedInvoice)
{
    const QString path = QStringLiteral("/api/app/invoice-query/i1/invoice-by-id");
    // The last argument is spliced into the invoice's JSON object, hence its leading comma.
    backend.onJson("GET", path,
                   test::dataJson(test::invoiceJson("i1", 21, 20, "2026-12-01T10:00:00.000Z",
                                                    R"(,"currencyId":840)")));
    test::awaitTask(store().loadSelectedInvoice(std::string("i1")));
    ASSERT_TRUE(store().selectedInvoice());
    EXPECT_EQ(store().selectedInvoiceCurrencyId(), 840);
    EXPECT_EQ(store().selectedInvoiceScenario(), api::InvoiceScenarios::EArsiv);
    EXPECT_EQ(store().selectedInvoiceType(), api::InvoiceTypes::Satis);

    int notified = 0;
    // Connected after the first load, so the count covers the second load with its equal answer
    // and not the change from nothing to i1.
    QObject::connect(&store(), &InvoiceStore::selectedInvoiceChanged, [&] { ++notified; });
    test::awaitTask(store().loadSelectedInvoice(std::string("i1")));
    EXPECT_EQ(notified, 0) << "an equal invoice notifies nobody";

    backend.clearRequests();
    // No id means no request, and the selection stays; it does not act as a way to clear it.
    test::awaitTask(store().loadSelectedInvoice(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(store().selectedInvoice());

    backend.onJson("GET", path, test::refusedJson, 404);
    EXPECT_TRUE(failureOf(store().loadSelectedInvoice(std::string("i1"))));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_TRUE(store().selectedInvoice()) << "kept after a failure";

    // A failure and an empty answer differ: the refusal above kept the old invoice, while a
    // successful answer without a body means there is none, so the selection is cleared.
    backend.on("GET", path, FakeBackend::Reply {});
    EXPECT_FALSE(test::awaitTask(store().fetchInvoiceById("i1")));
    test::awaitTask(store().loadSelectedInvoice(std::string("i1")));
    EXPECT_FALSE(store().selectedInvoice()) << "an answer without a body clears it";

    store().setOutgoingInvoiceDraftId(std::string("d1"));
    EXPECT_TRUE(store().isDraftSuccessfullyCreated());
    // The incoming id is set before the outgoing one is removed, so the flag that stays true can
    // rest on the incoming id alone. Either id is enough, and clearing the selection drops both.
    store().setIncomingInvoiceDraftId(std::string("d2"));
    store().setOutgoingInvoiceDraftId(std::nullopt);
    EXPECT_TRUE(store().isDraftSuccessfullyCreated());
    store().clearInvoiceSelection();
    EXPECT_FALSE(store().isDraftSuccessfullyCreated());
    EXPECT_TRUE(
        store().toString().startsWith("outgoingInvoiceDraftId: null,\nincomingInvoiceDraftId: "
                                      "null,\ndraftInvoicesList: []"));
}

TEST_F(InvoiceStoreTest, DetailsLoadTheBriefAndTheProviderStatusRefreshReloadsIt)
{
    const QString briefPath = QStringLiteral("/api/app/invoice-query/i1/invoice-brief");
    backend.onJson("GET", briefPath, test::dataJson(R"({"createdByName":"Ayşe"})"));
    std::vector<std::string> shownFor;
    // The callback stands in for the sheet and records each opening. It holds a reference to the
    // local vector, so it is taken off again at the end of the test.
    store().setInvoiceDetailsSheet(
        [&](const api::InvoiceDto &invoice) { shownFor.push_back(*invoice.id()); });
    const auto invoice = api::InvoiceDtoBuilder()
                             .setId("i1")
                             .setDirection(api::InvoiceDirection::Outgoing)
                             .build();
    test::awaitTask(store().showInvoiceDetails(invoice));
    ASSERT_TRUE(store().invoiceBriefs());
    EXPECT_EQ(store().invoiceBriefs()->createdByName(), "Ayşe");
    EXPECT_EQ(shownFor.size(), 1u);

    backend.onJson("GET", "/api/app/outgoing-invoice/invoice-current-status", test::okJson);
    backend.onJson("GET", "/api/app/incoming-invoice/invoice-current-status", test::okJson);
    // This answer succeeds but has no data, so the reload after the status refresh replaces the
    // brief of Ayşe with nothing. That change is how the test sees that the reload took place.
    backend.onJson("GET", briefPath, R"({"status":{"success":true}})");
    backend.clearRequests();
    test::awaitTask(store().refreshInvoiceCurrentStatus(invoice));
    EXPECT_EQ(queryOf(only("GET", "/api/app/outgoing-invoice/invoice-current-status")),
              (QStringList {"CompanyId=c1", "InvoiceId=i1"}));
    EXPECT_FALSE(store().invoiceBriefs());

    test::awaitTask(store().showInvoiceDetails(invoice));
    EXPECT_EQ(shownFor.size(), 1u) << "no sheet without a brief";

    backend.clearRequests();
    // An invoice built without a direction goes to the incoming endpoint; the one above, set to
    // Outgoing, went to the outgoing one.
    test::awaitTask(
        store().refreshInvoiceCurrentStatus(api::InvoiceDtoBuilder().setId("i1").build()));
    EXPECT_EQ(sent("GET", "/api/app/incoming-invoice/invoice-current-status"), 1u);
    store().setInvoiceDetailsSheet({});
}

TEST_F(InvoiceStoreTest, TheQueryGroupsSendTheirKeysInOrderAndOnlyWhenGiven)
{
    ApiClient &api = locator.get<ApiClient>();
    // The arguments are positional and the group fixes the order of the keys: sorting is passed
    // second yet sent near the end. Empty optionals send no key, while false and 0 are real values
    // and do go out, as IsMarketplaceInvoice=false and SkipCount=0.
    test::awaitTask(api.group<InvoiceQueryApi>().getInvoices(
        api::List<api::InvoiceStatuses>(), "issueDate desc", 20, std::string("c1"),
        std::string("Ege"), api::InvoiceDirection::Incoming, api::InvoiceScenarios::Paper,
        api::InvoiceTypes::KagitFatura, api::DateTime::utc(2026, 12, 1), std::nullopt, true,
        std::nullopt, std::nullopt, false, 0));
    EXPECT_EQ(queryOf(only("GET", invoiceStoreInvoicesPath)),
              (QStringList {"CompanyId=c1", "CriteriaStr=Ege", "Direction=10", "Scenario=200",
                            "Type=100", "IssueDateStart=2026-12-01T00:00:00.000Z", "IsPaid=true",
                            "IsMarketplaceInvoice=false", "Sorting=issueDate desc", "SkipCount=0",
                            "MaxResultCount=20"}))
        << "no Statuses for an empty list";

    // An id from outside stays one path segment: sent encoded, it is not resolved on the way
    // (the fake backend shows the path decoded).
    backend.onJson("GET", "/api/app/invoice-query/*", test::okJson);
    backend.clearRequests();
    // Sent raw, the dots would cancel the "a" and the request would ask for the items of b.
    test::awaitTask(api.group<InvoiceQueryApi>().getInvoiceItems("a/../b"));
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(backend.requests()[0].path, "/api/app/invoice-query/a/../b/invoice-items");

    backend.onJson("GET", "/api/app/despatch-query/despatches", test::pagedJson({}));
    test::awaitTask(api.group<DespatchQueryApi>().getDespatches(
        api::List<std::string>(std::vector<std::string> {"d1", "d2"}), std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, true));
    EXPECT_EQ(queryOf(only("GET", "/api/app/despatch-query/despatches")),
              (QStringList {"Ids=d1", "Ids=d2", "IsInvoiced=true"}));
}
