/*
 * Tests the invoice schema view model by calling it directly against a fake backend, then looking
 * at the requests sent, the messages shown, the open sheets, the current route and the rows it
 * keeps. The writes follow one pattern: they need the company's active period, a second call while
 * the first runs sends nothing, a success shows its message and reloads the list, and a failure
 * leaves the form and the sheets as they were. The view model comes from the service locator and
 * keeps its state between steps, so the tests load the list, then clear requests and messages,
 * then act. Tables of cases run the same checks over create, change, toggle and delete.
 */
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"

#include "api/records/company/CompanyPeriodDto.h"
#include "features/definitions/DefinitionStore.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/OpenSheets.h"
#include "tests/support/Settled.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString schemaPath = QStringLiteral("/api/app/invoice-schema");
const QString activityPath = QStringLiteral("/api/app/invoice-schema/set-activity");
// The text inside is what the tests expect to see as the message when a request is refused with
// code 400.
const QByteArray invoiceSchemaViewModelRefused = R"({"error":{"message":"Şablon bulunamadı"}})";
// A success envelope without a "data" part, which is enough for the toggle and the delete.
const QByteArray okEmpty = R"({"status":{"success":true}})";

// An empty `active` leaves isActive out of the JSON altogether, which is not the same as false.
// `extra` is pasted before the closing brace and has to bring its own leading comma. So ("s1",
// "true") ends in 32.5,"isActive":true} and ("s2", "") ends in 32.5}.
QString schemaJson(const char *id, const char *active, const QString &extra = {})
{
    return QStringLiteral(R"({"id":"%1","name":"Aylık kira","scenario":100,"type":10,)"
                          R"("companyTemplateId":"t1","currencyExhangeId":840,)"
                          R"("currencyExchangeRate":32.5%2%3})")
        .arg(QString::fromLatin1(id),
             *active ? QStringLiteral(R"(,"isActive":%1)").arg(QString::fromLatin1(active))
                     : QString(),
             extra);
}

// The total is given apart from the rows, as the backend reports it. The rows are inserted first
// and the total second, so a row's text must not hold a marker such as %2.
QByteArray pageJson(const QStringList &schemas, int total)
{
    return QStringLiteral(R"({"status":{"success":true},"items":[%1],"totalCount":%2})")
        .arg(schemas.join(u','))
        .arg(total)
        .toUtf8();
}

class InvoiceSchemaViewModelTest : public test::InvoiceFixture
{
protected:
    // Home lies under the schema page on the route stack, so a test can tell a page that was
    // popped from one that stayed. The day's rate of 32.4567 differs from the 32.5 stored in the
    // rows, so a checked rate shows which of the two it came from.
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        navigator().setRoutes(
            {{"/home", {}}, {"/invoice-schema", {}}, {"/invoice-schema-form", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/invoice-schema");
        answerFormLoads();
        backend.onJson(
            "GET", "/api/app/definitions/currency-rates",
            R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":32.4567}]})");
        backend.onJson("GET", "/api/app/warehouse", test::listJson({}));
        backend.onJson("GET", schemaPath,
                       pageJson({schemaJson("s1", "true"), schemaJson("s2", "")}, 2));
        backend.onJson("POST", activityPath, okEmpty);
        backend.onJson("DELETE", schemaPath, okEmpty);
    }
    // A test may leave the list switched to the passive schemas, so the filter goes back to active
    // while the fixture is still up.
    void TearDown() override
    {
        schemas().setIsActive(true);
        InvoiceFixture::TearDown();
    }
    InvoiceSchemaViewModel &schemas() { return locator.get<InvoiceSchemaViewModel>(); }

    // The create-schema sheet over an invoice's action sheet, with the name it suggests.
    void openCreateSheetOverActions()
    {
        // The action sheet goes up first and the create sheet over it, which is the stack of two
        // that the tests count.
        modals().showSheet(QUrl(QStringLiteral("qrc:/actions.qml")));
        schemas().openCreateSheet(api::InvoiceDtoBuilder().setId("i7").build(), "Kira");
    }
    // Every schema write with `reply` as the backend's answer: no success is shown, the list
    // keeps its rows and each form what was typed.
    void expectNoSuccessOn(const FakeBackend::Reply &reply)
    {
        recordShownMessages();
        struct Case
        {
            const char *name;
            std::function<void()> act;
            QString method;
            QString path;
        };
        // The actions are stored as functions and run inside the loop, after the route, the
        // messages and the request log have been set for their case.
        const Case cases[] = {
            {"create",
             [this] {
                 openCreateSheetOverActions();
                 schemas().applyCreateSheet();
             },
             "POST", schemaPath},
            {"change",
             [this] {
                 // The form is opened as part of the action, after the request log was cleared, so
                 // opening it must not read the schema list either: the GET count below has to be
                 // 0.
                 test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder()
                                                              .setId("s1")
                                                              .setName("Kira")
                                                              .setType(api::InvoiceTypes::Satis)
                                                              .build()));
                 schemas().form()->setName("Yıllık kira");
                 schemas().submitForm();
             },
             "PUT", schemaPath},
            {"toggle", [this] { schemas().rowAction("toggle", "s1"); }, "POST", activityPath},
            {"delete",
             [this] {
                 schemas().rowAction("delete", "s1");
                 // The row action only opens the dialog for a delete; confirming it sends the
                 // request.
                 topDialog()->confirm();
             },
             "DELETE", schemaPath},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            // The list is read before the log and the messages are cleared, so neither this read
            // nor anything it shows is counted. It also gives the toggle and the delete their row
            // s1.
            test::awaitTask(schemas().getInvoiceSchemaList());
            modals().closeAll();
            messages().reset();
            shown.clear();
            backend.on(c.method, c.path, reply);
            backend.clearRequests();
            c.act();
            // Waits for the first message and then for the rest to settle, so that a late reload
            // or a second request would still be counted.
            ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); }));
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(sent(c.method, c.path), 1u);
            // The success keys of the writes end in "_success", so this holds for the four cases
            // without naming each key.
            EXPECT_FALSE(shown.first().endsWith("_success")) << shown.first().toStdString();
            EXPECT_EQ(sent("GET", schemaPath), 0u) << "no reload after a failed write";
            EXPECT_EQ(schemas().invoiceSchemaList().size(), 2) << "the rows stay";
            EXPECT_FALSE(schemas().saving());
            if (QString(c.name) == "create") {
                EXPECT_EQ(modals().count(), 2) << "both sheets stay";
                EXPECT_EQ(schemas().createForm()->name(), "Kira");
            }
            if (QString(c.name) == "change") {
                EXPECT_EQ(schemas().form()->name(), "Yıllık kira");
                EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-form");
                // Back to the list page, so that the next case does not start on top of the open
                // form.
                navigator().pop();
            }
        }
        modals().closeAll();
    }
};

} // namespace

