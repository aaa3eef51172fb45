#include "app/Bootstrap.h"
#include "features/company/CompanyStore.h"
#include "features/company/SettingsViewModel.h"
#include "features/home/HomeViewModel.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "features/marketplace/MarketplaceOrderItemViewModel.h"
#include "features/marketplace/MarketplaceOrderViewModel.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "features/marketplace/QuickMarketplaceViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "tests/app/PageFixture.h"
#include "tests/support/Settled.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString marketplacePagesConnectionsPath = QStringLiteral("/api/app/company-marketplace");
const QString marketplacePagesOrdersPath = QStringLiteral("/api/app/marketplace-order");
const QString itemsPath = QStringLiteral("/api/app/marketplace-order-item");
const QString marketplacePagesMultiplePath = QStringLiteral(
    "/api/app/marketplace-order-invoice/multiple-draft-invoices-from-marketplace-order");

const char *connections
    = R"({"status":{"success":true},"data":[)"
      R"({"id":"m1","name":"Trendyol Mağazam","type":10,"isActive":true,)"
      R"("trendyol":{"supplierId":42,"apiKey":"key-1","apiSecretKey":"secret-1"}},)"
      R"({"id":"m2","name":"HB Mağazam","type":20,"isActive":true,)"
      R"("hepsiBurada":{"merchantId":"m-7","password":"parola-1"}}]})";

QString order(const char *id, const char *number, int status, const char *extra = "")
{
    return QStringLiteral(
               R"({"id":"%1","companyMarketplaceId":"m1","orderNumber":"%2",)"
               R"("customerName":"Ayşe","customerLastName":"Kaya",)"
               R"("customerFullName":"Ayşe Kaya","customerIdentityNumber":"12345678901",)"
               R"("orderDate":"2026-03-10T09:30:00Z","currencyId":949,)"
               R"("totalPrice":349.9,"status":%3,"type":10,"orderItemsCount":2,)"
               R"("isInvoiced":false,"invoicedByTheProvider":false%4})")
        .arg(id, number)
        .arg(status)
        .arg(QString::fromUtf8(extra));
}

QByteArray orders(const QStringList &items)
{
    return QStringLiteral(R"({"totalCount":%1,"totalAmount":699.8,"items":[%2]})")
        .arg(items.size())
        .arg(items.join(u','))
        .toUtf8();
}

// The marketplace pages in the real window, with company c1 and its period current.
class MarketplacePagesTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[]}]})");
        backend.onJson("GET", marketplacePagesConnectionsPath, connections);
        backend.onJson("GET",
                       "/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts",
                       R"({"status":{"success":true},"data":2})");
        backend.onJson("GET", "/api/app/company-invoice-template",
                       R"({"totalCount":1,"items":[{"id":"t-a1","type":30,"name":"Pazaryeri",)"
                       R"("docNoPrefix":"PZR"}]})");
        backend.onJson("GET", marketplacePagesOrdersPath,
                       orders({order("o1", "TY-1001", 20), order("o2", "TY-1002", 60)}));
        backend.onJson("GET", itemsPath,
                       R"({"status":{"success":true},"data":[)"
                       R"({"productName":"Seramik Kupa","productCode":"KP-1","quantity":2,)"
                       R"("amount":150,"vat":60,"vatRate":0.2,"discount":0,"totalPrice":360},)"
                       R"({"productName":"Tabak","productCode":"TB-2","quantity":1,"amount":40,)"
                       R"("discount":5,"discountRate":0.1,"commission":4,"commissionRate":0.1,)"
                       R"("totalPrice":43}]})");
        // The prepared request goes to no marketplace of the build's list.
        backend.onJson("POST",
                       "/api/app/marketplace-trendyol-order/verify-configuration-prepare-payload",
                       R"({"status":{"success":true},"data":{"url":"http://127.0.0.1:9/check",)"
                       R"("headers":{"Authorization":"Basic c2VjcmV0"}}})");
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        companies.setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    }
    void waitForRest() { ASSERT_TRUE(test::waitUntilSettled()); }
    void confirm()
    {
        ASSERT_TRUE(test::waitUntil([&] {
            return modals().count() >= 1
                && modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
        }));
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    }
};

} // namespace

