/*
 * Checks how gateway invoices are mapped and how the view model fetches, holds, sends, lists and
 * exports invoices. The mapping tests call plain functions; the others run the view model against
 * a fake server that answers for gateway and backend alike. A fetch cuts the chosen range into
 * windows, pages through each and replaces the held list only when all of them succeeded. A send
 * passes that list on once, and only while it belongs to the chosen range and company. The
 * backend's own list is read apart from this, page by page, and again after a send.
 */
#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/framework/CurrencyModel.h"
#include "features/taxoffice/DivdInvoiceMapping.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "platform/KitLocale.h"
#include "platform/ShareSheet.h"
#include "shell/ShownFailure.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/FakeKnownFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace brantel::test {
namespace {

const QString divdInvoiceListPath = "/api/earsiv/alici-list";
const QString checkPath = "/api/app/app-dv-d/check-invoice-status";
const QString invoicesPath = "/api/app/app-dv-d/invoices";
const QString exportPath = "/api/app/app-dv-d/export-dvd-invoice-list-via-excel";

// from is the number of the first row, so a later page can carry ids of its own: 20 rows from 20
// are i20 to i39. The total is independent of the rows given.
QByteArray backendPageJson(int totalCount, int rows, int from = 0)
{
    QStringList items;
    for (int i = from; i < from + rows; ++i)
        items
            << QStringLiteral(R"({"id":"i%1","docNo":"D%1","total":10.5,"currencyId":949})").arg(i);
    return QStringLiteral(R"({"status":{"success":true},"totalCount":%1,"items":[%2]})")
        .arg(totalCount)
        .arg(items.join(u','))
        .toUtf8();
}

// odenecekTutar is text in Turkish form while toplamTutar and vergilerTutari are JSON numbers,
// which is the mix that the record's reading rules accept.
QString invoiceJson(const char *number, const char *date)
{
    return QStringLiteral(R"({"faturaNo":"%1","duzenlenmeTarihi":"%2","unvan":"Satıcı A.Ş.",)"
                          R"("tcknVkn":"9998887776","odenecekTutar":"1.234,56",)"
                          R"("paraBirimi":"TRY","toplamTutar":1046.24,"vergilerTutari":188.32,)"
                          R"("gonderimSekli":"ELEKTRONIK","iptalItirazTarihi":"02/03/2024"})")
        .arg(QString::fromLatin1(number), QString::fromLatin1(date));
}

// The total is given apart from the invoices, so a page can announce more than it holds and keep
// the walk going: 25 at ten a page means three pages.
QByteArray pageJson(int total, const QStringList &invoices)
{
    return QStringLiteral(R"({"pageDetail":{"pageNo":1,"pageSize":10,"total":%1},)"
                          R"("resultListDenormalized":[%2]})")
        .arg(total)
        .arg(invoices.join(u','))
        .toUtf8();
}

// Sent with status 500, this reads as an empty window and not as a failure. It carries no code, so
// the text alone has to be enough.
const QByteArray noInvoicesJson = R"({"messages":[{"text":"e-Arşiv Faturanız bulunmamaktadır."}]})";

// std::nullopt leaves a field absent, which the mapping must keep apart from a text that does not
// read.
portal::IncomingInvoiceDto invoice(std::optional<QString> number, std::optional<QString> date)
{
    portal::IncomingInvoiceDto dto;
    dto.faturaNo = std::move(number);
    dto.duzenlenmeTarihi = std::move(date);
    dto.tcknVkn = QStringLiteral("9998887776");
    return dto;
}

// A window holds at most seven dates with both ends counted, and the next begins on the day after.
// A date in two windows would bring its invoices twice. Ten dates from 1 January give 1 to 7 and 8
// to 10.
TEST(DivdInvoiceMappingTest, WindowsCoverTheRangeWithoutSharingADate)
{
    struct Case
    {
        const char *name;
        QDate first, last;
        std::vector<divd::DateWindow> windows;
    };
    const QDate d(2024, 1, 1);
    // In the last case the end lies before the start: the range is neither swapped nor dropped but
    // comes back as one window, 6 January to 1 January.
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

// There are three outcomes. A day/month/year text reads as midnight of that day; an absent or
// empty text, or one of another shape, gives no date; a text of the right shape that names no real
// day, through letters or 31 February, throws.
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
    // The wanted currency stands second, so a mapping that simply took the first entry would give
    // 840 and fail.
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
    // Three amounts come from three fields: total from the text odenecekTutar, netTotal from
    // toplamTutar and taxTotal from vergilerTutari. The numbers agree with each other, 1046.24 +
    // 188.32 = 1234.56.
    EXPECT_DOUBLE_EQ(item.total().value_or(0), 1234.56);
    EXPECT_EQ(item.netTotal(), 1046.24);
    EXPECT_EQ(item.taxTotal(), 188.32);
    EXPECT_EQ(item.issueDate(), api::DateTime::utc(2024, 3, 5)) << "wall clock marked UTC";
    EXPECT_EQ(item.rejectDate(), api::DateTime::utc(2024, 3, 6));
    EXPECT_EQ(item.rejectStatus(), "YOK");
    EXPECT_FALSE(item.ettn().has_value());
    EXPECT_EQ(item.sendingType(), api::InvoiceEArchiveSendingTypes::Electronic);

    // The date with dashes gives no date and does not throw, so an item is still made, only
    // without its issueDate.
    portal::IncomingInvoiceDto bare = invoice(std::nullopt, QStringLiteral("2024-01-05"));
    bare.paraBirimi = QStringLiteral("XYZ");
    bare.gonderimSekli = QStringLiteral("KAGIT");
    const auto sparse = divd::toCheckStatusItem(bare, currencies);
    EXPECT_FALSE(sparse.currencyId().has_value()) << "no currency of that code";
    // An absent amount becomes 0, whereas an unknown currency and an absent date stay unset.
    EXPECT_EQ(sparse.total(), 0.0);
    EXPECT_FALSE(sparse.issueDate().has_value());
    EXPECT_FALSE(sparse.rejectDate().has_value()) << "an absent date is left out, not now";
    EXPECT_EQ(sparse.sendingType(), api::InvoiceEArchiveSendingTypes::Paper);
}

// D is of 12 March, A of 5 March and B of 28 February, and C without a date goes last. Compared as
// text, 28/02 would come first, so the order has to follow the date itself. The second A,
// identical to the first, is left out.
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
    // One answer tries several rules: 100 without decimals goes into a floating-point field, null
    // counts as absent, and the bare 3 among the messages does no harm, although it is no object.
    const auto answer = portal::portalRecordFromJsonText<portal::IncomingInvoiceResponseDto>(
        R"({"messages":[{"text":"x"},3],"pageDetail":{"total":12},)"
        R"("resultListDenormalized":[{"faturaNo":"A","toplamTutar":100,"unvan":null}]})");
    // Asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(answer.resultListDenormalized->size(), 1u);
    const auto &row = answer.resultListDenormalized->front();
    EXPECT_EQ(row.toplamTutar, 100.0) << "a whole number reads as a number";
    EXPECT_FALSE(row.unvan.has_value());
    EXPECT_EQ(answer.pageDetail->total, 12);
    EXPECT_EQ(answer.messages->size(), 2u) << "messages are kept as they came";
    // The reverse is refused: 12.5 written as text is not turned into a number, and the one bad
    // field fails the whole answer.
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
        answerInvoiceCalls();
    }

    DivdInvoiceViewModel &invoices() { return locator.get<DivdInvoiceViewModel>(); }

    // Sets a custom range, which takes both the filter kind other and the two dates. The tests
    // start the fetch themselves afterwards.
    void chooseRange(QDate first, QDate last)
    {
        invoices().setDateFilter(DateRangeFilterType::other);
        invoices().setFilterModel({first, last});
    }

    // The window and page of every list request, as "first-last#page".
    QStringList requestsSent() const
    {
        QStringList sent;
        for (const auto &request : backend.requestsTo("POST", gateway(divdInvoiceListPath))) {
            const auto body = bodyOf(request);
            const auto data = body["data"].toObject();
            // The first arg call fills both dates and the second fills the marker left over,
            // giving for example 01/01/2024-07/01/2024#1.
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
        // The map is moved into the handler, which is called for requests that arrive after this
        // function has returned.
        backend.on("POST", gateway(divdInvoiceListPath),
                   [pages = std::move(pages)](const FakeBackend::Request &request) {
                       const auto body = QJsonDocument::fromJson(request.body).object();
                       const QString first
                           = body["data"].toObject()["duzenlenmeTarihiBas"].toString();
                       const int page
                           = body["meta"].toObject()["pagination"].toObject()["pageNo"].toInt();
                       const auto found = pages.find(first);
                       // Pages count from 1 and the vector from 0, hence the page - 1 below. A
                       // page past those given is answered like a window without invoices, which
                       // also keeps the index inside the vector.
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
    // Ten dates make two windows, 1 to 7 and 8 to 10 January; only the first is given pages below.
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 10));
    QStringList firstPage;
    for (int i = 0; i < 10; ++i)
        firstPage << invoiceJson(QByteArray("A").append(QByteArray::number(i)).constData(),
                                 "03/01/2024");
    // The total of 25 at ten a page calls for three pages, although the second and third hold one
    // row each: the walk goes by the total and not by the rows received. The list ends up with 10
    // + 1 + 1 = 12 invoices.
    answerWindows({{"01/01/2024",
                    {pageJson(25, firstPage), pageJson(25, {invoiceJson("B1", "05/01/2024")}),
                     pageJson(25, {invoiceJson("B2", "06/01/2024")})}}});

    awaitTask(invoices().fetchInvoiceList());
    EXPECT_EQ(requestsSent(),
              QStringList({"01/01/2024-07/01/2024#1", "01/01/2024-07/01/2024#2",
                           "01/01/2024-07/01/2024#3", "08/01/2024-10/01/2024#1"}))
        << "the second window holds none and starts again at page 1";
    ASSERT_EQ(invoices().incominDivdInvoiceList().size(), 12u);
    // B2 is of 6 January, B1 of the 5th and the ten others of the 3rd, so the row fetched last
    // leads the list.
    EXPECT_EQ(numbersHeld().front(), "B2") << "newest first";
    EXPECT_EQ(snackbars().message(), QString()) << "no invoices is no failure";

    awaitTask(invoices().sendInvoicesToService());
    const auto sent = only("POST", checkPath);
    const auto body = bodyOf(sent);
    EXPECT_FALSE(body.contains("appDvDAccountId")) << "no account selected";
    EXPECT_EQ(body["companyPeriodId"].toString(), "p1");
    // The range goes out as whole days, from midnight to the last second. The chosen day and time
    // are marked as UTC as they stand, so the machine's time zone shifts neither end.
    EXPECT_EQ(body["startDate"].toString(), "2024-01-01T00:00:00.000Z");
    EXPECT_EQ(body["endDate"].toString(), "2024-01-10T23:59:59.000Z");
    const auto items = body["invoices"].toArray();
    ASSERT_EQ(items.size(), 12);
    // The items keep the order of the held list. On the way TRY became the id 949 and the text
    // 1.234,56 the number 1234.56.
    const auto first = items[0].toObject();
    EXPECT_EQ(first["docNo"].toString(), "B2");
    EXPECT_EQ(first["currencyId"].toInt(), 949);
    EXPECT_DOUBLE_EQ(first["total"].toDouble(), 1234.56);
    EXPECT_EQ(first["sendingType"].toInt(), 10);

    // With no new fetch in between, a second send does nothing and raises no error.
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 1u) << "one fetch, one send";
}

