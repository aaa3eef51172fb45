#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/framework/CurrencyModel.h"
#include "features/taxoffice/DivdInvoiceMapping.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "shell/ShownFailure.h"

#include <QJsonArray>

namespace brantel::test {
namespace {

const QString listPath = "/api/earsiv/alici-list";
const QString checkPath = "/api/app/app-dv-d/check-invoice-status";

QString invoiceJson(const char *number, const char *date)
{
    return QStringLiteral(R"({"faturaNo":"%1","duzenlenmeTarihi":"%2","unvan":"Satıcı A.Ş.",)"
                          R"("tcknVkn":"9998887776","odenecekTutar":"1.234,56",)"
                          R"("paraBirimi":"TRY","toplamTutar":1046.24,"vergilerTutari":188.32,)"
                          R"("gonderimSekli":"ELEKTRONIK","iptalItirazTarihi":"02/03/2024"})")
        .arg(QString::fromLatin1(number), QString::fromLatin1(date));
}

QByteArray pageJson(int total, const QStringList &invoices)
{
    return QStringLiteral(R"({"pageDetail":{"pageNo":1,"pageSize":10,"total":%1},)"
                          R"("resultListDenormalized":[%2]})")
        .arg(total)
        .arg(invoices.join(u','))
        .toUtf8();
}

const QByteArray noInvoicesJson = R"({"messages":[{"text":"e-Arşiv Faturanız bulunmamaktadır."}]})";

portal::IncomingInvoiceDto invoice(std::optional<QString> number, std::optional<QString> date)
{
    portal::IncomingInvoiceDto dto;
    dto.faturaNo = std::move(number);
    dto.duzenlenmeTarihi = std::move(date);
    dto.tcknVkn = QStringLiteral("9998887776");
    return dto;
}

TEST(DivdInvoiceMappingTest, WindowsCoverTheRangeWithoutSharingADate)
{
    struct Case
    {
        const char *name;
        QDate first, last;
        std::vector<divd::DateWindow> windows;
    };
    const QDate d(2024, 1, 1);
    const Case cases[] = {
        {"one day", d, d, {{d, d}}},
        {"seven dates", d, d.addDays(6), {{d, d.addDays(6)}}},
        {"eight dates", d, d.addDays(7), {{d, d.addDays(6)}, {d.addDays(7), d.addDays(7)}}},
        {"ten dates", d, d.addDays(9), {{d, d.addDays(6)}, {d.addDays(7), d.addDays(9)}}},
        {"fourteen dates", d, d.addDays(13), {{d, d.addDays(6)}, {d.addDays(7), d.addDays(13)}}},
        {"end before start", d.addDays(5), d, {{d.addDays(5), d}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(divd::dateWindows(c.first, c.last), c.windows) << c.name;
}

TEST(DivdInvoiceMappingTest, PortalDatesReadAsDayMonthYearOrNothing)
{
    EXPECT_EQ(divd::parsePortalDate(QStringLiteral("05/03/2024")),
              QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(divd::parsePortalDate(std::nullopt), std::nullopt) << "absent is no date, not now";
    EXPECT_EQ(divd::parsePortalDate(QString()), std::nullopt);
    EXPECT_EQ(divd::parsePortalDate(QStringLiteral("2024-01-05")), std::nullopt);
    EXPECT_THROW(divd::parsePortalDate(QStringLiteral("aa/03/2024")), portal::PortalReadError);
    EXPECT_THROW(divd::parsePortalDate(QStringLiteral("31/02/2024")), portal::PortalReadError);
}

TEST(DivdInvoiceMappingTest, APortalInvoiceBecomesACheckItem)
{
    const api::List<api::CurrencyModel> currencies(
        std::vector {api::CurrencyModelBuilder().setId(840).setCode("USD").build(),
                     api::CurrencyModelBuilder().setId(949).setCode("TRY").build()});
    portal::IncomingInvoiceDto full
        = invoice(QStringLiteral("GIB2024000000001"), QStringLiteral("05/03/2024"));
    full.unvan = QStringLiteral("Satıcı A.Ş.");
    full.paraBirimi = QStringLiteral("TRY");
    full.odenecekTutar = QStringLiteral("1.234,56");
    full.toplamTutar = 1046.24;
    full.vergilerTutari = 188.32;
    full.tesisatNumarasi = QStringLiteral("T-9");
    full.gonderimSekli = QStringLiteral("Elektronik");
    full.iptalItirazDurumu = QStringLiteral("YOK");
    full.iptalItirazTarihi = QStringLiteral("06/03/2024");

    const auto item = divd::toCheckStatusItem(full, currencies);
    EXPECT_EQ(item.docNo(), "GIB2024000000001");
    EXPECT_EQ(item.actVknTckn(), "9998887776");
    EXPECT_EQ(item.actName(), "Satıcı A.Ş.");
    EXPECT_EQ(item.currencyId(), 949);
    EXPECT_EQ(item.innstallmentNo(), "T-9");
    EXPECT_DOUBLE_EQ(item.total().value_or(0), 1234.56);
    EXPECT_EQ(item.netTotal(), 1046.24);
    EXPECT_EQ(item.taxTotal(), 188.32);
    EXPECT_EQ(item.issueDate(), api::DateTime::utc(2024, 3, 5)) << "wall clock marked UTC";
    EXPECT_EQ(item.rejectDate(), api::DateTime::utc(2024, 3, 6));
    EXPECT_EQ(item.rejectStatus(), "YOK");
    EXPECT_FALSE(item.ettn().has_value());
    EXPECT_EQ(item.sendingType(), api::InvoiceEArchiveSendingTypes::Electronic);

    portal::IncomingInvoiceDto bare = invoice(std::nullopt, QStringLiteral("2024-01-05"));
    bare.paraBirimi = QStringLiteral("XYZ");
    bare.gonderimSekli = QStringLiteral("KAGIT");
    const auto sparse = divd::toCheckStatusItem(bare, currencies);
    EXPECT_FALSE(sparse.currencyId().has_value()) << "no currency of that code";
    EXPECT_EQ(sparse.total(), 0.0);
    EXPECT_FALSE(sparse.issueDate().has_value());
    EXPECT_FALSE(sparse.rejectDate().has_value()) << "an absent date is left out, not now";
    EXPECT_EQ(sparse.sendingType(), api::InvoiceEArchiveSendingTypes::Paper);
}

TEST(DivdInvoiceMappingTest, TheListIsNewestFirstAndOnceEach)
{
    const auto ordered = divd::orderedIncomingInvoices(
        {invoice(QStringLiteral("A"), QStringLiteral("05/03/2024")),
         invoice(QStringLiteral("B"), QStringLiteral("28/02/2024")),
         invoice(QStringLiteral("C"), std::nullopt),
         invoice(QStringLiteral("D"), QStringLiteral("12/03/2024")),
         invoice(QStringLiteral("A"), QStringLiteral("05/03/2024"))});
    QStringList numbers;
    for (const auto &row : ordered)
        numbers << row.faturaNo.value_or(QString());
    EXPECT_EQ(numbers, QStringList({"D", "A", "B", "C"}));
}

TEST(DivdInvoiceMappingTest, TheListAnswerReadsByItsOwnRules)
{
    const auto answer = portal::portalRecordFromJsonText<portal::IncomingInvoiceResponseDto>(
        R"({"messages":[{"text":"x"},3],"pageDetail":{"total":12},)"
        R"("resultListDenormalized":[{"faturaNo":"A","toplamTutar":100,"unvan":null}]})");
    ASSERT_EQ(answer.resultListDenormalized->size(), 1u);
    const auto &row = answer.resultListDenormalized->front();
    EXPECT_EQ(row.toplamTutar, 100.0) << "a whole number reads as a number";
    EXPECT_FALSE(row.unvan.has_value());
    EXPECT_EQ(answer.pageDetail->total, 12);
    EXPECT_EQ(answer.messages->size(), 2u) << "messages are kept as they came";
    EXPECT_THROW(portal::portalRecordFromJsonText<portal::IncomingInvoiceResponseDto>(
                     R"({"resultListDenormalized":[{"toplamTutar":"12.5"}]})"),
                 portal::PortalReadError);
}

// The portal walk and the status check of a logged-in session; company c1 with period p1.
class DivdInvoiceTest : public TaxOfficeFixture
{
protected:
    void SetUp() override
    {
        TaxOfficeFixture::SetUp();
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"}])");
        backend.onJson("POST", checkPath, R"({"status":{"success":true}})");
        invoices().setPagePause(std::chrono::milliseconds(1));
    }

    DivdInvoiceViewModel &invoices() { return locator.get<DivdInvoiceViewModel>(); }

    void chooseRange(QDate first, QDate last)
    {
        invoices().setDateFilter(DateRangeFilterType::other);
        invoices().setFilterModel({first, last});
    }

    // The window and page of every list request, as "first-last#page".
    QStringList requestsSent() const
    {
        QStringList sent;
        for (const auto &request : backend.requestsTo("POST", gateway(listPath))) {
            const auto body = bodyOf(request);
            const auto data = body["data"].toObject();
            sent << QStringLiteral("%1-%2#%3")
                        .arg(data["duzenlenmeTarihiBas"].toString(),
                             data["duzenlenmeTarihiSon"].toString())
                        .arg(body["meta"].toObject()["pagination"].toObject()["pageNo"].toInt());
        }
        return sent;
    }

    // Answers the list by window start: the page given for it, else no invoices.
    void answerWindows(std::map<QString, std::vector<QByteArray>> pages)
    {
        backend.on("POST", gateway(listPath),
                   [pages = std::move(pages)](const FakeBackend::Request &request) {
                       const auto body = QJsonDocument::fromJson(request.body).object();
                       const QString first
                           = body["data"].toObject()["duzenlenmeTarihiBas"].toString();
                       const int page
                           = body["meta"].toObject()["pagination"].toObject()["pageNo"].toInt();
                       const auto found = pages.find(first);
                       if (found == pages.end() || page > int(found->second.size()))
                           return FakeBackend::json(noInvoicesJson, 500);
                       return FakeBackend::json(found->second[std::size_t(page - 1)]);
                   });
    }

    QStringList numbersHeld()
    {
        QStringList numbers;
        for (const auto &row : invoices().incominDivdInvoiceList())
            numbers << row.faturaNo.value_or(QString());
        return numbers;
    }
};

TEST_F(DivdInvoiceTest, AFetchWalksWindowsAndPagesAndSendsTheListOnce)
{
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 10));
    QStringList firstPage;
    for (int i = 0; i < 10; ++i)
        firstPage << invoiceJson(QByteArray("A").append(QByteArray::number(i)).constData(),
                                 "03/01/2024");
    answerWindows({{"01/01/2024",
                    {pageJson(25, firstPage), pageJson(25, {invoiceJson("B1", "05/01/2024")}),
                     pageJson(25, {invoiceJson("B2", "06/01/2024")})}}});

    awaitTask(invoices().fetchInvoiceList());
    EXPECT_EQ(requestsSent(),
              QStringList({"01/01/2024-07/01/2024#1", "01/01/2024-07/01/2024#2",
                           "01/01/2024-07/01/2024#3", "08/01/2024-10/01/2024#1"}))
        << "the second window holds none and starts again at page 1";
    ASSERT_EQ(invoices().incominDivdInvoiceList().size(), 12u);
    EXPECT_EQ(numbersHeld().front(), "B2") << "newest first";
    EXPECT_EQ(snackbars().message(), QString()) << "no invoices is no failure";

    awaitTask(invoices().sendInvoicesToService());
    const auto sent = only("POST", checkPath);
    const auto body = bodyOf(sent);
    EXPECT_FALSE(body.contains("appDvDAccountId")) << "no account selected";
    EXPECT_EQ(body["companyPeriodId"].toString(), "p1");
    EXPECT_EQ(body["startDate"].toString(), "2024-01-01T00:00:00.000Z");
    EXPECT_EQ(body["endDate"].toString(), "2024-01-10T23:59:59.000Z");
    const auto items = body["invoices"].toArray();
    ASSERT_EQ(items.size(), 12);
    const auto first = items[0].toObject();
    EXPECT_EQ(first["docNo"].toString(), "B2");
    EXPECT_EQ(first["currencyId"].toInt(), 949);
    EXPECT_DOUBLE_EQ(first["total"].toDouble(), 1234.56);
    EXPECT_EQ(first["sendingType"].toInt(), 10);

    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 1u) << "one fetch, one send";
}

TEST_F(DivdInvoiceTest, AFailedWindowLeavesTheListAndAllowsNoSend)
{
    logIn();
    chooseRange(QDate(2024, 3, 1), QDate(2024, 3, 3));
    answerWindows({{"01/03/2024", {pageJson(1, {invoiceJson("OLD", "02/03/2024")})}}});
    awaitTask(invoices().fetchInvoiceList());
    ASSERT_EQ(numbersHeld(), QStringList({"OLD"}));

    chooseRange(QDate(2024, 3, 1), QDate(2024, 3, 20));
    backend.on("POST", gateway(listPath), [](const FakeBackend::Request &request) {
        const auto data = QJsonDocument::fromJson(request.body).object()["data"].toObject();
        if (data["duzenlenmeTarihiBas"].toString() == "15/03/2024")
            return FakeBackend::json(R"({"messages":[{"text":"Sorgu yapılamadı","code":"x"}]})",
                                     500);
        return FakeBackend::json(pageJson(1, {invoiceJson("NEW", "04/03/2024")}));
    });
    EXPECT_THROW(awaitTask(invoices().fetchInvoiceList()), ShownFailure);
    EXPECT_EQ(requestsSent().size(), 1 + 3) << "the third window failed";
    EXPECT_EQ(snackbars().message(), "Sorgu yapılamadı");
    EXPECT_EQ(numbersHeld(), QStringList({"OLD"})) << "the earlier windows' rows are dropped";

    awaitTask(invoices().sendInvoicesToService());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty())
        << "the held list is of another range than the one now chosen";
}

TEST_F(DivdInvoiceTest, ACompanySwitchDuringAFetchEndsIt)
{
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 10));
    backend.on("POST", gateway(listPath), [this](const FakeBackend::Request &) {
        selectCompany("c2");
        return FakeBackend::json(pageJson(1, {invoiceJson("C1-ONLY", "02/01/2024")}));
    });

    EXPECT_THROW(awaitTask(invoices().fetchInvoiceList()), ShownFailure);
    EXPECT_EQ(requestsSent().size(), 1) << "no further window is asked for";
    EXPECT_TRUE(invoices().incominDivdInvoiceList().empty());
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty());
}

