/*
 * Checks how an invoice is made from a stored schema: the schema fills a draft and its lines, a
 * receiver is picked, and submit posts the draft, then each line under the new invoice's id, then
 * reads the invoice and moves to the sales list. The tests run the view model against a fake
 * backend and a navigator with empty pages, and judge it by requests, messages and the page stack.
 * A test calls start with a schema before it picks a receiver, because start drops an earlier
 * pick. Recorded requests are cleared just before the step under test, as loading and picking send
 * requests too.
 */
#include "features/invoices/schemas/InvoiceSchemaInvoiceViewModel.h"

#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "shell/ActionRunner.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/HeldPageWrite.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString eligiblePath = QStringLiteral("/api/app/invoice-schema/eligible-acts-by-scenario");
const QString invoiceSchemaInvoiceViewModelDraftPath
    = QStringLiteral("/api/app/outgoing-invoice/draft");
const QString invoiceSchemaInvoiceViewModelItemPath
    = QStringLiteral("/api/app/outgoing-invoice/item");
const QString addressPath = QStringLiteral("/api/app/act-address");
const QString contactsPath = QStringLiteral("/api/app/act-contact/*");
const QString aliasPath = QStringLiteral("/api/app/gib-user/gib-user-alias");

// Rates are fractions: 0.2 is 20 % VAT and 0.1 a 10 % discount. Names and ids hang together, so
// line("Kira", 1, 100) has the stock id "st-Kira". Tests that want other taxes change the result
// through toBuilder.
api::InvoiceItemSchemaDto line(const char *name, double quantity, double price)
{
    return api::InvoiceItemSchemaDtoBuilder()
        .setStockId(std::string("st-") + name)
        .setStockName(name)
        .setStockCode("K1")
        .setMeasurementId("u1")
        .setQuantity(quantity)
        .setUnitPrice(price)
        .setVatRate(0.2)
        .setDiscountPercent(0.1)
        .setTevkifatPercent(0.5)
        .setTevkifatCode("601")
        .setVatExemptCode("301")
        .setIsVatIncluded(false)
        .setWarehouseId("w1")
        .build();
}

api::InvoiceSchemaDto schema(api::InvoiceScenarios scenario,
                             std::vector<api::InvoiceItemSchemaDto> lines)
{
    // Takes the lines by value and moves them in, in the order given; that order is what the
    // posted items are compared with. An empty vector gives a schema without lines.
    api::ListBuilder<api::InvoiceItemSchemaDto> items;
    for (auto &entry : lines)
        items.add(std::move(entry));
    return api::InvoiceSchemaDtoBuilder()
        .setId("sc1")
        .setName("Aylık kira")
        .setScenario(scenario)
        .setType(api::InvoiceTypes::Satis)
        .setCompanyTemplateId("t1")
        .setNote("Kira bedeli")
        .setCurrencyExhangeId(840)
        .setCurrencyExchangeRate(32.5)
        .setInvoiceItemSchemas(items)
        .build();
}

// A null title leaves the title unset, which is not the same as an empty one: the locked receiver
// then has to be named by name and surname.
api::ActDto act(bool locked = false, const char *title = "Ege Zeytin Ltd")
{
    api::ActDtoBuilder builder;
    builder.setId("a1")
        .setVknTckn("1234567890")
        .setLegalName("Ege Zeytin Ltd")
        .setTaxOfficeName("Bornova")
        .setCountryId(1)
        .setIsLocked(locked);
    if (title)
        builder.setTitle(title);
    return builder.build();
}

QJsonObject invoiceSchemaInvoiceViewModelBodyOf(const FakeBackend::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

class InvoiceSchemaInvoiceViewModelTest : public test::InvoiceFixture
{
protected:
    // Leaves the navigator on the form, with the schema page and home under it. The tests compare
    // whole stacks, so this order is part of what they expect.
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // The pages have no source, so moving between them changes the stack and loads no QML.
        navigator().setRoutes({{"/home", {}},
                               {"/invoice-schema", {}},
                               {"/invoice-schema-invoice-form", {}},
                               {"/invoice-schema-receiver-create", {}},
                               {"/outgoing-invoice-list", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/invoice-schema");
        navigator().pushNamed("/invoice-schema-invoice-form");
        // The wildcard gives an empty list for the definitions that have no answer of their own
        // below, so preparing the form does not stop on them.
        backend.onJson("GET", "/api/app/definitions/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/definitions/tevkifat",
                       R"([{"code":"601","name":"Yapım işleri","ratio":0.4}])");
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                       R"([{"code":"301","name":"Mal ihracatı","type":1}])");
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u1","name":"Saat"},{"id":"u2","name":"Adet"}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":840,"name":"Amerikan Doları","code":"USD","symbol":"$"}])");
        backend.onJson("GET", "/api/app/company-address/*", test::listJson({}));
        backend.onJson("GET", "/api/app/company-invoice-template*", test::listJson({}));
        backend.onJson("GET", eligiblePath,
                       R"({"totalCount":1,"items":[{"id":"a1","legalName":"Ege Zeytin Ltd",)"
                       R"("vknTckn":"1234567890"}]})");
        backend.onJson("GET", addressPath, R"({"data":[{"id":"ad1","address":"Kordon 1"}]})");
        backend.onJson("GET", contactsPath, R"({"data":[{"firstName":"Ayşe","lastName":"Kaya"}]})");
        backend.onJson("GET", aliasPath, R"({"data":[{"alias":"urn:mail:pk@ege"}]})");
        // The id inv9 runs through the tests: each posted line has to carry it, and the read after
        // the save asks for it.
        backend.onJson("POST", invoiceSchemaInvoiceViewModelDraftPath,
                       R"({"status":{"success":true},"data":{"id":"inv9"}})");
        backend.onJson("POST", invoiceSchemaInvoiceViewModelItemPath,
                       R"({"status":{"success":true},"data":{"id":"it"}})");
        backend.onJson("GET", "/api/app/invoice-query/inv9/invoice-by-id",
                       R"({"data":{"id":"inv9","direction":20,"status":10}})");
    }
    InvoiceSchemaInvoiceViewModel &vm() { return locator.get<InvoiceSchemaInvoiceViewModel>(); }

    void start(api::InvoiceSchemaDto from)
    {
        // Waits until the builder is prepared. The schema is taken by value, so a test can keep
        // its own copy and start from it a second time.
        test::awaitTask(vm().initInvoiceBuilder(std::move(from)));
    }
};

} // namespace

