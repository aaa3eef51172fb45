#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "features/taxoffice/DivdOtherNoticeViewModel.h"
#include "shell/ShownFailure.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"

#include <QFile>

namespace brantel::test {
namespace {

const QString divdOtherNoticeListPath = "/api/etebligatdiger/tebligat-listele";
const QString divdOtherNoticeDetailPath = "/api/etebligatdiger/zarf-detay-sorgula";
const QString additionalsPath = "/api/etebligatdiger/belge-ek-listele";
const QString divdOtherNoticeDocumentPath = "/api/etebligatdiger/belge-getir";

QByteArray otherPageJson(int totalPage, const QStringList &numbers)
{
    QStringList rows;
    for (const auto &number : numbers)
        rows << QStringLiteral(R"({"kurumAciklama":"SGK","belgeNo":"%1","tarafId":"t-%1",)"
                               R"("tarafSecureId":"ts-%1","mukellefOkumaZamani":""})")
                    .arg(number);
    return QStringLiteral(R"({"data":{"count":%1,"tebligatDtoList":[%2]},"messages":{},)"
                          R"("pageDetail":{"total":%3,"totalPage":%1}})")
        .arg(totalPage)
        .arg(rows.join(u','))
        .arg(totalPage * 10)
        .toUtf8();
}

// Other institutions' notices of a logged-in session, with documents written to a temporary
// Downloads folder.
class DivdOtherNoticeTest : public TaxOfficeFixture
{
protected:
    void SetUp() override
    {
        TaxOfficeFixture::SetUp();
        auto folders = std::make_unique<FakeKnownFolders>();
        folders->downloadsFolder = downloads.path();
        notices().setKnownFolders(std::move(folders));
        navigator().setRoutes({{"/splash", {}}, {"/divd-pdf-viewer", {}}}, {"/error", {}});
        backend.onJson("POST", gateway(divdOtherNoticeDetailPath),
                       R"({"data":{"belgeTuruAciklama":"Ödeme\\Emri","tarafId":"t-1",)"
                       R"("tarafSecureId":"ts-1","tebligId":"n-1","tebligSecureId":"ns-1"},)"
                       R"("messages":{"a":"b"}})");
        backend.onJson("POST", gateway(additionalsPath),
                       R"({"ekler":[{"adi":"ek.jpg","id":"e-1","secureId":"es-1"},)"
                       R"({"adi":"ek.PDF","id":"e-2","secureId":"es-2"}]})");
    }

    DivdOtherNoticeViewModel &notices() { return locator.get<DivdOtherNoticeViewModel>(); }
    int pageNoSent() const
    {
        const auto body
            = bodyOf(backend.requestsTo("POST", gateway(divdOtherNoticeListPath)).back());
        return body["meta"].toObject()["pagination"].toObject()["pageNo"].toInt();
    }
    DivdDocumentArguments opened() const
    {
        return locator.get<Navigator>().arguments().value<DivdDocumentArguments>();
    }