TEST_F(MarketplacePagesTest, EveryRouteOpensWithoutAWarning)
{
    expectRoutesOpen({
        {"/marketplace-orders", "MarketplaceOrdersPage"},
        {"/marketplace-conf", "MarketplaceConfPage"},
        {"/marketplace-order-detail", "MarketplaceOrderDetailPage"},
        {"/quick-marketplace", "QuickMarketplacePage"},
    });
}

TEST_F(MarketplacePagesTest, MainRoadFromSettingsToAnOrdersDetailAndAConnectionsForm)
{
    // The settings entry reads the connections first, then opens the orders.
    locator.get<SettingsViewModel>().tapEntry(QStringLiteral("marketplace"));
    waitForPage("MarketplaceOrdersPage");
    ASSERT_TRUE(driver.find("orderRow_1", 5s));
    waitForRest();
    EXPECT_EQ(textOf("orderNo_o1"), tr("order_no").replace("@ORDER", "TY-1001"));
    EXPECT_EQ(textOf("filterDropdownLabel"), tr("this_year")) << "the range in use is named";
    screenshot("marketplace_orders");

    // An order's sheet: a cancelled one cannot become a draft invoice.
    tap("orderCard_o2");
    ASSERT_TRUE(driver.find("optionsSheet"));
    QQuickItem *convert = driver.find("optionTile_convert_order_to_invoice");
    ASSERT_TRUE(convert);
    EXPECT_FALSE(convert->property("enabled").toBool());
    modals().closeTop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("optionsSheet"); }));

    tap("orderCard_o1");
    ASSERT_TRUE(driver.find("optionsSheet"));
    screenshot("marketplace_order_sheet");
    tap("optionTile_see_order_details");
    waitForPage("MarketplaceOrderDetailPage");
    waitForRest();
    EXPECT_EQ(
        backend.requestsTo("GET", itemsPath).back().query.queryItemValue("MarketplaceOrderId"),
        "o1");
    EXPECT_EQ(textOf("detailConnection_value"), "Trendyol Mağazam");
    ASSERT_TRUE(driver.find("orderProduct_1"));
    EXPECT_FALSE(driver.find("orderProductDivider_1")) << "the last product has no divider";
    screenshot("marketplace_order_detail");
    navigator().pop();
    ASSERT_TRUE(driver.waitForRoute(navigator(), "/marketplace-orders", 5s));

    // Export mode: picking and unpicking the one open order leaves it again.
    tap("orderExportButton");
    ASSERT_TRUE(driver.find("optionTile_shipping_export"));
    tap("optionTile_shipping_export");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("orderSelectAll"); }));
    tap("orderCard_o1");
    EXPECT_EQ(textOf("orderCounter").left(2), "2/") << "every open order picked counts them all";
    tap("orderCard_o1");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("orderFilterButton"); }));

    // The connections, and a new one whose check the relay refuses: the form keeps its text.
    tap("topBarMore");
    waitForPage("MarketplaceConfPage");
    ASSERT_TRUE(driver.find("confRow_1"));
    EXPECT_EQ(textOf("confAccount_m2"), "m-7");
    screenshot("marketplace_connections");
    tap("addActionButton");
    ASSERT_TRUE(driver.find("MarketplaceConfFormSheet", 5s));
    waitForRest();
    type("conf_name_input", "Yeni Mağaza");
    type("conf_supplier_id_input", "4x2");
    EXPECT_EQ(textOf("conf_supplier_id_input"), "42") << "letters do not appear";
    type("conf_api_key_input", "anahtar");
    type("conf_api_secret_input", "gizli");
    // TextInput.Password: the secret is hidden while typed.
    EXPECT_EQ(driver.find("conf_api_secret_input")->property("echoMode").toInt(), 2);
    screenshot("marketplace_connection_form");
    tap("confApply");
    waitForMessage(tr("marketplace_relay_refused"));
    EXPECT_TRUE(backend.requestsTo("POST", marketplacePagesConnectionsPath).empty())
        << "nothing saved";
    EXPECT_TRUE(driver.isShown("MarketplaceConfFormSheet"));
    EXPECT_EQ(textOf("conf_name_input"), "Yeni Mağaza");
}