TEST_F(InvoiceSchemaViewModelTest, TheListStartsWithActiveSchemasAndPagesOn)
{
    EXPECT_TRUE(schemas().isActive());
    test::awaitTask(schemas().getInvoiceSchemaList());
    // The filter, the period and the paging are checked in the order in which they are sent. The
    // period p1 is the company's active one.
    EXPECT_EQ(
        queryOf(only("GET", schemaPath)),
        (QStringList {"IsActive=true", "CompanyPeriodId=p1", "SkipCount=0", "MaxResultCount=20"}));
    EXPECT_EQ(schemas().invoiceSchemaList().size(), 2);
    EXPECT_EQ(schemas().invoiceSchemaCount(), 2);

    backend.clearRequests();
    QSignalSpy resets(schemas().rows(), &QAbstractItemModel::modelReset);
    test::awaitTask(schemas().getInvoiceSchemaList(true));
    // The next page skips 20, the page size, and not the 2 rows the first answer held.
    EXPECT_EQ(queryOf(only("GET", schemaPath)).at(2), "SkipCount=20");
    // The backend gives the same page again, so 2 rows become 4 with the same ids twice. Nothing
    // drops the repeated ones.
    EXPECT_EQ(schemas().invoiceSchemaList().size(), 4);
    EXPECT_EQ(schemas().rows()->count(), 4);
    // A model reset would make a view rebuild its rows and lose its place, so the rows have to be
    // inserted at the end instead.
    EXPECT_EQ(resets.count(), 0) << "the next page is appended to the rows shown";

    // The switch shows the passive ones, from the first page.
    backend.clearRequests();
    // Setting the filter starts the read by itself; no call to load the list follows.
    schemas().setIsActive(false);
    test::waitUntil([&] { return sent("GET", schemaPath) == 1u; });
    EXPECT_EQ(queryOf(only("GET", schemaPath)).first(), "IsActive=false");
    test::waitUntil([&] { return schemas().invoiceSchemaList().size() == 2; });
}

TEST_F(InvoiceSchemaViewModelTest, TheToggleSaysWhatTheSchemaWasAndRefusalsAreShown)
{
    struct Case
    {
        const char *id;
        const char *shown;
    };
    // The message depends on what the list says of the schema, so the rows have to be there before
    // the first toggle.
    test::awaitTask(schemas().getInvoiceSchemaList());
    // s1 is active and gets "disabled". s2 has no isActive and the unknown id has no row, and both
    // count as inactive and get "enabled".
    for (const Case &entry :
         {Case {"s1", "T:schema_set_disabled_success"}, Case {"s2", "T:schema_set_enabled_success"},
          Case {"unknown", "T:schema_set_enabled_success"}}) {
        backend.clearRequests();
        snackbars().closeAll();
        test::awaitTask(schemas().toggleActivePassiveForSchema(std::string(entry.id)));
        // The body names the schema and the period but no wanted state, so a request sent twice
        // would ask for two changes. That is why other tests insist on one request for two taps.
        EXPECT_EQ(only("POST", activityPath).body,
                  QStringLiteral(R"({"id":"%1","companyPeriodId":"p1"})").arg(entry.id).toUtf8())
            << entry.id;
        EXPECT_EQ(message(), entry.shown) << entry.id;
        EXPECT_EQ(sent("GET", schemaPath), 1u) << entry.id;
    }

    backend.onJson("POST", activityPath, invoiceSchemaViewModelRefused, 400);
    backend.clearRequests();
    snackbars().closeAll();
    // A refusal is told twice: the user sees the backend's message and the awaited task throws, so
    // a caller can stop there.
    EXPECT_ANY_THROW(test::awaitTask(schemas().toggleActivePassiveForSchema(std::string("s1"))));
    EXPECT_EQ(message(), "Şablon bulunamadı");
    EXPECT_EQ(sent("GET", schemaPath), 0u) << "a refused toggle reloads nothing";
}

