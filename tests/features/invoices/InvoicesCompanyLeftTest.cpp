/*
 * Checks that the invoice page models drop what belongs to a company once that company is left, by
 * each way in the shared waysOfLeaving table. Lists are filled from the fake backend, then asked
 * for again while the answers are held, so that old rows cannot be hidden by new ones. Picks and
 * open forms are set directly on the models, then read again after leaving. The models come from
 * the service locator, and references taken before leaving are read again afterwards, so each
 * model has to reset itself in place.
 */
#include "features/invoices/batch/DraftInvoicesViewModel.h"
#include "features/invoices/batch/QuickInvoiceQueryViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"

#include "shell/ActionRunner.h"
#include "tests/features/company/CompanyLeftCases.h"
#include "tests/features/invoices/InvoiceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Outgoing and incoming lines are read from this same route with the same reply, so those two
// cases differ just in the model that holds the rows.
const QString companyLeftItemsPath = QStringLiteral("/api/app/invoice-query/d1/invoice-items");
const QString companyLeftItemJson = QStringLiteral(R"({"id":"l1","name":"Çay","quantity":2})");

// Each case gives a name, a route, its reply, a way to load the list and one or two ways to count
// what it holds. The lambdas capture nothing and take the locator as an argument, so the table can
// be built afresh at each call. A new list in the feature needs a case here to be covered.
std::vector<test::ListCase> companyLeftLists()
{
    return {
        {"quick invoice actions", QStringLiteral("/api/app/invoice-query/invoices"),
         test::pagedJson({test::invoiceJson("d1", 10, 20), test::invoiceJson("w1", 60, 10)}, 2),
         [](ServiceLocator &l) { return l.get<QuickInvoiceQueryViewModel>().loadInvoices(); },
         [](ServiceLocator &l) { return l.get<QuickInvoiceQueryViewModel>().loadedCount(); }},
        {"payee bank accounts", QStringLiteral("/api/app/bank-account"),
         test::listJson(
             {R"({"id":"b1","generatedName":"Ziraat TRY","iban":"TR33000610051978645784132"})"}),
         [](ServiceLocator &l) { return l.get<QuickBankViewModel>().loadBankAccounts(); },
         [](ServiceLocator &l) {
             // The cast brings the container's size to the int that the counting functions share.
             return int(l.get<QuickBankViewModel>().bankAccountWithIbans().size());
         }},
        {"outgoing lines", companyLeftItemsPath, test::listJson({companyLeftItemJson}),
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceItemViewModel>().loadInvoiceItems(std::string("d1"));
         },
         [](ServiceLocator &l) {
             return int(l.get<OutgoingInvoiceItemViewModel>().invoiceItemList().size());
         }},
        {"incoming lines", companyLeftItemsPath, test::listJson({companyLeftItemJson}),
         [](ServiceLocator &l) {
             return l.get<IncomingInvoiceItemViewModel>().loadInvoiceItems(std::string("d1"));
         },
         [](ServiceLocator &l) {
             return int(l.get<IncomingInvoiceItemViewModel>().invoiceItemList().size());
         }},
        {"return references", QStringLiteral("/api/app/invoice-doc-ref"),
         test::listJson({R"({"id":"rr1","type":10,"docNo":"GIB2026000000007"})"}),
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceDocRefViewModel>().getInvoiceDocRefList(std::string("i1"));
         },
         [](ServiceLocator &l) {
             return int(l.get<OutgoingInvoiceDocRefViewModel>().invoiceDocRefList().size());
         }},
        {"despatch references", QStringLiteral("/api/app/invoice-despatch-doc-ref"),
         test::listJson({R"({"id":"x1","type":20,"docNo":"IRS-2","despatchId":"d2"})"}),
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceDespatchViewModel>().getDespatchDocRefs("i1");
         },
         [](ServiceLocator &l) {
             return int(l.get<OutgoingInvoiceDespatchViewModel>().despatchDocRefs().size());
         }},
        {"despatches to reference", QStringLiteral("/api/app/despatch-query/despatches"),
         test::pagedJson({R"({"id":"d1","docNo":"IRS-1","status":20})"}, 21),
         [](ServiceLocator &l) {
             return l.get<OutgoingInvoiceDespatchViewModel>().getOutgoingDespatches();
         },
         [](ServiceLocator &l) {
             return int(l.get<OutgoingInvoiceDespatchViewModel>().outgoingDespatches().size());
         },
         [](ServiceLocator &l) {
             // A second count, because the total is held apart from the rows: the reply has one
             // despatch but gives 21. Emptying the list alone would leave that total behind.
             return l.get<OutgoingInvoiceDespatchViewModel>().outgoingDespatchCount();
         }},
    };
}