TEST_F(MarketplacePagesTest, QuickMarketplacePicksOrdersAndShowsTheDraftInvoiceResults)
{
    backend.onJson("GET", marketplacePagesOrdersPath,
                   orders({order("o1", "TY-1001", 20), order("o3", "TY-1003", 50)}));
    QuickMarketplaceViewModel &quick = locator.get<QuickMarketplaceViewModel>();
    test::awaitTask(quick.getQuickMarketplaceOrders());
    navigator().pushNamed("/quick-marketplace");
    waitForPage("QuickMarketplacePage");
    ASSERT_TRUE(driver.find("quickMarketplaceRow_1"));
    EXPECT_EQ(textOf("filterDropdownLabel"), tr("this_year"));
    EXPECT_FALSE(driver.isShown("quickMarketplaceActions")) << "nothing picked, no actions";
    tap("quickMarketplaceSelectAll");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("quickMarketplaceActions"); }));
    screenshot("quick_marketplace");

    backend.onJson(
        "POST", marketplacePagesMultiplePath,
        R"({"status":{"success":true},"data":[{"orderNumber":"TY-1001","isSuccess":true},)"
        R"({"orderNumber":"TY-1003","isSuccess":false,"errorMessage":"Vergi no yok"}]})");
    // What the home reload after the run asks for.
    backend.onJson("GET", "/api/app/app-notification/notifications", R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-query/invoices", R"({"totalCount":0,"items":[]})");
    backend.onJson("GET", "/api/app/invoice-query/invoice-counts/p1", R"({"data":[]})");
    backend.onJson("POST", "/api/app/company/get-company-balance",
                   R"({"data":{"companyPeriodId":"p1"}})");
    tap("quickMarketplaceActions");
    ASSERT_TRUE(driver.find("QuickMarketplaceActionsSheet"));
    tap("quickActionDraftInvoices");
    confirm();
    ASSERT_TRUE(driver.find("QuickMarketplaceResultSheet", 5s));
    waitForRest();
    EXPECT_EQ(textOf("quickResultFailureMessage_0"), "Vergi no yok");
    EXPECT_EQ(backend.requestsTo("POST", marketplacePagesMultiplePath).size(), 1u);
    EXPECT_TRUE(quick.selectedIds().isEmpty());
    EXPECT_TRUE(test::waitUntilSettled());
    EXPECT_TRUE(snackbars().message().isEmpty()) << snackbars().message().toStdString();
    EXPECT_EQ(locator.get<HomeViewModel>().notInvoicedMarketplaceOrderCount(), 2)
        << "home's reload counts the orders through this feature's load";
    screenshot("quick_marketplace_result");
}

// Home loaded the quick orders; one of them was invoiced on another page since. The page reads
// the orders afresh as it opens, and the invoiced one is neither listed nor left picked.
TEST_F(MarketplacePagesTest, TheQuickPageListsNoOrderInvoicedSinceHomeLoaded)
{
    backend.onJson("GET", marketplacePagesOrdersPath,
                   orders({order("o1", "TY-1001", 20), order("o3", "TY-1003", 50)}));
    QuickMarketplaceViewModel &quick = locator.get<QuickMarketplaceViewModel>();
    test::awaitTask(quick.getQuickMarketplaceOrders());
    quick.toggleOrderSelection("o1");
    quick.toggleOrderSelection("o3");
    backend.onJson("GET", marketplacePagesOrdersPath, orders({order("o3", "TY-1003", 50)}));

    navigator().pushNamed("/quick-marketplace");
    waitForPage("QuickMarketplacePage");
    waitForRest();
    const auto query = backend.requestsTo("GET", marketplacePagesOrdersPath).back().query;
    EXPECT_EQ(query.queryItemValue("IsInvoiced"), "false");
    EXPECT_EQ(query.queryItemValue("InvoicedByTheProvider"), "false");
    ASSERT_TRUE(driver.find("quickMarketplaceRow_0"));
    EXPECT_FALSE(driver.find("quickMarketplaceRow_1")) << "only the order still to invoice";
    EXPECT_EQ(quick.selectedIds(), QStringList {"o3"});
}