TEST_F(DivdInvoiceTest, AFailedWindowLeavesTheListAndAllowsNoSend)
{
    logIn();
    // The first fetch covers 1 to 3 March and leaves OLD in the list, which the failed fetch below
    // must not touch.
    chooseRange(QDate(2024, 3, 1), QDate(2024, 3, 3));
    answerWindows({{"01/03/2024", {pageJson(1, {invoiceJson("OLD", "02/03/2024")})}}});
    awaitTask(invoices().fetchInvoiceList());
    ASSERT_EQ(numbersHeld(), QStringList({"OLD"}));

    chooseRange(QDate(2024, 3, 1), QDate(2024, 3, 20));
    backend.on("POST", gateway(divdInvoiceListPath), [](const FakeBackend::Request &request) {
        const auto data = QJsonDocument::fromJson(request.body).object()["data"].toObject();
        // 1 to 20 March is cut into 1 to 7, 8 to 14 and 15 to 20. Only the last fails, after two
        // windows have already brought their rows.
        if (data["duzenlenmeTarihiBas"].toString() == "15/03/2024")
            return FakeBackend::json(R"({"messages":[{"text":"Sorgu yapılamadı","code":"x"}]})",
                                     500);
        return FakeBackend::json(pageJson(1, {invoiceJson("NEW", "04/03/2024")}));
    });
    // The message is already on the snackbar when the exception reaches the caller, which only has
    // to stop.
    EXPECT_THROW(awaitTask(invoices().fetchInvoiceList()), ShownFailure);
    EXPECT_EQ(requestsSent().size(), 1 + 3) << "the third window failed";
    EXPECT_EQ(snackbars().message(), "Sorgu yapılamadı");
    EXPECT_EQ(numbersHeld(), QStringList({"OLD"})) << "the earlier windows' rows are dropped";

    // The send returns without an exception and without a request: OLD was fetched for 1 to 3
    // March, while the range now chosen ends on the 20th.
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty())
        << "the held list is of another range than the one now chosen";
}

