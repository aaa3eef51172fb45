#include "features/stock/MeasureUnitViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/StockConversionViewModel.h"
#include "features/stock/StockPriceViewModel.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/SecondForm.h"

#include <functional>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formSavesStockPath = QStringLiteral("/api/app/stock");
const QString formSavesStockQueryPath = QStringLiteral("/api/app/stock-query");
const QString formSavesWarehousePath = QStringLiteral("/api/app/warehouse");
const QString formSavesUnitPath = QStringLiteral("/api/app/company-measurement-unit");
const QString formSavesPricePath = QStringLiteral("/api/app/stock-price");
const QString formSavesConversionPath = QStringLiteral("/api/app/stock-measurement-conversion");

// The stock forms whose saves run under the loading overlay, which is no guard: the user may
// leave a form while its save waits and open another.
class StockFormSavesTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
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
                               {"/quick-stock-price-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson(
            "GET", formSavesStockQueryPath,
            test::pagedJson({test::stockJson("s1", "Defter"), test::stockJson("s2", "Kalem")}, 2));
        for (const char *id : {"s1", "s2"})
            backend.onJson(
                "GET", formSavesStockQueryPath + "/" + id + "/by-id",
                QStringLiteral(R"({"data":%1})").arg(test::stockJson(id, "Defter")).toUtf8());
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
        test::awaitTask(store().getStockPriceTypeList());
    }

    StockViewModel &stocks() { return locator.get<StockViewModel>(); }
    WarehouseViewModel &warehouses() { return locator.get<WarehouseViewModel>(); }
    MeasureUnitViewModel &units() { return locator.get<MeasureUnitViewModel>(); }
    StockPriceViewModel &prices() { return locator.get<StockPriceViewModel>(); }
    QuickStockPriceViewModel &quickPrices() { return locator.get<QuickStockPriceViewModel>(); }
    StockConversionViewModel &conversions() { return locator.get<StockConversionViewModel>(); }

    // The list page of a form, opened from home and read.
    void openList(const char *route, const std::function<QCoro::Task<>()> &read)
    {
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed(QString::fromLatin1(route));
        test::awaitTask(read());
    }

    test::SecondFormSave form(const char *method, QString path, QString listPath,
                              QStringList onList, std::function<QByteArray(int)> open,
                              std::function<void()> submit, const char *success)
    {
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
    return n == 0 ? QStringLiteral("Ajanda 2027") : QStringLiteral("Kurşun Kalem");
}

} // namespace

// A form left while its save waits, and another opened: that form's own save goes out, and each
// answer tells of its own form only. The first answer shows no success over the second form and
// still brings its record into the list; the second answer closes the second form with its own.
TEST_F(StockFormSavesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    const auto stockForm = [this](std::optional<int> edited) {
        return [this, edited](int n) {
            openList("/stock", [this] { return stocks().getStockList(); });
            std::optional<api::StockDto> stock;
            if (edited)
                stock = stocks().stockList().at(n == 0 ? *edited : 1 - *edited);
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
            test::awaitTask(units().openForm(edit ? QStringLiteral("m%1").arg(n + 1) : QString()));
            units().form()->setName(formSavesTyped(n));
            return formSavesTyped(n).toUtf8();
        };
    };
    const auto priceForm = [this](bool edit) {
        return [this, edit](int n) {
            openList("/stock", [this] { return stocks().getStockList(); });
            test::awaitTask(stocks().openStockPriceList(stocks().stockList().at(0)));
            test::awaitTask(prices().openForm(
                edit ? std::optional<std::string>(n == 0 ? "p1" : "p2") : std::nullopt));
            StockPriceEditor &editor = *prices().editor();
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
            return QByteArray(n == 0 ? R"("multiplier":1.2E1)" : R"("multiplier":3.6E1)");
        };
    };
    // The picker's quick price form, opened over home.
    const auto quickPriceForm = [this](int n) {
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
    const QString conversionsRead = formSavesConversionPath + "/by-stock-id/s1";
    const std::pair<const char *, test::SecondFormSave> forms[] = {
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
        {"a stock conversion's change",
         form("PUT", formSavesConversionPath, conversionsRead, conversionList, conversionForm(true),
              submitConversion, "T:stock_conversion_updated_successfully")},
    };
    for (const auto &[name, f] : forms)
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            SCOPED_TRACE(std::string(name) + ", answered " + caseName);
            ASSERT_NO_FATAL_FAILURE(test::saveTwoForms(backend, navigator(), f, answer));
        }
}
