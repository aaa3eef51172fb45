/*
 * Checks the page of a stock's movements: the request built from the range and filters, the texts
 * of each line, the Excel export, and what stays on show when a read fails or ends late. The
 * fixture selects stock "s1" and answers the movements path with two lines, while a temporary
 * folder and a fake share sheet take what an export produces. Some calls return a task to await;
 * chooseRange, apply and exportExcel are called without one, so their effects are waited for. The
 * requests are read back as JSON to compare field by field.
 */
#include "features/stock/StockTransactionsViewModel.h"
#include "features/stock/StockViewModel.h"

#include "platform/ShareSheet.h"
#include "tests/features/stock/StockFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDir>
#include <QTemporaryDir>

#include <utility>

#include <boost/json.hpp>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString tranPath = QStringLiteral("/api/app/stock/stock-transactions");
const QString exportPath = QStringLiteral("/api/app/stock/export-stock-transaction-document");

// The count of 7 and the total of 99 deliberately disagree with the two lines, so a value worked
// out from the lines shows up as wrong. Both lines have the multiplier -1 and differ in source,
// currency and unit conversion.
const QByteArray tranJson
    = R"({"status":{"success":true},"data":{"stockId":"s1","companyPeriodId":"p1",)"
      R"("itemsCount":7,"itemsAmountTotal":99,"items":[)"
      R"({"source":110,"stockId":"s1","tranMeasureUnitId":"u-kg","multiplier":-1,)"
      R"("quantity":2,"unitPrice":10,"currencyExchangeRate":2.5,"transCurrencyCode":"USD",)"
      R"("measureUnitConversionMultiplier":12,"measureUnitConversionDivider":1,)"
      R"("tranMeasureUnitName":"Koli","stockDefaultMeasureUnitName":"Adet",)"
      R"("warehouseName":"Merkez"},)"
      R"({"source":90,"stockId":"s1","tranMeasureUnitId":"u-adet","multiplier":-1,)"
      R"("quantity":3,"unitPrice":5,"currencyExchangeRate":1,"transCurrencyCode":"TRY",)"
      R"("tranMeasureUnitName":"Adet","stockDefaultMeasureUnitName":"Adet"}]}})";

// Gives each test its own download folder and share sheet, with a stock already selected.
class StockTransactionsViewModelTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        auto folders = std::make_unique<FakeKnownFolders>();
        // Exports land in a QTemporaryDir, which deletes itself with the fixture.
        folders->downloadsFolder = downloads.path();
        vm().setKnownFolders(std::move(folders));
        auto sheet = std::make_unique<FakeShareSheet>();
        // A plain pointer for looking at the shares; ownership moves to setShareSheet on the next
        // line, so it is of no use once TearDown has replaced the sheet.
        shares = sheet.get();
        setShareSheet(std::move(sheet));
        backend.onJson("POST", tranPath, tranJson);
        stocks().setSelectedStock(
            api::StockDtoBuilder().setId("s1").setName("Vida").setIsActive(true).build());
    }
    void TearDown() override
    {
        // The sheet is installed outside the fixture's members, so it has to be taken out here or
        // it would reach into the next test.
        setShareSheet(nullptr);
        StockFixture::TearDown();
    }

    StockTransactionsViewModel &vm() { return locator.get<StockTransactionsViewModel>(); }
    StockViewModel &stocks() { return locator.get<StockViewModel>(); }
    // Returns the object by value because the parsed document is a temporary. Its at() throws for
    // a missing key, so reading a field also checks that it was sent.
    boost::json::object sentBody(const QString &path)
    {
        return boost::json::parse(only("POST", path).body.toStdString()).as_object();
    }

    QTemporaryDir downloads;
    FakeShareSheet *shares = nullptr;
};

} // namespace

