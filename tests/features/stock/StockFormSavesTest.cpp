/*
 * Runs two forms of one kind against each other, the first left while its save is unanswered and
 * the second opened meanwhile, and checks that each answer touches its own form only. Forms that
 * show a success text go through a table handed to a shared helper; forms that move on with a
 * saved record go through the fixture's own routine, which holds, releases and compares the
 * answers. The rows are built from closures that open a form, submit it and read its state through
 * view models taken from the locator. A last test mixes two ways into the receipt's line form.
 */
#include "features/stock/MeasureUnitViewModel.h"
#include "features/stock/PriceDefinitionItemsViewModel.h"
#include "features/stock/PriceDefinitionViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/StockConversionViewModel.h"
#include "features/stock/StockPriceViewModel.h"
#include "features/stock/StockReceiptItemViewModel.h"
#include "features/stock/StockReceiptViewModel.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/SecondForm.h"

#include <QJSEngine>

#include <array>
#include <functional>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString formSavesStockPath = QStringLiteral("/api/app/stock");
const QString formSavesStockQueryPath = QStringLiteral("/api/app/stock-query");
const QString formSavesWarehousePath = QStringLiteral("/api/app/warehouse");
const QString formSavesUnitPath = QStringLiteral("/api/app/company-measurement-unit");
const QString formSavesPricePath = QStringLiteral("/api/app/stock-price");
const QString formSavesConversionPath = QStringLiteral("/api/app/stock-measurement-conversion");
const QString formSavesReceiptPath = QStringLiteral("/api/app/stock-receipt");
const QString formSavesDefinitionPath = QStringLiteral("/api/app/stock-price-list");

// A form whose save tells no success of its own: the step that saves its record moves on, the
// sheet closes or the completion opens its success page, and the form holds the saved record
// as the one a retry updates.
struct MarkedFormSave
{
    // Opens the first (0) or the second (1) form from its list and fills it in; gives what its
    // request carries that the other's does not.
    std::function<QByteArray(int)> open;
    // Sends the open form. It runs twice in a case, so it must look up the form's state when
    // called and not hold on to the first form's.
    std::function<void()> submit;
    // What the open form holds of the saves: the id of the record it would update (empty for a
    // new one), or the pages a completion leaves.
    std::function<QString()> record;
    // Whether the open form still waits for its own save: its step has not moved on, its sheet
    // is open.
    std::function<bool()> waits;
    QString method;
    QString path;
    // The list's read that follows a save the backend took.
    QString listPath;
    // The answers to the first and the second form's save, and the records they leave in it.
    std::array<FakeBackend::Reply, 2> done;
    // Compared in full with what `record` gives once the form has moved on, so a row whose record
    // is the page stack puts the joined page names here instead of ids.
    std::array<QString, 2> saved;
};

QByteArray formSavesIdJson(const char *id)
{
    return QStringLiteral(R"({"status":{"success":true},"data":{"id":"%1"}})")
        .arg(QLatin1String(id))
        .toUtf8();
}

// The id of the record a form holds; empty for none.
template<typename Record> QString formSavesIdOf(const std::optional<Record> &record)
{
    // No record and a record without an id both give the empty string, which is what a new form
    // must show while its save waits.
    return record ? QString::fromStdString(record->id().value_or(std::string())) : QString();
}

QString formSavesReceiptJson(const char *id)
{
    return QStringLiteral(R"({"id":"%1","companyPeriodId":"p1","type":10,"warehouseId":"w1",)"
                          R"("warehouseName":"Merkez","description":"Sayım","isDraft":true})")
        .arg(QLatin1String(id));
}

QString formSavesReceiptItemJson(const char *id)
{
    return QStringLiteral(R"({"id":"%1","stockReceiptId":"r1","stockId":"s1","warehouseId":"w1",)"
                          R"("quantity":2,"unitPrice":10,"currencyExchangeRate":1,)"
                          R"("stockName":"Defter"})")
        .arg(QLatin1String(id));
}

QString formSavesDefinitionJson(const char *id)
{
    return QStringLiteral(R"({"id":"%1","companyId":"c1","name":"Bayi","type":10,"isActive":true})")
        .arg(QLatin1String(id));
}

