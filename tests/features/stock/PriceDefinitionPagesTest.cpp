/*
 * Walks through the price definition pages in a real window, with taps, typed text and key presses
 * against a scripted backend. SetUp starts the app, chooses company c1 and gives it an active
 * period, and each test then opens its page or sheet. Waits stand between the steps because pages,
 * sheets and answers arrive through the event loop, and a tap sent too early would miss its
 * target. The bodies of the recorded requests prove that what was typed and picked reached the
 * backend, and screenshots are written along the way.
 */
#include "api/records/company/CompanyPeriodDto.h"
#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/stock/StockMatchPicker.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"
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

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString listPath = QStringLiteral("/api/app/stock-price-list");
const QString itemsPath = QStringLiteral("/api/app/stock-price-list/items");
// Reading gives all items of a definition at once from itemsPath, while a write to this path
// carries a single item; two stocks added therefore mean two POSTs.
const QString itemPath = QStringLiteral("/api/app/stock-price-list/item");

// prices is raw JSON, one or more price objects with commas between them. The three texts are
// filled in by a single arg() call, so a percent sign in one of them is not taken as a placeholder
// for the next.
QString priceDefinitionPagesStock(const char *id, const char *name, const char *prices)
{
    return QStringLiteral(R"({"id":"%1","name":"%2","companyId":"c1","type":10,"vatPercent":0.2,)"
                          R"("isActive":true,"measureUnitId":"u-adet","prices":[%3]})")
        .arg(id, name, prices);
}

// The numbers of the placeholders decide, not their places in the text: the first arg() call fills
// %1 to %3, the second puts the amount into %4. It stands without quotes, so 425.5 arrives as a
// JSON number.
QString price(const char *id, const char *stockId, const char *type, double amount)
{
    return QStringLiteral(R"({"id":"%1","stockId":"%2","unitPrice":%4,"stockPriceTypeId":"%3",)"
                          R"("isDefault":true,"measureUnitName":"Adet","currencyCode":"TRY",)"
                          R"("currencySymbol":"₺"})")
        .arg(id, stockId, type)
        .arg(amount);
}

// stockPrice is a whole object made by price(). The amount is filled in by a second arg() call
// that scans the inserted texts too, so none of them may contain a placeholder. The price id x
// belongs to no price, which makes a later choice of p1b visible in the request.
QString item(const char *id, const char *stockId, const char *name, const QString &stockPrice,
             double amount)
{
    return QStringLiteral(R"({"id":"%1","companyId":"c1","stockId":"%2","stockPriceListId":"d9",)"
                          R"("stockPriceId":"x","price":%5,"addDiscount":false,"stockName":"%3",)"
                          R"("stockPrice":%4})")
        .arg(id, stockId, name, stockPrice)
        .arg(amount);
}

// The price definition pages in the real window, with the company c1 current.
class PriceDefinitionPagesTest : public test::PageFixture
{
protected:
    // The answers are registered before bootstrap() because the start and the home page already
    // read from the backend. A failed ASSERT in here keeps the test body from running at all.
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version", R"({"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"data":[{"id":"pt-buy","type":10,"typeName":"Alış"},)"
                       R"({"id":"pt-sale","type":20,"typeName":"Satış"}]})");
        // d1 has type 10 and names no acts, d2 has type 20 and the act a1. d2 is inactive as well,
        // which is why its act list offers no adding.
        backend.onJson(
            "GET", listPath,
            R"({"totalCount":2,"items":[{"id":"d1","companyId":"c1","name":"Bayi Fiyatları",)"
            R"("type":10,"isActive":true,"startDate":"2026-01-01T09:00:00Z"},)"
            R"({"id":"d2","companyId":"c1","name":"Toptan","type":20,"isActive":false,)"
            R"("actIds":["a1"]}]})");
        backend.onJson(
            "GET", "/api/app/act-query",
            R"({"totalCount":2,"items":[)"
            R"({"id":"a1","legalName":"Deniz Ltd","taxOfficeName":"Kadıköy","type":10},)"
            R"({"id":"a2","legalName":"Kara A.Ş.","taxOfficeName":"Beşiktaş","type":30}]})");
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", R"({"data":[]})");
        backend.onJson("GET", "/api/app/act-query/multiple-act",
                       R"({"data":[{"id":"a1","legalName":"Deniz Ltd","type":10}]})");
        backend.onJson(
            "GET", "/api/app/stock-query",
            QStringLiteral(R"({"totalCount":2,"items":[%1,%2]})")
                .arg(priceDefinitionPagesStock("s1", "Zeytinyağı",
                                               price("p1", "s1", "pt-sale", 425.5).toUtf8()),
                     priceDefinitionPagesStock("s2", "Peynir",
                                               price("p2", "s2", "pt-buy", 90).toUtf8()))
                .toUtf8());
        backend.onJson("GET", itemsPath, R"({"data":[]})");
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        // Its period as read after the choice: home's and the lists' reads go with it.
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
};

} // namespace