TEST_F(InvoiceSchemaViewModelTest, DeleteSendsTheIdAndReloadsOnlyWhenDone)
{
    // Without an id the delete ends quietly: nothing is thrown and nothing is sent.
    test::awaitTask(schemas().deleteInvoiceSchema(std::nullopt));
    EXPECT_EQ(sent("DELETE", schemaPath), 0u);

    test::awaitTask(schemas().deleteInvoiceSchema(std::string("s1")));
    // The delete carries the id and the period in its query and not in a body.
    EXPECT_EQ(queryOf(only("DELETE", schemaPath)), (QStringList {"Id=s1", "CompanyPeriodId=p1"}));
    EXPECT_EQ(message(), "T:invoice_schema_delete_success");
    // No list was loaded earlier in this test, so the one GET counted is the reload after the
    // delete.
    EXPECT_EQ(sent("GET", schemaPath), 1u);

    // A connection that breaks off leaves open whether the delete was done. It counts as a
    // failure: the task throws, a message is shown and the list is not read again.
    backend.on("DELETE", schemaPath, FakeBackend::faulty(FakeBackend::Fault::Reset));
    backend.clearRequests();
    snackbars().closeAll();
    EXPECT_ANY_THROW(test::awaitTask(schemas().deleteInvoiceSchema(std::string("s1"))));
    EXPECT_TRUE(snackbars().isVisible());
    EXPECT_EQ(sent("GET", schemaPath), 0u);
}

TEST_F(InvoiceSchemaViewModelTest, TheFormOpensWithTheSchemaAndItsLines)
{
    // A schema without lines opens with an empty list of lines, which the second half of the test
    // then fills.
    test::awaitTask(schemas().openUpdateForm(
        api::InvoiceSchemaDtoBuilder().setId("s2").setName("Boş").build()));
    EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-form");
    EXPECT_TRUE(schemas().isUpdate());
    EXPECT_TRUE(schemas().invoiceItemSchemaList().isEmpty());

    navigator().pop();
    test::awaitTask(schemas().getInvoiceSchemaList());
    // Taken by value, because the list is replaced by the next load before the name is compared.
    const auto stored = schemas().invoiceSchemaList().at(0);
    backend.onJson(
        "GET", schemaPath,
        pageJson(
            {schemaJson("s1", "true", R"(,"invoiceItemSchemas":[{"id":"l1","stockName":"Kira"}])")},
            1));
    test::awaitTask(schemas().getInvoiceSchemaList());
    test::awaitTask(schemas().openUpdateForm(schemas().invoiceSchemaList().at(0)));
    ASSERT_EQ(schemas().invoiceItemSchemaList().size(), 1);
    EXPECT_EQ(schemas().invoiceItemSchemaList().at(0).stockName(), "Kira");
    const auto update = schemas().updateBuilder().build();
    EXPECT_EQ(update.id(), "s1");
    EXPECT_EQ(update.name(), stored.name());
    EXPECT_EQ(update.currencyExhangeId(), 840);
    // The row's JSON has no period, so p1 is put in by the view model from the company.
    EXPECT_EQ(update.companyPeriodId(), "p1");
}

TEST_F(InvoiceSchemaViewModelTest, TheCurrencySetsItsRateFromTodaysRatesOrLeavesItEmpty)
{
    test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder().setId("s1").build()));
    struct Case
    {
        int id;
        const char *name;
        std::optional<double> rate;
        QString rateText;
    };
    // The lira gets 1 although the day's rates do not list it, the dollar gets its listed 32.4567,
    // and the euro has no rate and gets none. The euro comes right after the dollar, so a rate
    // left over from the currency before would show up here. The text has four decimals and a
    // comma, as in 1,0000.
    const Case cases[] = {
        {949, "Türk Lirası", 1.0, "1,0000"},
        {840, "Amerikan Doları", 32.4567, "32,4567"},
        {978, "Euro", std::nullopt, ""},
    };
    for (const Case &entry : cases) {
        // The rate is read right after this call with no wait between, so the choice has to take
        // effect at once, from rates that are already loaded.
        schemas().chooseCurrency(
            api::CurrencyModelBuilder().setId(entry.id).setName(entry.name).build());
        const auto update = schemas().updateBuilder().build();
        EXPECT_EQ(update.currencyExhangeId(), entry.id);
        EXPECT_EQ(update.currencyExchangeRate(), entry.rate) << entry.name;
        EXPECT_EQ(schemas().currencyText(), QString::fromUtf8(entry.name));
        EXPECT_EQ(schemas().currencyExchangeText(), entry.rateText) << entry.name;
    }
}

