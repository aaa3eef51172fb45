#include "features/invoices/IncomingInvoiceItemViewModel.h"

#include "api/rest/ActBalanceApi.h"
#include "api/rest/BankAccountApi.h"
#include "api/rest/DefinitionsApi.h"
#include "api/rest/PaymentReceiptApi.h"
#include "api/rest/StockQueryApi.h"
#include "api/rest/WarehouseApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "net/ApiClient.h"
#include "tests/features/invoices/InvoiceFixture.h"

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString itemsPath = QStringLiteral("/api/app/invoice-query/d1/invoice-items");
const QString unitsPath = QStringLiteral("/api/app/definitions/measurement-units");

class IncomingInvoiceItemsTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        backend.onJson("GET", "/api/app/stock-query", test::pagedJson({}));
        backend.onJson(
            "GET", itemsPath,
            test::listJson({R"({"id":"l1","name":"Un"})", R"({"id":"l2","name":"Şeker"})"}));
        locator.get<AppSettingsStore>().setDefaultVatPercent(20);
    }
    void TearDown() override
    {
        store().setIncomingInvoiceDraftId(std::nullopt);
        InvoiceFixture::TearDown();
    }
    IncomingInvoiceItemViewModel &items() { return locator.get<IncomingInvoiceItemViewModel>(); }
    ApiClient &api() { return locator.get<ApiClient>(); }
};

} // namespace

TEST_F(IncomingInvoiceItemsTest, ANewLineStartsWithOneAdetAndTheDefaultVat)
{
    // Before the units were ever loaded the line has no unit; they load in the same step.
    store().setIncomingInvoiceDraftId(std::string("d1"));
    test::awaitTask(items().initItemForm());
    auto &line = items().invoiceItemBuilder();
    EXPECT_EQ(line.quantity(), 1.0);
    EXPECT_EQ(line.vatPercent(), 20.0);
    EXPECT_EQ(line.measureUnitId(), "");
    EXPECT_EQ(sent("GET", unitsPath), 1u);
    EXPECT_EQ(items().itemCount(), 2);
    EXPECT_TRUE(items().canChangeMesaurementUnit());

    // Once they are in, "Adet" is the unit.
    items().setCanChangeMesaurementUnit(false);
    test::awaitTask(items().initItemForm());
    EXPECT_EQ(items().invoiceItemBuilder().measureUnitId(), "u-adet");
    EXPECT_EQ(items().invoiceItemBuilder().quantity(), 1.0);
    EXPECT_TRUE(items().canChangeMesaurementUnit());
}

TEST_F(IncomingInvoiceItemsTest, WithoutADraftTheLinesEmptyWithoutARequest)
{
    store().setIncomingInvoiceDraftId(std::string("d1"));
    test::awaitTask(items().loadInvoiceItems(std::string("d1")));
    ASSERT_EQ(items().itemCount(), 2);
    store().setIncomingInvoiceDraftId(std::nullopt);
    backend.clearRequests();
    test::awaitTask(items().initItemForm());
    EXPECT_EQ(items().itemCount(), 0);
    EXPECT_EQ(sent("GET", itemsPath), 0u);
}

TEST_F(IncomingInvoiceItemsTest, AFailedLineFetchIsShownAndFailsTheFormAfterTheNewLine)
{
    store().setIncomingInvoiceDraftId(std::string("d1"));
    backend.onJson("GET", itemsPath, R"({"error":{"message":"Kalemler alınamadı"}})", 400);
    items().invoiceItemBuilder().setQuantity(7);
    EXPECT_ANY_THROW(test::awaitTask(items().initItemForm()));
    EXPECT_EQ(message(), "Kalemler alınamadı");
    EXPECT_EQ(items().invoiceItemBuilder().quantity(), 1.0);

    // An answer without data is an empty list.
    backend.onJson("GET", itemsPath, test::okJson);
    test::awaitTask(items().loadInvoiceItems(std::string("d1")));
    EXPECT_EQ(items().itemCount(), 0);
}

TEST_F(IncomingInvoiceItemsTest, LookupsSendTheirGivenKeysInTheirOrder)
{
    struct Case
    {
        const char *name;
        QString path;
        QString query;
        std::function<QCoro::Task<>()> call;
    };
    // Made outside the coroutines: GCC cannot build a braced list inside one.
    const api::List<api::StockTypes> stockTypes(
        std::vector {api::StockTypes::Goods, api::StockTypes::Services});
    const api::List<api::PaymentReceiptTypes> receiptTypes(
        std::vector {api::PaymentReceiptTypes::Proceed, api::PaymentReceiptTypes::Payment});
    const std::vector<Case> cases {
        {"stock search without choices", "/api/app/stock-query",
         "IncludePrice=true&Sorting=name&SkipCount=40&MaxResultCount=20",
         [&]() -> QCoro::Task<> {
             co_await api().group<StockQueryApi>().getStocks(true, "name", 40, 20);
         }},
        {"stock search with all", "/api/app/stock-query",
         "Name=Un&CriteriaStr=un&CompanyId=c1&Types=10&Types=20&VatPercent=0.2&IsActive=true&"
         "IncludePrice=true&Sorting=name&SkipCount=0&MaxResultCount=20",
         [&]() -> QCoro::Task<> {
             co_await api().group<StockQueryApi>().getStocks(true, "name", 0, 20, std::string("Un"),
                                                             std::string("un"), std::string("c1"),
                                                             stockTypes, 0.2, true);
         }},
        {"act balances without an act", "/api/app/act-balance", "CompanyPeriodId=p1",
         [&]() -> QCoro::Task<> {
             co_await api().group<ActBalanceApi>().getActBalances(std::nullopt, std::string("p1"));
         }},
        {"receipts of one invoice", "/api/app/payment-receipt",
         "CompanyPeriodId=p1&CompanyId=c1&InvoiceId=i1",
         [&]() -> QCoro::Task<> {
             co_await api().group<PaymentReceiptApi>().getPaymentReceipts(
                 std::string("p1"), std::string("c1"), std::string("i1"), std::nullopt,
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt);
         }},
        {"receipts of both kinds", "/api/app/payment-receipt", "ReceiptType=10&ReceiptType=20",
         [&]() -> QCoro::Task<> {
             co_await api().group<PaymentReceiptApi>().getPaymentReceipts(
                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt, receiptTypes, std::nullopt, std::nullopt,
                 std::nullopt);
         }},
        {"currency rates", "/api/app/definitions/currency-rates", QString(),
         [&]() -> QCoro::Task<> { co_await api().group<DefinitionsApi>().getCurrencyRates(); }},
        {"vat rates", "/api/app/definitions/vat-rates", QString(),
         [&]() -> QCoro::Task<> { co_await api().group<DefinitionsApi>().getVatRates(); }},
        {"bank accounts", "/api/app/bank-account", "CompanyId=c1&Disabled=false",
         [&]() -> QCoro::Task<> {
             co_await api().group<BankAccountApi>().getBankAccounts(std::string("c1"), false);
         }},
        {"warehouses without deactivated", "/api/app/warehouse",
         "companyId=c1&includeDeactivated=false",
         [&]() -> QCoro::Task<> {
             co_await api().group<WarehouseApi>().getWarehouses(false, std::string("c1"));
         }},
    };
    for (const Case &entry : cases) {
        backend.onJson("GET", entry.path, test::okJson);
        backend.clearRequests();
        test::awaitTask(entry.call());
        const auto request = only("GET", entry.path);
        EXPECT_EQ(queryOf(request).join(u'&'), entry.query) << entry.name;
        EXPECT_TRUE(request.body.isEmpty()) << entry.name;
    }
}
