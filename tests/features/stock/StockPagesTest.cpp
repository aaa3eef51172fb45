/*
 * Starts the application in a window against a fake backend and walks the stock, price, balance,
 * conversion, movement, measure unit and warehouse pages by taps and typing. SetUp registers the
 * default replies, runs the bootstrap, then makes company c1 current with one active period. A
 * test registers its own replies under the same paths before the step that reads them. Then it
 * acts on items found by object name, waits for a page, route or message, and checks the drawn
 * texts and the request bodies the backend recorded. The helpers at namespace level walk the item
 * tree to collect tiles, texts and shown errors.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/session/AuthStore.h"
#include "features/stock/MeasureUnitViewModel.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/TapThrottle.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include <boost/json.hpp>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// SetUp and the tests share these paths, so a test that registers a reply under one of them
// changes what the next read gets.
const QString stockPagesQueryPath = QStringLiteral("/api/app/stock-query");
const QString stockPagesPricePath = QStringLiteral("/api/app/stock-price");
const QString warehousePath = QStringLiteral("/api/app/warehouse");

// The id fills two places: "s1" also gives the code "K-s1". The prices are the inside of a JSON
// array, so the empty default makes a stock without prices.
QString stockPagesStock(const char *id, const char *name, const char *prices = "")
{
    return QStringLiteral(R"({"id":"%1","name":"%2","companyId":"c1","type":10,"vatPercent":0.2,)"
                          R"("isActive":true,"code":"K-%1","measureUnitId":"u-adet",)"
                          R"("measurementUnitName":"Adet","stockTrackingEnabled":true,)"
                          R"("amountInWarehouse":12,"prices":[%3]})")
        .arg(id, name, prices);
}

// The total is taken from the list itself, so the count and the items cannot disagree. The number
// goes in before the stocks' text, which therefore is not searched for the first marker.
QByteArray stockListJson(const QStringList &stocks)
{
    return QStringLiteral(R"({"totalCount":%1,"items":[%2]})")
        .arg(stocks.size())
        .arg(stocks.join(u','))
        .toUtf8();
}

// Several expectations rest on these values: the amount 425.5 on the list row, the row name
// priceRow_p1, and "425,50 TRY" on the price list. The type id pt-sale must match the one in
// SetUp's price types.
const char *salePrice = R"({"id":"p1","stockId":"s1","currencyId":949,"unitPrice":425.5,)"
                        R"("stockPriceTypeId":"pt-sale","measureUnitId":"u-adet","isDefault":true,)"
                        R"("measureUnitName":"Adet","currencyCode":"TRY"})";

// The option tiles of a sheet by their label keys, top to bottom as they are drawn.
QStringList tilesTopToBottom(QQuickItem *sheet)
{
    std::vector<QQuickItem *> tiles;
    // A std::function, because the lambda calls itself by name, which an auto variable cannot do
    // in its own initializer.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        // isVisible() is false for the children of a hidden item too, so walking on below one adds
        // no tiles.
        if (item->isVisible() && item->objectName().startsWith(u"optionTile_"))
            tiles.push_back(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(sheet);
    // The tree's order need not be the drawn order. Scene coordinates make tiles under different
    // parents comparable.
    std::sort(tiles.begin(), tiles.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    QStringList keys;
    // Cuts the common prefix off, so "optionTile_edit" becomes "edit".
    for (QQuickItem *tile : tiles)
        keys << tile->objectName().mid(QStringLiteral("optionTile_").size());
    return keys;
}

// The texts drawn under the item, in the order of its tree.
QStringList textsIn(QQuickItem *root)
{
    QStringList texts;
    // An item's own text comes before its children's, and a hidden item drops its whole subtree.
    // Callers compare the joined result, so this order matters.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        // An item without a text property gives an invalid variant, which reads as an empty string
        // and is skipped.
        if (const QString text = item->property("text").toString(); !text.isEmpty())
            texts << text;
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    // A null root gives an empty list, so a find that came back empty shows as a failed
    // expectation instead of a crash.
    if (root)
        collect(root);
    return texts;
}

// The stock pages in the real window, with the company c1 current, as a user walks them.
class StockPagesTest : public test::PageFixture
{
protected:
    // The replies are registered before the bootstrap starts, so that whatever it reads is already
    // answered. The company is chosen only after the onboarding route is reached.
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"},)"
                       R"({"id":840,"name":"Amerikan Doları","code":"USD","symbol":"$"}])");
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"name":"%10","rate":0.1},{"name":"%20","rate":0.2}]})");
        // Adet is the default but stands second. Tests that pick index 0 from the unit wheel
        // therefore move from Adet to Kilogram, which shows that the pick took effect.
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-kg","name":"Kilogram","isDefault":false},)"
                       R"({"id":"u-adet","name":"Adet","isDefault":true}]})");
        // The ids pt-buy and pt-sale are what prices refer to, and the order counts as well: index
        // 1 in the price form's wheel is pt-sale.
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"data":[{"id":"pt-buy","type":10,"typeName":"Alış"},)"
                       R"({"id":"pt-sale","type":20,"typeName":"Satış"}]})");
        backend.onJson("GET", stockPagesQueryPath,
                       stockListJson({stockPagesStock("s1", "Zeytinyağı", salePrice),
                                      stockPagesStock("s2", "Peynir")}));
        backend.onJson("GET", stockPagesPricePath,
                       QStringLiteral(R"({"data":[%1]})").arg(salePrice).toUtf8());
        backend.onJson("GET", warehousePath,
                       R"({"data":[{"id":"w1","name":"Merkez Depo","companyId":"c1",)"
                       R"("isDefault":true,"isActive":true}]})");
        // The remainder agrees with its parts, 20 in less 8 out leaves 12, and 12 is the total the
        // balance page is expected to show.
        backend.onJson("GET", "/api/app/stock/balance",
                       R"({"items":[{"warehouseId":"w1","warehouseName":"Merkez Depo",)"
                       R"("measureUnitName":"Adet","quantityIn":20,"quantityOut":8,"rem":12}]})");
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        // Relies on the my-companies reply above holding at least one company; the first is c1.
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: the balance and the moves read with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        // mkpath also creates missing parent directories and succeeds when the directory is
        // already there.
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }

    // Confirms the dialog that opens over an options sheet. It waits for two modals, since with
    // one the top would still be the sheet. A failed ASSERT leaves this helper only, not the test
    // that called it.
    void confirm()
    {
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() >= 2; }));
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    }
};

} // namespace

TEST_F(StockPagesTest, EveryRouteOpensWithoutAWarning)
{
    // Each route is paired with the object name of the page it must show.
    const std::pair<const char *, const char *> routes[] = {
        {"/stock", "StockPage"},
        {"/stock-form", "StockFormPage"},
        {"/stock-price-list", "StockPriceListPage"},
        {"/stock-price-form", "StockPriceFormPage"},
        {"/stock-balance-list", "StockBalanceListPage"},
        {"/quick-stock-form", "QuickStockFormPage"},
        {"/quick-stock-price-form", "QuickStockPriceFormPage"},
        {"/warehouse", "WarehousePage"},
        {"/warehouse-form", "WarehouseFormPage"},
        {"/stock-conversion-list", "StockConversionListPage"},
        {"/stock-trans", "StockTransPage"},
        {"/measure-unit", "MeasureUnitPage"},
        {"/measure-unit-form", "MeasureUnitFormPage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        navigator().pop();
        // The page must be gone before the next push, so that pages do not pile up and each wait
        // concerns one page. The route is added to the message because the loop shares one
        // assertion.
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

TEST_F(StockPagesTest, AStocksSheetOffersItsPagesInOrderAndItsPriceListEndsTheFilter)
{
    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");
    ASSERT_TRUE(driver.find("stockRow_0"));
    // Sets a filter first, since otherwise there would be nothing for the price list to clear and
    // the last check would hold from the start.
    stocks.setFilterSearchText(QStringLiteral("Zeytin"));
    ASSERT_TRUE(stocks.filterSet());

    tap("stockRow_0");
    QQuickItem *sheet = driver.find("optionsSheet");
    ASSERT_TRUE(sheet);
    // Compares the whole list, so a missing, extra or misplaced tile fails.
    EXPECT_EQ(tilesTopToBottom(sheet),
              QStringList({"edit", "delete", "set_disabled", "stock_prices", "stock_conversions",
                           "stock_balances", "stock_transactions"}));

    tap("optionTile_stock_prices");
    waitForPage("StockPriceListPage");
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock", 5s));
    // Polls for both effects together, because neither is assumed to be complete when the route
    // has changed back.
    EXPECT_TRUE(test::waitUntil([&] {
        // The popped page goes through a deferred delete, which a test's wait does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !driver.isShown("StockPriceListPage") && !stocks.filterSet();
    })) << "leaving the prices empties the stock list's filter";
}

TEST_F(StockPagesTest, TheListFromTheMenuShowsSalePricesOnceThePriceTypesArrive)
{
    // The list answers first; the price types, which name the sale price, come after it.
    FakeBackend::Reply types = FakeBackend::json(R"({"data":[{"id":"pt-buy","type":10},)"
                                                 R"({"id":"pt-sale","type":20}]})");
    // The delay holds the types back, so the list can be drawn without them first.
    types.delay = 300ms;
    backend.on("GET", "/api/app/stock-price-type", types);
    locator.get<StockViewModel>().openList();
    waitForPage("StockPage");
    QQuickItem *olive = driver.find("stockRow_0");
    QQuickItem *cheese = driver.find("stockRow_1");
    ASSERT_TRUE(olive && cheese);
    QQuickItem *price = nullptr;
    // Searches inside the row, as the price item has the same object name in each row. The pointer
    // is kept from the round that succeeded, for the check of the amount below.
    ASSERT_TRUE(test::waitUntil([&] {
        price = test::PageDriver::findIn(olive, "stockPrice");
        return price != nullptr;
    }));
    EXPECT_DOUBLE_EQ(price->property("amount").toDouble(), 425.5);
    // This means something only after the wait above: once the first row has its price the types
    // have arrived, so a missing price here is not just a late one.
    EXPECT_EQ(test::PageDriver::findIn(cheese, "stockPrice"), nullptr) << "it has no sale price";
}

TEST_F(StockPagesTest, AfterALogoutTheNextUserWithoutACompanyReadsNoCountOfTheLast)
{
    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");
    // Proves that a count of 2 was drawn, so that its absence after the logout is a real change.
    ASSERT_EQ(textOf("stockCount"), tr("piece").replace("@PIECE", "2"));

    test::awaitTask(locator.get<AuthStore>().logout());
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 5s));
    // The next user signs up and has no company yet; the list asks nothing without one.
    backend.clearRequests();
    stocks.openList();
    waitForPage("StockPage");
    // The record was cleared just before the list was opened again, so reads made for the earlier
    // user do not count here.
    EXPECT_TRUE(backend.requestsTo("GET", stockPagesQueryPath).empty());
    QQuickItem *rows = driver.find("stockRows");
    ASSERT_TRUE(rows);
    // The search is limited to the list, so an empty message elsewhere in the window is not taken
    // for this one.
    QQuickItem *empty = driver.find(rows, "emptyStateMessage");
    ASSERT_TRUE(empty) << "an empty list says so";
    EXPECT_EQ(empty->property("text").toString(), tr("no_data_found"));
    // The text is read only to name the stale count in the failure message.
    EXPECT_FALSE(driver.isShown("stockCount"))
        << "the last company's count drawn: " << textOf("stockCount").toStdString();
}

// One long walk in which each part builds on the one before: the created stock adds a third row,
// the edit renames the second, and the price and balances belong to the first. Replies are changed
// just before the step that needs them, so moving a block also moves what the pages read.
TEST_F(StockPagesTest, MainRoadListCreateEditAddAPriceAndAWarehouse)
{
    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");
    ASSERT_TRUE(driver.find("stockRow_1"));
    EXPECT_EQ(textOf("stockCount"), tr("piece").replace("@PIECE", "2"));
    screenshot("stock_list");

    // A new product: the form starts with Adet and the default currency.
    tap("addActionButton");
    waitForPage("StockFormPage");
    // The default unit is filled in after the page appears, so the test waits for it before it
    // touches the form.
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("default_measurement_unit_input") == "Adet"; }));
    // Saved while still empty on purpose; the same form is then filled in and saved again.
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    ASSERT_TRUE(test::waitUntil([&] { return !textOf("name_error").isEmpty(); }))
        << "a save tried without a name says so";
    type("name_input", "Kuru Kayısı");
    type("code_input", "KYS-1");
    type("unit_price_input", "520");
    // Index 0 is Kilogram, so the body must later say u-kg. Leaving the default Adet would not
    // show whether the picked unit is sent.
    pickFromWheel("default_measurement_unit_input", 0);
    screenshot("stock_form");

    // Both this answer and the longer list are in place before the tap, because the list is read
    // again after the save succeeds.
    backend.onJson("POST", "/api/app/stock", R"({"status":{"success":true},"data":{"id":"s3"}})");
    backend.onJson(
        "GET", stockPagesQueryPath,
        stockListJson({stockPagesStock("s1", "Zeytinyağı", salePrice),
                       stockPagesStock("s2", "Peynir"), stockPagesStock("s3", "Kuru Kayısı")}));
    tap("saveButton");
    waitForMessage(tr("stock_add_success"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock", 5s));
    const auto created = backend.requestsTo("POST", "/api/app/stock");
    // Exactly one request: the earlier save without a name must not have reached the backend.
    ASSERT_EQ(created.size(), 1u);
    const auto body = boost::json::parse(created.front().body.toStdString());
    EXPECT_EQ(body.at("name"), "Kuru Kayısı");
    EXPECT_EQ(body.at("measureUnitId"), "u-kg");
    // to_number takes the value whether the JSON holds it as an integer or as a double, so "520"
    // may be sent either way.
    EXPECT_EQ(body.at("price").at("saleUnitPrice").to_number<double>(), 520.0);
    EXPECT_EQ(body.at("price").at("measureUnitId"), "u-kg");
    ASSERT_TRUE(driver.find("stockRow_2"));

    // Editing the second product from its row sheet.
    tap("stockRow_1");
    ASSERT_TRUE(driver.find("optionsSheet"));
    screenshot("stock_options_sheet");
    tap("optionTile_edit");
    waitForPage("StockFormPage");
    // The fields are filled from the stock after the page opens. Typing sooner could be
    // overwritten by the loaded name.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("name_input") == "Peynir"; }));
    EXPECT_FALSE(driver.isShown("unit_price_input")) << "an edit shows no price";
    type("name_input", "Beyaz Peynir");
    backend.onJson("PUT", "/api/app/stock", R"({"status":{"success":true},"data":{"id":"s2"}})");
    // The list's reply still says "Peynir" for s2, so the new name can reach the row only through
    // this read by id.
    backend.onJson(
        "GET", "/api/app/stock-query/s2/by-id",
        QStringLiteral(R"({"data":%1})").arg(stockPagesStock("s2", "Beyaz Peynir")).toUtf8());
    tap("saveButton");
    waitForMessage(tr("stock_edit_success"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock", 5s));
    // The row is read again after the success.
    EXPECT_TRUE(test::waitUntil(
        [&] { return stocks.rows()->get(1).value("name").toString() == "Beyaz Peynir"; }));

    // A price for the first product.
    tap("stockRow_0");
    ASSERT_TRUE(driver.find("optionsSheet"));
    tap("optionTile_stock_prices");
    waitForPage("StockPriceListPage");
    ASSERT_TRUE(driver.find("priceRow_p1"));
    EXPECT_EQ(textOf("selectedStockName"), "Zeytinyağı");
    // The amount is looked up within its own card. A name such as priceAmount may occur once per
    // price.
    QQuickItem *price = test::PageDriver::findIn(driver.find("priceRow_p1"), "priceAmount");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->property("shownText").toString(), "425,50 TRY")
        << "the amount shows the price's currency code as given";
    // The two places differ on purpose: the amount ends in the code "TRY", while the heading shows
    // "TL".
    EXPECT_EQ(test::PageDriver::findIn(driver.find("priceRow_p1"), "priceCurrencyCode")
                  ->property("text")
                  .toString(),
              "TL")
        << "the card's heading names the currency as its amount does";
    screenshot("stock_price_list");
    tap("addActionButton");
    waitForPage("StockPriceFormPage");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("currency_input") == "Türk Lirası"; }));
    // Index 1 is pt-sale, the second type in SetUp's reply.
    pickFromWheel("price_type_input", 1);
    // Typed with a decimal comma; the body checked below must carry the number 12.5.
    type("unit_price_input", "12,5");
    screenshot("stock_price_form");
    backend.onJson("POST", stockPagesPricePath,
                   R"({"status":{"success":true},"data":{"id":"p2"}})");
    tap("saveButton");
    waitForMessage(tr("stock_price_add_success"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock-price-list", 5s));
    const auto prices = backend.requestsTo("POST", stockPagesPricePath);
    ASSERT_EQ(prices.size(), 1u);
    // Compares whole objects, so a field too many fails as well as one too few, while the order of
    // the keys does not matter. The currency 949 and the unit u-adet were never picked here: they
    // come from what the form filled in.
    EXPECT_EQ(boost::json::parse(prices.front().body.toStdString()),
              boost::json::parse(R"({"stockId":"s1","currencyId":949,"unitPrice":12.5,)"
                                 R"("stockPriceTypeId":"pt-sale","measureUnitId":"u-adet"})"));

    // The balances of the first product.
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock", 5s));
    // The route changes before the page has stopped moving, and a tap during the transition could
    // miss the row.
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    tap("stockRow_0");
    ASSERT_TRUE(driver.find("optionsSheet"));
    tap("optionTile_stock_balances");
    waitForPage("StockBalanceListPage");
    ASSERT_TRUE(driver.find("balanceRow_0"));
    // The 12 from SetUp's balance reply, 20 in less 8 out.
    EXPECT_EQ(textOf("remainingTotal"), "12");
    screenshot("stock_balance_list");

    // A warehouse.
    locator.get<WarehouseViewModel>().reload();
    navigator().pushNamed("/warehouse");
    waitForPage("WarehousePage");
    ASSERT_TRUE(driver.find("warehouseRow_0"));
    // The default warehouse is marked in words, not by the key.
    const QStringList rowTexts = textsIn(driver.find("warehouseRow_0"));
    // The two checks work as a pair: the translated word must be there, and the bare key must not
    // be drawn in its place.
    EXPECT_TRUE(rowTexts.contains(tr("default"))) << rowTexts.join(", ").toStdString();
    EXPECT_FALSE(rowTexts.contains(QStringLiteral("default")));
    screenshot("warehouse_list");
    tap("addActionButton");
    waitForPage("WarehouseFormPage");
    type("name_input", "Soğuk Hava Deposu");
    screenshot("warehouse_form");
    backend.onJson("POST", warehousePath, R"({"status":{"success":true},"data":{"id":"w2"}})");
    // Replaces the single warehouse with two before the save, so that warehouseRow_1 can appear
    // only if the list is read again.
    backend.onJson(
        "GET", warehousePath,
        R"({"data":[{"id":"w1","name":"Merkez Depo","companyId":"c1","isDefault":true},)"
        R"({"id":"w2","name":"Soğuk Hava Deposu","companyId":"c1","isDefault":false}]})");
    tap("saveButton");
    waitForMessage(tr("warehouse_add_success"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/warehouse", 5s));
    ASSERT_TRUE(driver.find("warehouseRow_1"));
    // Compares the raw body, so the order of the keys, the absence of spaces and the lack of any
    // further field are all part of the expectation.
    EXPECT_EQ(backend.requestsTo("POST", warehousePath).front().body,
              R"({"name":"Soğuk Hava Deposu","companyId":"c1"})");
}

namespace {

// The error texts a user sees on the page, by field.
QStringList shownErrors(QQuickItem *root)
{
    // Collects object names, not messages, so the checks hold in any language. The root must not
    // be null: unlike textsIn, this walk starts without a check.
    QStringList shown;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        // Error items may exist with no text while their field is valid, so the name alone does
        // not count as a shown error.
        if (item->objectName().endsWith(u"_error") && !item->property("text").toString().isEmpty())
            shown << item->objectName();
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(root);
    return shown;
}

} // namespace

TEST_F(StockPagesTest, ANewStockFormOpensCleanAndShowsAnErrorOnlyOnceTouchedOrSaved)
{
    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");
    tap("addActionButton");
    waitForPage("StockFormPage");
    // An error caused by the form's own loading would come at this stage, so the check for a clean
    // form must not run before it.
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("default_measurement_unit_input") == "Adet"; }));
    // The form's own checks, run once it has loaded, are drawn by then.
    ASSERT_TRUE(driver.waitUntilStill());
    EXPECT_EQ(shownErrors(driver.root()), QStringList()) << "nothing typed, nothing red";
    screenshot("stock_form_new");

    type("name_input", "Kayısı");
    // type replaces what the field holds, so an empty string clears it. The field ends as empty as
    // it began, but now it has been touched.
    type("name_input", "");
    ASSERT_TRUE(test::waitUntil([&] { return !textOf("name_error").isEmpty(); }))
        << "a name typed and cleared is red";
    // The price is empty too, yet it must not be listed, since it was not touched.
    EXPECT_EQ(shownErrors(driver.root()), QStringList {"name_error"}) << "only the touched field";

    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    // The price field has still not been touched, so its error can come only from the save.
    ASSERT_TRUE(test::waitUntil([&] { return !textOf("unit_price_error").isEmpty(); }))
        << "a save shows every missing field";
    type("name_input", "Kayısı");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("name_error").isEmpty(); }))
        << "the message goes as the field is mended";
}

TEST_F(StockPagesTest, AFailedSaveKeepsTheFormAndWhatWasTyped)
{
    locator.get<StockViewModel>().openList();
    waitForPage("StockPage");
    tap("addActionButton");
    waitForPage("StockFormPage");
    type("name_input", "Fındık");
    type("unit_price_input", "610");
    // The refusal carries its own message, and that exact text is what the user must see.
    backend.onJson("POST", "/api/app/stock",
                   R"({"error":{"message":"Bu kod başka bir üründe var"}})", 400);
    tap("saveButton");
    waitForMessage("Bu kod başka bir üründe var");
    EXPECT_EQ(navigator().currentRoute(), "/stock-form");
    // The typed values are read back from the fields, since staying on the route alone would not
    // show that the form kept them.
    EXPECT_EQ(textOf("name_input"), "Fındık");
    EXPECT_EQ(textOf("unit_price_input"), "610");

    // A stock deleted after the question goes from the list.
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/stock", 5s));
    // Waits for the page to stop moving before the tap on the row.
    ASSERT_TRUE(driver.waitAtRest(driver.topPage()));
    tap("stockRow_1");
    ASSERT_TRUE(driver.find("optionsSheet"));
    // The wildcard answers a delete of any stock; that the right one was asked for is checked
    // below by the path ending in s2.
    backend.onJson("DELETE", "/api/app/stock/*", R"({"status":{"success":true}})");
    // Registered before the confirmation, so any read of the list after the delete finds s2 gone.
    backend.onJson("GET", stockPagesQueryPath,
                   stockListJson({stockPagesStock("s1", "Zeytinyağı", salePrice)}));
    tap("optionTile_delete");
    // At this point the options sheet and the question are both open, which is the pair of modals
    // that confirm() waits for.
    confirm();
    waitForMessage(tr("stock_delete_success"));
    EXPECT_EQ(backend.requestsTo("DELETE", "/api/app/stock/s2").size(), 1u);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("stockRow_1"); }));
}

TEST_F(StockPagesTest, ConversionsTransactionsAndMeasureUnitsAsAUserWalksThem)
{
    backend.onJson("GET", "/api/app/stock-measurement-conversion/by-stock-id/s1",
                   R"({"data":[{"id":"k1","stockId":"s1","measureUnitId":"u-kg",)"
                   R"("multiplier":12,"divider":1,"measurementName":"Kilogram"}]})");
    backend.onJson("POST", "/api/app/stock-measurement-conversion",
                   R"({"status":{"success":true},"data":{"id":"k2"}})");
    // One movement of 4 at a unit price of 10, which gives the 40 expected on its line.
    backend.onJson(
        "POST", "/api/app/stock/stock-transactions",
        R"({"data":{"stockId":"s1","companyPeriodId":"p1","itemsCount":1,"currencyCode":"TRY",)"
        R"("itemsAmountTotal":40,"items":[{"source":70,"stockId":"s1",)"
        R"("tranMeasureUnitId":"u-adet","multiplier":1,"quantity":4,"unitPrice":10,)"
        R"("currencyExchangeRate":1,"transCurrencyCode":"TRY",)"
        R"("tranMeasureUnitName":"Adet","stockDefaultMeasureUnitName":"Adet",)"
        R"("warehouseName":"Merkez Depo","invoiceDocNo":"GF-1"}]}})");
    // Two units, so the row measureUnitRow_1 stands for the whole list having been drawn.
    backend.onJson("GET", "/api/app/company-measurement-unit",
                   R"({"data":[{"id":"m1","name":"Koli","code":"XBX","isDefault":false},)"
                   R"({"id":"m2","name":"Adet","code":"C62","seedId":1,"isDefault":true}]})");
    backend.onJson("POST", "/api/app/company-measurement-unit",
                   R"({"status":{"success":true},"data":{"id":"m3"}})");

    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");

    // A conversion for the first product: a box of twelve.
    tap("stockRow_0");
    ASSERT_TRUE(driver.find("optionsSheet"));
    tap("optionTile_stock_conversions");
    waitForPage("StockConversionListPage");
    ASSERT_TRUE(driver.find("conversionRow_0"));
    screenshot("stock_conversion_list");
    tap("addActionButton");
    ASSERT_TRUE(driver.find("StockConversionFormSheet", 5s));
    EXPECT_EQ(textOf("leftUnit"), tr("please_select_an_unit"));
    // The right side is the stock's own unit and is set without a choice; the left one must be
    // picked.
    EXPECT_EQ(textOf("rightUnit"), "Adet");
    // Submitted with nothing chosen, so the sheet must stay open and name what is missing before
    // it is filled in below.
    tap("conversionSubmit");
    waitForMessage(tr("required_fields_error"));
    pickFromWheel("leftUnitBox", 0);
    ASSERT_TRUE(test::waitUntil([&] { return textOf("leftUnit") == "Kilogram"; }));
    type("to_be_quantity_input", "12");
    // The sentence is put together from the unit and the quantity, so it is polled until both have
    // reached it; the text it holds goes into the message on failure.
    ASSERT_TRUE(test::waitUntil([&] {
        return textOf("conversionSentence") == "1 Kilogram Zeytinyağı 12 Adet'ye eşit";
    })) << textOf("conversionSentence").toStdString();
    screenshot("stock_conversion_sheet");
    tap("conversionSubmit");
    waitForMessage(tr("stock_conversion_created_successfully"));
    const auto sent = backend.requestsTo("POST", "/api/app/stock-measurement-conversion");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent.front().body.toStdString());
    EXPECT_EQ(body.at("measureUnitId"), "u-kg");
    // One Kilogram equals 12 Adet, sent as the fraction 12 / 1.
    EXPECT_EQ(body.at("multiplier").to_number<double>(), 12.0);
    EXPECT_EQ(body.at("divider").to_number<double>(), 1.0);
    // The sheet has to be gone before the pop, so that the pop acts on the page and not on a sheet
    // still closing.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("StockConversionFormSheet"); }));
    navigator().pop();
    waitForPage("StockPage");

    // Its movements.
    tap("stockRow_0");
    ASSERT_TRUE(driver.find("optionsSheet"));
    tap("optionTile_stock_transactions");
    waitForPage("StockTransPage");
    ASSERT_TRUE(driver.find("tranRow_0"));
    EXPECT_EQ(textOf("tranCount"), tr("piece").replace("@PIECE", "1"));
    QQuickItem *amount = test::PageDriver::findIn(driver.find("tranRow_0"), "tranAmount");
    ASSERT_NE(amount, nullptr);
    // The quantity 4 times the unit price 10, with the currency code as the reply gives it.
    EXPECT_EQ(amount->property("shownText").toString(), "40 TRY")
        << "the line amount names its currency as its price does";
    screenshot("stock_transactions");
    tap("filterButton");
    ASSERT_TRUE(driver.find("StockTransFilterSheet", 5s));
    screenshot("stock_transactions_filter");
    tap("tranFilterCancel");
    // As with the conversion sheet, the filter must be closed before the next page is pushed.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("StockTransFilterSheet"); }));

    // The company's own units; the one of the system cannot be edited.
    navigator().pushNamed("/measure-unit");
    waitForPage("MeasureUnitPage");
    ASSERT_TRUE(driver.find("measureUnitRow_1", 5s));
    screenshot("measure_unit_list");
    tap("addActionButton");
    waitForPage("MeasureUnitFormPage");
    // An empty save first, which must be refused. The single request counted at the end shows that
    // it sent nothing.
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    type("name_input", "Paket");
    type("abbreviation_input", "PK");
    type("scheme_input", "UN");
    pickFromWheel("universal_code_input", 1);
    screenshot("measure_unit_form");
    tap("saveButton");
    waitForMessage(tr("measure_unit_add_success"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/measure-unit", 5s));
    const auto units = backend.requestsTo("POST", "/api/app/company-measurement-unit");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(boost::json::parse(units.front().body.toStdString()).at("name"), "Paket");
}

TEST_F(StockPagesTest, AnOwnUnitOpensInItsFieldsAndWhatIsChangedThereIsPut)
{
    backend.onJson("GET", "/api/app/company-measurement-unit",
                   R"({"data":[{"id":"m1","name":"Koli","abbreviation":"KL","code":"XBX",)"
                   R"("scheme":"UN","isDefault":false}]})");
    backend.onJson("PUT", "/api/app/company-measurement-unit",
                   R"({"status":{"success":true},"data":{"id":"m1"}})");
    // Replaces SetUp's units with ones that carry codes. The form's box shows name and code
    // together, "Koli (XBX)", and XBX is also the code of the company's own unit m1.
    backend.onJson("GET", "/api/app/definitions/measurement-units",
                   R"({"data":[{"id":"u-koli","name":"Koli","code":"XBX","isDefault":false},)"
                   R"({"id":"u-adet","name":"Adet","code":"C62","isDefault":true}]})");
    navigator().pushNamed("/measure-unit");
    waitForPage("MeasureUnitPage");
    ASSERT_TRUE(driver.find("measureUnitRow_0", 5s));

    // The unit's fields show in the boxes as loaded.
    MeasureUnitViewModel &units = locator.get<MeasureUnitViewModel>();
    // Opens the form through the view model and waits for its task, so the unit is loaded before
    // the boxes are read.
    test::awaitTask(units.openForm(QStringLiteral("m1")));
    waitForPage("MeasureUnitFormPage");
    EXPECT_EQ(textOf("name_input"), "Koli");
    EXPECT_EQ(textOf("abbreviation_input"), "KL");
    EXPECT_EQ(textOf("scheme_input"), "UN");
    EXPECT_EQ(textOf("universal_code_input"), "Koli (XBX)");

    // Changes one field only. The checks on the request then show that the abbreviation, code and
    // scheme go back as they were loaded.
    type("name_input", "Koli 12");
    tap("saveButton");
    waitForMessage(tr("measure_unit_update_success"));
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/measure-unit", 5s));
    const auto put = backend.requestsTo("PUT", "/api/app/company-measurement-unit");
    ASSERT_EQ(put.size(), 1u);
    // The object is kept by value, because the parsed document it comes from is a temporary that
    // ends with this statement.
    const auto body = boost::json::parse(put.front().body.toStdString()).as_object();
    EXPECT_EQ(body.at("id").as_string(), "m1");
    EXPECT_EQ(body.at("name").as_string(), "Koli 12");
    EXPECT_EQ(body.at("abbreviation").as_string(), "KL");
    EXPECT_EQ(body.at("code").as_string(), "XBX");
    EXPECT_EQ(body.at("scheme").as_string(), "UN");
}

// Quantities with a fraction read as a Turkish reader writes them, with the comma, on every
// stock page that draws one: the balances' grid and panel, a conversion's row, a movement's
// line; and the movements' export sheet is named for what it does.
TEST_F(StockPagesTest, QuantitiesReadWithTheirCommaAndTheExportSheetSaysExport)
{
    // The quantities agree: 30.5 less 8.25 leaves 22.25, and 1500 less 0 leaves 1500. The two rows
    // use different units, so their remainders cannot be added into one total.
    backend.onJson("GET", "/api/app/stock/balance",
                   R"({"items":[{"warehouseId":"w1","warehouseName":"Merkez Depo",)"
                   R"("measureUnitName":"Kilogram","quantityIn":30.5,"quantityOut":8.25,)"
                   R"("rem":22.25},{"warehouseId":"w2","warehouseName":"Yan Depo",)"
                   R"("measureUnitName":"Adet","quantityIn":1500,"quantityOut":0,"rem":1500}]})");
    backend.onJson("GET", "/api/app/stock-measurement-conversion/by-stock-id/s1",
                   R"({"data":[{"id":"k1","stockId":"s1","measureUnitId":"u-kg",)"
                   R"("multiplier":2.5,"divider":1,"measurementName":"Kilogram"}]})");
    // The figures fit together: 7.25 at 520 makes 3770, and 7.25 Kilogram at 2.5 Adet each makes
    // 18.125 Adet, the number the line must show.
    backend.onJson(
        "POST", "/api/app/stock/stock-transactions",
        R"({"data":{"stockId":"s1","companyPeriodId":"p1","itemsCount":1,"currencyCode":"TRY",)"
        R"("itemsAmountTotal":3770,"items":[{"source":130,"stockId":"s1",)"
        R"("tranMeasureUnitId":"u-kg","multiplier":-1,"quantity":7.25,"unitPrice":520,)"
        R"("currencyExchangeRate":1,"transCurrencyCode":"TRY",)"
        R"("measureUnitConversionMultiplier":2.5,"measureUnitConversionDivider":1,)"
        R"("tranMeasureUnitName":"Kilogram","stockDefaultMeasureUnitName":"Adet",)"
        R"("warehouseName":"Merkez Depo"}]}})");

    // From the first product's menu to one of its pages, once its first row is there.
    const auto open = [&](const char *option, const char *page, const char *row) {
        if (!driver.waitAtRest(driver.topPage()))
            return false;
        tap("stockRow_0");
        if (!driver.find("optionsSheet"))
            return false;
        tap(QString::fromLatin1(option));
        waitForPage(QString::fromLatin1(page));
        return driver.find(QString::fromLatin1(row)) != nullptr;
    };

    locator.get<StockViewModel>().openList();
    waitForPage("StockPage");
    ASSERT_TRUE(open("optionTile_stock_balances", "StockBalanceListPage", "balanceRow_1"));
    // The joined text covers the order of the columns as well as the format: a comma before
    // decimals, and in the next row a point between thousands.
    EXPECT_EQ(textsIn(driver.find("balanceRow_0")).join(" | "),
              "Merkez Depo | Kilogram | 30,5 | 8,25 | 22,25");
    EXPECT_EQ(textsIn(driver.find("balanceRow_1")).join(" | "),
              "Yan Depo | Adet | 1.500 | 0 | 1.500");
    const QStringList totals = textsIn(driver.find("remainingPanel"));
    // Each unit keeps a total of its own, so both numbers must be found in the panel.
    EXPECT_TRUE(totals.contains("22,25")) << totals.join(" | ").toStdString();
    EXPECT_TRUE(totals.contains("1.500")) << totals.join(" | ").toStdString();

    const struct
    {
        const char *option, *page, *row, *line;
    } pages[] = {
        {"optionTile_stock_conversions", "StockConversionListPage", "conversionRow_0",
         "1 Kilogram => 2,5 Adet"},
        {"optionTile_stock_transactions", "StockTransPage", "tranRow_0",
         "7,25 Kilogram x 520,00 TL  →  18,125 Adet"},
    };
    for (const auto &shown : pages) {
        SCOPED_TRACE(shown.page);
        // Each round first leaves the page opened before it: the balances in the first round, the
        // conversions in the second.
        navigator().pop();
        waitForPage("StockPage");
        ASSERT_TRUE(open(shown.option, shown.page, shown.row));
        const QStringList texts = textsIn(driver.find(QString::fromLatin1(shown.row)));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown.line)))
            << texts.join(" | ").toStdString();
    }
    // The loop ends with the movements page still open, so this is that page's export button.
    tap("exportButton");
    ASSERT_TRUE(driver.find("optionsSheet", 5s));
    EXPECT_EQ(textOf("optionsSheetTitle"), tr("other"));
}

// A picker closes where it opened: the focus is back on its own field with nothing selected,
// and the form stands where it stood.
TEST_F(StockPagesTest, ClosingTheUnitWheelLeavesTheFocusOnItsFieldAndTheFormInPlace)
{
    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");
    tap("addActionButton");
    waitForPage("StockFormPage");
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("default_measurement_unit_input") == "Adet"; }));
    ASSERT_TRUE(driver.waitUntilStill());
    QQuickItem *field = driver.find("default_measurement_unit_input");
    ASSERT_NE(field, nullptr);
    // The nearest ancestor that scrolls is the form's own scroller. It is matched by class name,
    // which needs no header for the class.
    QQuickItem *scroller = nullptr;
    for (QQuickItem *up = field->parentItem(); up && !scroller; up = up->parentItem())
        if (up->inherits("QQuickFlickable"))
            scroller = up;
    ASSERT_NE(scroller, nullptr);
    // Both ways in and out go through the same checks. The second round starts from the state the
    // first one left, with Kilogram already chosen.
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "Enter and Escape" : "tap and complete");
        driver.scrollIntoView(field);
        if (byKeyboard) {
            field->forceActiveFocus(Qt::TabFocusReason);
            driver.pressKey(Qt::Key_Return);
        } else {
            tap("default_measurement_unit_input");
        }
        // A key pressed while the wheel is still opening might not reach it, so it must have come
        // to rest first.
        ASSERT_TRUE(driver.waitAtRest(driver.find("wheelPicker")));
        // Read with the wheel open, after scrollIntoView may have moved the form, so the
        // comparison below covers the closing alone.
        const qreal before = scroller->property("contentY").toReal();
        // In the first round Up goes from Adet, second in the list, to Kilogram, the first. In the
        // second round Kilogram is already chosen, so leaving by Escape must show the same name.
        driver.pressKey(Qt::Key_Up);
        if (byKeyboard)
            driver.pressKey(Qt::Key_Escape);
        else
            tap("wheelComplete");
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
        // A late jump of the focus or the form would come after the modal is gone. Without this
        // pause the checks could pass too early.
        test::spinFor(300ms);
        EXPECT_EQ(textOf("default_measurement_unit_input"), "Kilogram");
        EXPECT_EQ(driver.focusedName(), "default_measurement_unit_input");
        // Empty means that regaining the focus did not select the field's text.
        EXPECT_EQ(driver.focusedItem()->property("selectedText").toString(), QString());
        EXPECT_EQ(scroller->property("contentY").toReal(), before) << "the form has not moved";
        EXPECT_EQ(driver.unseenFocus(), QString());
    }
}

// Back from a row's page the list stands where it stood, so that the next row menu opens on
// the row the user sees.
TEST_F(StockPagesTest, BackFromARowsPageTheListKeepsItsPosition)
{
    QStringList many;
    // Makes s1 to s30, shown as stockRow_0 to stockRow_29. The temporary byte arrays live until
    // the call ends, by which time the text has been copied into the result.
    for (int i = 1; i <= 30; ++i)
        many << stockPagesStock(QStringLiteral("s%1").arg(i).toUtf8().constData(),
                                QStringLiteral("Ürün %1").arg(i).toUtf8().constData());
    backend.onJson("GET", stockPagesQueryPath, stockListJson(many));
    // Every stock gets an empty conversion list, because the row to be tapped is found only after
    // scrolling.
    for (int i = 1; i <= 30; ++i)
        backend.onJson(
            "GET", QStringLiteral("/api/app/stock-measurement-conversion/by-stock-id/s%1").arg(i),
            R"({"data":[]})");
    StockViewModel &stocks = locator.get<StockViewModel>();
    stocks.openList();
    waitForPage("StockPage");
    QQuickItem *list = driver.find("stockRows");
    ASSERT_NE(list, nullptr);
    // Waits for the full count, as a position of 900 makes sense only once the list is long enough
    // to scroll that far.
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() == 30; }, 5s));
    list->setProperty("contentY", 900);
    ASSERT_TRUE(driver.waitUntilStill());
    // A row wholly in the middle of the list's view.
    QString name;
    // Takes the first row that lies wholly in view, starting at index 5. Rows that the list has
    // not created are not found and are passed over.
    for (int i = 5; i < 30 && name.isEmpty(); ++i) {
        QQuickItem *row = test::PageDriver::findIn(list, QStringLiteral("stockRow_%1").arg(i));
        if (!row)
            continue;
        // Measured in the list's own coordinates, where 0 is the top edge of the view. A row from
        // -10 to 70 is cut off at the top and does not qualify, while one from 10 to 90 does if
        // the list is at least 90 high.
        const QRectF box = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        if (box.top() >= 0 && box.bottom() <= list->height())
            name = row->objectName();
    }
    ASSERT_FALSE(name.isEmpty());
    // Read once the list is still and the row is chosen, so it is the position the user leaves
    // from.
    const qreal before = list->property("contentY").toReal();
    // A list standing at 0 would pass the comparison below even if it lost its position, so the
    // test insists on a scrolled one.
    ASSERT_GT(before, 0);
    tap(name);
    ASSERT_TRUE(driver.find("optionsSheet"));
    tap("optionTile_stock_conversions");
    waitForPage("StockConversionListPage");
    navigator().pop();
    waitForPage("StockPage");
    // Compares only after movement has ended, so a position that is restored and then lost again
    // would still be noticed.
    ASSERT_TRUE(driver.waitUntilStill());
    EXPECT_EQ(list->property("contentY").toReal(), before);
    // The focus may come back a little after the page, so it is polled, whereas the position above
    // must already be right.
    EXPECT_TRUE(test::waitUntil([&] { return driver.focusedName() == name; }))
        << "the keyboard is back on the row, not on " << driver.focusedName().toStdString();
}
