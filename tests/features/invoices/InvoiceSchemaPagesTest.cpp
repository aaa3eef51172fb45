/*
 * Drives the invoice schema pages in a real window while a fake backend answers with canned JSON.
 * The fixture registers the answers, three schemas among them, and starts the app with its first
 * company; the tests then open the list, tap through sheets and forms by object name and check the
 * requests sent, the rows left and the route reached. Answers arrive asynchronously, so a test
 * waits for a page, an item or a request before it takes the step that depends on it.
 */
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/schemas/InvoiceSchemaViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/LoadingOverlay.h"
#include "shell/TapThrottle.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The list's GET and a schema's PUT, POST and DELETE share this path, so the tests tell them apart
// by method.
const QString schemaPath = QStringLiteral("/api/app/invoice-schema");

// Index 1 differs from the rest: it is the default schema, in currency 840 at a rate of 32.45,
// while any other index gets currency 949 at rate 1. The items text is pasted between the array's
// brackets, so it holds comma-separated objects or nothing.
QString schemaJson(int index, int scenario, const char *items)
{
    // Chained arg() calls each fill the lowest marker left, so the calls follow the numbers and
    // not the places in the text: %4 comes last in the JSON but is filled before %5 and %6. The
    // items text goes in before those two and so must hold no marker of its own.
    return QStringLiteral(R"({"id":"s%1","name":"Aylık kira %1","scenario":%2,"type":10,)"
                          R"("isActive":true,"isDefault":%3,"companyTemplateId":"t1",)"
                          R"("currencyExhangeId":%5,"currencyExchangeRate":%6,)"
                          R"("invoiceItemSchemas":[%4]})")
        .arg(index)
        .arg(scenario)
        .arg(index == 1 ? "true" : "false")
        .arg(QString::fromUtf8(items))
        .arg(index == 1 ? 840 : 949)
        .arg(index == 1 ? 32.45 : 1);
}

// The schema list, its row sheet, the two-step form and the create sheet in the real window.
class InvoiceSchemaPagesTest : public test::PageFixture
{
protected:
    // The answers are registered before startWithFirstCompany(), so the requests of the start
    // already find them.
    void SetUp() override
    {
        PageFixture::SetUp();
        answerStartAndHome();
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"},)"
                       R"({"id":840,"name":"Amerikan Doları","code":"USD","symbol":"$"}])");
        backend.onJson(
            "GET", "/api/app/definitions/currency-rates",
            R"({"data":[{"currencyId":840,"currencyCode":"USD","forexSelling":32.45}]})");
        // Two lines, so that the tests can look for index 1 on the items step and change its
        // quantity of 2 in the invoice form.
        const char *items
            = R"({"stockName":"Depo kirası","quantity":1,"unitPrice":12500,"vatRate":0.2},)"
              R"({"stockName":"Otopark","quantity":2,"unitPrice":750.5,"vatRate":0.2,"discountPercent":0.1})";
        // This arg() takes three strings and fills all markers in one pass, so the inserted JSON
        // is not searched for markers again.
        backend.onJson(
            "GET", schemaPath,
            QStringLiteral(R"({"status":{"success":true},"totalCount":3,"items":[%1,%2,%3]})")
                .arg(schemaJson(1, 20, items), schemaJson(2, 100, ""), schemaJson(3, 40, ""))
                .toUtf8());
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u1","name":"Adet"}]})");
        backend.onJson("GET", "/api/app/company-invoice-template*",
                       R"({"items":[{"id":"t1","name":"GIB"}],"totalCount":1})");
        backend.onJson("GET", "/api/app/warehouse", R"({"data":[]})");
        backend.onJson("PUT", schemaPath, R"({"status":{"success":true},"data":{"id":"s1"}})");
        backend.onJson("POST", schemaPath, R"({"status":{"success":true},"data":{"id":"s9"}})");
        backend.onJson("GET", "/api/app/invoice-schema/eligible-acts-by-scenario",
                       R"({"totalCount":2,"items":[{"id":"a1","legalName":"Ege Zeytin Ltd",)"
                       R"("vknTckn":"1234567890","taxOfficeName":"Bornova"},)"
                       R"({"id":"a2","legalName":"Marmara Gıda","vknTckn":"9876543210"}]})");
        backend.onJson("GET", "/api/app/act-address", R"({"data":[{"id":"ad1"}]})");
        backend.onJson("GET", "/api/app/act-contact/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias", R"({"data":[]})");
        backend.onJson("GET", "/api/app/definitions/tevkifat", "[]");
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
        backend.onJson("GET", "/api/app/company-address/*", R"({"data":[]})");
        // The id inv9 returned here is the one in the path of the invoice read below; a test
        // counts that read to see that the new id was used.
        backend.onJson("POST", "/api/app/outgoing-invoice/draft",
                       R"({"status":{"success":true},"data":{"id":"inv9"}})");
        backend.onJson("POST", "/api/app/outgoing-invoice/item",
                       R"({"status":{"success":true},"data":{"id":"it"}})");
        backend.onJson("GET", "/api/app/invoice-query/inv9/invoice-by-id",
                       R"({"data":{"id":"inv9","direction":20,"status":10,"docNo":"TASLAK"}})");
        startWithFirstCompany();
    }
};

} // namespace