// The eye of the connections says what a tap does, and its label takes the tap as its icon does.
TEST_F(MarketplacePagesTest, TheConnectionsEyeIsLabelledWithItsAction)
{
    MarketplaceViewModel &marketplaces = locator.get<MarketplaceViewModel>();
    test::awaitTask(marketplaces.loadCompanyMarketplaces());
    navigator().pushNamed("/marketplace-conf");
    waitForPage("MarketplaceConfPage");
    EXPECT_EQ(driver.find("confShowDisabledLabel")->property("key").toString(), "show")
        << "the active ones are listed: a tap shows the disabled ones";

    tap("confShowDisabledLabel");
    ASSERT_TRUE(test::waitUntil([&] { return marketplaces.confShowDisabled(); }));
    waitForRest();
    EXPECT_EQ(backend.requestsTo("GET", marketplacePagesConnectionsPath)
                  .back()
                  .query.queryItemValue("IsActive"),
              "false");
    EXPECT_EQ(driver.find("confShowDisabledLabel")->property("key").toString(), "hide");

    tap("confShowDisabled");
    ASSERT_TRUE(test::waitUntil([&] { return !marketplaces.confShowDisabled(); }));
    waitForRest();
}

TEST_F(MarketplacePagesTest, TheDetailsProductsFollowTheirListUnderABandPinnedAtTheTop)
{
    MarketplaceOrderItemViewModel &detail = locator.get<MarketplaceOrderItemViewModel>();
    const api::MarketplaceOrderDto shown
        = api::MarketplaceOrderDtoBuilder().setId("o1").setOrderNumber("TY-1001").build();
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many.append(
            QStringLiteral(R"({"productName":"Ürün %1","quantity":1,"totalPrice":%1})").arg(i + 1));
    backend.onJson(
        "GET", itemsPath,
        QStringLiteral(R"({"status":{"success":true},"data":[%1]})").arg(many.join(u',')).toUtf8());
    test::awaitTask(detail.openOrderDetail(shown));
    waitForPage("MarketplaceOrderDetailPage");
    ASSERT_TRUE(driver.find("orderProduct_11"));

    // Scrolled far down, the band sits at the top of the scroll area over the products.
    QQuickItem *scroll = driver.find("orderDetailScroll");
    ASSERT_TRUE(scroll);
    const qreal bottom = scroll->property("contentHeight").toReal() - scroll->height();
    scroll->setProperty("contentY", bottom);
    QQuickItem *band = driver.find("productsBand");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->y(), bottom);
    QQuickItem *details = driver.find("orderDetailsCard");
    ASSERT_TRUE(details);
    EXPECT_LE(details->y() + details->height(), bottom) << "the sections have scrolled out of view";

    // A new list while the page is shown replaces the rows in place.
    backend.onJson("GET", itemsPath,
                   R"({"status":{"success":true},"data":[{"productName":"Tek","quantity":1}]})");
    test::awaitTask(detail.loadOrderItems(shown));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.find("orderProduct_1"); }));
    ASSERT_TRUE(driver.find("orderProduct_0"));
    EXPECT_FALSE(driver.find("orderProductDivider_0")) << "one product, no divider";
}