TEST_F(InvoiceSchemaViewModelTest, TheRowSheetOffersTheOtherActivity)
{
    const auto actions = [](const api::InvoiceSchemaDto &schema) {
        QStringList keys;
        for (const auto &entry : invoiceSchemaRowMenuEntries(schema))
            keys << entry.labelKey;
        return keys;
    };
    EXPECT_EQ(actions(api::InvoiceSchemaDtoBuilder().setIsActive(true).build()),
              (QStringList {"create_invoice", "set_disabled", "edit", "delete"}));
    // A schema that does not say whether it is active is offered to be enabled, just as the
    // toggle's message treats it.
    EXPECT_EQ(actions(api::InvoiceSchemaDtoBuilder().build()),
              (QStringList {"create_invoice", "set_enabled", "edit", "delete"}));
}

// A company without an active period writes no schema: each write says why and sends nothing, and
// the form keeps what was typed.
TEST_F(InvoiceSchemaViewModelTest, WithoutTheCompanysPeriodNoSchemaWriteIsSent)
{
    // The company has one period, p9, and it is inactive. A period that exists is therefore not
    // enough for a write; it has to be an active one.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    recordShownMessages();
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString method;
        QString path;
    };
    const Case cases[] = {
        {"create",
         [this] {
             openCreateSheetOverActions();
             schemas().applyCreateSheet();
         },
         "POST", schemaPath},
        {"change",
         [this] {
             test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder()
                                                          .setId("s1")
                                                          .setName("Kira")
                                                          .setType(api::InvoiceTypes::Satis)
                                                          .build()));
             schemas().form()->setName("Yıllık kira");
             schemas().submitForm();
         },
         "PUT", schemaPath},
        {"toggle", [this] { schemas().rowAction("toggle", "s1"); }, "POST", activityPath},
        {"delete",
         [this] {
             schemas().rowAction("delete", "s1");
             topDialog()->confirm();
         },
         "DELETE", schemaPath},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the messages are cleared, so what this read shows, if anything, is not taken
        // for the write's message.
        test::awaitTask(schemas().getInvoiceSchemaList());
        modals().closeAll();
        messages().reset();
        shown.clear();
        backend.clearRequests();
        c.act();
        ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); }));
        ASSERT_TRUE(test::waitUntilSettled());
        // Compares the whole list of messages, so the missing period is told exactly once and
        // nothing else is shown beside it.
        EXPECT_EQ(shown, QStringList {"T:company_period_missing"});
        EXPECT_EQ(sent(c.method, c.path), 0u);
        // A write that stops before sending has to drop its saving state as well, or the next tap
        // would be taken for a second one and ignored.
        EXPECT_FALSE(schemas().saving());
        if (QString(c.name) == "create") {
            // The action sheet and the create sheet are both still open, so the user can try again
            // once there is a period.
            EXPECT_EQ(modals().count(), 2) << "both sheets stay";
        }
        if (QString(c.name) == "change") {
            EXPECT_EQ(schemas().form()->name(), "Yıllık kira");
            navigator().pop();
        }
    }
    modals().closeAll();
}