TEST_F(InvoiceSchemaPagesTest, EveryRouteOpensWithoutAWarning)
{
    openEachRoute({"/invoice-schema", "/invoice-schema-form", "/invoice-schema-invoice-form",
                   "/invoice-schema-receiver-create"});
}

TEST_F(InvoiceSchemaPagesTest, MainRoadListEditAndItems)
{
    openHome();
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
    // Row 2 is the last of the three, so finding it means the whole list is there.
    ASSERT_TRUE(driver.find("schemaRow_2", 5s));
    screenshot("invoice_schema_list");

    tap("schemaRow_0");
    ASSERT_TRUE(driver.find("schemaRowMenu", 3s));
    screenshot("invoice_schema_row_menu");
    tap("optionTile_edit");
    waitForPage("InvoiceSchemaFormPage");
    // The new name differs from the stored "Aylık kira 1", so finding it in the PUT body proves
    // that the edit was sent.
    ASSERT_TRUE(
        driver.retypeInto(driver.find("InvoiceSchemaFormPage"), "schemaFormName", "Depo kirası"));
    screenshot("invoice_schema_form");

    // A dollar schema picks its rate among the day's.
    tap("select_currency_exchange_rate");
    ASSERT_TRUE(driver.find("rateRow_USD", 3s));
    screenshot("invoice_schema_rate");
    tap("rateRow_USD");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    tap("nextStepButton");
    // The first step is saved on the way to the second: one tap on the next button sends the PUT
    // and then shows the lines.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("PUT", schemaPath).empty(); }));
    const QJsonObject body
        = QJsonDocument::fromJson(backend.requestsTo("PUT", schemaPath).front().body).object();
    EXPECT_EQ(body["name"].toString(), "Depo kirası");
    ASSERT_TRUE(driver.find("schemaItem_1", 5s)) << "the items step";
    screenshot("invoice_schema_items");
}

// The backend disables the schema and every read of the list after it fails: the schema leaves
// the list of active ones at once, so no second tap can flip it back.
TEST_F(InvoiceSchemaPagesTest, ADisabledSchemaLeavesTheListWhenItsReloadFails)
{
    const QString activityPath = schemaPath + "/set-activity";
    backend.onJson("POST", activityPath, R"({"status":{"success":true}})");
    openHome();
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
    ASSERT_TRUE(driver.find("schemaRow_2", 5s));
    // Reads the id behind a row from its item's "row" property. A row that is not there gives an
    // empty string, so a comparison fails instead of following a null pointer.
    const auto rowId = [&](int index) {
        QQuickItem *row = driver.find(QStringLiteral("schemaRow_%1").arg(index));
        return row ? row->property("row").toMap().value("id").toString() : QString();
    };
    EXPECT_EQ(rowId(0), "s1");
    // Set after the first load, so the rows are on screen before the reads begin to fail.
    backend.failAnswer("GET", schemaPath, 1, FakeBackend::refused("Liste okunamadı"), true);

    tap("schemaRow_0");
    ASSERT_TRUE(driver.find("schemaRowMenu", 3s));
    tap("optionTile_set_disabled");
    // This text comes from the failing list read, which follows the activity request, so that
    // request can be counted from here on.
    waitForMessage("Liste okunamadı");
    EXPECT_EQ(backend.requestsTo("POST", activityPath).size(), 1u);
    // The disabled schema was row 0, but three rows becoming two makes index 2 the one that
    // vanishes. The ids below show that s1 went and that s2 and s3 moved up.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("schemaRow_2"); }))
        << "the disabled schema is still listed";
    EXPECT_EQ(rowId(0), "s2");
    EXPECT_EQ(rowId(1), "s3");
    EXPECT_EQ(modals().count(), 0);
    backend.clearFailures();
}

