/*
 * Opens the outgoing invoice form as a new invoice, an update or a repeat, and checks the draft
 * each one builds. The fixture answers the form's requests from a fake backend and hands the view
 * model fake steps whose lambdas append a line to calls, so a test can read which steps ran, in
 * what order and with which arguments. An opening without an id is a new invoice, with an id an
 * update, and with an id and true a repeat. The steps and the current company have to be in place
 * before the form opens, because the draft is filled during the opening.
 */
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"

#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "features/invoices/InvoiceStore.h"
#include "tests/features/invoices/FakeInvoiceSteps.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "ui_kit/format/ApiDates.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString byIdPath = QStringLiteral("/api/app/invoice-query/s1/invoice-by-id");

// A stored invoice as the backend gives it.
QString storedJson(int type = 10)
{
    // The fields hold values that give away where a draft value came from: insuranceValueAmount is
    // 5 while insurancePrice is 99, and the period p0 differs from the current p1. The replace at
    // the end swaps the type, so storedJson(70) carries "type":70. It matches the exact text
    // "type":10, and if invoiceJson wrote that differently the type would silently stay as it was.
    return test::invoiceJson(
               "s1", 21, 20, "2026-11-01T10:00:00.000Z",
               QStringLiteral(
                   R"(,"companyPeriodId":"p0","currencyId":840,"currencyExchangeRate":32.5,)"
                   R"("description":"Eski not","dueDate":"2026-12-20T00:00:00.000Z",)"
                   R"("deliveryDate":"2026-11-02T00:00:00.000Z","companyAddressId":"old-addr",)"
                   R"("insuranceValueAmount":5,"declaredForCarriageValueAmount":7,)"
                   R"("insurancePrice":99,"shippingPrice":98,"receiverPkAlias":"urn:pk")"))
        .replace(R"("type":10)", QStringLiteral(R"("type":%1)").arg(type));
}

class OutgoingInvoiceViewModelTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        answerFormLoads();
        // Only n1 and n2 should reach a new draft. The empty default note n3 must not add even a
        // line break, and n4 is not a default, so the description becomes "IBAN:
        // TR00\nTeşekkürler".
        backend.onJson("GET", "/api/app/invoice-note",
                       test::listJson({R"({"id":"n1","note":"IBAN: TR00","isDefault":true})",
                                       R"({"id":"n2","note":"Teşekkürler","isDefault":true})",
                                       R"({"id":"n3","note":"","isDefault":true})",
                                       R"({"id":"n4","note":"Gizli","isDefault":false})"}));
        backend.onJson("GET", "/api/app/warehouse",
                       test::listJson({R"({"id":"w1","name":"Merkez","isDefault":true})",
                                       R"({"id":"w2","name":"Şube","isDefault":false})"}));
        backend.onJson("GET", byIdPath, test::dataJson(storedJson()));

        test::FakeInvoiceSteps::Parts parts;
        parts.loadInvoiceItems = [this](std::optional<std::string> id) -> QCoro::Task<> {
            calls << "items:" + QString::fromStdString(id.value_or("none"));
            co_return;
        };
        // Reads the member when the view model asks, not when the fixture is set up, so a test
        // picks the warehouse by assigning itemWarehouse before it opens the form.
        parts.firstItemWarehouseId = [this] { return itemWarehouse; };
        parts.resetDocRefViewModels = [this] { calls << "reset"; };
        parts.loadDocRefs = [this](std::string id, bool sgk, bool charge) -> QCoro::Task<> {
            // The two flags are written as 0 or 1, so an SGK reference without a charge reference
            // for s1 reads "refs:s1:1:0".
            calls << QStringLiteral("refs:%1:%2:%3")
                         .arg(QString::fromStdString(id))
                         .arg(sgk)
                         .arg(charge);
            co_return;
        };
        // Puts a recognisable reference into the draft it is given. A draft with document number
        // SGK-1 therefore shows that this step was called on that same draft.
        parts.attachDocRefsToDraft = [this](OutgoingInvoiceDraft &draft) {
            calls << "attach";
            api::InvoiceSgkDocRefCreateDtoBuilder ref;
            ref.setDocNo("SGK-1");
            draft.setSgkDocRef(std::move(ref));
        };
        steps.setParts(parts);
        test::FakeInvoiceSteps::Receiver receiver;
        receiver.resetReceiver = [this] { calls << "resetReceiver"; };
        receiver.initStore = [this]() -> QCoro::Task<> {
            calls << "receiverInit";
            co_return;
        };
        receiver.setInvoiceReceiverForUpdateRepeat = [this](std::optional<std::string> act) {
            calls << "receiver:" + QString::fromStdString(act.value_or("none"));
        };
        steps.setReceiver(receiver);
        outgoing().setSteps(&steps);
        // The company has a currency but no address. New invoices take 949 from it, and the update
        // test relies on the missing address to see the stored "old-addr" dropped.
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setMainCurrencyId(949).build());
    }
    void TearDown() override
    {
        // The view model was given the address of a member of this fixture, so the pointer is
        // taken back before that member is destroyed.
        outgoing().setSteps(nullptr);
        InvoiceFixture::TearDown();
    }
    // Builds a fresh value from the draft at each call. A result kept in a variable does not
    // follow later changes, so a test calls this again after it changes the draft.
    api::OutgoingInvoiceCreateDto draft()
    {
        return outgoing().outgoingInvoiceDraftBuilder().build();
    }

    // Empty means that no item names a warehouse, in which case the default w1 is expected.
    std::optional<std::string> itemWarehouse;
    test::FakeInvoiceSteps steps;
};

} // namespace

