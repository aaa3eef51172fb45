/*
 * Follows a typed tax number through the receiver form: a query for the company's own acts comes
 * first and decides what happens next. An unknown number goes on to the registry, whose answer
 * fills the form and its builders; a known one opens a dialog that leads back to the search; a
 * failed query ends the lookup with a message. The tests tell these paths apart by the requests
 * the fake backend recorded as much as by the form's state.
 */
#include "tests/features/invoices/InvoicePartsFixture.h"

#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString actQueryPath = QStringLiteral("/api/app/act-query");
const QString taxPayerPath = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");

// The receiver typed on the spot: the typed tax number is checked against the company's acts,
// then looked up in the tax-payer registry.
class ReceiverFormViewModelTest : public test::InvoicePartsFixture
{
protected:
    // The base set-up runs first, as the rest uses what it provides. The home route lies beneath
    // the form so that closing the form has somewhere to land, and newBuilders() runs before any
    // fetch because the fetched identity is written into those builders.
    void SetUp() override
    {
        InvoicePartsFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/outgoing-receiver-form", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-receiver-form");
        form().newBuilders();
    }
    OutgoingInvoiceReceiverFormViewModel &form()
    {
        return locator.get<OutgoingInvoiceReceiverFormViewModel>();
    }
    // Waits for the whole lookup and lets its failure out as an exception, which the failure test
    // relies on.
    void fetch(const char *number)
    {
        test::awaitTask(form().fetchAndSetAct(std::optional<std::string>(number)));
    }
};

} // namespace

TEST_F(ReceiverFormViewModelTest, ANewNumberIsFilledFromTheRegistryAndLocksTheIdentity)
{
    // An empty page means that no act has this number, which is what sends the lookup on to the
    // registry.
    backend.onJson("GET", actQueryPath, test::pagedJson({}));
    backend.onJson("GET", taxPayerPath,
                   test::dataJson(R"({"identityTitle":"Deniz Nakliyat A.Ş.",)"
                                  R"("taxOfficeName":"Moda","taxPayerAddress":[{"street":)"
                                  R"("Moda Cd.","district":"Kadıköy","city":"İSTANBUL"}]})"));
    backend.clearRequests();
    fetch("1112223334");

    EXPECT_EQ(queryOf(only("GET", actQueryPath)),
              QStringList({"VknTckn=1112223334", "CompanyId=c1"}));
    EXPECT_EQ(queryOf(only("GET", taxPayerPath)), QStringList({"vknTckn=1112223334"}));
    EXPECT_EQ(form().form()->title(), "Deniz Nakliyat A.Ş.");
    EXPECT_EQ(form().form()->taxOfficeName(), "Moda");
    // Absent parts of the registry's address stay as blanks.
    EXPECT_EQ(form().street(), " Moda Cd.   Kadıköy / İSTANBUL");
    EXPECT_EQ(form().districtOther(), "Kadıköy");
    EXPECT_FALSE(form().isEnabled()) << "the registry's identity is not to be typed";
    EXPECT_EQ(form().actBuilder().vknTckn(), "1112223334");
    EXPECT_EQ(form().actBuilder().title(), "Deniz Nakliyat A.Ş.");
    // Guards the front() call below, which is undefined on an empty list. A new act starts with
    // the first defined scenario.
    ASSERT_FALSE(definitions().invoiceScenarios().empty());
    EXPECT_EQ(form().actBuilder().scenario(), definitions().invoiceScenarios().front());
    EXPECT_EQ(form().contactBuilder().vknTckn(), "1112223334");

    // A short number asks nothing.
    backend.clearRequests();
    fetch("123");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(ReceiverFormViewModelTest, AnExistingActIsOfferedAndTakingItSearchesForIt)
{
    backend.onJson("GET", actQueryPath, test::pagedJson({test::actJson("a1", "1234567890")}));
    backend.onJson("POST", "/api/app/act-balance/get-all-multiple", test::listJson({}));
    fetch("1234567890");
    // The fetch has already finished while the dialog is open, so the lookup does not wait for the
    // user's answer.
    ConfirmDialogState *dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleKey(), "quick_act_already_exists");
    // Only the start is compared; whatever follows the key is left open.
    EXPECT_TRUE(dialog->contentKey().startsWith("T:quick_act_already_exists_message"));
    EXPECT_EQ(sent("GET", taxPayerPath), 0u);

    // The check itself queried the same path, so the log is cleared to count only the search that
    // confirming starts.
    backend.clearRequests();
    dialog->confirm();
    // The form closes some time after confirm() returns, hence the polling instead of a direct
    // check.
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }))
        << "the form closes on the found act";
    EXPECT_EQ(receiver().searchText(), "1234567890");
    EXPECT_GE(sent("GET", actQueryPath), 1u);
}

TEST_F(ReceiverFormViewModelTest, AFailedCheckShowsItsMessageAndLooksNothingUp)
{
    backend.onJson("GET", actQueryPath, test::refusedJson, 400);
    EXPECT_ANY_THROW(fetch("1112223334")) << "the failure passes on to the form";
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(sent("GET", taxPayerPath), 0u) << "nothing is looked up after a failed check";

    // Removes the first message, so that the next one read belongs to the second failure.
    snackbars().closeAll();
    // The backend never answers in this case, so the call ends only by its deadline; the shortened
    // one keeps the test from waiting out the full time.
    shortenTimeOuts();
    backend.on("GET", actQueryPath, FakeBackend::faulty(FakeBackend::Fault::Hang));
    EXPECT_ANY_THROW(fetch("1112223334"));
    EXPECT_EQ(message(), "T:deadline_exceeded_exception_message");
}