TEST_F(InvoiceSchemaPagesTest, TheCreateSheetTakesANameAndEnterSaves)
{
    openHome();
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
    // The sheet belongs to an invoice, here one with nothing but an id, and is opened through the
    // view model. "Kira" is the suggested name, which the test types over.
    locator.get<InvoiceSchemaViewModel>().openCreateSheet(
        api::InvoiceDtoBuilder().setId("i7").build(), "Kira");
    waitForPage("CreateInvoiceSchemaSheet");
    ASSERT_TRUE(
        driver.retypeInto(driver.find("CreateInvoiceSchemaSheet"), "schemaName", "Depo kirası"));
    screenshot("invoice_schema_create");
    driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", schemaPath).empty(); }));
    const QJsonObject body
        = QJsonDocument::fromJson(backend.requestsTo("POST", schemaPath).front().body).object();
    EXPECT_EQ(body["name"].toString(), "Depo kirası");
    EXPECT_EQ(body["invoiceId"].toString(), "i7");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
}

// The road goes from the row sheet over the receiver picker and the form to the save. Schema s1
// has two lines, so one save has to send two item requests.
TEST_F(InvoiceSchemaPagesTest, AnInvoiceFromASchemaTakesAReceiverAndEndsOnTheSalesList)
{
    openHome();
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
    ASSERT_TRUE(driver.find("schemaRow_0", 5s));
    tap("schemaRow_0");
    ASSERT_TRUE(driver.find("schemaRowMenu", 3s));
    tap("optionTile_create_invoice");
    waitForPage("InvoiceSchemaInvoiceFormPage");
    ASSERT_TRUE(driver.find("EligibleActPickerSheet", 3s)) << "the picker opens over the form";
    ASSERT_TRUE(driver.find("eligibleAct_1", 3s));
    snackbars().closeAll();
    screenshot("invoice_from_schema_picker");
    tap("eligibleAct_0");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    // The address request is awaited before the overlay: until it goes out the overlay may still
    // count nothing running, and the next wait would end too early.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", "/api/app/act-address").empty(); }));
    ASSERT_TRUE(test::waitUntil([&] { return locator.get<LoadingOverlay>().running() == 0; }));
    // Index 1 is the second line, whose quantity goes from the schema's 2 to 3.
    typeIn("schemaInvoiceItem_1", "itemQuantity", "3");
    snackbars().closeAll();
    screenshot("invoice_from_schema_form");

    tap("saveButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("POST", "/api/app/outgoing-invoice/item").size() == 2; },
        5s));
    const auto items = backend.requestsTo("POST", "/api/app/outgoing-invoice/item");
    EXPECT_DOUBLE_EQ(QJsonDocument::fromJson(items[1].body).object()["quantity"].toDouble(), 3);
    // The sales list, where the app has it; else home.
    const QString list = QStringLiteral("/outgoing-invoice-list");
    // The name of the resolved route equals the list's path where that route is registered;
    // otherwise the expected end is home.
    const QString end = navigator().resolve(list).name == list ? list : QStringLiteral("/home");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == end; }, 5s))
        << navigator().currentRoute().toStdString() << " " << snackbars().message().toStdString();
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/invoice-query/inv9/invoice-by-id").size(), 1u);
}

// A row's disable, and its delete's confirmation, tapped again while the first request gets no
// answer until the client gives up send one request: the second tap neither goes out beside
// the first nor after its failure.
TEST_F(InvoiceSchemaPagesTest, TwoRowWriteTapsOnAHangingAnswerSendOneRequest)
{
    // A null confirm means that the menu tile itself sends the request. Otherwise the tile opens a
    // dialog, and the named button sends it.
    const struct
    {
        const char *tile;
        const char *confirm;
        QString method;
        QString path;
    } writes[] = {
        {"optionTile_set_disabled", nullptr, "POST", schemaPath + "/set-activity"},
        {"optionTile_delete", "confirmDialogOk", "DELETE", schemaPath},
    };
    openHome();
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
    for (const auto &write : writes) {
        for (const SecondTap &second : secondTaps) {
            SCOPED_TRACE(std::string(write.tile) + ", " + second.name);
            // An earlier round may leave a sheet or dialog open, so each round starts from the
            // bare list. The earlier requests failed, which is why all three rows are still
            // expected.
            modals().closeAll();
            ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
            ASSERT_TRUE(driver.find("schemaRow_2", 5s));
            tap("schemaRow_0");
            ASSERT_TRUE(driver.find("schemaRowMenu", 3s));
            // The item whose tap sends the request, and so the one the helper taps twice. For the
            // delete, the tile is tapped once here and "confirmDialogOk" is left to the helper.
            const QString last = write.confirm ? write.confirm : write.tile;
            if (write.confirm) {
                tap(write.tile);
                ASSERT_TRUE(driver.find("confirmDialog", 3s));
            }
            EXPECT_EQ(
                requestsForTwoTapsOnAHang(driver.find(last), write.method, write.path, second), 1u)
                << requestsSoFar();
        }
    }
}