TEST_F(DivdInvoiceTest, ACompanySwitchDuringAFetchEndsIt)
{
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 10));
    // The company changes inside the answer, after the request went out and before its rows are
    // read, so C1-ONLY arrives when c2 is already selected.
    backend.on("POST", gateway(divdInvoiceListPath), [this](const FakeBackend::Request &) {
        selectCompany("c2");
        return FakeBackend::json(pageJson(1, {invoiceJson("C1-ONLY", "02/01/2024")}));
    });

    EXPECT_THROW(awaitTask(invoices().fetchInvoiceList()), ShownFailure);
    // The range has two windows, so a walk that took no notice of the switch would have made a
    // second request.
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

    // Here the fetch is over before the switch. The list is emptied by the switch itself and does
    // not wait for the next fetch or send.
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

    // Three answers are played against one fetched list: a 400, a 200 that says no, and an
    // accepted send. The list must survive the first two.
    backend.onJson("POST", checkPath,
                   R"({"status":{"success":false},"error":{"message":"Kontrol edilemedi"}})", 400);
    EXPECT_THROW(awaitTask(invoices().sendInvoicesToService()), ShownFailure);
    EXPECT_EQ(snackbars().message(), "Kontrol edilemedi");

    // A refusal inside a 200 is no send either.
    backend.onJson("POST", checkPath, R"({"status":{"success":false,"message":"Reddedildi"}})");
    EXPECT_THROW(awaitTask(invoices().sendInvoicesToService()), ShownFailure);
    // The text is taken from the status part here, while the 400 above carried it in its error
    // part.
    EXPECT_EQ(snackbars().message(), "Reddedildi");

    backend.onJson("POST", checkPath, R"({"status":{"success":true}})");
    backend.onJson("GET", invoicesPath, R"({"error":{"message":"Liste alınamadı"}})", 400);
    // The status check is accepted and the reload after it fails. The failure is shown, but the
    // call does not throw, since the invoices have gone out.
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(snackbars().message(), "Liste alınamadı") << "the reload's own failure";
    // Two refused sends and one accepted make three requests; the call after this must add none.
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 3u);
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 3u) << "what was sent stays sent";
}