TEST_F(InvoiceSchemaViewModelTest, SavingAStoredSchemaPutsTheFormAndReloadsTheList)
{
    // The test goes through submit() with a schema that has no type and no currency, while the
    // tests of submitForm() give it a type.
    test::awaitTask(schemas().openUpdateForm(
        api::InvoiceSchemaDtoBuilder().setId("s1").setName("Aylık kira").build()));
    // updateBuilder() hands out the form's own builder, so what is set on it here is what submit()
    // sends.
    schemas().updateBuilder().setName("Yıllık kira").setNote("Ocak");
    backend.onJson("PUT", schemaPath, R"({"status":{"success":true},"data":{"id":"s1"}})");
    backend.clearRequests();

    EXPECT_TRUE(test::awaitTask(schemas().submit()));
    // Compares the raw bytes, so the order of the fields counts too. Fields that were never set,
    // such as the type and the rate, are left out and not sent as null.
    EXPECT_EQ(
        only("PUT", schemaPath).body,
        QByteArray(R"({"name":"Yıllık kira","note":"Ocak","id":"s1","companyPeriodId":"p1"})"));
    EXPECT_EQ(sent("POST", schemaPath), 0u);
    // The request log was cleared after the form was opened, so this GET is the reload that
    // follows the save.
    EXPECT_EQ(sent("GET", schemaPath), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-form") << "an update stays on the form";
}

TEST_F(InvoiceSchemaViewModelTest, ANewSchemaFromTheCreateSheetPostsClosesBothSheetsAndSaysSo)
{
    const auto invoice = api::InvoiceDtoBuilder().setId("i7").build();
    backend.onJson("POST", schemaPath, R"({"status":{"success":true},"data":{"id":"s9"}})");

    // The invoice's action sheet is under the create sheet.
    modals().showSheet(QUrl(QStringLiteral("qrc:/actions.qml")));
    schemas().openCreateSheet(invoice, "Kira");
    ASSERT_EQ(modals().count(), 2);
    EXPECT_EQ(schemas().createForm()->name(), "Kira") << "the sheet suggests a name";

    // An emptied name is refused here, nothing is sent.
    backend.clearRequests();
    schemas().createForm()->setName("");
    schemas().applyCreateSheet();
    EXPECT_EQ(sent("POST", schemaPath), 0u);
    EXPECT_EQ(modals().count(), 2);

    schemas().createForm()->setName("Aylık kira");
    schemas().applyCreateSheet();
    // The saving state has to be on by the time applyCreateSheet() returns, or this wait would end
    // at once and find no POST.
    ASSERT_TRUE(test::waitUntil([&] { return !schemas().saving(); }));
    // A schema made from an invoice sends the invoice's id, the period and the name. Type,
    // currency and lines are not part of the body.
    EXPECT_EQ(only("POST", schemaPath).body,
              QByteArray(R"({"invoiceId":"i7","companyPeriodId":"p1","name":"Aylık kira"})"));
    EXPECT_EQ(sent("PUT", schemaPath), 0u);
    EXPECT_EQ(sent("GET", schemaPath), 1u);
    // Success takes away both the create sheet and the action sheet under it, so the count goes
    // from 2 to 0. The page below stays, as the route check shows.
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(navigator().currentRoute(), "/invoice-schema") << "no page is popped";
    EXPECT_EQ(message(), "T:invoice_schema_add_success");

    // A refusal keeps both sheets and the name as typed.
    backend.onJson("POST", schemaPath, invoiceSchemaViewModelRefused, 400);
    modals().showSheet(QUrl(QStringLiteral("qrc:/actions.qml")));
    schemas().openCreateSheet(invoice, "Kira");
    schemas().createForm()->setName("Kira 2");
    schemas().applyCreateSheet();
    ASSERT_TRUE(test::waitUntil([&] { return !schemas().saving(); }));
    EXPECT_EQ(modals().count(), 2);
    // The name differs from the suggested "Kira", so finding it shows that the sheet kept the
    // typed text and was not filled anew.
    EXPECT_EQ(schemas().createForm()->name(), "Kira 2");
    modals().closeAll();
}

// A new schema's late answer closes the create sheet it was saved from and the invoice's action
// sheet under it, never a sheet the user opened over them meanwhile; a refused one closes none.
TEST_F(InvoiceSchemaViewModelTest, ALateNewSchemaClosesOnlyItsOwnSheets)
{
    using Road = test::LateRoad;
    // The last column lists the open sheets from the bottom up. Home.qml lies under the two sheets
    // of the save and has to survive on every road. In the refused case all three are left.
    const test::SheetRoadCase cases[] = {
        {"answered at once", Road::Prompt, false, "Home.qml"},
        {"answered after another sheet opened over it", Road::AnotherSheetOpened, false,
         "Home.qml, Other.qml"},
        {"answered after the user closed it", Road::SheetClosed, false, "Home.qml"},
        {"answered after the user left its page", Road::PageLeft, false, "Home.qml"},
        {"refused", Road::Prompt, true, "Home.qml, actions.qml, CreateInvoiceSchemaSheet.qml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        // This sheet is opened on the home page, before the schema page is pushed, so it does not
        // belong to the save and must not be closed by it.
        modals().showSheet(QUrl(QStringLiteral("qrc:/Home.qml")));
        navigator().pushNamed("/invoice-schema");
        openCreateSheetOverActions();
        FakeBackend::Reply held;
        // The request is held without an answer, which leaves time to open another sheet, close
        // this one or leave the page before the answer is given by hand.
        held.noAnswer = true;
        backend.on("POST", schemaPath, held);
        backend.clearRequests();
        schemas().applyCreateSheet();
        // The request has to be out before the user's next step, or closing the sheet could come
        // before the save instead of during it.
        ASSERT_TRUE(test::waitUntil([&] { return sent("POST", schemaPath) == 1; }));
        ASSERT_TRUE(test::takeRoad(c.road, modals(), navigator()));
        // Returns how many held requests were answered, so 1 confirms that the answer reached this
        // save.
        ASSERT_EQ(backend.answerHeld("POST", schemaPath,
                                     c.refused
                                         ? FakeBackend::json(invoiceSchemaViewModelRefused, 400)
                                         : FakeBackend::json(R"({"status":{"success":true},)"
                                                             R"("data":{"id":"s9"}})")),
                  1u);
        ASSERT_TRUE(test::waitUntil([&] { return !schemas().saving(); }));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(test::openSheets(modals()), QString::fromLatin1(c.shown));
        // The result is told on every road, also when the sheet or the page it came from is gone.
        EXPECT_EQ(message(), c.refused ? "Şablon bulunamadı" : "T:invoice_schema_add_success");
        EXPECT_EQ(sent("POST", schemaPath), 1u) << "sent once";
    }
    modals().closeAll();
}

TEST_F(InvoiceSchemaViewModelTest, TheFormsEditsReachTheSaveAndAnIncompleteFormStays)
{
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası","code":"TRY"},)"
                   R"({"id":978,"name":"Euro","code":"EUR"}])");
    // The form is given a bare currency id further down, so the currencies are loaded first to let
    // 978 be found.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder()
                                                 .setId("s1")
                                                 .setName("Aylık kira")
                                                 .setType(api::InvoiceTypes::Satis)
                                                 .setCurrencyExhangeId(949)
                                                 .setCurrencyExchangeRate(1.0)
                                                 .build()));
    EXPECT_EQ(schemas().form()->name(), "Aylık kira");
    // The lira needs no rate from the user, so its field is hidden even though a rate of 1.0 is
    // stored.
    EXPECT_FALSE(schemas().showsExchangeRate());
    backend.onJson("PUT", schemaPath, R"({"status":{"success":true}})");

    // A currency without today's rate shows the rate field, and the form waits for one.
    backend.clearRequests();
    schemas().chooseCurrencyId(978);
    EXPECT_TRUE(schemas().showsExchangeRate());
    schemas().form()->setName("Yıllık kira");
    // The rate is still missing, so the form refuses the save before the saving state goes on. The
    // name typed just before stays in the form and is sent by the second try.
    schemas().submitForm();
    EXPECT_FALSE(schemas().saving());
    EXPECT_EQ(sent("PUT", schemaPath), 0u);

    // A rate picked by hand fills the gap that the day's rates left for the euro, and the same
    // form can then be sent.
    schemas().pickExchangeRate(35.125);
    schemas().form()->setNote("Ocak");
    schemas().submitForm();
    ASSERT_TRUE(test::waitUntil([&] { return !schemas().saving(); }));
    const QJsonObject body = QJsonDocument::fromJson(only("PUT", schemaPath).body).object();
    EXPECT_EQ(body["name"].toString(), "Yıllık kira");
    EXPECT_EQ(body["note"].toString(), "Ocak");
    EXPECT_EQ(body["currencyExhangeId"].toInt(), 978);
    EXPECT_DOUBLE_EQ(body["currencyExchangeRate"].toDouble(), 35.125);

    // A name emptied on the form is not sent.
    backend.clearRequests();
    schemas().form()->setName("");
    schemas().submitForm();
    EXPECT_EQ(sent("PUT", schemaPath), 0u);
}