    QTemporaryDir downloads;
};

TEST_F(DivdOtherNoticeTest, TheListPagesAsTheGatewayCountsThem)
{
    logIn();
    backend.onJson("POST", gateway(divdOtherNoticeListPath), otherPageJson(2, {"1"}));

    awaitTask(notices().getOtherNoticeList());
    const auto body = bodyOf(backend.requestsTo("POST", gateway(divdOtherNoticeListPath)).back());
    EXPECT_FALSE(body.contains("data"));
    EXPECT_EQ(body["meta"].toObject()["filters"].toArray()[0].toObject()["fieldName"],
              "arsivDurum");
    EXPECT_EQ(notices().noticeCount(), 20);
    EXPECT_EQ(notices().totalPage(), 2);
    ASSERT_EQ(notices().otherNoticeList().size(), 1u);
    EXPECT_FALSE(notices().otherNoticeList().front().isRead());

    backend.onJson("POST", gateway(divdOtherNoticeListPath), otherPageJson(2, {"2"}));
    awaitTask(notices().loadMoreOtherNotices());
    EXPECT_EQ(pageNoSent(), 2);
    EXPECT_EQ(notices().otherNoticeList().size(), 2u);
    const auto sent = backend.requestsTo("POST", gateway(divdOtherNoticeListPath)).size();
    awaitTask(notices().loadMoreOtherNotices());
    EXPECT_EQ(backend.requestsTo("POST", gateway(divdOtherNoticeListPath)).size(), sent)
        << "no page 3";

    // Messages as a list are no answer of this call: the shown list stays.
    backend.onJson("POST", gateway(divdOtherNoticeListPath),
                   R"({"messages":[],"data":{"tebligatDtoList":[]}})");
    EXPECT_THROW(awaitTask(notices().getOtherNoticeList()), portal::PortalReadError);
    EXPECT_EQ(notices().otherNoticeList().size(), 2u);

    backend.onJson("POST", gateway(divdOtherNoticeListPath), R"({"data":{"tebligatDtoList":[]}})");
    awaitTask(notices().getOtherNoticeList());
    EXPECT_FALSE(notices().noticeCount());
    EXPECT_EQ(notices().totalPage(), 0);
    EXPECT_TRUE(notices().otherNoticeList().empty());
}

TEST_F(DivdOtherNoticeTest, ANoticesDocumentsGoByTheDetailsIds)
{
    logIn();
    portal::OtherNoticeResponseDataNoticeDto notice;
    notice.tarafId = "t-1";
    notice.tarafSecureId = "ts-1";
    backend.onJson("POST", gateway(divdOtherNoticeDocumentPath),
                   R"({"data":"JVBERi0xLjQ=","messages":[]})");

    awaitTask(notices().fetchOtherNoticeDetails(notice));
    EXPECT_EQ(only("POST", gateway(divdOtherNoticeDetailPath)).body,
              R"({"tarafId":"t-1","tarafSecureId":"ts-1"})");
    EXPECT_EQ(only("POST", gateway(additionalsPath)).body,
              R"({"tebligId":"n-1","tebligSecureId":"ns-1"})");
    ASSERT_EQ(notices().additionalList().size(), 2u);

    awaitTask(notices().fetchOtherNoticeDetailDocument());
    EXPECT_EQ(
        backend.requestsTo("POST", gateway(divdOtherNoticeDocumentPath)).back().body,
        R"({"belgeTip":"0","id":"n-1","secureId":"ns-1","tarafId":"t-1","tarafSecureId":"ts-1"})");
    QFile main(downloads.filePath("Ödeme_Emri.pdf"));
    ASSERT_TRUE(main.open(QIODevice::ReadOnly)) << "a backslash does not leave the folder";
    EXPECT_EQ(main.readAll(), "%PDF-1.4");
    EXPECT_TRUE(opened().isPdf());

    const struct
    {
        int index;
        const char *file;
        bool pdf;
    } attachments[] = {{0, "ek.jpg", false}, {1, "ek.PDF", true}};
    for (const auto &a : attachments) {
        navigator().pushNamedAndRemoveAll("/splash");
        awaitTask(notices().openOtherNoticeAttachment(notices().additionalList().at(a.index)));
        EXPECT_EQ(backend.requestsTo("POST", gateway(divdOtherNoticeDocumentPath)).back().body,
                  QStringLiteral(R"({"belgeTip":"1","id":"e-%1","secureId":"es-%1",)"
                                 R"("tarafId":"t-1","tarafSecureId":"ts-1"})")
                      .arg(a.index + 1)
                      .toUtf8())
            << a.file;
        EXPECT_TRUE(QFile::exists(downloads.filePath(a.file))) << a.file;
        EXPECT_EQ(navigator().currentRoute(), "/divd-pdf-viewer") << a.file;
        EXPECT_EQ(opened().isPdf(), a.pdf) << a.file;
    }
}

TEST_F(DivdOtherNoticeTest, AFailedAttachmentListIsShownAndStopsTheTile)
{
    logIn();
    backend.onJson("POST", gateway(additionalsPath),
                   R"({"messages":[{"text":"Ekler alınamadı","code":"x"}]})", 500);
    portal::OtherNoticeResponseDataNoticeDto notice;
    EXPECT_THROW(awaitTask(notices().fetchOtherNoticeDetails(notice)), ShownFailure);
    EXPECT_EQ(snackbars().message(), "Ekler alınamadı");
    EXPECT_EQ(snackbars().waiting(), 0u);
    EXPECT_TRUE(notices().additionalList().empty());

    backend.onJson("POST", gateway(divdOtherNoticeDetailPath), R"({"data":{}})");
    backend.onJson("POST", gateway(additionalsPath), R"({"ekler":[]})");
    awaitTask(notices().fetchOtherNoticeDetails(notice));
    backend.onJson("POST", gateway(divdOtherNoticeDocumentPath), R"({"messages":[]})");
    awaitTask(notices().fetchOtherNoticeDetailDocument());
    EXPECT_TRUE(QFile::exists(downloads.filePath("other_notice.pdf")))
        << "a notice without a type description, and without content";
}

// A row shows when the notice was notified; the tile's open button, once the document is open,
// marks the row read as the gateway counts it.
TEST_F(DivdOtherNoticeTest, ARowShowsItsDateAndAnOpenedNoticeShowsAsRead)
{
    logIn();
    backend.onJson("POST", gateway(divdOtherNoticeListPath),
                   R"({"data":{"count":1,"tebligatDtoList":[{"kurumAciklama":"SGK",)"
                   R"("tarafId":"t-1","tarafSecureId":"ts-1","tebligZamani":"12/12/2026 10:15",)"
                   R"("mukellefOkumaZamani":""}]},"messages":{},"pageDetail":{"total":1,)"
                   R"("totalPage":1}})");
    backend.onJson("POST", gateway(divdOtherNoticeDocumentPath),
                   R"({"data":"JVBERi0xLjQ=","messages":[]})");
    awaitTask(notices().getOtherNoticeList());
    const auto row = [&] { return notices().noticeRows().front().toMap(); };
    EXPECT_EQ(row().value("date").toString(), "12 Aralık 2026 | 10:15");
    EXPECT_FALSE(row().value("read").toBool());

    notices().openDocument(0);
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/divd-pdf-viewer"; }));
    EXPECT_TRUE(waitUntil([&] { return row().value("read").toBool(); }));
}

} // namespace
} // namespace brantel::test