// A company without an active period sends no fetched list: the send says why, and the list stays
// to be sent once the period is there.
TEST_F(DivdInvoiceTest, WithoutTheCompanysPeriodTheListIsNotSent)
{
    // The company does have a period, p9, but an inactive one, so the test also shows that it is
    // not taken in place of an active one.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 2));
    answerWindows({{"01/01/2024", {pageJson(1, {invoiceJson("X1", "02/01/2024")})}}});
    awaitTask(invoices().fetchInvoiceList());
    ASSERT_EQ(numbersHeld(), QStringList({"X1"}));

    // Unlike a refused send, this one does not throw: it shows the reason and returns without a
    // status check.
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(snackbars().message(),
              KitLocale::translate(QStringLiteral("company_period_missing")));
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty());
    EXPECT_EQ(numbersHeld(), QStringList({"X1"}));
}

TEST_F(DivdInvoiceTest, AnEmptyListSendsNothing)
{
    // Nothing was fetched, so the held list is empty, and the call ends before even the currencies
    // are asked for.
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/definitions/currencies").empty());
    EXPECT_TRUE(backend.requestsTo("POST", checkPath).empty());
}

TEST_F(DivdInvoiceTest, TheBackendListLoadsPageByPageForTheRange)
{
    backend.onJson("GET", invoicesPath, backendPageJson(57, 20));
    // No range was chosen, so the request covers today, from midnight to the last second.
    awaitTask(invoices().fetchInvoicesFromService());
    const auto query = only("GET", invoicesPath).query;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(query.queryItemValue("CompanyPeriodId"), "p1");
    // Decoded fully, so the comparison does not depend on how the query escapes the colons here or
    // the space in Sorting.
    EXPECT_EQ(query.queryItemValue("StartDate", QUrl::FullyDecoded), today + "T00:00:00.000Z");
    EXPECT_EQ(query.queryItemValue("EndDate", QUrl::FullyDecoded), today + "T23:59:59.000Z");
    EXPECT_EQ(query.queryItemValue("Sorting", QUrl::FullyDecoded), "issueDate desc");
    EXPECT_EQ(query.queryItemValue("SkipCount"), "0");
    EXPECT_EQ(query.queryItemValue("MaxResultCount"), "20");
    EXPECT_EQ(invoices().incomingInvoiceCount(), 57) << "the backend's total, not the rows";
    EXPECT_EQ(invoices().invoiceList().size(), 20);

    backend.onJson("GET", invoicesPath, backendPageJson(57, 20, 20));
    // With true the next page is asked for and its rows are appended; without it the read starts
    // again at the first row.
    awaitTask(invoices().fetchInvoicesFromService(true));
    EXPECT_EQ(backend.requestsTo("GET", invoicesPath).back().query.queryItemValue("SkipCount"),
              "20");
    EXPECT_EQ(invoices().invoiceList().size(), 40);
    backend.onJson("GET", invoicesPath, backendPageJson(57, 0));
    // A page without rows does not move the position on, so both calls ask with SkipCount 40 and
    // rows that turn up later are not passed over.
    awaitTask(invoices().fetchInvoicesFromService(true));
    awaitTask(invoices().fetchInvoicesFromService(true));
    EXPECT_EQ(backend.requestsTo("GET", invoicesPath).back().query.queryItemValue("SkipCount"),
              "40")
        << "an empty page asks for the same rows again";
    EXPECT_EQ(invoices().invoiceList().size(), 40);

    backend.onJson("GET", invoicesPath, R"({"error":{"message":"Liste alınamadı"}})", 400);
    // This read starts from the first row, yet the 40 rows held are replaced only by a good
    // answer, so a failure leaves them.
    EXPECT_THROW(awaitTask(invoices().fetchInvoicesFromService()), ShownFailure);
    EXPECT_EQ(snackbars().message(), "Liste alınamadı");
    EXPECT_EQ(invoices().invoiceList().size(), 40) << "the shown list stays";

    // A range chosen whose read fails: the chip goes back to the range of the rows shown, and
    // the end pages on after them with their range.
    invoices().setDateFilter(DateRangeFilterType::thisYear);
    EXPECT_THROW(awaitTask(invoices().fetchInvoicesFromService()), ShownFailure);
    EXPECT_EQ(invoices().dateFilter(), DateRangeFilterType::today);
    backend.onJson("GET", invoicesPath, backendPageJson(57, 17, 40));
    // The position of 40 has outlived both failed reads, and the last page completes the total: 40
    // + 17 = 57.
    awaitTask(invoices().fetchInvoicesFromService(true));
    const auto next = backend.requestsTo("GET", invoicesPath).back().query;
    EXPECT_EQ(next.queryItemValue("SkipCount"), "40");
    EXPECT_EQ(next.queryItemValue("StartDate", QUrl::FullyDecoded), today + "T00:00:00.000Z");
    EXPECT_EQ(invoices().invoiceList().size(), 57);
}