TEST_F(PriceDefinitionPagesTest, EveryRouteOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/stock-price-definition", "StockPriceDefinitionPage"},
        {"/stock-price-definition-form", "StockPriceDefinitionFormPage"},
        {"/stock-price-definition-success", "StockPriceDefinitionSuccessPage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        navigator().pop();
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

TEST_F(PriceDefinitionPagesTest, AFailedFirstStepKeepsTheFormAndADeleteAsksFirst)
{
    navigator().pushNamed("/stock-price-definition");
    waitForPage("definitionRow_0");
    tap("addActionButton");
    waitForPage("StockPriceDefinitionFormPage");
    typeIn("StockPriceDefinitionFormPage", "name_input", "Kış");
    backend.onJson("POST", listPath, R"({"error":{"message":"Bu ad zaten var"}})", 400);
    tap("nextStepButton");
    waitForMessage("Bu ad zaten var");
    EXPECT_FALSE(driver.isShown("StockPriceItemsStep"));
    EXPECT_EQ(textOf("name_input"), "Kış");

    navigator().pop();
    waitForPage("definitionRow_0");
    tap("definitionRow_0");
    waitForPage("optionsSheet");
    backend.onJson("DELETE", listPath + "/*", R"({"status":{"success":true}})");
    tap("optionTile_delete");
    // The question opens on top of the options sheet, which makes two. The DELETE may go only
    // after confirm(), so the request log is read in between.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 2; }));
    EXPECT_TRUE(backend.requestsTo("DELETE", listPath + "/d1").empty());
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    waitForMessage(tr("stock_price_definition_deleted_successfully"));
    EXPECT_EQ(backend.requestsTo("DELETE", listPath + "/d1").size(), 1u);
}

TEST_F(PriceDefinitionPagesTest, TheExpenseMatchStockPickerShowsTheCurrentMatchAndPicks)
{
    std::optional<api::StockDto> picked;
    const auto matched = api::StockDtoBuilder().setId("s2").setName("Peynir").build();
    // The awaited task ends while the sheet is still open. The choice arrives later through the
    // callback, and the optional tells a callback that has not run yet from one that has.
    test::awaitTask(
        showStockMatchPicker(matched, std::nullopt, [&](api::StockDto priceDefinitionPagesStock) {
            picked = priceDefinitionPagesStock;
        }));
    waitForPage("StockMatchPickerSheet");
    waitForPage("currentMatchCard");
    waitForPage("matchPickerRow_0");
    // The backend offers s1 and s2. As s2 is the current match and has its own card, s1 is the
    // only row left and sits at index 0.
    EXPECT_FALSE(driver.isShown("matchPickerRow_1")) << "the current match is not listed again";
    screenshot("stock_match_picker");
    tap("matchPickerRow_0");
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    EXPECT_EQ(picked->id(), "s1");
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(PriceDefinitionPagesTest, MainRoadADefinitionForChosenActsWithItemPricesAndDiscounts)
{
    navigator().pushNamed("/stock-price-definition");
    waitForPage("definitionRow_1");
    EXPECT_EQ(textOf("definitionCount"), tr("piece").replace("@PIECE", "2"));
    screenshot("price_definition_list");

    // The acts of the specific definition, from its row sheet.
    tap("definitionRow_1");
    waitForPage("optionsSheet");
    screenshot("price_definition_options");
    tap("optionTile_show_acts");
    waitForPage("StockPriceDefinitionActListSheet");
    waitForPage("definitionAct_0");
    EXPECT_FALSE(driver.isShown("actListAddAct")) << "an inactive definition takes no acts";
    screenshot("price_definition_act_list");
    // Escape closes the sheet, and the test waits for that, since an open sheet would take the
    // next tap on the page below it.
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));

    // A new definition: name, two acts, then continue.
    tap("addActionButton");
    waitForPage("StockPriceDefinitionFormPage");
    // The first try, without a name, has to stop at the form. It also must not send a create,
    // since the single POST counted below includes this tap.
    tap("nextStepButton");
    waitForMessage(tr("required_fields_error"));
    typeIn("StockPriceDefinitionFormPage", "name_input", "Yaz Kampanyası");
    tap("formAddAct");
    waitForPage("PriceDefinitionActSheet");
    waitForPage("actPickerRow_1");
    EXPECT_FALSE(driver.isShown("actPickerAdd")) << "nothing chosen, nothing to add";
    tap("actPickerRow_0");
    tap("actPickerRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("actPickerCount").startsWith("2/"); }));
    screenshot("price_definition_act_picker");
    tap("actPickerAdd");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    waitForPage("formAct_1");
    screenshot("price_definition_form");

    // The create answers with just an id, and the definition is then read by that id and the
    // company. Both answers have to stand before the tap that starts the chain.
    backend.onJson("POST", listPath, R"({"status":{"success":true},"data":{"id":"d9"}})");
    backend.onJson(
        "GET", listPath + "/d9/by-id/c1",
        R"({"status":{"success":true},"data":{"id":"d9","companyId":"c1","name":"Yaz Kampanyası","type":20,)"
        R"("isActive":true,"actIds":["a1","a2"]}})");
    tap("nextStepButton");
    waitForPage("StockPriceItemsStep");
    const auto created = backend.requestsTo("POST", listPath);
    ASSERT_EQ(created.size(), 1u);
    const auto body = boost::json::parse(created.front().body.toStdString());
    EXPECT_EQ(body.at("name"), "Yaz Kampanyası");
    // Nobody chose a type: 20 follows from the two picked acts, where a definition without acts
    // would be sent as 10.
    EXPECT_EQ(body.at("type").to_number<int>(), 20);
    EXPECT_EQ(body.at("actIds"), boost::json::parse(R"(["a1","a2"])"));

    // Two stocks, each with its preferred price.
    tap("itemsAdd");
    waitForPage("PriceDefinitionStockSheet");
    waitForPage("stockPickerRow_1");
    tap("stockPickerRow_0");
    tap("stockPickerRow_1");
    screenshot("price_definition_stock_picker");
    backend.onJson("POST", itemPath, R"({"status":{"success":true},"data":{"id":"i"}})");
    // Adding the stocks is followed by a read of all items, and the cards are built from this
    // answer. It must therefore be replaced before stockPickerAdd is tapped.
    backend.onJson(
        "GET", itemsPath,
        QStringLiteral(R"({"data":[%1,%2]})")
            .arg(item("i1", "s1", "Zeytinyağı", price("p1", "s1", "pt-sale", 425.5), 425.5),
                 item("i2", "s2", "Peynir", price("p2", "s2", "pt-buy", 90), 90))
            .toUtf8());
    tap("stockPickerAdd");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    waitForPage("itemCard_1");
    EXPECT_EQ(backend.requestsTo("POST", itemPath).size(), 2u);

    // A discount on the first, a price typed on the second, then another stock price.
    typeIn("itemCard_0", "product_and_services_discount_input", "10");
    // Both cards have inputs of the same names, so typing and tapping are limited to one card by
    // its name. The comma in 95,5 is a decimal comma: the request carries 95.5.
    typeIn("itemCard_1", "price_input", "95,5");
    backend.onJson("GET", "/api/app/stock-price",
                   QStringLiteral(R"({"data":[%1,%2]})")
                       .arg(price("p1", "s1", "pt-sale", 425.5), price("p1b", "s1", "pt-buy", 300))
                       .toUtf8());
    tapIn("itemCard_0", "itemPriceSelector");
    waitForPage("ItemStockPriceSheet");
    waitForPage("itemPriceRow_1");
    screenshot("price_definition_item_price_sheet");
    tap("itemPriceRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
    screenshot("price_definition_items");

    backend.onJson("PUT", itemPath, R"({"status":{"success":true},"data":{"id":"i"}})");
    tap("nextStepButton");
    waitForPage("StockPriceDefinitionSuccessPage");
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-definition-success");
    const auto puts = backend.requestsTo("PUT", itemPath);
    ASSERT_EQ(puts.size(), 2u);
    // Filed by item id, because the two saves need not arrive in the order of the cards.
    std::map<std::string, boost::json::object> sent;
    for (const auto &put : puts) {
        auto object = boost::json::parse(put.body.toStdString()).as_object();
        sent[std::string(object.at("id").as_string())] = object;
    }
    // Picking the second price moved the first item from 425.5 to 300 and to the price id p1b,
    // while the discount entered before it stayed: 10 is sent as the fraction 0.1.
    EXPECT_EQ(sent["i1"].at("stockPriceId"), "p1b");
    EXPECT_EQ(sent["i1"].at("price").to_number<double>(), 300.0);
    EXPECT_EQ(sent["i1"].at("discountPercent").to_number<double>(), 0.1);
    EXPECT_EQ(sent["i2"].at("price").to_number<double>(), 95.5);
    screenshot("price_definition_success");
    tap("returnHomepage");
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 5s));
    // The home page's own loads end before the backend goes.
    ASSERT_TRUE(test::waitUntilSettled(10s));
}