// The stock forms whose saves run under the loading overlay, which is no guard: the user may
// leave a form while its save waits and open another.
class StockFormSavesTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // This table is set after the base fixture's own and adds the receipt and price definition
        // pages that the forms here need. Home is then pushed again, so a test starts from a page
        // of this table with nothing below it.
        navigator().setRoutes({{"/home", {}},
                               {"/stock", {}},
                               {"/stock-form", {}},
                               {"/stock-price-list", {}},
                               {"/stock-price-form", {}},
                               {"/warehouse", {}},
                               {"/warehouse-form", {}},
                               {"/measure-unit", {}},
                               {"/measure-unit-form", {}},
                               {"/stock-conversion-list", {}},
                               {"/quick-stock-price-form", {}},
                               {"/stock-receipt-list", {}},
                               {"/stock-receipt-form", {}},
                               {"/stock-price-definition", {}},
                               {"/stock-price-definition-form", {}},
                               {"/stock-price-definition-success", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson(
            "GET", formSavesStockQueryPath,
            test::pagedJson({test::stockJson("s1", "Defter"), test::stockJson("s2", "Kalem")}, 2));
        // Both ids answer with the name Defter, though the list calls s2 Kalem. The stock forms
        // type a name over it before they save.
        for (const char *id : {"s1", "s2"})
            backend.onJson(
                "GET", formSavesStockQueryPath + "/" + id + "/by-id",
                QStringLiteral(R"({"data":%1})").arg(test::stockJson(id, "Defter")).toUtf8());
        // Two entries, here and in the lists below that have them, give the rows that change a
        // record a different one for each of their two forms.
        backend.onJson("GET", formSavesWarehousePath,
                       test::listJson({R"({"id":"w1","name":"Merkez","companyId":"c1"})",
                                       R"({"id":"w2","name":"Şube","companyId":"c1"})"}));
        backend.onJson("GET", formSavesUnitPath,
                       test::listJson({R"({"id":"m1","name":"Koli","code":"C62"})",
                                       R"({"id":"m2","name":"Paket","code":"C62"})"}));
        backend.onJson("GET", formSavesPricePath,
                       test::listJson({test::priceJson("p1", "pt-sale", true),
                                       test::priceJson("p2", "pt-buy", false)}));
        for (const char *id : {"p1", "p2"})
            backend.onJson("GET", formSavesPricePath + "/" + id + "/by-id",
                           QStringLiteral(R"({"data":%1})")
                               .arg(test::priceJson(id, "pt-sale", false))
                               .toUtf8());
        backend.onJson("GET", formSavesConversionPath + "/by-stock-id/s1",
                       test::listJson({R"({"id":"k1","stockId":"s1","measureUnitId":"u-kg",)"
                                       R"("multiplier":12,"divider":1})",
                                       R"({"id":"k2","stockId":"s1","measureUnitId":"u-kg",)"
                                       R"("multiplier":1,"divider":12})"}));
        // Asks the store for the price types before a form opens. It relies on the price type
        // answer the base fixture registered, so it cannot come before the base set-up.
        test::awaitTask(store().getStockPriceTypeList());
        backend.onJson("GET", "/api/app/definitions/currency-rates", test::listJson({}));
        backend.onJson("GET", "/api/app/stock/balance", R"({"items":[]})");
        backend.onJson(
            "GET", formSavesReceiptPath + "/stock-receipt-list",
            test::pagedJson({formSavesReceiptJson("r1"), formSavesReceiptJson("r2")}, 2));
        // r1 and r2 stand in the list; r8 and r9 are ids that only the answers to new receipts'
        // saves give, and they have by-id answers too, so that a saved receipt can be read back.
        // The item list holds the same two lines whatever the receipt.
        for (const char *id : {"r1", "r2", "r8", "r9"}) {
            backend.onJson("GET", formSavesReceiptPath + "/" + id + "/stock-receipt-by-id",
                           QStringLiteral(R"({"data":%1})").arg(formSavesReceiptJson(id)).toUtf8());
            backend.onJson(
                "GET", formSavesReceiptPath + "/" + id + "/stock-receipt-item-list",
                test::listJson({formSavesReceiptItemJson("i1"), formSavesReceiptItemJson("i2")}));
        }
        // i8 and i9 appear in no item list, so a line saved under one of them can be read back
        // through this answer only.
        for (const char *id : {"i1", "i2", "i8", "i9"})
            backend.onJson(
                "GET", formSavesReceiptPath + "/" + id + "/stock-receipt-item-by-id",
                QStringLiteral(R"({"data":%1})").arg(formSavesReceiptItemJson(id)).toUtf8());
        backend.onJson(
            "GET", formSavesDefinitionPath,
            test::pagedJson({formSavesDefinitionJson("d1"), formSavesDefinitionJson("d2")}, 2));
        backend.onJson("GET", "/api/app/act-query",
                       test::pagedJson({R"({"id":"a1","legalName":"Deniz Ltd","type":10})"}, 1));
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", test::listJson({}));
        backend.onJson("GET", "/api/app/act-query/multiple-act",
                       test::listJson({R"({"id":"a1","legalName":"Deniz Ltd","type":10})"}));
        backend.onJson(
            "GET", formSavesDefinitionPath + "/items",
            test::listJson({QStringLiteral(
                R"({"id":"x1","companyId":"c1","stockId":"s1","price":10,)"
                R"("discountPercent":0,"stockName":"Defter","stockPrice":{"id":"p1",)"
                R"("unitPrice":10,"stockPriceTypeId":"pt-sale","currencyCode":"TRY"}})")}));
        for (const char *id : {"d1", "d2", "d8", "d9"})
            backend.onJson(
                "GET", formSavesDefinitionPath + "/" + id + "/by-id/c1",
                QStringLiteral(R"({"data":%1})").arg(formSavesDefinitionJson(id)).toUtf8());
    }

    StockViewModel &stocks() { return locator.get<StockViewModel>(); }
    WarehouseViewModel &warehouses() { return locator.get<WarehouseViewModel>(); }
    MeasureUnitViewModel &units() { return locator.get<MeasureUnitViewModel>(); }
    StockPriceViewModel &prices() { return locator.get<StockPriceViewModel>(); }
    QuickStockPriceViewModel &quickPrices() { return locator.get<QuickStockPriceViewModel>(); }
    StockConversionViewModel &conversions() { return locator.get<StockConversionViewModel>(); }
    StockReceiptViewModel &receipts() { return locator.get<StockReceiptViewModel>(); }
    StockReceiptItemViewModel &receiptItems() { return locator.get<StockReceiptItemViewModel>(); }
    StockPriceDefinitionsViewModel &definitions()
    {
        return locator.get<StockPriceDefinitionsViewModel>();
    }

    // The callback of the step of a form opened now, as the page hands it to the save; what it
    // heard stays in `heard`.
    QJSValue newStep()
    {
        // A fresh object for each step keeps the forms apart. The script's outer function closes
        // over the object it is called with, so a late call of the first form's callback writes v
        // into the first object, while `heard` already points at the second form's.
        heard = engine.newObject();
        return engine.evaluate("(function(heard){ return function(v){ heard.v = v } })")
            .call({heard});
    }
    // Before the callback has run, v is undefined and converts to false, so the step counts as
    // waiting; a call with false leaves it waiting as well, and only a value that converts to true
    // ends it.
    bool stepWaits() const { return !heard.property("v").toBool(); }

    // The first form's save, answered as the case says while a second form is open: both saves
    // go out, one request each; the first answer leaves nothing of its record in the second
    // form, keeps it where it is and, when taken, still reads the list; the second answer
    // moves the second form on with its own record.
    void saveTwoMarkedForms(const MarkedFormSave &f, test::FirstAnswer answer)
    {
        messages().reset();
        shownTexts.clear();
        backend.on(f.method, f.path, f.done[0]);
        const QByteArray first = f.open(0);
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearRequests();
        const auto sent = [&] { return backend.requestsTo(f.method, f.path); };
        // The plain order, with no overlap: the first form is saved, answered and settled before
        // the second opens. A new receipt holds r8 after the first save and r9 after the second,
        // which shows that the second form did not stay on the first one's record.
        if (answer == test::FirstAnswer::OnTime) {
            f.submit();
            ASSERT_TRUE(test::waitUntil([&] { return !f.waits(); }));
            EXPECT_EQ(f.record().toStdString(), f.saved[0].toStdString());
            ASSERT_TRUE(test::waitUntilSettled());
            const QByteArray second = f.open(1);
            backend.on(f.method, f.path, f.done[1]);
            f.submit();
            ASSERT_TRUE(test::waitUntil([&] { return !f.waits(); })) << "the second form's own";
            EXPECT_EQ(f.record().toStdString(), f.saved[1].toStdString());
            ASSERT_EQ(sent().size(), 2u);
            EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
            ASSERT_TRUE(test::waitUntilSettled());
            return;
        }
        FakeBackend::Reply held;
        // With noAnswer the request stays open until answerHeld releases it. While this reply is
        // registered each save to the path waits, the second form's included.
        held.noAnswer = true;
        backend.on(f.method, f.path, held);
        f.submit();
        ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 1; }));
        EXPECT_TRUE(sent()[0].body.contains(first)) << sent()[0].body.toStdString();
        const QByteArray second = f.open(1);
        // Taken before the first answer arrives, as the yardstick for later: an empty string for a
        // new record, r2 for the second changed receipt, or the joined pages for a definition's
        // items.
        const QString opened = f.record();
        // In the MovedOn case the second form is open but not yet sent when the first answer
        // lands, so its save goes out further down. In the others both saves are held at the same
        // time.
        if (answer != test::FirstAnswer::MovedOn) {
            f.submit();
            ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 2; }))
                << "the second form's save goes out while the first waits";
            EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
        }
        // The count is read before the answer is released; taken after it, the list read that
        // follows could already be in it, and the wait for one more would run out.
        const std::size_t reads = backend.requestsTo("GET", f.listPath).size();
        const bool failed = answer == test::FirstAnswer::Failed;
        // The last argument lets out one held save. When two are held the second stays waiting,
        // and the call further down, which must release exactly one, depends on that.
        ASSERT_EQ(backend.answerHeld(f.method, f.path,
                                     failed ? FakeBackend::json(test::refusedJson, 400) : f.done[0],
                                     1),
                  1u);
        if (failed) {
            ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Kayıt reddedildi"); }))
                << "its own failure";
        } else {
            ASSERT_TRUE(test::waitUntil([&] {
                return backend.requestsTo("GET", f.listPath).size() > reads;
            })) << "the list reads the first record in";
        }
        // The reads after the first write would have ended by now.
        test::spinFor(50ms);
        // For a new receipt `opened` is empty, so an id r8 here would mean that the first answer
        // had marked the second form, whose save would then go out as an update of r8.
        EXPECT_EQ(f.record().toStdString(), opened.toStdString())
            << "the second form holds its own record";
        EXPECT_TRUE(f.waits()) << "the second form stays";
        // The new answer serves requests sent from now on; a save already held is untouched by it
        // and has to be released with answerHeld. So MovedOn submits now and is answered at once,
        // while the other cases release what they hold.
        backend.on(f.method, f.path, f.done[1]);
        if (answer == test::FirstAnswer::MovedOn)
            f.submit();
        else
            ASSERT_EQ(backend.answerHeld(f.method, f.path, f.done[1]), 1u);
        ASSERT_TRUE(test::waitUntil([&] { return !f.waits(); }))
            << "the second form moves on with its own answer";
        EXPECT_EQ(f.record().toStdString(), f.saved[1].toStdString());
        ASSERT_EQ(sent().size(), 2u) << "one request a form";
        EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
        ASSERT_TRUE(test::waitUntilSettled());
    }

    QJSEngine engine;
    QJSValue heard;
    // The step of the form open now.
    QJSValue step;

    // The list page of a form, opened from home and read.
    void openList(const char *route, const std::function<QCoro::Task<>()> &read)
    {
        // Going home first drops the pages of the form left behind, so each opening starts from
        // the same stack. The read is awaited because the openers then take entries out of the
        // list by index.
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed(QString::fromLatin1(route));
        test::awaitTask(read());
    }

    test::SecondFormSave form(const char *method, QString path, QString listPath,
                              QStringList onList, std::function<QByteArray(int)> open,
                              std::function<void()> submit, const char *success)
    {
        // Fills in what the rows share: a taken save is answered with the id new-1, a refused one
        // with status 400 and the message named last. The shown texts are those the fixture
        // collects, and the reset goes to the fixture's messages.
        return test::formSave(
            method, std::move(path), std::move(listPath), std::move(onList), std::move(open),
            std::move(submit), success, shownTexts, [this] { messages().reset(); },
            FakeBackend::json(test::idJson), FakeBackend::json(test::refusedJson, 400),
            QStringLiteral("Kayıt reddedildi"));
    }
};