TEST_F(MarketplacePagesTest, ACompanyWithoutConnectionsGetsTheFormForItsFirstOne)
{
    backend.onJson("GET", marketplacePagesConnectionsPath,
                   R"({"status":{"success":true},"data":[]})");
    locator.get<SettingsViewModel>().tapEntry(QStringLiteral("marketplace"));
    ASSERT_TRUE(driver.find("MarketplaceConfFormSheet", 5s));
    waitForRest();
    EXPECT_NE(navigator().currentRoute(), "/marketplace-orders");
    EXPECT_EQ(textOf("confFormTitle"), tr("no_marketplace_conf"));
    ASSERT_TRUE(driver.find("confQuestion"));
    EXPECT_TRUE(driver.isShown("confMarketplaceSwitch")) << "the first one is a new connection";
    screenshot("marketplace_first_connection");
    backend.clearRequests();
    tap("confQuestionButton");
    EXPECT_TRUE(driver.isShown("MarketplaceConfFormSheet"));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(MarketplacePagesTest, ASavedConnectionAndAnImportGoThroughTheRelayToTheMarketplace)
{
    // A loopback server stands in for both marketplaces; the relays may reach it alone.
    FakeBackend market;
    const RelayOrigins origins({market.baseUrl().toString()});
    locator.get<TrendyolConfService>().relay() = MarketplaceRelay(origins);
    locator.get<HepsiBuradaConfService>().relay() = MarketplaceRelay(origins);
    const auto preparedTo = [&](const char *path) {
        return QStringLiteral(R"({"status":{"success":true},"data":{"url":"%1%2",)"
                              R"("headers":{"Authorization":"Basic c2VjcmV0"}}})")
            .arg(market.baseUrl().toString(), QString::fromLatin1(path))
            .toUtf8();
    };
    const QString trendyolRelay = QStringLiteral("/api/app/marketplace-trendyol-order/");
    const QString hepsiBuradaRelay = QStringLiteral("/api/app/marketplace-hepsi-burada-order/");
    for (const QString &relay : {trendyolRelay, hepsiBuradaRelay}) {
        backend.onJson("POST", relay + "verify-configuration-prepare-payload",
                       preparedTo("/check"));
        backend.onJson("POST", relay + "verify-configuration-process-result",
                       R"({"status":{"success":true}})");
    }
    market.onJson("GET", "/check", R"({"supplierAddresses":[]})");
    backend.onJson("POST", trendyolRelay + "fetch-prepare-payload", preparedTo("/ty-orders"));
    market.onJson("GET", "/ty-orders", R"({"totalPages":1,"content":[{"id":1},{"id":2}]})");
    backend.onJson("POST", trendyolRelay + "fetch-process-result",
                   R"({"status":{"success":true},"data":{"fetchCount":2}})");
    backend.onJson("POST", hepsiBuradaRelay + "fetch-prepare-payload", preparedTo("/hb-orders"));
    market.onJson("GET", "/hb-orders", R"({"items":[{"id":"h1"}]})");
    backend.onJson("POST", hepsiBuradaRelay + "fetch-process-result",
                   R"({"status":{"success":true},"data":{"fetchCount":1}})");
    backend.onJson("POST", marketplacePagesConnectionsPath,
                   R"({"status":{"success":true},"data":{"id":"m9"}})");

    locator.get<SettingsViewModel>().tapEntry(QStringLiteral("marketplace"));
    waitForPage("MarketplaceOrdersPage");
    ASSERT_TRUE(driver.find("orderRow_1", 5s));
    waitForRest();

    // A new connection: checked with the marketplace, then saved.
    tap("topBarMore");
    waitForPage("MarketplaceConfPage");
    tap("addActionButton");
    ASSERT_TRUE(driver.find("MarketplaceConfFormSheet", 5s));
    waitForRest();
    type("conf_name_input", "Yeni Mağaza");
    // Beyond what a JavaScript number holds exactly.
    type("conf_supplier_id_input", "9007199254740993");
    type("conf_api_key_input", "anahtar");
    type("conf_api_secret_input", "gizli");
    tap("confApply");
    waitForMessage(tr("marketplace_conf_create_success"));
    ASSERT_EQ(market.requestsTo("GET", "/check").size(), 1u);
    EXPECT_EQ(market.requestsTo("GET", "/check").front().header("Authorization"), "Basic c2VjcmV0");
    const auto saved = backend.requestsTo("POST", marketplacePagesConnectionsPath);
    ASSERT_EQ(saved.size(), 1u);
    const auto body = boost::json::parse(saved.front().body.toStdString()).as_object();
    EXPECT_EQ(body.at("trendyol").at("apiSecretKey").as_string(), "gizli");
    EXPECT_EQ(body.at("trendyol").at("supplierId"), boost::json::value(9007199254740993LL));
    EXPECT_FALSE(body.contains("hepsiBurada"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("MarketplaceConfFormSheet"); }));
    navigator().pop();
    waitForPage("MarketplaceOrdersPage");
    ASSERT_TRUE(driver.find("orderRow_1", 5s)) << requestsSoFar();

    // The import of both listed connections over the sheet's three days.
    market.clearRequests();
    tap("orderImportButton");
    ASSERT_TRUE(driver.find("optionTile_marketplace_fetch"));
    tap("optionTile_marketplace_fetch");
    ASSERT_TRUE(driver.find("MarketplaceOrderFetchSheet", 5s));
    screenshot("marketplace_import");
    backend.clearRequests();
    tap("orderFetchApply");
    waitForMessage(QStringLiteral("3 Adet sipariş içeri aktarıldı"));
    EXPECT_FALSE(driver.isShown("MarketplaceOrderFetchSheet"));
    EXPECT_EQ(market.requestsTo("GET", "/ty-orders").size(), 1u);
    EXPECT_EQ(market.requestsTo("GET", "/hb-orders").size(), 1u);
    EXPECT_EQ(backend.requestsTo("POST", trendyolRelay + "fetch-process-result").size(), 1u);
    EXPECT_FALSE(backend.requestsTo("GET", marketplacePagesOrdersPath).empty())
        << "the list is read again";
}

