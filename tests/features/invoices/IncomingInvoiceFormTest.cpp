/*
 * Takes the incoming invoice form through its life against a fake backend: header, lines, notes,
 * supplier address, currency, cancel and reject, and the end of the form. The fixture routes the
 * draft, line and read paths, records list reloads in calls, and clears the state that decides
 * between a create and an update. Tests then act through the view models and compare request
 * bodies, stored state, open modals and messages. One rule runs through many of them: a write the
 * backend accepted stays done whatever the reads after it do. Taps that start background work are
 * followed by a wait before the requests are counted.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/acts/ActStore.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/notes/QuickInvoiceNoteViewModel.h"
#include "net/ApiClient.h"
#include "net/Failures.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString incomingInvoiceFormDraftPath = QStringLiteral("/api/app/incoming-invoice/draft");
const QString incomingInvoiceFormItemPath = QStringLiteral("/api/app/incoming-invoice/item");
const QString cancelPath = QStringLiteral("/api/app/incoming-invoice/cancel-invoice");
const QString confirmPath = QStringLiteral("/api/app/incoming-invoice/confirm-invoice");
const QString byIdPath = QStringLiteral("/api/app/invoice-query/d1/invoice-by-id");
const QString incomingInvoiceFormItemsPath
    = QStringLiteral("/api/app/invoice-query/d1/invoice-items");
const QByteArray incomingInvoiceFormRefused = R"({"error":{"message":"Taslak kaydedilemedi"}})";
const QByteArray idAnswer = R"({"status":{"success":true},"data":{"id":"d1"}})";

// A body that is not a JSON object gives an empty object, so a check on a missing field fails on
// its value and does not crash.
QJsonObject incomingInvoiceFormBodyOf(const FakeBackend::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

class IncomingInvoiceFormTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // The form's own route, the page it ends on and the home page are enough here; the form is
        // then made the only page on the stack.
        navigator().setRoutes(
            {{"/home", {}}, {"/incoming-invoice-form", {}}, {"/invoice-success", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/incoming-invoice-form");
        // The purchase list is replaced by two recorders, so calls shows whether one row was
        // refreshed ("refresh:i7") or the whole list reloaded ("purchases"), and in which order.
        IncomingInvoiceListHooks hooks;
        hooks.refreshIncomingInvoice = [this](std::optional<std::string> id) -> QCoro::Task<> {
            calls << "refresh:" + QString::fromStdString(id.value_or("none"));
            co_return;
        };
        hooks.getIncomingInvoices = [this]() -> QCoro::Task<> {
            calls << "purchases";
            co_return;
        };
        store().setIncomingListHooks(std::move(hooks));
        backend.onJson("POST", incomingInvoiceFormDraftPath, idAnswer);
        backend.onJson("PUT", incomingInvoiceFormDraftPath, idAnswer);
        backend.onJson("POST", incomingInvoiceFormItemPath,
                       R"({"status":{"success":true},"data":{"id":"l9"}})");
        backend.onJson("PUT", incomingInvoiceFormItemPath,
                       R"({"status":{"success":true},"data":{"id":"l1"}})");
        // The wildcard covers the delete of any line, whose path carries the line's id.
        backend.onJson("DELETE", "/api/app/incoming-invoice/*", test::okJson);
        backend.onJson("GET", incomingInvoiceFormItemsPath,
                       test::listJson({R"({"id":"l1","name":"Un"})"}));
        backend.onJson("GET", byIdPath,
                       test::dataJson(test::invoiceJson("d1", 0, 20, "2026-12-01T10:00:00.000Z",
                                                        R"(,"total":120,"currencyId":949)")));
        backend.onJson("POST", cancelPath, idAnswer);
        backend.onJson("POST", confirmPath, test::okJson);
        // What the item sheet's close loads for the next line.
        backend.onJson("GET", "/api/app/stock-query", test::pagedJson({}));
        incoming().setIncomingInvoiceDraftBuilder(api::IncomingInvoiceCreateDtoBuilder());
        // Together with the draft id and the line's update DTO below, this decides what a save
        // does: a stored draft id turns the header's POST into a PUT, and a set update DTO does
        // the same for a line. A leftover from elsewhere would send the wrong request.
        incoming().setUpdateInvoice(std::nullopt);
        store().setIncomingInvoiceDraftId(std::nullopt);
        items().setInvoiceItemUpdateDto(std::nullopt);
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so the store has to let go of them before the fixture is
        // destroyed.
        store().setIncomingListHooks({});
        InvoiceFixture::TearDown();
    }

    IncomingInvoiceViewModel &incoming() { return locator.get<IncomingInvoiceViewModel>(); }
    IncomingInvoiceItemViewModel &items() { return locator.get<IncomingInvoiceItemViewModel>(); }
    ActStore &acts() { return locator.get<ActStore>(); }

    // A supplier whose typed name and tax office go with the draft only while it is locked.
    void chooseAct(const char *vkn, bool locked)
    {
        // The act in the store carries the number and the lock, while the typed title, contact and
        // tax office sit in its builder. The draft gets "kept" values that differ from both, so a
        // test can tell which source ended up in the request.
        acts().setSelectedAct(
            api::ActDtoBuilder().setId("a1").setVknTckn(vkn).setIsLocked(locked).build());
        acts().actBuilder().setTitle("Ege Gıda A.Ş.").setTaxOfficeName("Bornova");
        acts().actBuilder().actContact().setFirstName("Ayşe Nur").setLastName("Kaya");
        incoming()
            .incomingInvoiceDraftBuilder()
            .setActId("a1")
            .setActName("kept")
            .setActTaxOfficeName("kept office");
    }
    // A line that passes every check.
    void typeLine()
    {
        // Starts from a fresh builder so that nothing an earlier step set, such as the VAT flag,
        // survives into this line. The discount is typed as 15, a percentage, while the VAT is
        // already the fraction 0.2; tests of the sent body rely on that difference.
        items().invoiceItemBuilder() = api::InvoiceItemCreateDtoBuilder();
        items()
            .invoiceItemBuilder()
            .setName("Un")
            .setQuantity(2)
            .setMeasureUnitId("u1")
            .setVatPercent(0.2)
            .setUnitPrice(100)
            .setDiscountPercent(15);
    }
};

} // namespace

// The first save has no draft id, so it posts; the id d1 from the answer goes into the store and
// makes the second save a PUT. Both saves end by reading the lines and the invoice back.
TEST_F(IncomingInvoiceFormTest, TheFirstNextCreatesTheDraftAndLaterOnesUpdateIt)
{
    incoming().invoiceForm()->setDocNo("ABC2026000000007");
    incoming().incomingInvoiceDraftBuilder().setCurrencyId(949).setCurrencyExchangeRate(1.0);
    chooseAct("1234567890", false);

    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    const auto created = only("POST", incomingInvoiceFormDraftPath);
    const QJsonObject body = incomingInvoiceFormBodyOf(created);
    // The period is not typed anywhere in the form; it comes from the company set up by the base
    // fixture.
    EXPECT_EQ(body.value("companyPeriodId").toString(), "p1");
    EXPECT_EQ(body.value("docNo").toString(), "ABC2026000000007");
    // Not locked: what the party step put in stays.
    EXPECT_EQ(body.value("actName").toString(), "kept");
    EXPECT_EQ(body.value("actTaxOfficeName").toString(), "kept office");
    EXPECT_TRUE(body.contains("issueDate")) << "an empty date gets the current time";
    EXPECT_EQ(store().incomingInvoiceDraftId(), "d1");
    EXPECT_TRUE(incoming().isUpdateMode());
    EXPECT_EQ(items().itemCount(), 1);
    // The total of 120 exists only in the answer to the invoice-by-id read, so finding it here
    // proves the read-back reached the store.
    ASSERT_TRUE(store().selectedInvoice());
    EXPECT_EQ(store().selectedInvoice()->total(), 120);
    EXPECT_EQ(calls, QStringList {"purchases"});

    // Emptied so that the counts below belong to the second save alone; otherwise the first save's
    // POST and reads would be counted too.
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(sent("POST", incomingInvoiceFormDraftPath), 0u);
    const auto updated = only("PUT", incomingInvoiceFormDraftPath);
    EXPECT_EQ(incomingInvoiceFormBodyOf(updated).value("id").toString(), "d1");
    EXPECT_FALSE(incomingInvoiceFormBodyOf(updated).contains("despatchDocRefs"));
    EXPECT_EQ(sent("GET", incomingInvoiceFormItemsPath), 1u);
    EXPECT_EQ(sent("GET", byIdPath), 1u);
}

// The length of the number chooses the name: 11 digits mean a person and give first and last name
// joined by a space, while 10 digits or any other tested length give the title.
TEST_F(IncomingInvoiceFormTest, ALockedPartyIsSentByItsTypedNameAndTaxOffice)
{
    struct Case
    {
        const char *name;
        const char *vkn;
        const char *actName;
    };
    const Case cases[] = {
        {"person", "12345678901", "Ayşe Nur Kaya"},
        {"company", "1234567890", "Ege Gıda A.Ş."},
        {"other length", "123", "Ege Gıda A.Ş."},
    };
    for (const Case &entry : cases) {
        // Calling this in each pass puts "kept" and "kept office" back, so a pass that overwrote
        // nothing could not succeed on the values of the pass before.
        chooseAct(entry.vkn, true);
        incoming().fillDraftActFields();
        const auto draft = incoming().incomingInvoiceDraftBuilder().build();
        EXPECT_EQ(draft.actName(), entry.actName) << entry.name;
        EXPECT_EQ(draft.actTaxOfficeName(), "Bornova") << entry.name;
    }
}

// Follows the result of the header step through four failures. It is false only when no draft
// exists afterwards; once the backend holds a draft, a refused update, a failed list reload or a
// broken read-back shows its message and the step still returns true.
TEST_F(IncomingInvoiceFormTest, AFailedHeaderSaveKeepsTheFormWhereTheDraftStands)
{
    // A refused create leaves no draft: the form stays on the header.
    backend.onJson("POST", incomingInvoiceFormDraftPath, incomingInvoiceFormRefused, 400);
    EXPECT_FALSE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(message(), "Taslak kaydedilemedi");
    EXPECT_FALSE(store().incomingInvoiceDraftId());
    EXPECT_EQ(sent("GET", byIdPath), 0u);
    EXPECT_TRUE(calls.isEmpty());

    // A refused update still moves on to the draft as the backend has it.
    snackbars().closeAll();
    // With a stored id the next save is an update, so the refusal below hits the PUT and leaves an
    // existing draft behind it.
    store().setIncomingInvoiceDraftId(std::string("d1"));
    backend.onJson("PUT", incomingInvoiceFormDraftPath, incomingInvoiceFormRefused, 400);
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(message(), "Taslak kaydedilemedi");
    EXPECT_EQ(sent("GET", byIdPath), 1u);

    // A failed reload of the purchase list is shown; the stored draft still moves the form on.
    snackbars().closeAll();
    store().setIncomingInvoiceDraftId(std::nullopt);
    backend.onJson("POST", incomingInvoiceFormDraftPath, idAnswer);
    IncomingInvoiceListHooks failing;
    failing.getIncomingInvoices = []() -> QCoro::Task<> {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is therefore held in the task and thrown where the hook is awaited, as a
        // failing network call would do it.
        throw ApiException(QStringLiteral("Liste yüklenemedi"), 500, {});
        co_return;
    };
    store().setIncomingListHooks(std::move(failing));
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(message(), "Liste yüklenemedi");
    EXPECT_EQ(store().incomingInvoiceDraftId(), "d1");

    // A failed read-back is shown; the update is stored, so the form moves on.
    snackbars().closeAll();
    // The id d1 from the create above is still stored, so this save goes out as a PUT; the answer
    // that breaks off is the read of the lines after it.
    backend.onJson("PUT", incomingInvoiceFormDraftPath, idAnswer);
    backend.on("GET", incomingInvoiceFormItemsPath,
               FakeBackend::faulty(FakeBackend::Fault::DropMidBody));
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_TRUE(snackbars().isVisible());
}

// Tries a header save whose answer is missing, broken or without an id. In none of these cases may
// the form believe it has a draft: no id is stored, no read or list reload follows, the typed
// number stays and a message is shown.
TEST_F(IncomingInvoiceFormTest, AHeaderThatNeverReachesTheBackendKeepsWhatWasTyped)
{
    // The hanging answer ends only by time-out, so the waiting time is cut down to keep the test
    // short.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    const Case cases[] = {
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage)},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
        {"answer cut half way", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
        {"no id in the answer", FakeBackend::json(R"({"status":{"success":true},"data":null})")},
    };
    for (const Case &entry : cases) {
        // The cases share one fixture, so messages, requests and recorded calls are emptied before
        // each; a leftover snackbar would satisfy the visibility check of the next case.
        snackbars().closeAll();
        backend.clearRequests();
        calls.clear();
        backend.on("POST", incomingInvoiceFormDraftPath, entry.reply);
        incoming().invoiceForm()->setDocNo(QStringLiteral("EGE2026000000123"));
        EXPECT_FALSE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep())) << entry.name;
        // A dropped connection may be tried again by the network layer; none is taken for a
        // stored draft.
        EXPECT_GE(sent("POST", incomingInvoiceFormDraftPath), 1u) << entry.name;
        EXPECT_FALSE(store().incomingInvoiceDraftId()) << entry.name;
        EXPECT_FALSE(incoming().isUpdateMode()) << entry.name;
        EXPECT_EQ(incoming().invoiceForm()->docNo(), "EGE2026000000123") << entry.name;
        EXPECT_EQ(sent("GET", byIdPath), 0u) << entry.name;
        EXPECT_TRUE(snackbars().isVisible()) << entry.name;
        EXPECT_NE(message(), "") << entry.name;
        EXPECT_TRUE(calls.isEmpty()) << entry.name << ": no list reload";
    }

    // Once the backend answers again the same header is created.
    test::spinFor(std::chrono::seconds(1));
    backend.onJson("POST", incomingInvoiceFormDraftPath, idAnswer);
    backend.clearRequests();
    // The number is not typed again here. It is the one from the last failed pass, which shows
    // that the failure left the form ready for another try.
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(incomingInvoiceFormBodyOf(only("POST", incomingInvoiceFormDraftPath))
                  .value("docNo")
                  .toString(),
              "EGE2026000000123");
    EXPECT_EQ(store().incomingInvoiceDraftId(), "d1");
}

// Checks that a tap is ignored while the same save is running and heard again once it is over,
// first for the header and then for a line.
TEST_F(IncomingInvoiceFormTest, TwoTapsOnNextOrOnTheLinesSaveSendOneRequest)
{
    chooseAct("1234567890", false);
    // Neither call waits for its result, so the second tap falls into the running save. Without
    // the guard it would appear as a second POST, or as a PUT if the id had already arrived.
    incoming().leaveHeaderStep(QJSValue());
    incoming().leaveHeaderStep(QJSValue());
    ASSERT_TRUE(test::waitUntil([&] { return store().incomingInvoiceDraftId().has_value(); }));
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", byIdPath) == 1; }));
    // The first save has reached its last read by now; the extra time lets a wrongly accepted
    // second tap show up in the counts.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(sent("POST", incomingInvoiceFormDraftPath), 1u);
    EXPECT_EQ(sent("PUT", incomingInvoiceFormDraftPath), 0u);

    // The next tap, once the first save is over, is heard: it updates the draft.
    ASSERT_TRUE(test::waitUntilSettled());
    incoming().leaveHeaderStep(QJSValue());
    ASSERT_TRUE(test::waitUntil([&] { return sent("PUT", incomingInvoiceFormDraftPath) == 1; }));
    // The update reloads the draft after it; that reload is not one of the lines' saves.
    ASSERT_TRUE(test::waitUntilSettled());

    backend.clearRequests();
    // The builder is filled again before the later tap as well, because a successful save starts
    // the next line over and an empty one would be stopped by the checks.
    typeLine();
    incoming().saveItem();
    incoming().saveItem();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", byIdPath) == 1; }));
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(sent("POST", incomingInvoiceFormItemPath), 1u);
    // Once the save and its reload are over.
    ASSERT_TRUE(test::waitUntilSettled());
    typeLine();
    incoming().saveItem();
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", incomingInvoiceFormItemPath) == 2; }))
        << "a later tap saves again";
}

TEST_F(IncomingInvoiceFormTest, TheTotalsFoldAndUnfoldAsTheOutgoingPanelDoes)
{
    // One stored preference folds both panels: folding one folds the other.
    auto &outgoing = locator.get<OutgoingInvoiceItemViewModel>();
    auto &settings = locator.get<AppSettingsStore>();
    // Two flips try both the folded and the open state whichever one comes first, and leave the
    // stored preference as it was found.
    for (int flip = 0; flip < 2; ++flip) {
        const bool folded = settings.collapseInvoiceDetails();
        EXPECT_EQ(items().totals().value("collapsed").toBool(), folded) << flip;
        EXPECT_EQ(outgoing.totals().value("collapsed").toBool(), folded) << flip;
        items().toggleDetails();
        EXPECT_NE(settings.collapseInvoiceDetails(), folded) << flip;
    }

    // A draft without discount, ÖTV and withholding: cost, VAT, cost with taxes and total.
    test::awaitTask(incoming().reloadIncomingInvoiceDraft(std::string("d1")));
    QStringList keys;
    // The rows are compared by key and order, so a row for an amount the draft does not have would
    // lengthen the list and fail the check.
    for (const QVariant &row : items().totals().value("rows").toList())
        keys << row.toMap().value("key").toString();
    EXPECT_EQ(keys,
              (QStringList {"invoice_total_product_and_services_cost", "invoice_total_vat",
                            "invoice_total_cost_with_taxes", "invoice_total_cost"}));
}

TEST_F(IncomingInvoiceFormTest, ALineIsCheckedInOrderBeforeAnythingIsSent)
{
    // With a draft in place the missing draft cannot be what stops the save, so the empty request
    // list at the end is the work of the line checks.
    store().setIncomingInvoiceDraftId(std::string("d1"));
    struct Case
    {
        const char *name;
        std::function<void(api::InvoiceItemCreateDtoBuilder &)> spoil;
        QString shown;
    };
    // The first two cases break two fields at once and expect the message of the earlier check:
    // the name wins over the quantity, and the quantity over the unit. The others break a single
    // field. A quantity or price of 0 is refused just like a missing one, unlike a VAT of 0
    // further down.
    const Case cases[] = {
        {"no name and no quantity",
         [](auto &line) { line.setName(std::nullopt).setQuantity(std::nullopt); }, "invalid_name"},
        {"quantity 0 before the unit",
         [](auto &line) { line.setQuantity(0).setMeasureUnitId(std::nullopt); },
         "invalid_quantity"},
        {"no unit", [](auto &line) { line.setMeasureUnitId(std::nullopt); },
         "invalid_measure_unit"},
        {"no VAT", [](auto &line) { line.setVatPercent(std::nullopt); }, "invalid_vat_percent"},
        {"price 0", [](auto &line) { line.setUnitPrice(0); }, "invalid_unit_price"},
    };
    for (const Case &entry : cases) {
        // Each case spoils a line that is otherwise complete, so the message can only come from
        // the fields it changed.
        typeLine();
        entry.spoil(items().invoiceItemBuilder());
        snackbars().closeAll();
        test::awaitTask(incoming().saveIncomingInvoiceItem());
        EXPECT_EQ(message(), translated(entry.shown.toUtf8().constData())) << entry.name;
    }
    EXPECT_TRUE(backend.requests().empty());

    // VAT 0 passes.
    typeLine();
    items().invoiceItemBuilder().setVatPercent(0);
    EXPECT_TRUE(items().validateIncomingInvoiceItem());
}

// Covers a line's save in four states: without a draft, as a new line, as a change to a stored
// one, and refused. Whether it is added or changed depends on the update DTO, and the draft is
// read back even after a refusal.
TEST_F(IncomingInvoiceFormTest, ALineIsAddedOrChangedThenTheDraftIsReadBack)
{
    // Without a draft nothing is sent.
    typeLine();
    test::awaitTask(items().addProductOrService());
    EXPECT_EQ(message(), translated("invalid_invoice"));
    EXPECT_TRUE(backend.requests().empty());

    store().setIncomingInvoiceDraftId(std::string("d1"));
    typeLine();
    // Set to true on purpose: the request must not carry the flag as typed.
    items().invoiceItemBuilder().setIsVatIncluded(true);
    test::awaitTask(incoming().saveIncomingInvoiceItem());
    const QJsonObject added = incomingInvoiceFormBodyOf(only("POST", incomingInvoiceFormItemPath));
    EXPECT_EQ(added.value("invoiceId").toString(), "d1");
    EXPECT_FALSE(added.value("isVatIncluded").toBool());
    // A new line goes as typed; only a change turns percents into fractions.
    EXPECT_EQ(added.value("discountPercent").toDouble(), 15);
    EXPECT_GE(sent("GET", incomingInvoiceFormItemsPath), 1u);
    EXPECT_EQ(sent("GET", byIdPath), 1u);
    EXPECT_EQ(calls, QStringList {"purchases"});

    backend.clearRequests();
    // An update DTO with an id makes the next save a PUT for line l1 instead of a POST for a new
    // one.
    items().setInvoiceItemUpdateDto(api::InvoiceItemDtoBuilder().setId("l1").build());
    typeLine();
    test::awaitTask(incoming().saveIncomingInvoiceItem());
    const QJsonObject changed = incomingInvoiceFormBodyOf(only("PUT", incomingInvoiceFormItemPath));
    EXPECT_EQ(changed.value("id").toString(), "l1");
    // The typed 15 is divided by 100 on a change, giving 0.15, whereas the new line above sent 15
    // unchanged.
    EXPECT_DOUBLE_EQ(changed.value("discountPercent").toDouble(), 0.15);
    EXPECT_EQ(changed.value("otvPercent").toDouble(), 0);
    // The sheet's close starts the next line over.
    test::waitUntil([&] { return !items().invoiceItemUpdateDto(); });

    // A refused add is shown, and the draft is read back all the same; the sheet keeps the
    // typed line for another try.
    backend.clearRequests();
    backend.onJson("POST", incomingInvoiceFormItemPath, incomingInvoiceFormRefused, 400);
    snackbars().closeAll();
    // Opening the sheet starts loads of its own, which need answers before the sheet can be relied
    // on.
    answerFormLoads();
    incoming().openItemSheet();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    // Filled after the sheet is open, because opening it for a new line starts from an empty
    // builder.
    typeLine();
    test::awaitTask(incoming().saveIncomingInvoiceItem());
    EXPECT_EQ(message(), "Taslak kaydedilemedi");
    EXPECT_GE(sent("GET", incomingInvoiceFormItemsPath), 1u);
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(items().invoiceItemBuilder().name(), "Un");
    EXPECT_EQ(items().invoiceItemBuilder().unitPrice(), 100.0);
}

// Follows the item sheet through its ways of opening: not by itself when there are lines, on a
// row's tap for an update, and by itself when the draft has none. Between them it checks that
// closing forgets the line that was being changed.
TEST_F(IncomingInvoiceFormTest, ARowTapOpensItsLineForChangeAndOnlyAnEmptyStepOpensTheSheet)
{
    const QString searchPath = QStringLiteral("/api/app/stock-price-list/search-price-list");
    backend.onJson("POST", searchPath, test::listJson({}));
    backend.onJson("GET", incomingInvoiceFormItemsPath,
                   test::listJson({R"({"id":"l1","invoiceId":"d1","stockId":"s1","name":"Un",)"
                                   R"("quantity":2,"unitPrice":100,"discountPercent":0.15})"}));
    answerFormLoads();
    store().setIncomingInvoiceDraftId(std::string("d1"));
    // The price search names the supplier, and it takes the id from the draft's header; the
    // request checked below must carry this a1.
    incoming().incomingInvoiceDraftBuilder().setActId("a1");
    test::awaitTask(incoming().reloadIncomingInvoiceDraft(std::string("d1")));
    ASSERT_EQ(items().itemCount(), 1);

    // Entering the lines of a draft that has some opens nothing.
    incoming().openItemSheetWhenEmpty();
    // Nothing is expected to open, so there is no event to wait for, only time in which a sheet
    // could wrongly appear.
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(modals().count(), 0);

    // A row's tap: the stored line in the sheet, for an update, with the supplier's prices asked.
    backend.clearRequests();
    // An id that no listed line has opens no sheet; the line is looked up among the lines already
    // read.
    incoming().editItem(QStringLiteral("unknown"));
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(modals().count(), 0);
    incoming().editItem(QStringLiteral("l1"));
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(items().isInvoiceItemUpdate());
    EXPECT_EQ(items().invoiceItemBuilder().name(), "Un");
    EXPECT_EQ(items().invoiceItemBuilder().stockId(), "s1");
    // The stored discount is already a fraction and enters the builder as it is, so 0.15 is not
    // divided again on the way in.
    EXPECT_EQ(items().invoiceItemBuilder().discountPercent(), 0.15);
    const QJsonObject asked = incomingInvoiceFormBodyOf(only("POST", searchPath));
    EXPECT_EQ(asked.value("actId").toString(), "a1");
    EXPECT_EQ(asked.value("stockId").toString(), "s1");

    // Closed, the next add starts from an empty line.
    incoming().closeItemSheet();
    EXPECT_EQ(modals().count(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return !items().isInvoiceItemUpdate(); }));
    EXPECT_FALSE(items().invoiceItemBuilder().name());

    // Pulling the list reads the draft back; a draft without lines opens the sheet by itself.
    backend.clearRequests();
    // From here on the backend has no lines, so the refresh empties the list and the sheet may
    // open by itself.
    backend.onJson("GET", incomingInvoiceFormItemsPath, test::listJson({}));
    incoming().refreshItems();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", byIdPath) == 1; }));
    // The close's fresh line may read the lines too.
    EXPECT_GE(sent("GET", incomingInvoiceFormItemsPath), 1u);
    EXPECT_EQ(items().itemCount(), 0);
    incoming().openItemSheetWhenEmpty();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_FALSE(items().isInvoiceItemUpdate());
}

// A delete goes out only after the dialog is confirmed. When it is accepted the draft and the
// purchase list are read again; when it is refused nothing is read and the lines stay.
TEST_F(IncomingInvoiceFormTest, ADeletedLineIsAskedForThenTheDraftIsReadBack)
{
    store().setIncomingInvoiceDraftId(std::string("d1"));
    incoming().askDeleteItem(QStringLiteral("l1"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->cancel();
    EXPECT_TRUE(backend.requests().empty());

    incoming().askDeleteItem(QStringLiteral("l1"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->confirm();
    test::waitUntil([&] { return sent("GET", byIdPath) == 1u; });
    EXPECT_EQ(sent("DELETE", "/api/app/incoming-invoice/l1/draft-invoice-item"), 1u);
    EXPECT_EQ(sent("GET", incomingInvoiceFormItemsPath), 1u);
    test::waitUntil([&] { return calls.contains("purchases"); });

    // A refused delete is shown; the lines stay as they were.
    backend.clearRequests();
    backend.onJson("DELETE", "/api/app/incoming-invoice/*", incomingInvoiceFormRefused, 400);
    // Called directly instead of through the dialog, to show that the refusal is passed on to the
    // caller as an exception as well as being shown as a message.
    EXPECT_ANY_THROW(test::awaitTask(incoming().deleteIncomingInvoiceItem(std::string("l1"))));
    EXPECT_EQ(message(), "Taslak kaydedilemedi");
    EXPECT_EQ(sent("GET", incomingInvoiceFormItemsPath), 0u);
}

// A line's delete taken by the backend: the line leaves the list at once although every read
// of the draft after it fails, and a second confirm while it runs sends nothing.
TEST_F(IncomingInvoiceFormTest, ADeletedLineLeavesTheListOnceWhenTheReadAfterItFails)
{
    store().setIncomingInvoiceDraftId(std::string("d1"));
    // The list is put in by hand with two lines, so the check at the end can see that l1 went and
    // l2 stayed.
    items().setInvoiceItemList(api::List<api::InvoiceItemDto>(
        std::vector {api::InvoiceItemDtoBuilder().setId("l1").build(),
                     api::InvoiceItemDtoBuilder().setId("l2").build()}));
    // Both reads after the delete fail, so a shorter list cannot come from the backend; the view
    // model has to remove the line itself.
    backend.failAnswer("GET", byIdPath, 1, FakeBackend::refused("Taslak okunamadı"), true);
    backend.failAnswer("GET", incomingInvoiceFormItemsPath, 1,
                       FakeBackend::refused("Taslak okunamadı"), true);
    backend.clearRequests();
    // The second round asks and confirms while the first delete may still be running. The count of
    // one DELETE below shows that it was dropped.
    for (int tap = 0; tap < 2; ++tap) {
        incoming().askDeleteItem(QStringLiteral("l1"));
        ASSERT_NE(topDialog(), nullptr);
        topDialog()->confirm();
    }
    ASSERT_TRUE(test::waitUntil([&] { return message() == "Taslak okunamadı"; }))
        << message().toStdString();
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("DELETE", "/api/app/incoming-invoice/l1/draft-invoice-item"), 1u);
    ASSERT_EQ(items().itemCount(), 1) << "the deleted line leaves the list";
    EXPECT_EQ(items().invoiceItemList()[0].id(), "l2");
    backend.clearFailures();
}

// Cancel and reject share one course: open the sheet, decline, be refused, get no answer, then
// succeed. The sheet closes only in the last step, and only then is the row read again.
TEST_F(IncomingInvoiceFormTest, CancelAndRejectAskFirstAndKeepTheSheetOnFailure)
{
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        bool reject;
        QString path;
        QString success;
    };
    // A reject has no path of its own here: it goes to the confirm path with accepted set to
    // false, which the end of the loop checks.
    const Case cases[] = {
        {"cancel", false, cancelPath, translated("incoming_invoice_cancel_success")},
        {"reject", true, confirmPath, translated("incoming_invoice_reject_success")},
    };
    for (const Case &entry : cases) {
        modals().closeAll();
        snackbars().closeAll();
        backend.clearRequests();
        calls.clear();
        // Hides which of the two actions is under test, so the steps below read the same for both.
        // It only opens the question; nothing is sent until the dialog on top is confirmed.
        const auto ask = [&](const QString &note) {
            entry.reject ? incoming().confirmReject(QStringLiteral("i7"), note)
                         : incoming().confirmCancel(QStringLiteral("i7"), note);
        };
        entry.reject ? incoming().showRejectSheet(QStringLiteral("i7"))
                     : incoming().showCancelSheet(QStringLiteral("i7"));
        ASSERT_EQ(modals().count(), 1) << entry.name;

        // Declined: nothing is sent and the sheet stays.
        ask(QString());
        ASSERT_NE(topDialog(), nullptr) << entry.name;
        topDialog()->cancel();
        EXPECT_TRUE(backend.requests().empty()) << entry.name;
        EXPECT_EQ(modals().count(), 1) << entry.name;

        // Refused: shown, the sheet stays for another try.
        backend.onJson("POST", entry.path, incomingInvoiceFormRefused, 400);
        // The sheet from the start of the pass is still open here. The count of 1 after the
        // confirm therefore means that the question has gone and the sheet remains.
        ask(QStringLiteral("yanlış fatura"));
        topDialog()->confirm();
        EXPECT_EQ(message(), "Taslak kaydedilemedi") << entry.name;
        EXPECT_EQ(modals().count(), 1) << entry.name;
        EXPECT_TRUE(calls.isEmpty()) << entry.name;

        // Unanswered: the time-out is said, the sheet stays.
        snackbars().closeAll();
        backend.on("POST", entry.path, FakeBackend::faulty(FakeBackend::Fault::Hang));
        ask(QStringLiteral("yanlış fatura"));
        topDialog()->confirm();
        EXPECT_EQ(message(), translated("deadline_exceeded_exception_message")) << entry.name;
        EXPECT_EQ(modals().count(), 1) << entry.name;
        EXPECT_TRUE(calls.isEmpty()) << entry.name;
        test::spinFor(std::chrono::seconds(1));

        // Done with an empty note: the sheet closes, the row is read again, success said.
        snackbars().closeAll();
        backend.clearRequests();
        // The two paths answer differently: the cancel returns an id with its status, the reject a
        // status alone.
        backend.onJson("POST", entry.path, entry.reject ? test::okJson : idAnswer);
        ask(QString());
        topDialog()->confirm();
        EXPECT_EQ(message(), entry.success) << entry.name;
        EXPECT_EQ(modals().count(), 0) << entry.name;
        // Only the one invoice is refreshed, without a reload of the whole purchase list; an entry
        // of "purchases" would fail this comparison.
        EXPECT_EQ(calls, QStringList {"refresh:i7"}) << entry.name;
        const QJsonObject body = incomingInvoiceFormBodyOf(only("POST", entry.path));
        EXPECT_EQ(body.value("id").toString(), "i7") << entry.name;
        // An empty note has to arrive as an empty string. The type is checked first because
        // toString() also gives "" for a field that is null or absent.
        EXPECT_TRUE(body.value("note").isString()) << entry.name;
        EXPECT_EQ(body.value("note").toString(), "") << entry.name;
        if (entry.reject) {
            // Checked before the value, because toBool() gives false for a missing field too and a
            // body without the decision would otherwise pass.
            EXPECT_TRUE(body.contains("accepted")) << entry.name;
            EXPECT_FALSE(body.value("accepted").toBool()) << entry.name;
        }
    }
}

TEST_F(IncomingInvoiceFormTest, TheImportDialogStartsOnTheCurrentMonth)
{
    struct Case
    {
        QDate today;
        const char *start;
        const char *end;
    };
    // The end of the month is where this can go wrong: a month with 31 days, February in a leap
    // year ending on the 29th, and December, whose following month lies in the next year.
    const Case cases[] = {
        {QDate(2026, 3, 15), "2026-03-01", "2026-03-31"},
        {QDate(2024, 2, 29), "2024-02-01", "2024-02-29"},
        {QDate(2026, 12, 1), "2026-12-01", "2026-12-31"},
    };
    for (const Case &entry : cases) {
        // The day is passed in and not read from the clock, so the cases hold whenever the test
        // runs.
        const QVariantMap range = IncomingInvoiceViewModel::providerImportRangeOf(entry.today);
        EXPECT_EQ(range.value("start").toString(), entry.start);
        EXPECT_EQ(range.value("end").toString(), entry.end);
    }

    // Apply closes the dialog and hands the picked days to the purchase list.
    QList<QDate> asked;
    IncomingInvoiceListHooks hooks;
    // Takes the place of all hooks from SetUp(), so here only an import is recorded. The third
    // argument is not used by this recorder.
    hooks.importFromProvider = [&asked](QDate start, QDate end, const QObject *) -> QCoro::Task<> {
        asked = {start, end};
        co_return;
    };
    store().setIncomingListHooks(std::move(hooks));
    incoming().openProviderImport();
    ASSERT_EQ(modals().count(), 1);
    // A day that is not one keeps the dialog and imports nothing.
    incoming().applyProviderImport(QString(), QStringLiteral("2026-01-20"));
    EXPECT_EQ(message(), translated("required_fields_error"));
    EXPECT_EQ(modals().count(), 1);
    // The import would start in the background, so the list is looked at only after it had time to
    // run.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(asked.isEmpty());
    incoming().applyProviderImport(QStringLiteral("2026-01-10"), QStringLiteral("2026-01-20"));
    EXPECT_EQ(modals().count(), 0);
    test::waitUntil([&] { return !asked.isEmpty(); });
    EXPECT_EQ(asked, (QList<QDate> {QDate(2026, 1, 10), QDate(2026, 1, 20)}));
}

// The picked time is sent with the same digits it was picked with: 10:30 becomes 10:30Z, with no
// shift by the machine's time zone. Converting it to UTC instead would change the sent hour
// wherever the local offset is not zero.
TEST_F(IncomingInvoiceFormTest, APickedIssueDateIsKeptAsItsWallClockAndShownSo)
{
    incoming().pickIssueDate(QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
    EXPECT_EQ(incoming().header().value("issueDate").toString(), "01/03/2026 10:30");
    backend.clearRequests();
    // The header save is what carries the date to the backend; the number is typed so the form has
    // one to send with it.
    incoming().invoiceForm()->setDocNo(QStringLiteral("EGE2026000000123"));
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(incomingInvoiceFormBodyOf(only("POST", incomingInvoiceFormDraftPath))
                  .value("issueDate")
                  .toString(),
              "2026-03-01T10:30:00.000Z");

    // Not a date: the picked one stays.
    incoming().pickIssueDate(QDateTime());
    EXPECT_EQ(incoming().header().value("issueDate").toString(), "01/03/2026 10:30");
    // The picker starts on the first of January of the year before last.
    EXPECT_EQ(incoming().earliestIssueDate(),
              QDateTime(QDate(QDate::currentDate().year() - 2, 1, 1), QTime(0, 0)));
}

TEST_F(IncomingInvoiceFormTest, TheQuickNotesSearchIgnoresLetterCaseAndAPullShowsThemAll)
{
    const QString notePath = QStringLiteral("/api/app/invoice-note");
    // The backend answers with both notes whatever is asked, so a list of one below is the result
    // of filtering in the view model. The search text is not part of the query either, as the
    // check on the request shows.
    backend.onJson("GET", notePath,
                   test::listJson({R"({"id":"n1","note":"iban: tr00 0001"})",
                                   R"({"id":"n2","note":"Teslimat depoya yapılır"})"}));
    auto &quick = locator.get<QuickInvoiceNoteViewModel>();
    test::awaitTask(quick.getInvoiceNotes(QStringLiteral("IBAN")));
    ASSERT_EQ(quick.invoiceNoteList().size(), 1);
    EXPECT_EQ(quick.invoiceNoteList().front().id(), "n1");
    EXPECT_EQ(quick.lastSearchKey(), "IBAN");
    const auto asked = only("GET", notePath);
    EXPECT_EQ(queryOf(asked), QStringList {"companyId=c1"}) << "no disabled notes are asked for";

    // A pull (or the clear button) lists every note again.
    test::awaitTask(quick.getInvoiceNotes());
    EXPECT_EQ(quick.invoiceNoteList().size(), 2);
    EXPECT_EQ(quick.lastSearchKey(), "");

    // Without a company nothing is asked, and the notes of the company left are gone.
    backend.clearRequests();
    // With the company gone the list has to be emptied although no request is made, or the notes
    // of the former company would stay on screen.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(quick.getInvoiceNotes(QStringLiteral("iban")));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(quick.invoiceNoteList().isEmpty());
}

// Works through the line's arithmetic: the total, the discount typed as a percentage or as an
// amount, the quantity buttons, and taking the VAT out of a unit price.
TEST_F(IncomingInvoiceFormTest, TheLineTotalAndThePricingSheetFollowTheLine)
{
    struct Case
    {
        const char *name;
        std::function<void(api::InvoiceItemCreateDtoBuilder &)> line;
        double total;
    };
    // Two pieces at 100 cost 200. With 20% VAT on top that is 240; with the VAT already included
    // it stays 200. A 10% discount leaves 180, the ÖTV of 25% is added to that for 225, and the
    // VAT is charged on both, giving 270. A missing quantity counts as 0.
    const Case cases[] = {
        {"plain", [](auto &) {}, 240},
        {"VAT included", [](auto &line) { line.setIsVatIncluded(true); }, 200},
        {"discount and ÖTV", [](auto &line) { line.setDiscountPercent(0.1).setOtvPercent(0.25); },
         270},
        {"no quantity", [](auto &line) { line.setQuantity(std::nullopt); }, 0},
    };
    for (const Case &entry : cases) {
        items().invoiceItemBuilder() = api::InvoiceItemCreateDtoBuilder();
        items().invoiceItemBuilder().setQuantity(2).setUnitPrice(100).setVatPercent(0.2);
        entry.line(items().invoiceItemBuilder());
        EXPECT_DOUBLE_EQ(items().lineTotal(), entry.total) << entry.name;
    }

    // The amount mode reads the discount against the VAT-inclusive gross.
    items().invoiceItemBuilder() = api::InvoiceItemCreateDtoBuilder();
    items().invoiceItemBuilder().setQuantity(2).setUnitPrice(100).setVatPercent(0.2);
    items().setCalculateDiscountOnPercent(false);
    // The gross is 2 × 100 × 1.2 = 240, so an amount of 24 is stored as the fraction 0.1. Measured
    // against the net 200 it would have been 0.12.
    items().setDiscountText(QStringLiteral("24"));
    EXPECT_DOUBLE_EQ(*items().invoiceItemBuilder().discountPercent(), 0.1);
    EXPECT_EQ(items().line().value("discount").toString(), "24,00");
    items().toggleDiscountMode();
    // Back in percent mode the text is read with a decimal comma and divided by 100: "12,5"
    // becomes 0.125.
    items().setDiscountText(QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(*items().invoiceItemBuilder().discountPercent(), 0.125);
    // Against a gross of 0 the amount leaves the discount as it was.
    items().toggleDiscountMode();
    items().invoiceItemBuilder().setUnitPrice(0);
    // With a unit price of 0 there is no gross to divide by, so the 0.125 from the percent mode
    // stays.
    items().setDiscountText(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(*items().invoiceItemBuilder().discountPercent(), 0.125);

    struct Step
    {
        double quantity;
        bool up;
        double after;
    };
    // The buttons move by 1. Going down from 1.5 gives 0.5, which is allowed, but from 1 or 0.5
    // the result would be 0 or below, and then the quantity becomes 1.
    for (const Step &step :
         {Step {1, false, 1}, Step {1.5, false, 0.5}, Step {0.5, false, 1}, Step {2, true, 3}}) {
        items().invoiceItemBuilder().setQuantity(step.quantity);
        step.up ? items().increaseQuantity() : items().decreaseQuantity();
        EXPECT_DOUBLE_EQ(*items().invoiceItemBuilder().quantity(), step.after) << step.quantity;
    }

    // 120 with 20% VAT inside is 120 / 1.2 = 100 without it.
    items().invoiceItemBuilder().setQuantity(1).setUnitPrice(120).setVatPercent(0.2);
    items().removeVatFromUnitPrice();
    EXPECT_DOUBLE_EQ(*items().invoiceItemBuilder().unitPrice(), 100);
    // With a quantity of 0 the line is worth nothing, and the unit price comes out as 0 instead of
    // a division by zero.
    items().invoiceItemBuilder().setQuantity(0);
    items().removeVatFromUnitPrice();
    EXPECT_DOUBLE_EQ(*items().invoiceItemBuilder().unitPrice(), 0);
}

// Rows offered and addresses loaded are not the same list: the address without a street is left
// out, so a row's index must be translated back to the right address.
TEST_F(IncomingInvoiceFormTest, TheAddressPickerOffersTheAddressesWithAStreet)
{
    // The addresses are loaded for the selected act, so one has to be chosen before they are asked
    // for.
    chooseAct("1234567890", false);
    backend.onJson("GET", "/api/app/act-address",
                   R"({"data":[{"id":"ad1","street":"Kordon 1","cityName":"İzmir"},{"id":"ad2"},)"
                   R"({"id":"ad3","street":"Alsancak 5","districtName":"Konak",)"
                   R"("cityName":"İzmir","countryName":"Türkiye"}]})");
    test::awaitTask(acts().getActAddressDetail());
    const QVariantList rows = incoming().supplierAddressRows();
    ASSERT_EQ(rows.size(), 2) << "the address without a street is not offered";
    EXPECT_EQ(rows[1].toMap()["text"].toString(), "Alsancak 5, Konak, İzmir, Türkiye");

    // Row 1 is ad3, although ad3 stands third in the answer. Using the row as an index into the
    // loaded addresses would pick ad2, the one without a street.
    incoming().pickSupplierAddress(1);
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().actAddressId(), "ad3");
    EXPECT_EQ(incoming().buyer()->receiverAddressInfo(), "Alsancak 5");
    EXPECT_EQ(incoming().supplierAddressIndex(), 1);

    // With addresses, the typed text does not become the draft's full address.
    incoming().incomingInvoiceDraftBuilder().setActFullAddress(std::nullopt);
    incoming().typeAddress("Başka bir adres");
    EXPECT_FALSE(incoming().incomingInvoiceDraftBuilder().actFullAddress());

    // One address is still loaded, but it has no street, so there is nothing to pick from and the
    // typed text counts as the draft's full address.
    backend.onJson("GET", "/api/app/act-address", R"({"data":[{"id":"ad2"}]})");
    test::awaitTask(acts().getActAddressDetail());
    EXPECT_TRUE(incoming().supplierAddressRows().isEmpty());
    incoming().typeAddress("Kemeraltı 3");
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().actFullAddress(), "Kemeraltı 3");
}

// Each write of the form that the backend took stays done when the read after it fails: the
// read's own error shows, the form moves on as after a success (to the lines, the sheet
// closed), and doing it again sends no second create.
TEST_F(IncomingInvoiceFormTest, TheFormsWritesStayDoneWhenTheReadAfterThemFails)
{
    const QString listPath = QStringLiteral("/api/app/invoice-query/invoices");
    IncomingInvoiceListHooks hooks;
    hooks.getIncomingInvoices = [this]() -> QCoro::Task<> {
        // This hook sends a real request where the one from SetUp() only records, so the purchase
        // list can fail through the backend like any other read.
        co_await locator.get<ApiClient>().group<InvoiceQueryApi>().getInvoices({}, "", 20);
    };
    store().setIncomingListHooks(std::move(hooks));
    backend.failAnswer("GET", listPath, 1, FakeBackend::refused("Liste okunamadı"), true);
    backend.failAnswer("GET", incomingInvoiceFormItemsPath, 1,
                       FakeBackend::refused("Kalemler okunamadı"), true);
    // Two reads fail after one write, and a later message could take the place of an earlier one,
    // so all messages shown are collected and searched.
    recordShownMessages();
    chooseAct("1234567890", false);

    // The header: the draft is created once; its reads fail; the form goes on to the lines.
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(sent("POST", incomingInvoiceFormDraftPath), 1u);
    EXPECT_EQ(store().incomingInvoiceDraftId(), "d1");
    EXPECT_TRUE(shown.contains("Liste okunamadı"));
    EXPECT_TRUE(shown.contains("Kalemler okunamadı"));
    // The id was stored although the reads failed, which is why pressing Next again changes the
    // existing draft and does not create another.
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(sent("POST", incomingInvoiceFormDraftPath), 1u) << "the retry updates";
    EXPECT_EQ(sent("PUT", incomingInvoiceFormDraftPath), 1u);
    ASSERT_TRUE(test::waitUntilSettled());

    // A line: stored once, the sheet closes although the list and the draft's reads fail.
    backend.clearRequests();
    // The same two errors are expected again in this part, so both the shown messages and the
    // record of them start empty.
    messages().reset();
    shown.clear();
    answerFormLoads();
    incoming().openItemSheet();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    typeLine();
    // The second tap falls into the running save. Exactly one POST must follow, because a second
    // would store the line twice.
    incoming().saveItem();
    incoming().saveItem();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("POST", incomingInvoiceFormItemPath), 1u);
    EXPECT_TRUE(shown.contains("Liste okunamadı")) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains("Kalemler okunamadı")) << shown.join(u'|').toStdString();

    // A deleted line: the purchase list is still reloaded after the draft's read failed.
    backend.clearRequests();
    messages().reset();
    shown.clear();
    // No exception is expected here, unlike after a refused delete: the backend took the delete,
    // and the failed read is only shown.
    test::awaitTask(incoming().deleteIncomingInvoiceItem(std::string("l1")));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("DELETE", "/api/app/incoming-invoice/l1/draft-invoice-item"), 1u);
    EXPECT_TRUE(shown.contains("Kalemler okunamadı"));
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", listPath) == 1; }));
    EXPECT_TRUE(test::waitUntilSettled());
}

// A picked note goes after the note typed in the field, never in place of it.
TEST_F(IncomingInvoiceFormTest, APickedNoteKeepsTheTypedNote)
{
    // The draft still holds an older note than the field. The picked note has to be joined to the
    // field's text, and the draft then takes over the joined text.
    incoming().incomingInvoiceDraftBuilder().setDescription("Teşekkürler");
    incoming().invoiceForm()->setDescription("Odeme 30 gun icinde");
    incoming().appendPickedNote("IBAN: TR00");
    const QString note = incoming().invoiceForm()->description();
    EXPECT_TRUE(note.startsWith("Odeme 30 gun icinde")) << note.toStdString();
    EXPECT_TRUE(note.contains("IBAN: TR00")) << note.toStdString();
    EXPECT_FALSE(note.contains("Teşekkürler")) << "the replaced note does not come back";
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().description(), note.toStdString());
}

// A company without an active period saves no draft: the step says why, sends nothing and stays
// on the header.
TEST_F(IncomingInvoiceFormTest, WithoutTheCompanysPeriodTheDraftIsNotSent)
{
    answerFormLoads();
    chooseAct("1234567890", false);
    // The company has a period, but it is not active, so the check looks for an active one and not
    // merely for a list that is not empty.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    EXPECT_FALSE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(message(), translated("company_period_missing"));
    EXPECT_EQ(sent("POST", incomingInvoiceFormDraftPath), 0u);
    EXPECT_FALSE(incoming().isUpdateMode());
}

// A new draft's header takes the period as it is read: a load under way waited for, a failed
// one read again, a read that fails again told as that failure, and the page left meanwhile
// saves nothing.
TEST_F(IncomingInvoiceFormTest, TheHeaderTakesThePeriodOnceItIsRead)
{
    backend.allowUnrouted();
    answerFormLoads();
    // The shared helper walks the period's cases and is told what is specific to this form: the
    // request that marks a save, how to prepare one and how to start it.
    test::walkPeriodRoads({{"incoming invoice header", "POST", incomingInvoiceFormDraftPath,
                            [this] {
                                // Makes the save a create again. With a draft id left in the store
                                // it would go out as a PUT, and the POST that the helper is given
                                // would not be seen.
                                store().setIncomingInvoiceDraftId(std::nullopt);
                                incoming().setUpdateInvoice(std::nullopt);
                                chooseAct("1234567890", false);
                            },
                            [this](QObject *form) {
                                // Started without waiting, so the caller keeps control while the
                                // period is being read. The object passed in stands for the page,
                                // so leaving it can stop the save.
                                runInBackground(incoming().saveIncomingInvoiceDraftStep(form));
                            }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
}

// A foreign currency without the day's rate shows the rate as missing, and the step asks for
// one instead of sending the draft without it.
TEST_F(IncomingInvoiceFormTest, AForeignCurrencyWithoutARateAsksForOne)
{
    answerFormLoads();
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    test::awaitTask(locator.get<DefinitionStore>().getCurrencyRate());
    const auto &currencies = locator.get<DefinitionStore>().currencies();
    // A currency is selected by its position in the loaded list and not by its id, so the position
    // of 840 is searched first; -1 means it was not found and ends the test at the assertion.
    int usd = -1;
    for (int i = 0; i < int(currencies.size()); ++i)
        if (currencies[size_t(i)].id() == 840)
            usd = i;
    ASSERT_GE(usd, 0);
    chooseAct("1234567890", false);
    incoming().selectCurrency(usd);
    EXPECT_EQ(incoming().header().value("rate").toString(), "") << "not 1,0000";
    // The builder has no rate either, so the empty text is not just a matter of display and the
    // step below has something to refuse.
    EXPECT_FALSE(incoming().incomingInvoiceDraftBuilder().currencyExchangeRate());
    EXPECT_FALSE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(message(), translated("invalid_currency_rate"));
    EXPECT_EQ(sent("POST", incomingInvoiceFormDraftPath), 0u);

    snackbars().closeAll();
    // The rate is typed with a decimal comma and sent as the number 32.5; with it in place the
    // same step goes through.
    incoming().setRateText("32,5");
    EXPECT_TRUE(test::awaitTask(incoming().saveIncomingInvoiceDraftStep()));
    EXPECT_EQ(incomingInvoiceFormBodyOf(only("POST", incomingInvoiceFormDraftPath))
                  .value("currencyExchangeRate")
                  .toDouble(),
              32.5);
}

// The type list is the loaded types, told when they come, and a pick is taken by the type
// itself: a type the list does not hold changes nothing.
TEST_F(IncomingInvoiceFormTest, TheTypeListFollowsTheLoadedTypesAndAPickIsTakenByItsType)
{
    // Attached before the types are set, since a spy counts only the signals that are emitted
    // after it exists.
    QSignalSpy told(&incoming(), &IncomingInvoiceViewModel::typeChoicesChanged);
    store().setValidTypesForScenario({api::InvoiceTypes::Satis, api::InvoiceTypes::Iade});
    EXPECT_EQ(told.count(), 1);
    const QVariantList choices = incoming().typeChoices();
    ASSERT_EQ(choices.size(), 2);
    // A row carries the enum's number as its id, and pickTypeId() takes that number, so a pick
    // does not depend on the row's position when the list changes.
    EXPECT_EQ(choices[0].toMap().value("id").toInt(), int(api::InvoiceTypes::Satis));
    EXPECT_EQ(choices[1].toMap().value("id").toInt(), int(api::InvoiceTypes::Iade));
    EXPECT_EQ(choices[1].toMap().value("text").toString(), translated("IADE"));

    incoming().incomingInvoiceDraftBuilder().setType(api::InvoiceTypes::Satis);
    // Istisna is a real type but not among the two loaded ones, so the draft has to keep Satis.
    incoming().pickTypeId(int(api::InvoiceTypes::Istisna));
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().type(), api::InvoiceTypes::Satis);
    incoming().pickTypeId(int(api::InvoiceTypes::Iade));
    EXPECT_EQ(incoming().incomingInvoiceDraftBuilder().type(), api::InvoiceTypes::Iade);
}

TEST_F(IncomingInvoiceFormTest, AnInvoiceOpenedForAChangeEndsAsAnEdit)
{
    // A new invoice has its draft saved by the time it ends: that alone is no edit.
    store().setIncomingInvoiceDraftId(std::string("d1"));
    // The draft id is the same in both passes; only the invoice handed in for a change differs.
    // The "edited" flag must follow that invoice, because a stored draft id is there for a new
    // invoice as well.
    for (const bool opened : {false, true}) {
        incoming().setUpdateInvoice(
            opened ? std::optional(api::InvoiceDtoBuilder().setId(std::string("d1")).build())
                   : std::nullopt);
        // The first pass leaves the form for the success page, so the form is made the current
        // page again before each end.
        navigator().pushNamedAndRemoveAll("/incoming-invoice-form");
        incoming().finishForm();
        ASSERT_EQ(navigator().currentRoute(), "/invoice-success");
        EXPECT_EQ(navigator().arguments().toMap().value("edited").toBool(), opened);
    }
}
