#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceSchemaViewModel.h"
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

const QString schemaPath = QStringLiteral("/api/app/invoice-schema");

QString schemaJson(int index, int scenario, const char *items)
{
    return QStringLiteral(R"({"id":"s%1","name":"Aylık kira %1","scenario":%2,"type":10,)"
                          R"("isActive":true,"isDefault":%3,"companyTemplateId":"t1",)"
                          R"("currencyExhangeId":949,"currencyExchangeRate":1,)"
                          R"("invoiceItemSchemas":[%4]})")
        .arg(index)
        .arg(scenario)
        .arg(index == 1 ? "true" : "false")
        .arg(QString::fromUtf8(items));
}

// The schema list, its row sheet, the two-step form and the create sheet in the real window.
class InvoiceSchemaPagesTest : public test::PageFixture
{
protected:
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
        const char *items = R"({"stockName":"Depo kirası","quantity":1,"unitPrice":12500},)"
                            R"({"stockName":"Otopark","quantity":2,"unitPrice":750.5})";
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
        startWithFirstCompany();
    }
};

} // namespace

TEST_F(InvoiceSchemaPagesTest, EveryRouteOpensWithoutAWarning)
{
    openEachRoute({"/invoice-schema", "/invoice-schema-form"});
}

TEST_F(InvoiceSchemaPagesTest, MainRoadListEditAndItems)
{
    navigator().pushNamed("/home");
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
    ASSERT_TRUE(driver.find("schemaRow_2", 5s));
    screenshot("invoice_schema_list");

    tap("schemaRow_0");
    ASSERT_TRUE(driver.find("schemaRowMenu", 3s));
    screenshot("invoice_schema_row_menu");
    tap("optionTile_edit");
    waitForPage("InvoiceSchemaFormPage");
    ASSERT_TRUE(
        driver.retypeInto(driver.find("InvoiceSchemaFormPage"), "schemaFormName", "Depo kirası"));
    screenshot("invoice_schema_form");

    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("PUT", schemaPath).empty(); }));
    const QJsonObject body
        = QJsonDocument::fromJson(backend.requestsTo("PUT", schemaPath).front().body).object();
    EXPECT_EQ(body["name"].toString(), "Depo kirası");
    ASSERT_TRUE(driver.find("schemaItem_1", 5s)) << "the items step";
    screenshot("invoice_schema_items");
}

TEST_F(InvoiceSchemaPagesTest, TheCreateSheetTakesANameAndEnterSaves)
{
    navigator().pushNamed("/home");
    navigator().pushNamed("/invoice-schema");
    waitForPage("InvoiceSchemaPage");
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