TEST_F(StockTransactionsViewModelTest, ALoadSendsTheRangeAndTheFiltersAndShowsTheLines)
{
    // Filters set before the page opens must survive the opening and go with its first load.
    vm().setWarehouse("w1");
    vm().setRootSource(110);
    test::awaitTask(stocks().openStockTransactions(*stocks().selectedStock()));
    EXPECT_EQ(navigator().currentRoute(), "/stock-trans");
    const auto body = sentBody(tranPath);
    EXPECT_EQ(body.at("stockId").as_string(), "s1");
    EXPECT_EQ(body.at("companyPeriodId").as_string(), "p1");
    EXPECT_EQ(body.at("warehouseId").as_string(), "w1");
    EXPECT_EQ(body.at("rootSource").as_int64(), 110);
    // A filter nobody set is left out of the body, not sent empty.
    EXPECT_FALSE(body.contains("invoiceId"));
    // With no range chosen the load covers today, from its first to its last second.
    const QString today = dateOnlyText(QDateTime::currentDateTime());
    EXPECT_EQ(QString::fromStdString(std::string(body.at("startDate").as_string())),
              today + "T00:00:00.000Z");
    EXPECT_EQ(QString::fromStdString(std::string(body.at("endDate").as_string())),
              today + "T23:59:59.000Z");

    EXPECT_EQ(vm().transactionCount(), 7);
    ASSERT_EQ(vm().rows()->count(), 2) << "the list counts the lines received";
    // Worked from the first line: 2 x 10 x 2.5 gives the amount 50, and 2 x 12 / 1 gives 24 in the
    // stock's own unit. The exchange rate is part of the quantity text.
    const QVariantMap transfer = vm().rows()->get(0);
    EXPECT_EQ(transfer.value("title"), "T:root_source_stock_transfer (T:out)");
    EXPECT_EQ(transfer.value("colour"), "#DF4D79");
    EXPECT_EQ(transfer.value("quantity"), "2 Koli x (10,00 USD x 2,50)");
    EXPECT_EQ(transfer.value("baseQuantity"), "24 Adet");
    EXPECT_DOUBLE_EQ(transfer.value("amount").toDouble(), 50);
    const QVariantMap adjustment = vm().rows()->get(1);
    // The multiplier is -1 as in the transfer above, so the colour here follows the source and not
    // the direction.
    EXPECT_EQ(adjustment.value("colour"), "#37B08B") << "an adjustment is always green";
    // A line in TRY at rate 1 shows no rate, and with the same unit on both sides there is no base
    // quantity to show.
    EXPECT_EQ(adjustment.value("quantity"), "3 Adet x 5,00 TL");
    EXPECT_EQ(adjustment.value("baseQuantity"), "");

    // A new range type drops the filters.
    backend.clearRequests();
    // The call hands back no task, so the test waits for the request to arrive before reading its
    // body.
    vm().chooseRange(int(DateRangeFilterType::thisMonth));
    waitForRequests(1);
    test::waitUntil([&] { return !backend.requestsTo("POST", tranPath).empty(); });
    EXPECT_FALSE(sentBody(tranPath).contains("warehouseId"));
    EXPECT_EQ(vm().warehouseId(), "");

    // A refused load keeps the lines and the page.
    backend.clearRequests();
    backend.onJson("POST", tranPath, test::refusedJson, 400);
    EXPECT_TRUE(failureOf(vm().getStockTranList()));
    EXPECT_EQ(vm().rows()->count(), 2);

    // A success without data is a real answer, unlike the refusal above: it empties the lines, the
    // count and the total.
    backend.onJson("POST", tranPath, R"({"status":{"success":true}})");
    test::awaitTask(vm().getStockTranList());
    EXPECT_EQ(vm().rows()->count(), 0);
    EXPECT_EQ(vm().transactionCount(), 0);
    EXPECT_EQ(vm().transactionTotal(), 0);
}

TEST_F(StockTransactionsViewModelTest, ApplyNeedsReadableDatesAndTheExportSendsTheRangeOnly)
{
    // Any sheet will do here; the number of modals then tells whether apply closed it.
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    // Month 13 makes the first date unreadable. The second is fine, so one bad date is enough to
    // stop the load.
    vm().apply("2026-13-01", "2026-12-31");
    EXPECT_EQ(message(), "T:required_fields_error");
    EXPECT_EQ(modals().count(), 1) << "the sheet stays open";
    EXPECT_TRUE(backend.requests().empty());

    snackbars().closeAll();
    // Unlike a choice on the date chip, apply keeps the filters: the unit must be in the body it
    // sends.
    vm().setMeasureUnit("u-kg");
    vm().apply("2026-01-01", "2026-01-31");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(vm().stockTranDateFilter(), DateRangeFilterType::other);
    auto body = sentBody(tranPath);
    EXPECT_EQ(body.at("startDate").as_string(), "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(body.at("endDate").as_string(), "2026-01-31T23:59:59.000Z");
    EXPECT_EQ(body.at("tranMeasureUnitId").as_string(), "u-kg");
    EXPECT_EQ(vm().rangeText(), "T:date_between 2026-01-01 - 2026-01-31");

    test::FakeBackend::Reply workbook;
    workbook.body = QByteArray("PK\x03\x04 workbook", 14);
    workbook.contentType = "application/octet-stream";
    backend.on("POST", exportPath, workbook);
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    vm().exportExcel();
    // The export closes the sheet and writes the file. The sharing is waited for further down, as
    // it may come after the message.
    EXPECT_EQ(message(), "T:excel_file_created");
    EXPECT_EQ(modals().count(), 0);
    body = sentBody(exportPath);
    EXPECT_EQ(body.at("outputType").as_int64(), 70);
    EXPECT_FALSE(body.contains("tranMeasureUnitId")) << "the export covers every line";
    const QStringList files = QDir(downloads.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().contains("2026-01-01")) << files.front().toStdString();
    EXPECT_TRUE(files.front().endsWith(u".xlsx"));
    EXPECT_FALSE(files.front().contains(u'/'));
    ASSERT_TRUE(test::waitUntil([&] { return !shares->shares.empty(); }));

    snackbars().closeAll();
    backend.onJson("POST", exportPath, test::refusedJson, 400);
    vm().exportExcel();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // The one file is that of the first export.
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files).size(), 1) << "nothing more is written";
}

