#include "api/rest/PaymentReceiptApi.h"
#include "api/records/finance/PaymentReceiptCreateDto.h"
#include "api/records/finance/PaymentReceiptParam.h"
#include "api/records/finance/PaymentReceiptUpdateDto.h"
#include "api/records/framework/ExportPaymentReceiptListFilterDto.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"

#include "tests/features/finance/FinanceFixture.h"

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString receiptPath = QStringLiteral("/api/app/payment-receipt");

class PaymentReceiptApiTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        const TokenResponse token("a1", "Bearer", 3600, "r1");
        storeToken(token);
        auth().setTokenResponse(token);
    }
    PaymentReceiptApi receipts() { return locator.get<ApiClient>().group<PaymentReceiptApi>(); }
};

api::PaymentReceiptParam param()
{
    return api::PaymentReceiptParamBuilder().setId("r1").setCompanyId("c1").build();
}

} // namespace

TEST_F(PaymentReceiptApiTest, EachCallSendsItsMethodPathQueryAndBody)
{
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        std::string query;
        QByteArray body;
        std::function<QCoro::Task<>()> call;
    };
    const auto create = api::PaymentReceiptCreateDtoBuilder()
                            .setCompanyId("c1")
                            .setActId("a1")
                            .setAmount(150.5)
                            .setCurrencyId(840)
                            .setCurrencyExchangeRate(32.5)
                            .setReceiptType(api::PaymentReceiptTypes::Proceed)
                            .setAccountType(api::PaymentAccountTypes::Cash)
                            .setAutoProcess(true)
                            .build();
    const auto update = api::PaymentReceiptUpdateDtoBuilder()
                            .setCompanyId("c1")
                            .setAmount(10)
                            .setId("r1")
                            .setAutoProcess(true)
                            .build();
    const auto filter = api::ExportPaymentReceiptListFilterDtoBuilder()
                            .setCompanyId("c1")
                            .setType(api::PaymentReceiptTypes::Payment)
                            .build();
    const std::vector<Case> cases {
        {"by id",
         "GET",
         receiptPath + "/by-id",
         "Id=r1&CompanyId=c1",
         {},
         [&]() -> QCoro::Task<> {
             co_await receipts().getPaymentReceiptById("r1", std::string("c1"));
         }},
        {"delete",
         "DELETE",
         receiptPath,
         "Id=r1&CompanyId=c1",
         {},
         [&]() -> QCoro::Task<> {
             co_await receipts().deletePaymentReceipt("r1", std::string("c1"));
         }},
        {"process", "POST", receiptPath + "/process", "", R"({"id":"r1","companyId":"c1"})",
         [&]() -> QCoro::Task<> { co_await receipts().processPaymentReceipt(param()); }},
        {"undo", "POST", receiptPath + "/undo-process", "", R"({"id":"r1","companyId":"c1"})",
         [&]() -> QCoro::Task<> { co_await receipts().undoProcessPaymentReceipt(param()); }},
        {"create", "POST", receiptPath + "/draft", "",
         R"({"companyId":"c1","actId":"a1","amount":1.505E2,"currencyId":840,)"
         R"("currencyExchangeRate":3.25E1,"receiptType":10,"accountType":10,"autoProcess":true})",
         [&]() -> QCoro::Task<> { co_await receipts().createPaymentReceiptDraft(create); }},
        {"update", "PUT", receiptPath + "/draft", "",
         R"({"companyId":"c1","amount":1E1,"id":"r1","autoProcess":true})",
         [&]() -> QCoro::Task<> { co_await receipts().updatePaymentReceiptDraft(update); }},
        {"export", "POST", receiptPath + "/export-payment-receipt-list-file", "",
         R"({"companyId":"c1","type":20})",
         [&]() -> QCoro::Task<> { co_await receipts().exportPaymentReceiptListFile(filter); }},
    };
    for (const auto &entry : cases) {
        backend.onJson(entry.method, entry.path, test::financeIdJson);
        backend.clearRequests();
        test::awaitTask(entry.call());
        const auto request = only(entry.method, entry.path);
        EXPECT_EQ(queryOf(request), entry.query) << entry.name;
        EXPECT_EQ(request.body, entry.body) << entry.name;
        if (!entry.body.isEmpty()) {
            EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json")) << entry.name;
        }
        EXPECT_EQ(request.header("Authorization"), "Bearer a1") << entry.name;
    }
}

TEST_F(PaymentReceiptApiTest, TheListSendsOnlyTheGivenKeysInOrder)
{
    backend.onJson("GET", receiptPath,
                   R"({"status":{"success":true},"items":[{"id":"r1","amount":5}],)"
                   R"("totalCount":1,"totalAmount":5})");
    const auto answer = test::awaitTask(receipts().getPaymentReceipts(
        std::nullopt, std::string("c1"), std::nullopt, std::string("Ege"), std::nullopt, 840,
        api::DateTime::utc(2026, 12, 1), std::nullopt,
        api::List<api::PaymentReceiptTypes>(
            std::vector {api::PaymentReceiptTypes::Proceed, api::PaymentReceiptTypes::Payment}),
        false, 0, 20));
    EXPECT_EQ(queryOf(only("GET", receiptPath)),
              "CompanyId=c1&ActName=Ege&CurrencyId=840&TransactionDateStart=2026-12-01T00:00:00."
              "000Z&ReceiptType=10&ReceiptType=20&IsDraft=false&SkipCount=0&MaxResultCount=20");
    ASSERT_TRUE(answer.data);
    EXPECT_EQ(answer.data->totalAmount(), 5.0);
}

TEST_F(PaymentReceiptApiTest, NoCompanySendsNoCompanyKeyAndTheIdAlwaysGoes)
{
    backend.onJson("GET", receiptPath + "/by-id", test::financeIdJson);
    test::awaitTask(receipts().getPaymentReceiptById("", std::nullopt));
    EXPECT_EQ(queryOf(only("GET", receiptPath + "/by-id")), "Id=");
}

TEST_F(PaymentReceiptApiTest, AnswersWithoutAWrapperAreAbsentOrAFailureNotACrash)
{
    backend.on("GET", receiptPath + "/by-id", FakeBackend::json(""));
    const auto empty = test::awaitTask(receipts().getPaymentReceiptById("r1", std::nullopt));
    EXPECT_FALSE(empty.data);

    backend.onJson("GET", receiptPath + "/by-id", R"([{"id":"r1"}])");
    try {
        test::awaitTask(receipts().getPaymentReceiptById("r1", std::nullopt));
        ADD_FAILURE() << "a list read as a receipt";
    } catch (const TransportError &error) {
        EXPECT_EQ(error.kind(), TransportErrorKind::Unknown);
    }

    // The export's file is handed on as it came.
    const QByteArray file("PK\x03\x04 sheet bytes", 18);
    FakeBackend::Reply sheet;
    sheet.body = file;
    sheet.contentType = "application/octet-stream";
    backend.on("POST", receiptPath + "/export-payment-receipt-list-file", sheet);
    const auto exported = test::awaitTask(receipts().exportPaymentReceiptListFile(
        api::ExportPaymentReceiptListFilterDtoBuilder().build()));
    ASSERT_TRUE(exported.data);
    EXPECT_EQ(*exported.data, file);
}