// The settings entry after a switch whose periods read failed, or while it loads: a company
// with connections opens its orders, never the form headed as its first connection; a read that
// fails again is told as that failure and opens nothing.
TEST_F(MarketplacePagesTest, TheSettingsEntryWaitsForThePeriodAndNeverTakesAFailedReadForNone)
{
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    const QByteArray active = R"({"data":[{"id":"p1","isActive":true}]})";
    CompanyStore &companies = locator.get<CompanyStore>();
    enum class Road { FailedOnce, Loading, FailsAgain };
    const struct
    {
        const char *name;
        Road road;
    } cases[] = {
        {"the periods read failed, the network back", Road::FailedOnce},
        {"the periods still loading", Road::Loading},
        {"the periods read fails again", Road::FailsAgain},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        while (navigator().canPop())
            navigator().pop();
        backend.clearFailures();
        backend.failAnswer("GET", periodsPath, 1, FakeBackend::refused("Dönemler okunamadı"), true);
        test::awaitTask(companies.getCompanyPeriods(), 20s);
        ASSERT_EQ(companies.periodsState(), CompanyStore::PeriodsState::ReadFailed);
        if (c.road != Road::FailsAgain)
            backend.clearFailures();
        backend.onJson("GET", periodsPath, active);
        if (c.road == Road::Loading) {
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("GET", periodsPath, held);
            runInBackground(companies.getCompanyPeriods());
        }
        backend.clearRequests();
        locator.get<SettingsViewModel>().tapEntry(QStringLiteral("marketplace"));
        if (c.road == Road::Loading) {
            test::spinFor(100ms);
            EXPECT_TRUE(backend.requestsTo("GET", marketplacePagesConnectionsPath).empty())
                << "no connection read before the period";
            ASSERT_TRUE(test::waitUntil([&] { return backend.heldCount("GET", periodsPath) > 0; }))
                << "the periods read never came";
            ASSERT_EQ(backend.answerHeld("GET", periodsPath, FakeBackend::json(active)), 1u);
        }
        if (c.road == Road::FailsAgain) {
            waitForMessage(
                QStringLiteral("Exception: Request Failed after 3 attempts!\nDönemler okunamadı"));
            waitForRest();
            EXPECT_TRUE(backend.requestsTo("GET", marketplacePagesConnectionsPath).empty());
            EXPECT_FALSE(driver.isShown("MarketplaceConfFormSheet"))
                << "a failed read is no company without connections";
            EXPECT_NE(navigator().currentRoute(), "/marketplace-orders");
            continue;
        }
        waitForPage("MarketplaceOrdersPage");
        waitForRest();
        const auto listed = backend.requestsTo("GET", marketplacePagesConnectionsPath);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed.front().query.queryItemValue("CompanyPeriodId"), "p1");
        EXPECT_FALSE(driver.isShown("MarketplaceConfFormSheet"));
    }
}