TEST_F(OutgoingInvoiceViewModelTest, ANewInvoiceGetsTheDefaultsEachTimeItOpens)
{
    // The second round starts from the state the first one left, so a default note appended again,
    // or a leftover mode or warehouse, would show up here.
    for (int round = 0; round < 2; ++round) {
        calls.clear();
        test::awaitTask(outgoing().openOutgoingInvoiceForm());
        EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form");
        const auto created = draft();
        EXPECT_EQ(created.companyPeriodId(), "p1");
        EXPECT_EQ(created.currencyId(), 949);
        EXPECT_EQ(created.currencyExchangeRate(), 1.0);
        EXPECT_EQ(created.description(), "IBAN: TR00\nTeşekkürler") << "each default note once";
        ASSERT_TRUE(created.issueDate());
        EXPECT_TRUE(created.deliveryDate());
        EXPECT_FALSE(created.originalInvoiceId());
        ASSERT_TRUE(outgoing().selectedWarehouse());
        EXPECT_EQ(outgoing().selectedWarehouse()->id(), "w1");
        EXPECT_FALSE(outgoing().isUpdateMode());
        EXPECT_FALSE(outgoing().isRepeatMode());
        EXPECT_FALSE(outgoing().itemsInvoiceType);
        // The whole list is compared, which fixes the order of the steps and also shows that a new
        // invoice neither loads nor attaches document references.
        EXPECT_EQ(calls, (QStringList {"resetReceiver", "reset", "items:none", "receiverInit"}))
            << "a new invoice starts without lines";
    }
    EXPECT_EQ(navigator().stackNames().size(), 2) << "the form is pushed once";

    // The draft still holds 949 from the round before, so the check passes only if opening without
    // a company clears the currency instead of leaving it.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(outgoing().openOutgoingInvoiceForm());
    EXPECT_FALSE(draft().currencyId()) << "no company, no currency";
}

TEST_F(OutgoingInvoiceViewModelTest, NotesAreAppendedOnceAndAnEmptyNoteChangesNothing)
{
    test::awaitTask(outgoing().openOutgoingInvoiceForm());
    const QString before = QString::fromStdString(*draft().description());
    // "TR00" is no line of its own but sits inside "IBAN: TR00", so a note counts as present when
    // its text occurs anywhere in the description. The second note has no text at all and must not
    // add a line break.
    outgoing().appendInvoiceNote(api::InvoiceNoteDtoBuilder().setNote("TR00").build());
    outgoing().appendInvoiceNote(api::InvoiceNoteDtoBuilder().build());
    EXPECT_EQ(QString::fromStdString(*draft().description()), before);
    outgoing().appendInvoiceNote(api::InvoiceNoteDtoBuilder().setNote("Yeni").build());
    EXPECT_EQ(QString::fromStdString(*draft().description()), before + "\nYeni");
}