// The invoice is a draft with an id and a direction, which is all the picks and the forms below
// need.
api::InvoiceDto companyLeftInvoice(const char *id, api::InvoiceDirection direction)
{
    return api::InvoiceDtoBuilder()
        .setId(std::string(id))
        .setDirection(direction)
        .setStatus(api::InvoiceStatuses::Draft)
        .build();
}

// The invoice feature's page models against the fake backend, with c1 and its period current.
class InvoicesCompanyLeftTest : public test::InvoiceFixture
{
protected:
    // The short spin runs the event loop, so that work queued by the change of company or user is
    // done before anything is checked.
    void leave(const Leaving &leaving)
    {
        leaving.leave(*this);
        test::spinFor(50ms);
    }
    // The order matters: the lists are filled, the routes held, the company left, and then the
    // loads start again. Since the new answers are held back, a list can be empty just because its
    // model dropped the rows, not because a reply replaced them.
    void expectEveryListForgottenAfter(const Leaving &leaving)
    {
        // The loads have to finish before the routes are held, or there would be no rows to
        // forget.
        test::loadEveryListThenHoldTheRoutes(companyLeftLists(), locator, backend);
        leave(leaving);
        // The pages ask again under what is current now; those answers are held.
        for (const auto &c : companyLeftLists())
            runInBackground(c.load(locator));
        // Gives the loads started in the background time to run up to their held requests. They
        // are not awaited, because with the answers held they would not finish.
        test::spinFor(50ms);
        test::expectEveryListEmpty(companyLeftLists(), locator, leaving.name);
    }
};

} // namespace

// One way of leaving per test: the held requests of one would fill the client's queue.
TEST_F(InvoicesCompanyLeftTest, EveryListForgetsTheLastCompanysRowsBeforeTheNextAnswers)
{
    // The position in the table matters: the first way is the change of company, the second, used
    // by the next test, the change of user. Reordering the table would swap what the two names
    // promise.
    expectEveryListForgottenAfter(waysOfLeaving().at(0));
}

TEST_F(InvoicesCompanyLeftTest, EveryListForgetsTheLastCompanysRowsForTheNextUser)
{
    expectEveryListForgottenAfter(waysOfLeaving().at(1));
}

TEST_F(InvoicesCompanyLeftTest, ThePicksOfTheBatchPagesGoWithTheirCompany)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        // The previous round left c1, so it is made current again before the models are filled.
        // Without this the second round would set up its state under the wrong company or none.
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        auto &query = locator.get<QuickInvoiceQueryViewModel>();
        // Set on purpose to a value that must survive, unlike the rows and picks below, so a reset
        // of the whole model would fail this test.
        query.setSelectInvoiceStatus(api::InvoiceStatuses::Draft);
        query.setQuickQueryInvoices({companyLeftInvoice("d1", api::InvoiceDirection::Outgoing)});
        // The same invoice is both a row and a pick, so the rows and the selection are checked to
        // empty separately.
        query.setSelectedInvoices({companyLeftInvoice("d1", api::InvoiceDirection::Outgoing)});
        auto &drafts = locator.get<DraftInvoicesViewModel>();
        drafts.setSelectedInvoicesToSign(
            {companyLeftInvoice("d2", api::InvoiceDirection::Incoming)});
        // Half-way progress stands for a batch under way; its text must be empty again after
        // leaving.
        drafts.setProgress(0.5);

        leave(leaving);
        EXPECT_EQ(query.selectedInvoicesCount(), 0);
        EXPECT_TRUE(query.selectedIds().isEmpty());
        EXPECT_EQ(query.rows()->count(), 0);
        EXPECT_EQ(query.selectInvoiceStatus(), api::InvoiceStatuses::Draft)
            << "the chosen status is the page's, not the company's";
        EXPECT_EQ(drafts.selectedInvoicesToSignCount(), 0);
        EXPECT_EQ(drafts.progressText(), QString());
    }
}