// What the first (0) and the second (1) form are given.
QString formSavesTyped(int n)
{
    // Neither text contains the other, so finding one in a body tells which form sent it. The
    // second has a letter outside Latin-1, hence a QString here and UTF-8 bytes at the comparison.
    return n == 0 ? QStringLiteral("Ajanda 2027") : QStringLiteral("Kurşun Kalem");
}

} // namespace

// A form left while its save waits, and another opened: that form's own save goes out, and each
// answer tells of its own form only. The first answer shows no success over the second form and
// still brings its record into the list; the second answer closes the second form with its own.
TEST_F(StockFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    // `edited` is a list index, empty for a new stock. It is copied into the inner lambda, which
    // outlives this call.
    const auto stockForm = [this](std::optional<int> edited) {
        return [this, edited](int n) {
            openList("/stock", [this] { return stocks().getStockList(); });
            std::optional<api::StockDto> stock;
            // The two forms take the two entries in turn: with `edited` 1 the first form opens
            // entry 1, which is s2, and the second opens 1 - 1 = 0, which is s1. The row below
            // names s2's by-id read for this reason.
            if (edited)
                stock = stocks().stockList().at(n == 0 ? *edited : 1 - *edited);
            // The opening is awaited first, as the editor used on the next line belongs to the
            // form it opens.
            test::awaitTask(stocks().openForm(stock));
            stocks().editor()->form()->setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto warehouseForm = [this](bool edit) {
        return [this, edit](int n) {
            openList("/warehouse", [this] { return warehouses().getWarehouseList(); });
            std::optional<api::WarehouseDto> warehouse;
            if (edit)
                warehouse = warehouses().warehouseList().at(n);
            test::awaitTask(warehouses().openForm(warehouse));
            warehouses().setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto unitForm = [this](bool edit) {
        return [this, edit](int n) {
            openList("/measure-unit", [this] { return units().getMeasureUnitList(); });
            // This form is opened by id and not by record: n 0 gives m1, n 1 gives m2, and an
            // empty string opens a new unit.
            test::awaitTask(units().openForm(edit ? QStringLiteral("m%1").arg(n + 1) : QString()));
            units().form()->setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto priceForm = [this](bool edit) {
        return [this, edit](int n) {
            openList("/stock", [this] { return stocks().getStockList(); });
            // Prices are reached through their stock, so the stack holds the stock page below the
            // price list. Both forms belong to s1.
            test::awaitTask(stocks().openStockPriceList(stocks().stockList().at(0)));
            test::awaitTask(prices().openForm(
                edit ? std::optional<std::string>(n == 0 ? "p1" : "p2") : std::nullopt));
            StockPriceEditor &editor = *prices().editor();
            // Currency, type and price are alike in both forms; the description typed last is what
            // tells their requests apart.
            editor.fillDefaultCurrency();
            editor.form()->setStockPriceTypeId("pt-sale");
            editor.setUnitPrice("12,5");
            editor.form()->setDescription(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    // The conversion form is a sheet over its list: the list's page stays as it was.
    const auto conversionForm = [this](bool edit) {
        return [this, edit](int n) {
            // A sheet sits in the modal stack and not in the navigator's, so the first form's
            // sheet is closed here explicitly before the second opens.
            modals().closeAll();
            openList("/stock", [this] { return stocks().getStockList(); });
            test::awaitTask(stocks().openStockConversionList(stocks().stockList().at(0)));
            std::optional<api::StockMeasurementConversionDto> conversion;
            if (edit)
                conversion = conversions().stockMeasurementConversionList().at(n);
            test::awaitTask(conversions().openConversionForm(conversion));
            conversions().setOtherUnitId("u-kg");
            conversions().setInitialQuantity("1");
            conversions().setToBeQuantity(n == 0 ? "12" : "36");
            // The ratio typed is 1 to 12 or 1 to 36, which the request carries as a multiplier.
            // The number stands in the body in exponent form, so 12 is looked for as 1.2E1 and 36
            // as 3.6E1.
            return QByteArray(n == 0 ? R"("multiplier":1.2E1)" : R"("multiplier":3.6E1)");
        };
    };
    // The picker's quick price form, opened over home.
    const auto quickPriceForm = [this](int n) {
        // There is no list page here: the stock comes from the store's own list, and the row
        // expects /home alone as its pages.
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(store().getStockList());
        quickPrices().setStock(store().stockList().at(0));
        test::awaitTask(quickPrices().openForm(true));
        quickPrices().editor()->setUnitPrice("3");
        quickPrices().editor()->form()->setDescription(formSavesTyped(n));
        return formSavesTyped(n).toUtf8();
    };
    const QStringList stockList {"/home", "/stock"};
    const QStringList warehouseList {"/home", "/warehouse"};
    const QStringList unitList {"/home", "/measure-unit"};
    const QStringList priceList {"/home", "/stock", "/stock-price-list"};
    const auto submitStock = [this] { stocks().submitForm(); };
    const auto submitWarehouse = [this] { warehouses().submitForm(); };
    const auto submitUnit = [this] { units().submitForm(); };
    const auto submitPrice = [this] { prices().submit(); };
    const auto submitQuickPrice = [this] { quickPrices().submitForm(); };
    const auto submitConversion = [this] { conversions().submitForm(); };
    const QStringList conversionList {"/home", "/stock", "/stock-conversion-list"};
    // A definition's act list, and the act picker over it: the list's page stays.
    const auto definitionActs = [this](int n) {
        modals().closeAll();
        openList("/stock-price-definition",
                 [this] { return definitions().getStockPriceDefinitions(); });
        definitions().showActs(n == 0 ? "d1" : "d2");
        definitions().openDefinitionActPicker();
        // Two modals mean the act list with the picker on top. Neither call above is awaited, and
        // the act must not be picked before the picker is there. EXPECT is used because the lambda
        // returns a value.
        EXPECT_TRUE(test::waitUntil([this] { return modals().count() == 2; }));
        definitions().togglePickedAct("a1");
        return QByteArray(n == 0 ? R"("id":"d1")" : R"("id":"d2")");
    };
    const QString conversionsRead = formSavesConversionPath + "/by-stock-id/s1";
    // Each row gives the method and path of the write, the read that follows it, the pages of its
    // list, the opener, the submit and the text of its success. For a form on a page of its own,
    // those pages are what is left once it has closed; under a sheet they stay as they were.
    const test::SecondFormRow forms[] = {
        {"a new stock",
         form("POST", formSavesStockPath, formSavesStockQueryPath, stockList,
              stockForm(std::nullopt), submitStock, "T:stock_add_success")},
        {"a stock's change",
         form("PUT", formSavesStockPath, formSavesStockQueryPath + "/s2/by-id", stockList,
              stockForm(1), submitStock, "T:stock_edit_success")},
        {"a new warehouse",
         form("POST", formSavesWarehousePath, formSavesWarehousePath, warehouseList,
              warehouseForm(false), submitWarehouse, "T:warehouse_add_success")},
        {"a warehouse's change",
         form("PUT", formSavesWarehousePath, formSavesWarehousePath, warehouseList,
              warehouseForm(true), submitWarehouse, "T:warehouse_update_success")},
        {"a new measure unit",
         form("POST", formSavesUnitPath, formSavesUnitPath, unitList, unitForm(false), submitUnit,
              "T:measure_unit_add_success")},
        {"a measure unit's change",
         form("PUT", formSavesUnitPath, formSavesUnitPath, unitList, unitForm(true), submitUnit,
              "T:measure_unit_update_success")},
        {"a new stock price",
         form("POST", formSavesPricePath, formSavesPricePath, priceList, priceForm(false),
              submitPrice, "T:stock_price_add_success")},
        {"a stock price's change",
         form("PUT", formSavesPricePath, formSavesPricePath, priceList, priceForm(true),
              submitPrice, "T:stock_price_update_success")},
        {"a price from the picker",
         form("POST", formSavesPricePath, formSavesPricePath, {"/home"}, quickPriceForm,
              submitQuickPrice, "T:stock_price_add_success")},
        {"a new stock conversion",
         form("POST", formSavesConversionPath, conversionsRead, conversionList,
              conversionForm(false), submitConversion, "T:stock_conversion_created_successfully")},
        {"acts added to a price definition",
         form(
             "PUT", formSavesDefinitionPath, formSavesDefinitionPath,
             {"/home", "/stock-price-definition"}, definitionActs,
             [this] { definitions().confirmPickedActs(); },
             "T:stock_price_definition_acts_updated_successfully")},
        {"a stock conversion's change",
         form("PUT", formSavesConversionPath, conversionsRead, conversionList, conversionForm(true),
              submitConversion, "T:stock_conversion_updated_successfully")},
    };
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}

// The same for the forms whose save tells no success but moves the form on with its record: the
// receipt header and the price definition's first step, whose step moves on once the record is
// saved, and the receipt's item sheet, which closes. The first answer leaves nothing of its
// record in the second form, so the second form's save sends its own record, not an update of
// the first.
TEST_F(StockFormSavesTest, ASecondMarkedFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const auto receiptForm = [this](bool edit) {
        return [this, edit](int n) {
            openList("/stock-receipt-list", [this] {
                // The type is set before the list is asked for, inside the read, so both openings
                // ask under the same type.
                receipts().setSelectedReceiptType(api::StockReceiptTypes::Entry);
                return receipts().getStockReceiptList();
            });
            std::optional<api::StockReceiptDto> receipt;
            if (edit)
                receipt = receipts().stockReceiptList().at(n);
            test::awaitTask(receipts().openForm(receipt));
            // Made after the form has opened and before its submit: from here `heard` and `step`
            // belong to this form, and the earlier form's callback no longer counts.
            step = newStep();
            receipts().setDescription(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto definitionForm = [this](bool edit) {
        return [this, edit](int n) {
            openList("/stock-price-definition",
                     [this] { return definitions().getStockPriceDefinitions(); });
            std::optional<api::StockPriceListDto> definition;
            if (edit)
                definition = definitions().stockPriceDefinitions().at(n);
            test::awaitTask(definitions().openForm(definition));
            step = newStep();
            definitions().setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    // The definition's second step: its items' prices go out, and the success page takes the
    // form's place.
    const auto definitionItems = [this](int n) {
        openList("/stock-price-definition",
                 [this] { return definitions().getStockPriceDefinitions(); });
        test::awaitTask(definitions().openForm(definitions().stockPriceDefinitions().at(n)));
        // Both forms price the same item x1, at 15 or 25, which the body carries as 1.5E1 or
        // 2.5E1. The definitions differ too, but the price is what the check looks for.
        locator.get<StockPriceDefinitionsItemViewModel>().setItemPrice("x1", n == 0 ? "15" : "25");
        return QByteArray(n == 0 ? R"("price":1.5E1)" : R"("price":2.5E1)");
    };
    // The item sheet over the receipt's items step: the user closes one and opens another.
    const auto itemSheet = [this](bool edit) {
        return [this, edit](int n) {
            modals().closeAll();
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/stock-receipt-form");
            // The lines i1 and i2 taken by index below are those of r1, so the receipt is read
            // before they are used.
            test::awaitTask(receipts().getStockReceiptById(std::string("r1")));
            std::optional<api::StockReceiptItemDto> item;
            if (edit)
                item = receiptItems().stockReceiptItemList().at(n);
            test::awaitTask(receiptItems().openItemForm(item, std::string("s1")));
            EXPECT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
            // Both sheets are opened for stock s1, so the quantity tells them apart: 3 is sent as
            // 3E0 and 7 as 7E0.
            receiptItems().setQuantityText(n == 0 ? "3" : "7");
            return QByteArray(n == 0 ? R"("quantity":3E0)" : R"("quantity":7E0)");
        };
    };
    const auto receiptRecord = [this] { return formSavesIdOf(receipts().selectedStockReceipt()); };
    const auto definitionRecord
        = [this] { return formSavesIdOf(definitions().selectedStockPriceDefinition()); };
    const auto itemRecord
        = [this] { return formSavesIdOf(receiptItems().selectedStockReceiptItem()); };
    // Completing the items gives the form no new id to compare, so the whole stack, joined with
    // spaces, is compared instead; it must end as the success page alone.
    const auto shownPages = [this] { return navigator().stackNames().join(u' '); };
    // `this->` is needed: inside the lambda the bare name would mean the variable being declared,
    // which hides the method.
    const auto stepWaits = [this] { return this->stepWaits(); };
    const auto onDefinitionForm
        = [this] { return navigator().currentRoute() == "/stock-price-definition-form"; };
    const auto completeDefinition = [this] { definitions().complete(); };
    const auto sheetOpen = [this] { return modals().count() == 1; };
    // `step` is read through `this` when the submit runs, so each form passes its own callback; a
    // copy captured here would be the value from before either form opened.
    const auto submitHeader = [this] { receipts().submitHeader(step); };
    const auto submitStep = [this] { definitions().submitStep(step); };
    const auto applyItem = [this] { receiptItems().apply(true); };
    const QString receiptWrite = formSavesReceiptPath + "/stock-receipt";
    const QString receiptsRead = formSavesReceiptPath + "/stock-receipt-list";
    const QString itemWrite = formSavesReceiptPath + "/stock-receipt-item";
    const QString itemsRead = formSavesReceiptPath + "/r1/stock-receipt-item-list";
    const auto ids = [](const char *first, const char *second) {
        return std::array<FakeBackend::Reply, 2> {FakeBackend::json(formSavesIdJson(first)),
                                                  FakeBackend::json(formSavesIdJson(second))};
    };
    // The members follow the order of MarkedFormSave. Rows for new records answer with ids that no
    // list holds, such as r8 and r9, so an id in the wrong form shows at once. Rows for changes
    // answer with the ids of the entries opened, where a mix-up in the second form would show as
    // r1 in place of r2.
    const std::pair<const char *, MarkedFormSave> forms[] = {
        {"a new receipt's header",
         {receiptForm(false),
          submitHeader,
          receiptRecord,
          stepWaits,
          "POST",
          receiptWrite,
          receiptsRead,
          ids("r8", "r9"),
          {"r8", "r9"}}},
        {"a receipt's header changed",
         {receiptForm(true),
          submitHeader,
          receiptRecord,
          stepWaits,
          "PUT",
          receiptWrite,
          receiptsRead,
          ids("r1", "r2"),
          {"r1", "r2"}}},
        {"a new price definition's first step",
         {definitionForm(false),
          submitStep,
          definitionRecord,
          stepWaits,
          "POST",
          formSavesDefinitionPath,
          formSavesDefinitionPath,
          ids("d8", "d9"),
          {"d8", "d9"}}},
        {"a price definition's first step changed",
         {definitionForm(true),
          submitStep,
          definitionRecord,
          stepWaits,
          "PUT",
          formSavesDefinitionPath,
          formSavesDefinitionPath,
          ids("d1", "d2"),
          {"d1", "d2"}}},
        {"a price definition's items",
         {definitionItems,
          completeDefinition,
          shownPages,
          onDefinitionForm,
          "PUT",
          formSavesDefinitionPath + "/item",
          formSavesDefinitionPath,
          ids("x1", "x1"),
          {"/stock-price-definition-success", "/stock-price-definition-success"}}},
        {"a new receipt line",
         {itemSheet(false),
          applyItem,
          itemRecord,
          sheetOpen,
          "POST",
          itemWrite,
          itemsRead,
          ids("i8", "i9"),
          {"i8", "i9"}}},
        {"a receipt line changed",
         {itemSheet(true),
          applyItem,
          itemRecord,
          sheetOpen,
          "PUT",
          itemWrite,
          itemsRead,
          ids("i1", "i2"),
          {"i1", "i2"}}},
    };
    for (const auto &[name, f] : forms)
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            SCOPED_TRACE(std::string(name) + ", answered " + caseName);
            // A fatal failure inside the routine returns from the routine alone, so this wrapper
            // is what ends the test before the next case starts on leftover state.
            ASSERT_NO_FATAL_FAILURE(saveTwoMarkedForms(f, answer));
        }
}

// A pick starts the receipt's line form afresh, as a sheet's opening does: a sheet's save left
// waiting neither keeps the pick out nor marks the pick's line with its own, and a pick whose
// save waits while the user opens another line's sheet neither marks that sheet nor opens its
// own over it. Each save still reads the items in.
TEST_F(StockFormSavesTest, APickAndALineSheetEachKeepTheirOwnLine)
{
    const QString itemWrite = formSavesReceiptPath + "/stock-receipt-item";
    const QString itemsRead = formSavesReceiptPath + "/r1/stock-receipt-item-list";
    // s3 is in no list; it is read by id, with one default price of type pt-buy and no
    // conversions.
    backend.onJson(
        "GET", formSavesStockQueryPath + "/s3/by-id",
        QStringLiteral(R"({"data":%1})")
            .arg(test::stockJson("s3", "Silgi", true, {test::priceJson("pr-buy", "pt-buy", true)}))
            .toUtf8());
    backend.onJson("GET", formSavesConversionPath + "/by-stock-id/s3", test::listJson({}));
    const std::optional<api::StockDto> picked
        = test::awaitTask(store().getStockById(std::string("s3")));
    ASSERT_TRUE(picked);
    const auto line
        = [this] { return formSavesIdOf(receiptItems().selectedStockReceiptItem()).toStdString(); };
    FakeBackend::Reply held;
    held.noAnswer = true;
    // i8 is the id given to the save that was left behind, and it must not turn up as the open
    // line. A refusal must leave the open line alone in the same way.
    const std::pair<const char *, FakeBackend::Reply> answers[] = {
        {"taken", FakeBackend::json(formSavesIdJson("i8"))},
        {"refused", FakeBackend::json(test::refusedJson, 400)},
    };
    for (const auto &[answerName, answer] : answers) {
        SCOPED_TRACE(answerName);
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/stock-receipt-form");
        test::awaitTask(receipts().getStockReceiptById(std::string("r1")));
        ASSERT_TRUE(test::waitUntilSettled());
        backend.clearRequests();
        // Both counts run from clearRequests through the whole round, so the saves below are
        // numbered 1, 2 and 3.
        const auto sent = [&] { return backend.requestsTo("POST", itemWrite).size(); };
        const auto reads = [&] { return backend.requestsTo("GET", itemsRead).size(); };

        // A new line's sheet saved and left, then a stock picked.
        test::awaitTask(receiptItems().openItemForm(std::nullopt, std::string("s1")));
        ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 1; }));
        backend.on("POST", itemWrite, held);
        receiptItems().apply(true);
        ASSERT_TRUE(test::waitUntil([&] { return sent() == 1; }));
        modals().closeAll();
        // Replaces the held answer for later saves only: the sheet's save keeps waiting and the
        // pick's is answered at once with i9.
        backend.on("POST", itemWrite, FakeBackend::json(formSavesIdJson("i9")));
        receiptItems().onStockPicked(*picked);
        ASSERT_TRUE(test::waitUntil([&] { return sent() == 2; }))
            << "the pick's line goes out while the sheet's waits";
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1 && line() == "i9"; }))
            << "the pick's sheet opens on its line";
        std::size_t before = reads();
        ASSERT_EQ(backend.answerHeld("POST", itemWrite, answer), 1u);
        // A taken save shows itself by a further read of the items, a refused one by a text, so
        // either ends the wait.
        ASSERT_TRUE(test::waitUntil([&] { return reads() > before || !shownTexts.isEmpty(); }));
        test::spinFor(50ms);
        EXPECT_EQ(line(), "i9") << "the pick's sheet keeps its line";
        EXPECT_EQ(modals().count(), 1);

        // A stock picked, and another line's sheet opened while the pick's line is saved.
        modals().closeAll();
        ASSERT_TRUE(test::waitUntilSettled());
        backend.on("POST", itemWrite, held);
        receiptItems().onStockPicked(*picked);
        ASSERT_TRUE(test::waitUntil([&] { return sent() == 3; }));
        // The opening is not awaited; the wait that follows needs both the sheet and its line i1
        // in place before the pick's answer is released.
        receiptItems().openItem("i1");
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1 && line() == "i1"; }));
        before = reads();
        ASSERT_EQ(backend.answerHeld("POST", itemWrite, answer), 1u);
        ASSERT_TRUE(test::waitUntil([&] { return reads() > before || !shownTexts.isEmpty(); }));
        test::spinFor(50ms);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(line(), "i1") << "the open sheet keeps its line";
        EXPECT_EQ(modals().count(), 1) << "no sheet of the pick over it";
        // The open sheet is then saved: its request goes out as a single PUT that names i1, which
        // shows that the pick left the form on the line the user had opened.
        backend.onJson("PUT", itemWrite, formSavesIdJson("i1"));
        receiptItems().apply(true);
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
        const auto changes = backend.requestsTo("PUT", itemWrite);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_TRUE(changes[0].body.contains(R"("id":"i1")")) << changes[0].body.toStdString();
        backend.clearRequests();
        ASSERT_TRUE(test::waitUntilSettled());
        // The texts of this round are cleared after all has settled, since the next round's waits
        // take a shown text as their sign.
        messages().reset();
        shownTexts.clear();
    }
}