TEST_F(InvoiceSchemaInvoiceViewModelTest, TheSchemaGivesTheDraftItsHeaderAndItems)
{
    struct Case
    {
        api::InvoiceScenarios scenario;
        std::optional<api::InvoiceEArchiveSendingTypes> sending;
    };
    // The e-archive scenario gets a sending type of its own, which the schema does not hold;
    // another scenario must leave it unset. The two runs share one view model, so the second also
    // shows that the value from the first does not linger.
    for (const Case &entry :
         {Case {api::InvoiceScenarios::EArsiv, api::InvoiceEArchiveSendingTypes::Electronic},
          Case {api::InvoiceScenarios::Ticari, std::nullopt}}) {
        start(schema(entry.scenario, {line("Kira", 1, 12500), line("Otopark", 2, 750)}));
        const api::OutgoingInvoiceCreateDto draft = vm().invoiceDtoBuilder().build();
        EXPECT_EQ(draft.scenario(), entry.scenario);
        EXPECT_EQ(draft.eArchiveSendingType(), entry.sending);
        EXPECT_EQ(draft.type(), api::InvoiceTypes::Satis);
        EXPECT_EQ(draft.templateId(), "t1");
        EXPECT_EQ(draft.currencyId(), 840);
        EXPECT_EQ(draft.currencyExchangeRate(), 32.5);
        EXPECT_EQ(draft.description(), "Kira bedeli");
        EXPECT_EQ(draft.companyPeriodId(), "p1");
        EXPECT_TRUE(draft.issueDate());
        // A schema names no receiver, so the draft has none until one is picked.
        EXPECT_FALSE(draft.actId());
    }
    // Two lines after two starts: each start replaces the items. If they were added up there would
    // be four.
    ASSERT_EQ(vm().invoiceItems().size(), 2);
    const api::InvoiceItemCreateDto &first = vm().invoiceItems().front();
    EXPECT_EQ(first.stockId(), "st-Kira");
    EXPECT_EQ(first.name(), "Kira");
    EXPECT_EQ(first.code(), "K1");
    EXPECT_EQ(first.measureUnitId(), "u1");
    // The schema's field names differ from the line's: vatRate becomes vatPercent and
    // tevkifatPercent becomes tevkifatRatio, with the fraction taken over unchanged.
    EXPECT_EQ(first.vatPercent(), 0.2);
    EXPECT_EQ(first.tevkifatRatio(), 0.5);
    EXPECT_EQ(first.tevkifatCode(), "601");
    EXPECT_EQ(first.warehouseId(), "w1");
    EXPECT_FALSE(first.invoiceId()) << "set when the item is posted";

    // A schema without lines has to clear the two left from the loop above.
    start(schema(api::InvoiceScenarios::Ticari, {}));
    EXPECT_TRUE(vm().invoiceItems().isEmpty());
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, TheChosenReceiverFillsTheDraftFromItsDetails)
{
    start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
    vm().search("Ege");
    ASSERT_TRUE(test::waitUntil([&] { return vm().eligibleActs().size() == 1; }));
    // The first page is asked for by skipping none and taking 20. The query also carries the
    // company and the draft's scenario, so the list holds receivers that fit this invoice.
    const QString query = only("GET", eligiblePath).query.toString(QUrl::FullyDecoded);
    for (const char *part : {"CriteriaStr=Ege", "Types=10", "Types=30", "Scenario=20",
                             "CompanyId=c1", "SkipCount=0", "MaxResultCount=20"})
        EXPECT_TRUE(query.contains(QString::fromLatin1(part)))
            << part << " in " << query.toStdString();

    // The pick waits for address, contact and alias before it fills the draft; the checks below
    // need the values from all three answers.
    test::awaitTask(vm().selectAct(act()));
    EXPECT_EQ(vm().searchText(), "") << "the search text is cleared";
    api::OutgoingInvoiceCreateDtoBuilder &draft = vm().invoiceDtoBuilder();
    EXPECT_EQ(draft.actId(), "a1");
    EXPECT_EQ(draft.actAddressId(), "ad1");
    EXPECT_EQ(draft.actTaxOfficeName(), "Bornova");
    EXPECT_EQ(draft.actCountryId(), 1);
    EXPECT_EQ(draft.receiverPkAlias(), "urn:mail:pk@ege");
    // The whole query is compared, so a further parameter would fail here.
    EXPECT_EQ(only("GET", aliasPath).query.toString(QUrl::FullyDecoded), "vknTckn=1234567890")
        << "no alias type";
    EXPECT_TRUE(vm().actCreateBuilder().build().address());
    EXPECT_TRUE(vm().actCreateBuilder().build().actContact());
    const QString text = vm().toString();
    for (const char *name :
         {"eligibleActs: ", "selectedAct: ", "actCreateBuilder: ", "invoiceItemCreateBuilderList: ",
          "isSelectedActLocked: false", "isSelectActAbroad: false"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    // Compares the first and last name in the text, so the order of the parts is held as well as
    // their presence.
    EXPECT_LT(text.indexOf("eligibleActs"), text.indexOf("isSelectActAbroad"));

    // Without address, contact or alias those stay empty.
    backend.onJson("GET", addressPath, R"({"data":[]})");
    backend.onJson("GET", contactsPath, R"({"data":[]})");
    backend.onJson("GET", aliasPath, R"({"data":[]})");
    // The same receiver is picked again with empty answers. The address and alias of the first
    // pick must be removed, not kept for want of new ones.
    test::awaitTask(vm().selectAct(act()));
    EXPECT_EQ(vm().invoiceDtoBuilder().actId(), "a1");
    EXPECT_FALSE(vm().invoiceDtoBuilder().actAddressId());
    EXPECT_FALSE(vm().invoiceDtoBuilder().receiverPkAlias());
    EXPECT_FALSE(vm().actCreateBuilder().build().address());
    EXPECT_FALSE(vm().actCreateBuilder().build().actContact());

    // A failed detail load takes nothing of the pick: the first pick leaves the draft without
    // receiver, and saving asks for one.
    start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
    backend.onJson("GET", aliasPath, R"({"error":{"message":"GİB servisi yanıt vermedi"}})", 500);
    // The failed load does not come out of the awaited task as an exception; it shows in the
    // receiver being absent.
    test::awaitTask(vm().selectAct(act()));
    EXPECT_FALSE(vm().selectedAct());
    EXPECT_FALSE(vm().invoiceDtoBuilder().actId());
    // A later pick that fails keeps the receiver shown and drafted before it.
    backend.onJson("GET", aliasPath, R"({"data":[{"alias":"urn:mail:pk@ege"}]})");
    backend.onJson("GET", addressPath, R"({"data":[{"id":"ad1","address":"Kordon 1"}]})");
    test::awaitTask(vm().selectAct(act()));
    ASSERT_TRUE(vm().selectedAct());
    backend.onJson("GET", aliasPath, R"({"error":{"message":"GİB servisi yanıt vermedi"}})", 500);
    // The second receiver differs in id, title and tax office, so a draft filled halfway before
    // the alias failed would show in one of the checks below.
    test::awaitTask(vm().selectAct(act()
                                       .toBuilder()
                                       .setId("a2")
                                       .setTitle("Marmara Un A.Ş.")
                                       .setTaxOfficeName("Kadıköy")
                                       .build()));
    EXPECT_EQ(vm().selectedAct()->id(), "a1") << "the card keeps the receiver of the draft";
    EXPECT_EQ(vm().invoiceDtoBuilder().actId(), "a1");
    EXPECT_EQ(vm().invoiceDtoBuilder().actTaxOfficeName(), "Bornova");
    EXPECT_EQ(vm().invoiceDtoBuilder().receiverPkAlias(), "urn:mail:pk@ege");
    EXPECT_EQ(vm().actDetails().act->id(), "a1");
    // The alias request still fails here, so this pick leaves no receiver. Saving must then stop
    // with its message and post no draft.
    start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
    test::awaitTask(vm().selectAct(act()));
    backend.clearRequests();
    EXPECT_FALSE(test::awaitTask(vm().submit()));
    EXPECT_EQ(message(), "T:act_required");
    EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 0u);
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, SavingChecksReceiverNameAndEveryItemInTurn)
{
    struct Case
    {
        const char *name;
        bool choose;
        bool locked;
        const char *typedName;
        double quantity;
        double price;
        const char *refusal;
    };
    // Each row breaks one rule and names the message due. In the third, price and quantity are
    // both 0, and the price message shows which is looked at first. In the second the typed name
    // is two blanks, which count as no name.
    const Case cases[] = {
        {"no receiver", false, false, nullptr, 1, 100, "T:act_required"},
        {"locked, name emptied", true, true, "  ", 1, 100, "T:act_name_required"},
        {"price checked before quantity", true, false, nullptr, 0, 0, "T:invalid_unit_price"},
        {"no quantity", true, false, nullptr, 0, 100, "T:invalid_quantity"},
    };
    for (const Case &entry : cases) {
        // The first line is always valid, so the price and quantity refusals come from the second
        // one. A check that stopped at the first line would let these cases through.
        start(schema(api::InvoiceScenarios::Ticari,
                     {line("Kira", 1, 100), line("Otopark", entry.quantity, entry.price)}));
        if (entry.choose)
            test::awaitTask(vm().selectAct(act(entry.locked)));
        if (entry.typedName)
            vm().setLockedActName(QString::fromUtf8(entry.typedName));
        // Picking a receiver has sent requests and may have shown messages, so both are cleared to
        // leave just what submit does.
        backend.clearRequests();
        snackbars().closeAll();
        EXPECT_FALSE(test::awaitTask(vm().submit())) << entry.name;
        EXPECT_EQ(message(), entry.refusal) << entry.name;
        EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 0u) << entry.name;
        // A refusal leaves the user on the form, where the fault can be put right.
        EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-invoice-form") << entry.name;
    }
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, ALockedReceiverIsNamedByTitleOrByNameAndSurname)
{
    // The cast gives both entries of the list one type; a bare nullptr beside a string literal
    // would not let the type be deduced.
    for (const char *title : {"Ege Zeytin Ltd", static_cast<const char *>(nullptr)}) {
        start(schema(api::InvoiceScenarios::Ticari, {}));
        test::awaitTask(vm().selectAct(act(true, title)));
        // The surname ends in a blank, and the expected name "Ayşe Kaya" does not, so the joined
        // name has to be trimmed.
        if (!title)
            vm().actCreateBuilder().setName("Ayşe").setSurname("Kaya ");
        vm().applyLockedActName();
        const api::OutgoingInvoiceCreateDto draft = vm().invoiceDtoBuilder().build();
        EXPECT_EQ(draft.actName(), title ? "Ege Zeytin Ltd" : "Ayşe Kaya");
        // A locked receiver also marks the draft as made out to a default act, while the tax
        // office is still taken from the receiver.
        EXPECT_EQ(draft.isDefaultAct(), true);
        EXPECT_EQ(draft.actTaxOfficeName(), "Bornova");
    }
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, ASaveOfTheDraftThenItsItemsEndsOnTheSalesList)
{
    // Kept in a variable because the same schema is started from again at the end, to show that
    // editing the invoice left it alone.
    const api::InvoiceSchemaDto stored
        = schema(api::InvoiceScenarios::Ticari,
                 {line("Kira", 1, 100), line("Otopark", 2, 50), line("Aidat", 1, 30)});
    start(stored);
    test::awaitTask(vm().selectAct(act()));
    // An edited item keeps its place; the typed Turkish amount is read as such.
    vm().setItemUnitPrice(0, "1.000,5");
    vm().setItemQuantity(1, "3");
    QStringList shown;
    // The callback stands in for the invoice's sheet and notes which invoice it was opened for. It
    // refers to a local list, so it has to be taken out again before the test ends.
    store().setActionSheets({[&](const api::InvoiceDto &invoice) {
                                 shown << QString::fromStdString(invoice.id().value_or(""));
                             },
                             {}});
    backend.clearRequests();

    // From here the order matters: the draft's answer gives the id, the lines are posted with it,
    // and the invoice is read before its sheet can open.
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    EXPECT_EQ(invoiceSchemaInvoiceViewModelBodyOf(
                  only("POST", invoiceSchemaInvoiceViewModelDraftPath))["actId"]
                  .toString(),
              "a1");
    const auto items = backend.requestsTo("POST", invoiceSchemaInvoiceViewModelItemPath);
    ASSERT_EQ(items.size(), 3u);
    QStringList names;
    for (const auto &item : items) {
        names << invoiceSchemaInvoiceViewModelBodyOf(item)["name"].toString();
        EXPECT_EQ(invoiceSchemaInvoiceViewModelBodyOf(item)["invoiceId"].toString(), "inv9");
    }
    // The lines are posted in the schema's order, although the first two were edited in between.
    EXPECT_EQ(names, (QStringList {"Kira", "Otopark", "Aidat"}));
    EXPECT_DOUBLE_EQ(invoiceSchemaInvoiceViewModelBodyOf(items[0])["unitPrice"].toDouble(), 1000.5);
    EXPECT_DOUBLE_EQ(invoiceSchemaInvoiceViewModelBodyOf(items[1])["quantity"].toDouble(), 3);
    EXPECT_EQ(sent("GET", "/api/app/invoice-query/inv9/invoice-by-id"), 1u);
    EXPECT_TRUE(calls.contains("sales"));
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-list");
    // The form and the schema page are gone from the stack, so going back from the list leads home
    // and not to a form that has already been saved.
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/outgoing-invoice-list"}));
    EXPECT_EQ(shown, (QStringList {"inv9"}));
    store().setActionSheets({});

    // The schema is not what was edited: nothing is written to it, and the next invoice from it
    // starts from its own lines again.
    EXPECT_EQ(sent("PUT", "/api/app/invoice-schema"), 0u);
    EXPECT_EQ(sent("POST", "/api/app/invoice-schema"), 0u);
    // Started from the same schema, the lines are back at price 100 and quantity 2, not at the
    // edited 1000.5 and 3.
    start(stored);
    ASSERT_EQ(vm().invoiceItems().size(), 3);
    EXPECT_EQ(vm().invoiceItems()[0].unitPrice(), 100);
    EXPECT_EQ(vm().invoiceItems()[1].quantity(), 2);
}