// The date chip and the filter sheet through reads that fail, are asked again, and end late: a
// failed read leaves the chip, the date line, the count and the lines of the movements shown;
// an earlier range's answer coming after a later one's is not shown.
TEST_F(StockTransactionsViewModelTest, AFailedOrLateReadLeavesTheRangeOfTheMovementsShown)
{
    // Each answer's count tells which read it was; a read asked while `hold` is set waits.
    int answered = 0;
    bool hold = false;
    // Only reads that get as far as this handler are numbered. The failures set up by failAnswer
    // are not, which is why the first good read after two failed ones counts 2.
    backend.on("POST", tranPath, [&](const test::FakeBackend::Request &) {
        QByteArray json = tranJson;
        json.replace(R"("itemsCount":7)", "\"itemsCount\":" + QByteArray::number(++answered));
        test::FakeBackend::Reply reply = test::FakeBackend::json(json);
        // Takes the flag and resets it in one step, so exactly one read is held. That read has
        // already raised the number.
        reply.noAnswer = std::exchange(hold, false);
        return reply;
    });
    vm().chooseRange(int(DateRangeFilterType::today));
    ASSERT_TRUE(test::waitUntilSettled());
    ASSERT_EQ(vm().transactionCount(), 1);
    const QString todayLine = vm().rangeText();

    // Both ways to change the range have to go back in the same manner.
    const std::pair<const char *, std::function<void()>> choices[] = {
        {"date chip", [this] { vm().chooseRange(int(DateRangeFilterType::thisYear)); }},
        {"filter sheet", [this] { vm().apply("2026-01-05", "2026-02-05"); }},
    };
    for (const auto &[name, choose] : choices) {
        SCOPED_TRACE(name);
        backend.failAnswer("POST", tranPath, 1, test::FakeBackend::refused("Okunamadı"), true);
        choose();
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
        // Waits for everything to end, not just for the message, so that the checks see the range
        // after it was put back.
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearFailures();
        EXPECT_EQ(snackbars().message(), "Okunamadı");
        EXPECT_EQ(vm().stockTranDateFilter(), DateRangeFilterType::today);
        EXPECT_EQ(vm().rangeText(), todayLine);
        // The sheet's dates were typed for a range that never loaded, so none of them may remain
        // in the filter.
        EXPECT_FALSE(vm().filter().startDate);
        EXPECT_EQ(vm().transactionCount(), 1);
        EXPECT_EQ(vm().itemCount(), 2);
        snackbars().closeAll();
        modals().closeAll();
    }

    // Asked again: this year's answer shows. Then last month is held and this month answers.
    vm().chooseRange(int(DateRangeFilterType::thisYear));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(vm().stockTranDateFilter(), DateRangeFilterType::thisYear);
    EXPECT_EQ(vm().transactionCount(), 2);
    hold = true;
    vm().chooseRange(int(DateRangeFilterType::lastMonth));
    // The held read must have arrived before the next choice; otherwise the hold could catch this
    // month's read instead.
    ASSERT_TRUE(test::waitUntil([&] { return answered == 3; }));
    vm().chooseRange(int(DateRangeFilterType::thisMonth));
    ASSERT_TRUE(test::waitUntil([&] { return vm().transactionCount() == 4; }));
    // The late answer carries the count 7 of the plain JSON while this month's read was the
    // fourth, so 7 instead of 4 would give it away.
    ASSERT_EQ(backend.answerHeld("POST", tranPath, test::FakeBackend::json(tranJson)), 1u);
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(vm().transactionCount(), 4) << "the earlier range's answer was shown";
    EXPECT_EQ(vm().stockTranDateFilter(), DateRangeFilterType::thisMonth);
}