TEST_F(InvoiceSchemaViewModelTest, ARefusedSaveIsShownAndKeepsTheFormAsTyped)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        int code;
    };
    // The backend can refuse in two ways: with an error code, or with code 200 and an envelope
    // that says success is false. Both have to end as a failure, so the code alone does not decide
    // it.
    const Case cases[] = {
        {"refused request", invoiceSchemaViewModelRefused, 400},
        {"refusing envelope", R"({"status":{"success":false,"message":"Şablon adı kullanılıyor"}})",
         200},
    };
    test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder().setId("s1").build()));
    // Set once, before the loop: the second case also shows that the name outlived the first
    // refusal.
    schemas().updateBuilder().setName("Yıllık kira");
    for (const Case &entry : cases) {
        backend.onJson("PUT", schemaPath, entry.answer, entry.code);
        backend.clearRequests();
        snackbars().closeAll();
        EXPECT_ANY_THROW(test::awaitTask(schemas().submit())) << entry.name;
        EXPECT_TRUE(snackbars().isVisible()) << entry.name;
        EXPECT_NE(message(), "T:invoice_schema_add_success") << entry.name;
        EXPECT_EQ(sent("GET", schemaPath), 0u) << entry.name;
        // The builder still holds the typed name, so the user can send the form again without
        // typing it anew.
        EXPECT_EQ(schemas().updateBuilder().build().name(), "Yıllık kira") << entry.name;
        EXPECT_EQ(navigator().currentRoute(), "/invoice-schema-form") << entry.name;
    }
}