// The draft and its lines are stored and the read of the new invoice fails on every try: the
// sales list opens with the success after the read's error, and no invoice's sheet, neither the
// one selected before nor any other.
// The draft takes the period when it is saved, not when the form was prepared: it waits for a
// read under way, reads a failed one again, and tells a read that fails again as that failure.
TEST_F(InvoiceSchemaInvoiceViewModelTest,
       TheDraftTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    // The roads walked below send requests beyond those given an answer in the set-up, so these
    // are allowed here.
    backend.allowUnrouted();
    // The shared walk is given a name, the write to watch, a step that prepares the form and one
    // that saves. The preparation builds the page stack anew each time, because an earlier road
    // may have ended on another page. The save runs in the background, so that the walk can act
    // while it is still waiting.
    test::walkPeriodRoads({{"invoice from a schema", "POST", invoiceSchemaInvoiceViewModelDraftPath,
                            [&] {
                                navigator().pushNamedAndRemoveAll("/home");
                                navigator().pushNamed("/invoice-schema");
                                navigator().pushNamed("/invoice-schema-invoice-form");
                                start(
                                    schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
                                test::awaitTask(vm().selectAct(act()));
                            },
                            [&](QObject *form) { runInBackground(vm().submit(form)); }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, ANewInvoiceWhoseReadFailsNeverOpensAnotherInvoicesSheet)
{
    QStringList sheets;
    store().setActionSheets({[&](const api::InvoiceDto &invoice) {
                                 sheets << QString::fromStdString(invoice.id().value_or(""));
                             },
                             {}});
    // Collects the messages as they are shown. More than one comes up during a single save here,
    // and a look at the last one would miss the earlier.
    recordShownMessages();
    // Two starting points: with an invoice already selected, a careless fallback could open that
    // one's sheet; with none selected, nothing may be opened in its place.
    for (const bool earlierSelection : {true, false}) {
        SCOPED_TRACE(earlierSelection ? "another invoice selected before" : "none selected");
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/invoice-schema");
        navigator().pushNamed("/invoice-schema-invoice-form");
        store().setSelectedInvoice(
            earlierSelection ? std::optional(api::InvoiceDtoBuilder()
                                                 .setId("old1")
                                                 .setDirection(api::InvoiceDirection::Outgoing)
                                                 .build())
                             : std::nullopt);
        start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
        test::awaitTask(vm().selectAct(act()));
        backend.on("GET", "/api/app/invoice-query/inv9/invoice-by-id",
                   FakeBackend::refused("Fatura okunamadı"));
        backend.clearRequests();
        shown.clear();
        sheets.clear();

        // Submit still reports success, because draft and line are stored; just the read
        // afterwards was refused.
        EXPECT_TRUE(test::awaitTask(vm().submit()));
        EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 1u);
        EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelItemPath), 1u);
        // At least one, since the read may be tried again after it is refused; the number of tries
        // is not what matters here.
        EXPECT_GE(sent("GET", "/api/app/invoice-query/inv9/invoice-by-id"), 1u);
        EXPECT_TRUE(sheets.isEmpty()) << "a sheet opened for " << sheets.join(',').toStdString();
        // The former invoice must not stay selected either, or the list would open with the wrong
        // one marked as current.
        EXPECT_FALSE(store().selectedInvoice() && store().selectedInvoice()->id() == "old1")
            << "another invoice stays selected";
        EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", "/outgoing-invoice-list"}));
        // The user is told both things: why the invoice could not be read, and that it was saved.
        EXPECT_TRUE(shown.contains("Fatura okunamadı")) << shown.join('|').toStdString();
        EXPECT_TRUE(shown.contains("T:invoice_success")) << shown.join('|').toStdString();
    }
    store().setActionSheets({});
}

// The builder is prepared under one overlay: it stays up until the last of the form's loads is
// in, rather than going with the first slow one.
TEST_F(InvoiceSchemaInvoiceViewModelTest, TheFormIsPreparedUnderTheLoadingOverlay)
{
    LoadingOverlay &overlay = locator.get<LoadingOverlay>();
    // The overlay needs a host to be shown; it is taken off again below, before the result is
    // compared.
    overlay.attachHost();
    FakeBackend::Reply currencies
        = FakeBackend::json(R"([{"id":840,"name":"Amerikan Doları","code":"USD"}])");
    // Two slow answers of 400 and 900 ms. An overlay tied to the first would go after 400 ms, when
    // the ratios are still out.
    currencies.delay = std::chrono::milliseconds(400);
    backend.on("GET", "/api/app/definitions/currencies", currencies);
    FakeBackend::Reply ratios = FakeBackend::json(R"([{"code":"601","name":"Yapım","ratio":0.4}])");
    ratios.delay = std::chrono::milliseconds(900);
    backend.on("GET", "/api/app/definitions/tevkifat", ratios);
    const auto &tevkifat = locator.get<QuickTevkifatViewModel>();
    QList<bool> ratiosInWhenHidden;
    // Notes at each hiding whether the ratios were in by then. A single true is expected: an early
    // hiding would add a false, and a flicker a second entry.
    QObject::connect(&overlay, &LoadingOverlay::shownChanged, &overlay, [&] {
        if (!overlay.isShown())
            ratiosInWhenHidden << !tevkifat.tevkifatRatioList().empty();
    });
    // Held in a variable and not awaited at once, so that the move to the form can be seen while
    // the start is still under way.
    auto started = vm().startInvoiceFromSchema(schema(api::InvoiceScenarios::Ticari, {}));
    ASSERT_TRUE(test::waitUntil(
        [&] { return navigator().currentRoute() == "/invoice-schema-invoice-form"; }));
    test::awaitTask(std::move(started));
    overlay.detachHost();
    EXPECT_EQ(ratiosInWhenHidden, QList<bool> {true})
        << "the overlay went before the form was ready";
    modals().closeAll();
}

// A failed item stops the rest and keeps the form with what was typed; the retry sends no
// second draft and only the lines the backend did not take. A draft answer without an id, or a
// refused draft, keeps the form and sends no line.
TEST_F(InvoiceSchemaInvoiceViewModelTest, AFailedItemKeepsTheFormAndTheRetryGoesOnFromIt)
{
    start(schema(api::InvoiceScenarios::Ticari,
                 {line("Kira", 1, 100), line("Otopark", 2, 50), line("Aidat", 1, 30)}));
    test::awaitTask(vm().selectAct(act()));
    const QString route = navigator().currentRoute();
    // The second line's post is refused. Kira is taken, Otopark is refused and Aidat is not sent,
    // which makes the two posts counted below.
    backend.failAnswer("POST", invoiceSchemaInvoiceViewModelItemPath, 2,
                       FakeBackend::refused("Stok bulunamadı"));
    backend.clearRequests();
    // The failure reaches the caller as an exception, and the invoice is not read, because it is
    // not complete yet.
    EXPECT_ANY_THROW(test::awaitTask(vm().submit()));
    EXPECT_EQ(backend.requestsTo("POST", invoiceSchemaInvoiceViewModelItemPath).size(), 2u);
    EXPECT_EQ(sent("GET", "/api/app/invoice-query/inv9/invoice-by-id"), 0u);
    EXPECT_EQ(navigator().currentRoute(), route) << "the form stays while lines are left";
    EXPECT_EQ(message(), "Stok bulunamadı");

    backend.clearRequests();
    // The view model remembers the stored draft and the lines already taken. It goes on with
    // Otopark and Aidat under inv9, so the backend ends up with one draft and no line twice.
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 0u)
        << "the draft is there already";
    QStringList names;
    for (const auto &item : backend.requestsTo("POST", invoiceSchemaInvoiceViewModelItemPath)) {
        names << invoiceSchemaInvoiceViewModelBodyOf(item)["name"].toString();
        EXPECT_EQ(invoiceSchemaInvoiceViewModelBodyOf(item)["invoiceId"].toString(), "inv9");
    }
    EXPECT_EQ(names, (QStringList {"Otopark", "Aidat"}));
    EXPECT_NE(navigator().currentRoute(), route);

    // A draft answer without its id, and a refused draft: a failure, no line, the form stays.
    for (const QByteArray &answer : {QByteArray(R"({"status":{"success":true},"data":{}})"),
                                     QByteArray(R"({"error":{"message":"Dönem kapalı"}})")}) {
        start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
        test::awaitTask(vm().selectAct(act()));
        // The retry above ended on the sales list, so the form is opened again for the route check
        // to mean something.
        navigator().pushNamed("/invoice-schema-invoice-form");
        backend.onJson("POST", invoiceSchemaInvoiceViewModelDraftPath, answer,
                       answer.contains("error") ? 400 : 200);
        backend.clearRequests();
        snackbars().closeAll();
        EXPECT_ANY_THROW(test::awaitTask(vm().submit()));
        EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelItemPath), 0u);
        // The doubled slash is what the path would look like with an empty id: no such read may be
        // sent.
        EXPECT_EQ(sent("GET", "/api/app/invoice-query//invoice-by-id"), 0u);
        EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-invoice-form");
        EXPECT_EQ(vm().invoiceItems().size(), 1);
        EXPECT_TRUE(snackbars().isVisible());
    }
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, TheItemCardNamesItsTaxesAndFollowsTheTyping)
{
    test::awaitTask(locator.get<QuickTaxExemptsViewModel>().getTaxEtemptReasons());
    // Both lines come from one base of 2 × 100 with 20 % VAT and 10 % discount. The first has its
    // tevkifat and exemption removed; the second has VAT in the price, no discount and a special
    // communication tax.
    auto plain = line("Kira", 2, 100);
    start(schema(api::InvoiceScenarios::Ticari,
                 {plain.toBuilder()
                      .setTevkifatCode(std::nullopt)
                      .setTevkifatPercent(std::nullopt)
                      .setVatExemptCode(std::nullopt)
                      .build(),
                  plain.toBuilder()
                      .setDiscountPercent(0.0)
                      .setIsVatIncluded(true)
                      .setSpecialCommunicationTaxPercent(0.05)
                      .setSpecialCommunicationTaxCode("4080")
                      .setMeasurementId("none")
                      .build()}));
    QVariantMap card = vm().itemCard(0);
    EXPECT_EQ(card["name"].toString(), "Kira");
    EXPECT_EQ(card["quantityLabel"].toString(), "T:product_and_services_quantity_with_measure")
        << "the fixture's translation keeps the key";
    // Quantity is shown with five decimals and price with two.
    EXPECT_EQ(card["quantityText"].toString(), "2,00000");
    EXPECT_EQ(card["unitPriceText"].toString(), "100,00");
    const QStringList lines = card["lines"].toStringList();
    // Only the discount is left to list on this line, and the titles for tevkifat and exemption
    // must be absent from the card, not empty.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("* T:product_and_services_discount - %"))
        << lines[0].toStdString();
    EXPECT_FALSE(card.contains("tevkifatTitle"));
    EXPECT_FALSE(card.contains("exemptTitle"));
    // 200 less 10 % is 180; the header adds no VAT, it shows beside it the VAT of the 180 that
    // the total holds.
    EXPECT_TRUE(card["header"].toString().startsWith("180,00"))
        << card["header"].toString().toStdString();
    EXPECT_TRUE(card["header"].toString().endsWith("+ 36,00 KDV"))
        << card["header"].toString().toStdString();
    // The 180 after discount plus 36 VAT.
    EXPECT_DOUBLE_EQ(card["total"].toDouble(), 216);

    // A discount of 0 gives no entry, so the one line left belongs to the special communication
    // tax.
    QVariantMap included = vm().itemCard(1);
    EXPECT_EQ(included["lines"].toStringList().size(), 1) << "only the special communication tax";
    // 200 with VAT in: the VAT taken out is 200 × 0.2 ÷ 1.2.
    EXPECT_TRUE(included["header"].toString().endsWith("+ 33,33 KDV"));

    // The revision has to rise with each edit, as it tells a view that the card must be read
    // again. Three at 100 less 10 % is 270.
    const int revision = vm().itemsRevision();
    vm().setItemQuantity(0, "3");
    EXPECT_GT(vm().itemsRevision(), revision);
    EXPECT_TRUE(vm().itemCard(0)["header"].toString().startsWith("270,00"));
}