// A connection's save that waits for the period ends with its sheet: closed meanwhile, nothing
// is checked or saved, and nothing is said; the sheet staying, the save goes on once.
TEST_F(MarketplacePagesTest, AConnectionFormClosedWhileItsSaveWaitsForThePeriodSendsNothing)
{
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    const QString verifyPath = QStringLiteral(
        "/api/app/marketplace-trendyol-order/verify-configuration-prepare-payload");
    CompanyStore &companies = locator.get<CompanyStore>();
    // A loopback server stands in for the marketplace, and takes the check.
    FakeBackend market;
    locator.get<TrendyolConfService>().relay()
        = MarketplaceRelay(RelayOrigins({market.baseUrl().toString()}));
    backend.onJson("POST", verifyPath,
                   QStringLiteral(R"({"status":{"success":true},"data":{"url":"%1/check",)"
                                  R"("headers":{"Authorization":"Basic c2VjcmV0"}}})")
                       .arg(market.baseUrl().toString())
                       .toUtf8());
    backend.onJson("POST",
                   "/api/app/marketplace-trendyol-order/verify-configuration-process-result",
                   R"({"status":{"success":true}})");
    market.onJson("GET", "/check", R"({"supplierAddresses":[]})");
    backend.onJson("POST", marketplacePagesConnectionsPath,
                   R"({"status":{"success":true},"data":{"id":"m9"}})");
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "the sheet closed" : "the sheet stays");
        modals().closeAll();
        while (navigator().canPop())
            navigator().pop();
        navigator().pushNamed("/marketplace-conf");
        waitForPage("MarketplaceConfPage");
        tap("addActionButton");
        ASSERT_TRUE(driver.find("MarketplaceConfFormSheet", 5s));
        waitForRest();
        type("conf_name_input", "Yeni Mağaza");
        type("conf_supplier_id_input", "42");
        type("conf_api_key_input", "anahtar");
        type("conf_api_secret_input", "gizli");
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", periodsPath, held);
        runInBackground(companies.getCompanyPeriods());
        backend.clearRequests();
        snackbars().closeAll();
        tap("confApply");
        test::spinFor(100ms);
        EXPECT_TRUE(backend.requestsTo("POST", verifyPath).empty()) << "nothing before the period";
        if (closed) {
            ASSERT_TRUE(modals().backStep());
            // The sheet's leave animation ends and its items go.
            ASSERT_TRUE(
                test::waitUntil([&] { return !driver.isShown("MarketplaceConfFormSheet"); }));
        }
        ASSERT_TRUE(test::waitUntil([&] { return backend.heldCount("GET", periodsPath) > 0; }))
            << "the periods read never came";
        ASSERT_EQ(
            backend.answerHeld("GET", periodsPath,
                               FakeBackend::json(R"({"data":[{"id":"p1","isActive":true}]})")),
            1u);
        if (closed) {
            test::spinFor(300ms);
            waitForRest();
            EXPECT_TRUE(backend.requestsTo("POST", verifyPath).empty());
            EXPECT_TRUE(backend.requestsTo("POST", marketplacePagesConnectionsPath).empty());
            EXPECT_FALSE(snackbars().isVisible()) << "it ends quietly";
        } else {
            ASSERT_TRUE(
                test::waitUntil([&] { return !backend.requestsTo("POST", verifyPath).empty(); }));
            waitForRest();
            EXPECT_EQ(backend.requestsTo("POST", verifyPath).size(), 1u) << "checked once";
            const auto saved = backend.requestsTo("POST", marketplacePagesConnectionsPath);
            ASSERT_EQ(saved.size(), 1u) << "saved once";
            EXPECT_EQ(boost::json::parse(saved.front().body.toStdString())
                          .as_object()
                          .at("companyPeriodId"),
                      "p1");
            snackbars().closeAll();
        }
    }
}