TEST_F(InvoiceSchemaViewModelTest, OneTapSendsOneSave)
{
    test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder()
                                                 .setId("s1")
                                                 .setName("Kira")
                                                 .setType(api::InvoiceTypes::Satis)
                                                 .build()));
    // The answer has no "data" part, and the save still counts as done: the reload is expected
    // below.
    backend.onJson("PUT", schemaPath, R"({"status":{"success":true}})");
    backend.clearRequests();
    schemas().submitForm();
    // The saving state is on as soon as the call returns, before any answer. It is what stops the
    // second call below.
    EXPECT_TRUE(schemas().saving());
    schemas().submitForm();
    test::waitUntil([&] { return !schemas().saving(); });
    EXPECT_EQ(sent("PUT", schemaPath), 1u);
    EXPECT_EQ(sent("GET", schemaPath), 1u);

    // Once done, also after a refusal, the next tap saves again.
    backend.onJson("PUT", schemaPath, invoiceSchemaViewModelRefused, 400);
    // The log is not cleared from here on, so the counts add up: 1 from the first save, 2 after
    // the refused one, 3 after the last.
    schemas().submitForm();
    test::waitUntil([&] { return !schemas().saving(); });
    EXPECT_EQ(sent("PUT", schemaPath), 2u);
    backend.onJson("PUT", schemaPath, R"({"status":{"success":true}})");
    schemas().submitForm();
    test::waitUntil([&] { return !schemas().saving(); });
    EXPECT_EQ(sent("PUT", schemaPath), 3u);
}

// An answer that is not the backend's result is no success of a schema write.
TEST_F(InvoiceSchemaViewModelTest, AnEmptyOrWrongShapedAnswerIsNoSuccess)
{
    // An empty body and a JSON array both arrive as ordinary answers, without a connection error,
    // so the view model has to judge them by their content.
    expectNoSuccessOn(FakeBackend::json(""));
    expectNoSuccessOn(FakeBackend::json(R"(["ok"])"));
}

TEST_F(InvoiceSchemaViewModelTest, AListShapedAnswerIsNoSuccess)
{
    // This is a well-formed object, but it lacks the status that the answers to writes carry, so
    // an object that can be read is not enough.
    expectNoSuccessOn(FakeBackend::json(R"({"items":[],"totalCount":0})"));
}

// Each schema write the backend took stays done when the list reload after it fails: one
// request, the success and then the reload's own error, the sheet closed, and a second tap
// while the first runs sends nothing.
TEST_F(InvoiceSchemaViewModelTest, WritesStayDoneWhenTheListReloadAfterThemFails)
{
    backend.onJson("POST", schemaPath, R"({"status":{"success":true},"data":{"id":"s9"}})");
    backend.onJson("PUT", schemaPath, R"({"status":{"success":true},"data":{"id":"s1"}})");
    test::awaitTask(schemas().getInvoiceSchemaList());
    recordShownMessages();
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString method;
        const char *success;
    };
    // Each action does its write twice in a row, so one request in the log proves that the second
    // was dropped while the first ran. The first message has to be the write's success, ahead of
    // the reload's error.
    const Case cases[] = {
        {"create",
         [this] {
             openCreateSheetOverActions();
             schemas().applyCreateSheet();
             schemas().applyCreateSheet();
         },
         "POST", "T:invoice_schema_add_success"},
        {"toggle",
         [this] {
             schemas().rowAction("toggle", "s1");
             schemas().rowAction("toggle", "s1");
         },
         "POST", "T:schema_set_disabled_success"},
        {"delete",
         [this] {
             schemas().rowAction("delete", "s1");
             topDialog()->confirm();
             schemas().rowAction("delete", "s1");
             // The second delete may open no dialog while the first one runs, so there may be
             // nothing to confirm.
             if (topDialog())
                 topDialog()->confirm();
         },
         "DELETE", "T:invoice_schema_delete_success"},
    };
    // The list read fails on every try while `readsFail` holds.
    bool readsFail = false;
    const QByteArray page = pageJson({schemaJson("s1", "true"), schemaJson("s2", "")}, 2);
    backend.on("GET", schemaPath, [&readsFail, page](const FakeBackend::Request &) {
        return readsFail ? FakeBackend::refused("Liste okunamadı") : FakeBackend::json(page);
    });
    for (const auto &c : cases) {
        readsFail = false;
        test::awaitTask(schemas().getInvoiceSchemaList());
        modals().closeAll();
        messages().reset();
        shown.clear();
        backend.clearRequests();
        // Switched on after the list was loaded and the log cleared, so the write starts from two
        // rows and it is the reload that fails.
        readsFail = true;
        c.act();
        // The reload's error is the last step of the write, so waiting for it means that the
        // success has had its turn.
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Liste okunamadı"); }))
            << c.name << ": " << shown.join(u'|').toStdString();
        ASSERT_TRUE(test::waitUntilSettled()) << c.name;
        const QString path = QString(c.name) == "toggle" ? activityPath : schemaPath;
        EXPECT_EQ(sent(c.method, path), 1u) << c.name;
        EXPECT_EQ(shown.indexOf(c.success), 0) << c.name << ": " << shown.join(u'|').toStdString();
        EXPECT_FALSE(schemas().saving()) << c.name;
        // A new schema takes no row off the list, so the checks on the removed row do not apply to
        // it.
        if (QString(c.name) == "create")
            continue;
        // A disabled or deleted schema leaves the list of active ones, and is offered no more.
        QStringList listed;
        for (const auto &schema : schemas().invoiceSchemaList())
            listed << QString::fromStdString(schema.id().value_or(""));
        // The list has gone from s1 and s2 to s2 alone, although the reload brought nothing: the
        // view model takes the row out itself. The total goes from 2 to 1 with it.
        EXPECT_EQ(listed, QStringList({"s2"})) << c.name;
        EXPECT_EQ(schemas().invoiceSchemaCount(), 1) << c.name;
        EXPECT_TRUE(schemas().rowMenu("s1").isEmpty()) << c.name;
        // Acts on s1 once more after everything has settled. With the row gone this has to send
        // nothing, or a disabled schema would be switched back on.
        schemas().rowAction(c.method == "DELETE" ? "delete" : "toggle", "s1");
        if (topDialog())
            topDialog()->confirm();
        ASSERT_TRUE(test::waitUntilSettled()) << c.name;
        EXPECT_EQ(sent(c.method, path), 1u) << c.name << ": sent again";
    }
    EXPECT_EQ(modals().count(), 0) << "the create sheet went with its success";
}