TEST_F(InvoicesCompanyLeftTest, AnOpenOutgoingInvoiceFormStartsOverEmpty)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        // A stored invoice of c1 open for update, with a line being edited and its references.
        api::OutgoingInvoiceCreateDtoBuilder stored;
        // An act and a description in the draft show whether the builder itself starts over, apart
        // from the update mode set next.
        stored.setActId(std::string("a1")).setDescription(std::string("Eski not"));
        outgoing().setOutgoingInvoiceDraftBuilder(std::move(stored));
        // This is what puts the form into update mode. If it outlived the company, the form would
        // still point at stored invoice s1 of c1.
        outgoing().setUpdateInvoice(companyLeftInvoice("s1", api::InvoiceDirection::Outgoing));
        outgoing().setSelectedWarehouse(
            api::WarehouseDtoBuilder().setId(std::string("w1")).build());
        outgoing().itemsInvoiceType = api::InvoiceTypes::Satis;
        auto &line = locator.get<OutgoingInvoiceLine>();
        // A stored line makes the line editor an update as well. The editor is a model of its own,
        // so resetting the invoice form does not by itself show that the line was reset.
        line.setStoredLine(api::InvoiceItemDtoBuilder().setId(std::string("l1")).build());
        line.builder.setName(std::string("Çay"));
        auto &delivery = locator.get<OutgoingInvoiceItemDeliveryViewModel>();
        // The address list and the chosen delivery detail are two separate pieces of state in one
        // model, so both are filled and both are checked.
        delivery.setActAddressList(api::List<api::ActAddressDto>(
            std::vector {api::ActAddressDtoBuilder().setId(std::string("ad1")).build()}));
        delivery.setSelectedInvoiceItemDeliveryDetail(
            api::InvoiceItemDeliveryDetailDtoBuilder().setId(std::string("dd1")).build());
        auto &sgk = locator.get<OutgoingInvoiceSgkDocRefViewModel>();
        sgk.setSelectedDocRef(api::InvoiceSgkDocRefDtoBuilder().setId(std::string("g1")).build());
        auto &charge = locator.get<OutgoingInvoiceChargeDocRefViewModel>();
        charge.setSelectedDocRef(
            api::InvoiceChargeDocRefDtoBuilder().setId(std::string("h1")).build());
        // Guards the set-up: if the form had not been in update mode here, the check after leaving
        // would pass without proving anything.
        ASSERT_TRUE(outgoing().isUpdateMode());

        leave(leaving);
        EXPECT_FALSE(outgoing().isUpdateMode());
        // An unset field reads as an empty optional, so these checks ask for a field with no
        // value, not for an empty text.
        EXPECT_FALSE(outgoing().outgoingInvoiceDraftBuilder().actId());
        EXPECT_FALSE(outgoing().outgoingInvoiceDraftBuilder().description());
        EXPECT_FALSE(outgoing().selectedWarehouse());
        EXPECT_FALSE(outgoing().itemsInvoiceType);
        EXPECT_FALSE(line.isUpdate()) << "the line edits a line of the last company's invoice";
        EXPECT_FALSE(line.builder.name());
        EXPECT_TRUE(delivery.actAddressList().empty());
        EXPECT_FALSE(delivery.selectedInvoiceItemDeliveryDetail());
        EXPECT_FALSE(sgk.selectedDocRef());
        EXPECT_FALSE(charge.selectedDocRef());
    }
}

TEST_F(InvoicesCompanyLeftTest, AnOpenIncomingInvoiceFormStartsOverEmpty)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        auto &incoming = locator.get<IncomingInvoiceViewModel>();
        api::IncomingInvoiceCreateDtoBuilder stored;
        stored.setActId(std::string("a1")).setDocNo(std::string("ABC2026000000001"));
        incoming.setIncomingInvoiceDraftBuilder(std::move(stored));
        incoming.setUpdateInvoice(companyLeftInvoice("s1", api::InvoiceDirection::Incoming));
        // The buyer is reached as a QObject through its title property and the typed text is held
        // separately, so clearing one would not clear the other.
        incoming.buyer()->setProperty("title", QStringLiteral("Güneş Yapı"));
        incoming.setBuyerText(QStringLiteral("Güneş Yapı"));
        auto &items = locator.get<IncomingInvoiceItemViewModel>();
        // The line under edit belongs to the items model, not to the invoice form, and has to be
        // dropped there too.
        items.setInvoiceItemUpdateDto(
            api::InvoiceItemDtoBuilder().setId(std::string("l1")).build());
        // As with the outgoing form, the later check means something just because update mode is
        // known to be on here.
        ASSERT_TRUE(incoming.isUpdateMode());

        leave(leaving);
        EXPECT_FALSE(incoming.isUpdateMode());
        EXPECT_FALSE(incoming.incomingInvoiceDraftBuilder().actId());
        EXPECT_FALSE(incoming.incomingInvoiceDraftBuilder().docNo());
        // A missing property would also read as an empty string, so this shows that no name is
        // left, whichever way it was removed.
        EXPECT_EQ(incoming.buyer()->property("title").toString(), QString());
        EXPECT_EQ(incoming.buyerText(), QString());
        EXPECT_FALSE(items.invoiceItemUpdateDto()) << "the line edits a line of the last company";
    }
}
