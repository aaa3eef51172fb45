#include "api/records/despatch/DespatchNoteCreateDto.h"
#include "api/records/despatch/GetDespatchDocumentParamDto.h"
#include "api/rest/DespatchDocRefApi.h"
#include "api/rest/DespatchNoteApi.h"
#include "api/rest/DespatchShipmentStageApi.h"
#include "api/rest/DespatchTransportEquipmentApi.h"
#include "api/rest/IncomingDespatchApi.h"
#include "api/rest/OutgoingDespatchApi.h"
#include "api/rest/StockMatchApi.h"
#include "net/ApiClient.h"
#include "tests/features/despatch/DespatchFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

class DespatchRestGroupsTest : public test::DespatchFixture
{
protected:
    ApiClient &api() { return locator.get<ApiClient>(); }

    // "METHOD path?query content-type body" of the one request sent.
    std::string lastSent()
    {
        EXPECT_EQ(backend.requests().size(), 1u);
        if (backend.requests().empty())
            return {};
        const auto request = backend.requests().back();
        backend.clearRequests();
        const QString query = request.query.toString(QUrl::FullyDecoded);
        return (request.method + " " + request.path + (query.isEmpty() ? "" : "?" + query) + " "
                + QString::fromUtf8(request.header("Content-Type").value_or("-")) + " "
                + QString::fromUtf8(request.body))
            .toStdString();
    }
};

} // namespace

TEST_F(DespatchRestGroupsTest, CallsSendTheirMethodPathQueryAndBody)
{
    backend.onJson("GET", "*", test::okJson);
    backend.onJson("POST", "*", test::okJson);
    backend.onJson("DELETE", "*", test::okJson);

    test::awaitTask(api().group<DespatchShipmentStageApi>().deleteStage("st-1"));
    EXPECT_EQ(lastSent(), "DELETE /api/app/despatch-shipment-stage?despatchStageId=st-1 - ");
    test::awaitTask(api().group<DespatchTransportEquipmentApi>().deleteEquipment("d1", "c1"));
    EXPECT_EQ(lastSent(),
              "DELETE /api/app/despatch-transport-equipment?companyId=c1&despatchId=d1 - ");
    test::awaitTask(api().group<DespatchDocRefApi>().deleteDocRef("r1", "c1"));
    EXPECT_EQ(lastSent(), "DELETE /api/app/despatch-doc-ref/r1?companyId=c1 - ");
    test::awaitTask(api().group<DespatchNoteApi>().list("c1", false));
    EXPECT_EQ(lastSent(), "GET /api/app/despatch-note?companyId=c1&includeDisabled=false - ");
    test::awaitTask(api().group<DespatchNoteApi>().create(
        api::DespatchNoteCreateDtoBuilder().setNote("Kırılacak eşya").setCompanyId("c1").build()));
    EXPECT_EQ(lastSent(),
              R"(POST /api/app/despatch-note application/json )"
              R"({"note":"Kırılacak eşya","companyId":"c1"})");
    test::awaitTask(api().group<OutgoingDespatchApi>().draftDespatchAsStream(
        api::DocumentFileOutputTypes::Pdf, std::string("c1"), std::string("d1")));
    EXPECT_EQ(lastSent(),
              "GET /api/app/outgoing-despatch/draft-despatch-as-stream"
              "?Type=40&CompanyId=c1&DespatchId=d1 - ");
    test::awaitTask(
        api().group<StockMatchApi>().despatchItemsForRematch(std::string("c1"), std::string("d1")));
    EXPECT_EQ(lastSent(),
              "GET /api/app/stock-match/despatch-items-for-rematch?CompanyId=c1&DocRefId=d1 - ");
}

TEST_F(DespatchRestGroupsTest, DocumentsComeBackAsTheirBytes)
{
    FakeBackend::Reply pdf;
    pdf.body = QByteArray("%PDF-1.7\0\x01irsaliye", 18);
    pdf.contentType = "application/pdf";
    backend.on("POST", "/api/app/incoming-despatch/download-receipt-file", pdf);
    const auto answer = test::awaitTask(api().group<IncomingDespatchApi>().downloadReceiptFile(
        api::GetDespatchDocumentParamDtoBuilder().setDespatchId("d1").build()));
    ASSERT_TRUE(answer.data);
    EXPECT_EQ(*answer.data, pdf.body);

    // An answer that is no result wrapper fails the call.
    backend.onJson("GET", "/api/app/incoming-despatch/despatch-and-check-statuses",
                   R"({"data":{"id":"not a list"}})");
    EXPECT_TRUE(failureOf(api().group<IncomingDespatchApi>().despatchAndCheckStatuses(
        api::DateTime::utc(2026, 1, 1), api::DateTime::utc(2026, 1, 2))));
}