// A row's disable or delete tapped twice while the first runs sends one request, also when the
// first ends in a time-out; a delete whose answer breaks off goes out once.
TEST_F(InvoiceSchemaViewModelTest, ARowWriteGoesOutOnceForTwoTapsAndABrokenAnswer)
{
    const struct
    {
        const char *name;
        QString method;
        QString path;
        std::function<void()> tap;
    } writes[] = {
        {"disable", "POST", activityPath, [this] { schemas().rowAction("toggle", "s1"); }},
        {"delete", "DELETE", schemaPath,
         [this] {
             schemas().rowAction("delete", "s1");
             // On the second tap the dialog may be missing, because the first delete is still
             // running.
             if (topDialog())
                 topDialog()->confirm();
         }},
    };
    for (const auto &write : writes) {
        for (const FirstRun run : {FirstRun::SlowAnswer, FirstRun::TimeOut}) {
            SCOPED_TRACE(std::string(write.name)
                         + (run == FirstRun::TimeOut ? ", after a time-out" : ", slow answer"));
            // The run before may have taken s1 off the list, so each run loads it again to have a
            // row to act on.
            test::awaitTask(schemas().getInvoiceSchemaList());
            modals().closeAll();
            EXPECT_EQ(requestsForTwoTaps(write.method, write.path, write.tap, run), 1u);
        }
    }
    // The connection breaks off or the answer cannot be read. In both cases the request may have
    // reached the backend, so it must not be sent again without the user asking.
    for (const auto fault : {FakeBackend::Fault::Reset, FakeBackend::Fault::Garbage}) {
        SCOPED_TRACE(int(fault));
        backend.on("DELETE", schemaPath, FakeBackend::faulty(fault));
        backend.clearRequests();
        EXPECT_ANY_THROW(test::awaitTask(schemas().deleteInvoiceSchema(std::string("s1"))));
        EXPECT_EQ(sent("DELETE", schemaPath), 1u) << "the backend may have deleted it";
    }
}

// Each schema write, and the list's read, on the roads where the periods are not there yet: each
// takes the period as it is read, a read that fails again is told as that failure, and a write
// whose page or sheet has gone meanwhile sends nothing (the delete's confirm came from the row's
// sheet).
TEST_F(InvoiceSchemaViewModelTest, EveryWriteAndTheListTakeThePeriodOnceItIsRead)
{
    backend.allowUnrouted();
    const auto openList = [this] {
        modals().closeAll();
        test::awaitTask(schemas().getInvoiceSchemaList());
    };
    // Each entry gives the request to look for, how to reach the starting point, and the write
    // itself. The form passed to the write names the page or sheet it came from, which lets the
    // write notice that this has gone while the period was being read.
    const std::vector<test::PeriodWrite> writes = {
        {"create", "POST", schemaPath,
         [this] {
             modals().closeAll();
             openCreateSheetOverActions();
         },
         [this](QObject *form) { schemas().applyCreateSheet(form); }},
        {"change", "PUT", schemaPath,
         [this] {
             // Goes back to the bottom page first, so that repeated walks do not pile up one form
             // on another.
             while (navigator().canPop())
                 navigator().pop();
             test::awaitTask(schemas().openUpdateForm(api::InvoiceSchemaDtoBuilder()
                                                          .setId("s1")
                                                          .setName("Kira")
                                                          .setType(api::InvoiceTypes::Satis)
                                                          .build()));
         },
         [this](QObject *form) { schemas().submitForm({}, form); }},
        {"toggle", "POST", activityPath, openList,
         [this](QObject *form) { schemas().rowAction("toggle", "s1", form); }},
        {"delete", "DELETE", schemaPath, openList,
         [this](QObject *form) {
             schemas().rowAction("delete", "s1", form);
             topDialog()->confirm();
         },
         test::queriedPeriod()},
        {"the list", "GET", schemaPath, [] {},
         [this](QObject *) { runAction(messages(), schemas().getInvoiceSchemaList()); },
         test::queriedPeriod(), false},
    };
    test::walkPeriodRoads(writes, test::periodRoadsContext(backend, companies(), snackbars()));
}