TEST_F(DivdInvoiceTest, ACompanySwitchDropsAFetchedList)
{
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 2));
    answerWindows({{"01/01/2024", {pageJson(1, {invoiceJson("C1", "02/01/2024")})}}});
    awaitTask(invoices().fetchInvoiceList());
    ASSERT_EQ(invoices().incominDivdInvoiceList().size(), 1u);

    selectCompany("c2");
    EXPECT_TRUE(invoices().incominDivdInvoiceList().empty());
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty());
}

TEST_F(DivdInvoiceTest, AFailedSendIsShownAndCanBeSentAgain)
{
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 2));
    answerWindows({{"01/01/2024", {pageJson(1, {invoiceJson("X1", "02/01/2024")})}}});
    awaitTask(invoices().fetchInvoiceList());

    backend.onJson("POST", checkPath,
                   R"({"status":{"success":false},"error":{"message":"Kontrol edilemedi"}})", 400);
    EXPECT_THROW(awaitTask(invoices().sendInvoicesToService()), ShownFailure);
    EXPECT_EQ(snackbars().message(), "Kontrol edilemedi");

    backend.onJson("POST", checkPath, R"({"status":{"success":true}})");
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 2u);
}

TEST_F(DivdInvoiceTest, AnEmptyListSendsNothing)
{
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/definitions/currencies").empty());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty());
}

} // namespace
} // namespace brantel::test