// A schema's lines made into an export invoice's are held to the export rule: an exempt line
// goes out at VAT 0 with a reason of its type's own list, or the save stops before anything is
// sent, with the items step's message.
TEST_F(InvoiceSchemaInvoiceViewModelTest, AnExportInvoicesLinesGoOutAtVatZeroWithTheirOwnReason)
{
    // The two reasons are on different lists: 301 on list 10 and 701 on list 30. Each invoice type
    // accepts just the reason from its own list.
    backend.onJson("GET", "/api/app/definitions/tax-exempt-reason",
                   R"([{"code":"301","name":"Mal ihracatı","codeList":10},)"
                   R"({"code":"701","name":"İhraç kayıtlı satış","codeList":30}])");
    // Gives a line with VAT 0.2, so a 0 found later was put there by the export rule. An empty
    // optional leaves the line without a reason.
    const auto exportLine = [](std::optional<std::string> reason) {
        return line("Fındık", 1, 100).toBuilder().setVatExemptCode(std::move(reason)).build();
    };
    // The first three rows are refused, two for a missing reason and one for a reason from the
    // other type's list. The last row is the counter-check: outside export the same exemption
    // leaves VAT at 0.2.
    const struct
    {
        const char *name;
        api::InvoiceScenarios scenario;
        api::InvoiceTypes type;
        std::optional<std::string> reason;
        const char *refusal; // none: saved
        double storedVat;
    } cases[] = {
        {"İstisna without a reason", api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Istisna,
         std::nullopt, "T:export_item_vat_exempt_code_required", 0},
        {"İhraç Kayıtlı without a reason", api::InvoiceScenarios::Ihracat,
         api::InvoiceTypes::IhracatKayitli, std::nullopt, "T:export_item_ihrac_reason_required", 0},
        {"İhraç Kayıtlı with an İstisna reason", api::InvoiceScenarios::Ihracat,
         api::InvoiceTypes::IhracatKayitli, "301", "T:export_item_ihrac_reason_required", 0},
        {"İstisna with its reason", api::InvoiceScenarios::Ihracat, api::InvoiceTypes::Istisna,
         "301", nullptr, 0},
        {"İhraç Kayıtlı with its reason", api::InvoiceScenarios::Ihracat,
         api::InvoiceTypes::IhracatKayitli, "701", nullptr, 0},
        {"a domestic İstisna line keeps its VAT", api::InvoiceScenarios::Ticari,
         api::InvoiceTypes::Istisna, "301", nullptr, 0.2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        start(schema(c.scenario, {exportLine(c.reason)}).toBuilder().setType(c.type).build());
        test::awaitTask(vm().selectAct(act()));
        // The line, as its card shows it, carries the VAT it goes out with.
        ASSERT_EQ(vm().invoiceItems().size(), 1);
        // Already true before saving: the VAT is set when the schema is taken over, in the refused
        // cases too.
        EXPECT_EQ(vm().invoiceItems()[0].vatPercent(), c.storedVat);
        backend.clearRequests();
        // Submit has to return true exactly when the row names no refusal.
        EXPECT_EQ(test::awaitTask(vm().submit()), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(message(), c.refusal);
            EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 0u);
            EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelItemPath), 0u);
            // A refused save stays on the form, so the next case needs no move back.
            continue;
        }
        const QJsonObject item = invoiceSchemaInvoiceViewModelBodyOf(
            only("POST", invoiceSchemaInvoiceViewModelItemPath));
        // The posted line must agree with the card: the same VAT and the unchanged reason code.
        EXPECT_DOUBLE_EQ(item["vatPercent"].toDouble(), c.storedVat);
        EXPECT_EQ(item["vatExemptCode"].toString().toStdString(), c.reason.value_or(""));
        // The save ended on the sales list: back to the form for the next case.
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/invoice-schema");
        navigator().pushNamed("/invoice-schema-invoice-form");
    }
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, TheExemptionTitleFollowsTheInvoiceType)
{
    // The line and its exemption code are the same in each case, so a different title can come
    // from the invoice type alone.
    const struct
    {
        api::InvoiceTypes type;
        const char *title;
    } cases[] = {
        {api::InvoiceTypes::Istisna, "T:product_and_services_istisna"},
        {api::InvoiceTypes::IhracatKayitli, "T:product_and_services_ihrac"},
        {api::InvoiceTypes::Satis, "T:product_and_services_ozel_matrah"},
    };
    for (const auto &entry : cases) {
        start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)})
                  .toBuilder()
                  .setType(entry.type)
                  .build());
        EXPECT_EQ(vm().itemCard(0)["exemptTitle"].toString(), entry.title);
    }
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, ANewReceiverGoesBackToThePickerFoundByItsTaxNumber)
{
    start(schema(api::InvoiceScenarios::Ticari, {}));
    // The create form asks for the countries when it opens; an empty list is enough for this test.
    backend.onJson("GET", "/api/app/definitions/countries", "[]");
    backend.onJson("POST", "/api/app/act/act",
                   R"({"status":{"success":true},"data":{"id":"a7","name":"Yeni"}})");
    backend.onJson("POST", addressPath, R"({"status":{"success":true},"data":{"id":"ad7"}})");
    // Opened with an empty search text, so the form starts without a number and the test fills it
    // in.
    test::awaitTask(vm().openCreateForm(QString()));
    ASSERT_EQ(navigator().currentRoute(), "/invoice-schema-receiver-create");
    auto &form = locator.get<OutgoingInvoiceReceiverFormViewModel>();
    form.actBuilder().setVknTckn("2222222222").setTitle("Yurt Dışı Müşteri");
    // The save checks the number first: nobody has it, the registry knows nothing of it.
    backend.onJson("GET", "/api/app/act-query", test::pagedJson({}));
    backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn", test::refusedJson, 404);
    backend.onJson("POST", "/api/app/gib-user/search-user", test::listJson({}));
    backend.clearRequests();

    test::awaitTask(form.addAct(false));
    // The test sets no such flag itself; it gives a number and a title, and the form has to mark
    // the customer as abroad.
    EXPECT_EQ(
        invoiceSchemaInvoiceViewModelBodyOf(only("POST", "/api/app/act/act"))["isAbroadCustomer"]
            .toBool(),
        true);
    EXPECT_EQ(sent("POST", addressPath), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-invoice-form");
    // The new tax number goes into the picker's search, and exactly one query is sent with it, so
    // the user finds the receiver just created without typing the number again.
    EXPECT_EQ(vm().searchText(), "2222222222");
    EXPECT_TRUE(only("GET", eligiblePath).query.toString().contains("CriteriaStr=2222222222"));
}

TEST_F(InvoiceSchemaInvoiceViewModelTest, OneTapMakesOneDraft)
{
    start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
    test::awaitTask(vm().selectAct(act()));
    navigator().pushNamed("/invoice-schema-invoice-form");
    backend.onJson("POST", invoiceSchemaInvoiceViewModelDraftPath,
                   R"({"error":{"message":"Dönem kapalı"}})", 400);
    backend.clearRequests();
    // Called twice with no event handled in between, as a double tap would do. The second call
    // must find the first still running and do nothing.
    vm().save();
    vm().save();
    // The message shows that the refusal has been dealt with; counting earlier could miss a second
    // draft still on its way.
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-invoice-form");

    // Once the refusal is in, the next tap saves again.
    backend.onJson("POST", invoiceSchemaInvoiceViewModelDraftPath,
                   R"({"status":{"success":true},"data":{"id":"inv9"}})");
    snackbars().closeAll();
    vm().save();
    // The requests were not cleared after the refusal, so the draft count below is two: the
    // refused one and this one.
    ASSERT_TRUE(
        test::waitUntil([&] { return sent("POST", invoiceSchemaInvoiceViewModelItemPath) == 1u; }));
    EXPECT_EQ(sent("POST", invoiceSchemaInvoiceViewModelDraftPath), 2u);
}

// The receiver picker's next page is appended to the rows shown; a load-more while one runs
// asks for nothing, and the backend's count stops none.
TEST_F(InvoiceSchemaInvoiceViewModelTest, TheReceiverPickerPagesOnceAndAppends)
{
    // Builds a page with the rows from up to, but not including, to, and a total of its own.
    // page(20, 25, 25) gives "Cari 20" to "Cari 24", and page(0, 0, 25) an empty page that still
    // reports 25.
    const auto page = [](int from, int to, int total) {
        QStringList acts;
        for (int i = from; i < to; ++i)
            acts << QStringLiteral(R"({"id":"a%1","legalName":"Cari %1","vknTckn":"%2"})")
                        .arg(i)
                        .arg(1000000000 + i);
        return QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
            .arg(total)
            .arg(acts.join(u','))
            .toUtf8();
    };
    start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
    backend.onJson("GET", eligiblePath, page(0, 20, 25));
    vm().search("Cari");
    ASSERT_TRUE(test::waitUntil([&] { return vm().eligibleActModel()->count() == 20; }));
    // Set up after the first page is in, so a reset made by the search itself is not counted.
    // Later rows have to be inserted, because a reset would lose the user's place in the list.
    QSignalSpy resets(vm().eligibleActModel(), &QAbstractItemModel::modelReset);
    backend.onJson("GET", eligiblePath, page(20, 25, 25));
    backend.clearRequests();
    // Both calls come before any answer, so the second meets the first one still running.
    vm().loadMoreActs();
    vm().loadMoreActs();
    ASSERT_TRUE(test::waitUntil([&] { return vm().eligibleActModel()->count() == 25; }));
    EXPECT_EQ(sent("GET", eligiblePath), 1u) << "one page for two calls";
    EXPECT_EQ(resets.count(), 0) << "the rows shown stay";
    // Row 20 is the first of the second page, which shows that it was put after the rows shown and
    // not before them.
    EXPECT_EQ(vm().eligibleActModel()->get(20).value("legalName"), "Cari 20");
    EXPECT_EQ(vm().eligibleActs().size(), 25);

    // All 25 are in; the end reached again still asks, and an empty page keeps the rows.
    backend.onJson("GET", eligiblePath, page(0, 0, 25));
    backend.clearRequests();
    vm().loadMoreActs();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", eligiblePath) == 1u; }));
    // No change is expected, so there is no condition to wait for; the short spin gives the empty
    // answer time to be taken in before the count is read.
    test::spinFor(std::chrono::milliseconds(50));
    // The offset goes by pages asked for, not by rows received: two pages of 20 make 40, although
    // there are just 25 rows.
    EXPECT_EQ(backend.requestsTo("GET", eligiblePath).back().query.queryItemValue("SkipCount"),
              "40");
    EXPECT_EQ(vm().eligibleActModel()->count(), 25);
}

// The save leaves its form, then opens the sales list above home with the invoice's sheet: only
// while the user is where the save left them. A user who left the form, or the page under it,
// before the answers stays where they went, and is told the invoice is saved.
TEST_F(InvoiceSchemaInvoiceViewModelTest, ALateSaveMovesToTheListOnlyFromWhereItLeftTheUser)
{
    QStringList sheets;
    store().setActionSheets({[&](const api::InvoiceDto &invoice) {
                                 sheets << QString::fromStdString(invoice.id().value_or(""));
                             },
                             {}});
    recordShownMessages();
    const QString readPath = QStringLiteral("/api/app/invoice-query/inv9/invoice-by-id");
    const QByteArray lineAnswer = R"({"status":{"success":true},"data":{"id":"it"}})";
    const QByteArray readAnswer = R"({"data":{"id":"inv9","direction":20,"status":10}})";
    using Road = test::PageRoad;
    // The stacks a case can end on, put together from one another: form is the schema stack with
    // the form on top, and other is added where the user has opened a further page.
    const QStringList list {"/home", "/outgoing-invoice-list"};
    const QStringList schemas {"/home", "/invoice-schema"};
    const QStringList form = schemas + QStringList {"/invoice-schema-invoice-form"};
    const QStringList other {"/error"};
    // Joins a road, that is what the user does while the answer is held and the stack due
    // afterwards, with whether the invoice's sheet may open.
    struct Case
    {
        test::PageRoadCase road;
        // The invoice's sheet opens over the list, and says the success itself.
        bool sheet;
    };
    // The line's write answers while the user is on the form, or has left it.
    const std::vector<Case> lineCases {
        {{"the user stays", Road::Stays, false, list, {"/home"}}, true},
        {{"the user went back", Road::WentBack, false, schemas, {"/home"}}, false},
        {{"another page opened over the form", Road::OpenedAnother, false, form + other, schemas},
         false},
        {{"the user went back and opened another page", Road::WentBackAndOpenedAnother, false,
          schemas + other, schemas},
         false},
        {{"refused", Road::Stays, true, form, schemas}, false},
    };
    // The read of the saved invoice answers once the form has gone.
    const std::vector<Case> readCases {
        {{"the user stays", Road::Stays, false, list, {"/home"}}, true},
        {{"the user went back", Road::WentBack, false, {"/home"}, {"/home"}}, false},
        {{"another page opened", Road::OpenedAnother, false, schemas + other, schemas}, false},
    };
    // The vectors are held by reference, so they have to outlive this table. Each row says which
    // request is held back and what it is answered with in the end.
    const struct
    {
        const char *name;
        QString method;
        QString path;
        QByteArray done;
        const std::vector<Case> &cases;
    } helds[] = {
        {"the line held", "POST", invoiceSchemaInvoiceViewModelItemPath, lineAnswer, lineCases},
        {"the read after held", "GET", readPath, readAnswer, readCases},
    };
    for (const auto &held : helds)
        for (const auto &c : held.cases) {
            SCOPED_TRACE(std::string(held.name) + ": " + c.road.name);
            sheets.clear();
            // The first step puts pages, answers and draft back to a known state, as the case
            // before may have left a refusal or another page behind. The save is started in the
            // background, since its answer comes after the user has moved.
            const test::HeldPageWrite write {
                [&] {
                    navigator().pushNamedAndRemoveAll("/home");
                    navigator().pushNamed("/invoice-schema");
                    navigator().pushNamed("/invoice-schema-invoice-form");
                    backend.onJson("POST", invoiceSchemaInvoiceViewModelItemPath, lineAnswer);
                    backend.onJson("GET", readPath, readAnswer);
                    start(schema(api::InvoiceScenarios::Ticari, {line("Kira", 1, 100)}));
                    test::awaitTask(vm().selectAct(act()));
                    // Messages from preparing the form are dropped, so the counts below belong to
                    // the save.
                    shown.clear();
                },
                [&] { runInBackground(vm().submit()); },
                held.method,
                held.path,
                FakeBackend::json(held.done),
                FakeBackend::refused()};
            // The helper has assertions of its own; the wrapper stops this test when one of them
            // fails, instead of going on with a stack in an unknown state.
            ASSERT_NO_FATAL_FAILURE(test::answerAfterRoad(backend, navigator(), write, c.road));
            EXPECT_EQ(sheets, c.sheet ? QStringList {"inv9"} : QStringList {});
            EXPECT_EQ(shown.contains("Okunamadı"), c.road.refused) << shown.join('|').toStdString();
            // The condition reads as (sheet or refused) ? 0 : 1. A user who went back gets the
            // success message once; one who stayed gets none, because the sheet tells it, and a
            // refused save has no success to tell.
            EXPECT_EQ(shown.count("T:invoice_success"), c.sheet || c.road.refused ? 0 : 1)
                << shown.join('|').toStdString();
        }
    // The callback refers to the local list of sheets, so it is removed before that list goes.
    store().setActionSheets({});
}