TEST_F(DivdInvoiceTest, ABackendListAnsweredAfterACompanySwitchIsDropped)
{
    // The switch to c2 happens while the answer is made, so the three rows belong to a company
    // that is no longer selected.
    backend.on("GET", invoicesPath, [this](const FakeBackend::Request &) {
        selectCompany("c2");
        return FakeBackend::json(backendPageJson(3, 3));
    });
    // Ends as WorkEndedError and not as ShownFailure, which sets a result that came too late apart
    // from a failed read.
    EXPECT_THROW(awaitTask(invoices().fetchInvoicesFromService()), WorkEndedError);
    EXPECT_TRUE(invoices().invoiceList().isEmpty());
    EXPECT_EQ(invoices().incomingInvoiceCount(), 0);
}

TEST_F(DivdInvoiceTest, ASyncSendsTheFreshListAndReloadsTheBackendList)
{
    logIn();
    chooseRange(QDate(2024, 1, 1), QDate(2024, 1, 2));
    answerWindows({{"01/01/2024", {pageJson(1, {invoiceJson("S1", "02/01/2024")})}}});
    backend.onJson("GET", invoicesPath, backendPageJson(1, 1));
    // One call does the whole round in order: fetch from the gateway, send to the backend, then
    // read the backend's list again.
    awaitTask(invoices().syncAndSendInvoices());
    EXPECT_EQ(only("POST", checkPath).path, checkPath);
    ASSERT_EQ(backend.requestsTo("GET", invoicesPath).size(), 1u) << "the list reloads after";
    EXPECT_EQ(invoices().invoiceList().size(), 1);

    // This 500 carries another text than the one for an empty window, so it counts as a failure
    // and stops the sync before the send.
    backend.onJson("POST", gateway(divdInvoiceListPath),
                   R"({"messages":[{"text":"Oturum sona erdi"}]})", 500);
    EXPECT_THROW(awaitTask(invoices().syncAndSendInvoices()), ShownFailure);
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 1u)
        << "a failed fetch sends nothing, not the list of the fetch before";

    backend.onJson("POST", gateway(divdInvoiceListPath),
                   pageJson(1, {invoiceJson("P1", "02/01/2024")}));
    awaitTask(invoices().syncPortalInvoices());
    EXPECT_EQ(numbersHeld(), QStringList({"P1"}));
    EXPECT_EQ(backend.requestsTo("POST", checkPath).size(), 1u) << "the portal list only";
}