TEST_F(OutgoingInvoiceViewModelTest, UpdateTakesTheStoredDraftWithTheCurrentPeriodAndAddresses)
{
    // w2 is not the default warehouse, so finding it selected proves that the item's warehouse was
    // used and not the fallback.
    itemWarehouse = "w2";
    test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("s1")));
    EXPECT_EQ(only("GET", byIdPath).method, "GET");
    EXPECT_TRUE(outgoing().isUpdateMode());
    EXPECT_EQ(store().outgoingInvoiceDraftId(), "s1");
    const auto updated = draft();
    EXPECT_EQ(updated.companyPeriodId(), "p1");
    EXPECT_FALSE(updated.companyAddressId()) << "the current company has no invoice address";
    EXPECT_EQ(updated.currencyId(), 840);
    EXPECT_EQ(updated.currencyExchangeRate(), 32.5);
    EXPECT_EQ(updated.description(), "Eski not") << "no default notes in update mode";
    // The prices come from insuranceValueAmount (5) and declaredForCarriageValueAmount (7). The
    // stored insurancePrice 99 and shippingPrice 98 are passed over.
    EXPECT_EQ(updated.insurancePrice(), 5);
    EXPECT_EQ(updated.shippingPrice(), 7);
    EXPECT_EQ(updated.receiverPkAlias(), "urn:pk");
    EXPECT_EQ(updated.deliveryDate(), api::DateTime::utc(2026, 11, 2)) << "as it was typed";
    EXPECT_EQ(outgoing().selectedWarehouse()->id(), "w2") << "the first item's warehouse";
    EXPECT_EQ(outgoing().itemsInvoiceType, api::InvoiceTypes::Satis);
    EXPECT_TRUE(calls.contains("items:s1"));
    EXPECT_TRUE(calls.contains("refs:s1:0:0")) << "a sales invoice loads no SGK or charge ref";
    EXPECT_TRUE(calls.contains("receiver:a1"));
    EXPECT_TRUE(outgoing().toString().contains(",\nisUpdateMode: true,\nisRepeatMode: false,\n"));

    // The id matches neither w1 nor w2, which drives the selection to the default although an item
    // does name a warehouse.
    itemWarehouse = "gone";
    calls.clear();
    // The stored type decides which references are loaded: 70 sets just the first flag and 130
    // just the second. The calls need no clearing between the two, since their texts differ.
    backend.onJson("GET", byIdPath, test::dataJson(storedJson(70)));
    test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("s1")));
    EXPECT_EQ(outgoing().selectedWarehouse()->id(), "w1") << "else the default warehouse";
    EXPECT_TRUE(calls.contains("refs:s1:1:0"));
    backend.onJson("GET", byIdPath, test::dataJson(storedJson(130)));
    test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("s1")));
    EXPECT_TRUE(calls.contains("refs:s1:0:1"));
}

TEST_F(OutgoingInvoiceViewModelTest, RepeatCopiesTheInvoiceWithTodaysDatesAndItsReferences)
{
    test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("s1"), true));
    EXPECT_TRUE(outgoing().isRepeatMode());
    EXPECT_FALSE(outgoing().isUpdateMode()) << "though the draft id is set";
    EXPECT_EQ(store().outgoingInvoiceDraftId(), "s1");
    const auto copy = draft();
    EXPECT_EQ(copy.originalInvoiceId(), "s1");
    EXPECT_EQ(copy.currencyId(), 840);
    EXPECT_EQ(copy.description(), "Eski not");
    EXPECT_TRUE(copy.dueDate());
    // The stored invoice carries 1 November 2026, so a date after 3 November cannot have been
    // copied from it.
    EXPECT_GT(copy.issueDate()->microsecondsSinceEpoch(),
              api::DateTime::utc(2026, 11, 3).microsecondsSinceEpoch());
    ASSERT_TRUE(copy.sgkDocRef());
    EXPECT_EQ(copy.sgkDocRef()->docNo(), "SGK-1");
    // A repeat asks for both kinds of reference whatever the type: the same type 10 invoice gives
    // 0:0 in update mode.
    EXPECT_TRUE(calls.contains("refs:s1:1:1"));
    EXPECT_EQ(outgoing().selectedWarehouse()->id(), "w1");
}

TEST_F(OutgoingInvoiceViewModelTest, AFailedFetchEndsTheOpeningAndAnInvoiceWithoutActOpensNew)
{
    backend.onJson("GET", byIdPath, test::refusedJson, 400);
    EXPECT_TRUE(failureOf(outgoing().openOutgoingInvoiceForm(std::string("s1"))));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_FALSE(outgoing().isUpdateMode());

    // This answer succeeds but holds nothing besides the id. The form then opens as a new invoice
    // although an id was passed, with the company's 949 in place of a stored currency.
    backend.onJson("GET", byIdPath, test::dataJson(R"({"id":"s1"})"));
    test::awaitTask(outgoing().openOutgoingInvoiceForm(std::string("s1")));
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form");
    EXPECT_FALSE(outgoing().isUpdateMode());
    EXPECT_EQ(draft().currencyId(), 949);

    // A lookup that fails keeps the form closed.
    navigator().pushNamedAndRemoveAll("/home");
    // The stack was put back to /home because the previous opening left the form on top, and the
    // last route check could not otherwise tell a closed form from an old one.
    backend.onJson("GET", "/api/app/warehouse", test::refusedJson, 500);
    EXPECT_TRUE(failureOf(outgoing().openOutgoingInvoiceForm()));
    EXPECT_EQ(navigator().currentRoute(), "/home");
}