TEST_F(DivdInvoiceTest, TheExportWritesTheRangesWorkbook)
{
    // A temporary folder takes the place of the downloads folder, so the listings below hold
    // nothing but what the exports wrote, and the folder is removed when the test ends.
    QTemporaryDir downloads;
    auto folders = std::make_unique<FakeKnownFolders>();
    folders->downloadsFolder = downloads.path();
    invoices().setKnownFolders(std::move(folders));
    auto sheet = std::make_unique<FakeShareSheet>();
    // Ownership goes to setShareSheet on the next line, so a plain pointer is kept to read the
    // shares. It is valid only until the sheet is replaced at the end of the test.
    FakeShareSheet *shares = sheet.get();
    setShareSheet(std::move(sheet));
    chooseRange(QDate(2024, 2, 1), QDate(2024, 2, 29));

    backend.onJson("POST", exportPath, R"({"error":{"message":"Dışa aktarılamadı"}})", 400);
    EXPECT_THROW(awaitTask(invoices().exportInvoicesToExcel()), ShownFailure);
    EXPECT_EQ(snackbars().message(), "Dışa aktarılamadı");
    // A refused export leaves nothing behind, not even an empty file.
    EXPECT_TRUE(QDir(downloads.path()).isEmpty());

    FakeBackend::Reply file;
    file.body = "PK workbook";
    file.contentType = "application/octet-stream";
    backend.on("POST", exportPath, file);
    awaitTask(invoices().exportInvoicesToExcel());
    // The body is compared as text, so the order of the keys and the form of the dates count as
    // well as the values.
    EXPECT_EQ(backend.requestsTo("POST", exportPath).back().body,
              R"({"companyPeriodId":"p1","transactionDateStart":"2024-02-01T00:00:00.000Z",)"
              R"("transactionDateEnd":"2024-02-29T23:59:59.000Z"})")
        << "no account selected: no accountId";
    // Named by what it holds: not as the expense list's export of the same range.
    const QString name = excelFileName(KitLocale::translate("divd_invoices_excel_name"),
                                       QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                                       QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    EXPECT_NE(name,
              excelFileName(KitLocale::translate("expense"),
                            QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                            QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))));
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), QStringList {name});
    EXPECT_EQ(snackbars().message(), "T:excel_file_created");
    // The share may come after the export task has ended, so it is waited for.
    EXPECT_TRUE(test::waitUntil([&] { return shares->shares.size() == 1; }));

    // The same export again keeps the first file and takes the next numbered name.
    file.body = "PK second";
    backend.on("POST", exportPath, file);
    awaitTask(invoices().exportInvoicesToExcel());
    // With a file of that name in the folder, the number goes between the name and the ending. A
    // space sorts before a dot, so the numbered file comes first in the listing below.
    const QString second = QString(name).replace(".xlsx", " (2).xlsx");
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files, QDir::Name),
              (QStringList {second, name}));
    // The first workbook is read back to show that the second export did not write over it.
    QFile first(QDir(downloads.path()).filePath(name));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "PK workbook");
    // Takes the fake out again; shares points into it and must not be used after this line.
    setShareSheet(nullptr);
}

} // namespace
} // namespace brantel::test
