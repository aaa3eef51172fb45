/*
 * Drives the view model behind a despatch's line sheet, from a new line's defaults to its save and
 * delete. Text setters and a chosen stock write into one line builder, and the unit, VAT and total
 * texts are read back from it. A submit sends the builder as a POST, or as a PUT when a saved line
 * was selected, then reads the lines and the despatch header again and closes the sheet. The
 * set-up loads rates, units and price types first, because names and defaults are looked up in
 * them. The backend's lines belong to draft d1, so a test that saves or reads lines sets that
 * draft id before it does so.
 */
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/SecondForm.h"
#include "ui_kit/format/AmountInWords.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <boost/json.hpp>

#include <functional>
#include <string>
#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// Creates and changes both go here, a change with the line's id in its body. A delete uses another
// path that holds the id.
const QString outgoingDespatchItemItemPath = QStringLiteral("/api/app/outgoing-despatch/item");
const QString outgoingDespatchItemItemsPath
    = QStringLiteral("/api/app/despatch-query/d1/despatch-items");
const QString outgoingDespatchItemByIdPath
    = QStringLiteral("/api/app/despatch-query/d1/despatch-by-id");

// A stock whose prices are a default purchase price, a sales price and the default sales price.
const QByteArray outgoingDespatchItemStockJson
    = R"({"id":"s1","name":"Çimento","code":"CMT-1","vatPercent":0.1,"otvPercent":0.05,)"
      R"("prices":[{"id":"p-buy","stockPriceTypeId":"pt-buy","measureUnitId":"u-kg","isDefault":true},)"
      R"({"id":"p-sale","stockPriceTypeId":"pt-sale","measureUnitId":"u-kg","isDefault":false},)"
      R"({"id":"p-sale-default","stockPriceTypeId":"pt-sale","measureUnitId":"u-torba",)"
      R"("isDefault":true}]})";

// The price of 120 already includes 20 % VAT, so the total is 120 as well; without the flag it
// would be 144.
const QByteArray savedItemsJson
    = R"({"status":{"success":true},"data":[{"id":"i1","despatchId":"d1","stockId":"s1",)"
      R"("name":"Çimento","measureUnitId":"u-adet","quantity":1,"unitPrice":120,)"
      R"("vatPercent":0.2,"isVatIncluded":true,"totalPrice":120}]})";

class OutgoingDespatchItemTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/item", {}}}, {"/error", {}});
        // The tests start on this route and check that it is still current after a save, which
        // shows that only the sheet was closed.
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"name":"%10","rate":0.1},{"name":"%20","rate":0.2}]})");
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-kg","name":"Kilogram"},{"id":"u-adet","name":"Adet"},)"
                       R"({"id":"u-torba","name":"Torba"}]})");
        // The stock's prices refer to these ids, and type 20 is the one a line's price is chosen
        // from.
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"status":{"success":true},"data":[{"id":"pt-buy","type":10},)"
                       R"({"id":"pt-sale","type":20}]})");
        // The wildcard answers with the same stock for whatever id a saved line asks for.
        backend.onJson("GET", "/api/app/stock-query/*",
                       QByteArray(R"({"status":{"success":true},"data":)")
                           + outgoingDespatchItemStockJson + "}");
        backend.onJson("GET", outgoingDespatchItemItemsPath, savedItemsJson);
        backend.onJson("GET", outgoingDespatchItemByIdPath,
                       R"({"status":{"success":true},"data":{"id":"d1"}})");
        // The answers above must be in place before this call, which reads the definitions from
        // them.
        test::awaitTask(items().initStores());
        // Forgets the set-up's own requests, so that counts and empty checks in a test cover only
        // what that test sent.
        backend.clearRequests();
    }

    OutgoingDespatchItemViewModel &items() { return locator.get<OutgoingDespatchItemViewModel>(); }
    // Parsed anew at each call, so a test can change its copy without touching another's.
    api::StockDto stock() { return stockFromJson(outgoingDespatchItemStockJson); }
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
};

} // namespace

TEST_F(OutgoingDespatchItemTest, ANewLineStartsFromTheDefaultsTheDefinitionsHold)
{
    // Starts a fresh line from what is already loaded, whereas initStores in the set-up did the
    // loading.
    items().initStore();
    auto &line = items().despatchItemBuilder();
    EXPECT_EQ(line.quantity(), 1.0);
    EXPECT_EQ(line.unitPrice(), 0.0);
    // Chosen by its value and not by its place: 10 % comes first in the list. The unit "Adet" is
    // not first either, so taking the first entry would fail here.
    EXPECT_EQ(line.vatPercent(), 0.2);
    EXPECT_EQ(line.measureUnitId(), "u-adet");
    EXPECT_EQ(items().unitPriceText(), "0,0000");
    EXPECT_EQ(items().unitName(), "Adet");
    EXPECT_EQ(items().vatName(), "%20");
    EXPECT_FALSE(items().isUpdateMode());

    // Without a 20 % rate or an "Adet" unit the line has neither.
    backend.onJson("GET", "/api/app/definitions/vat-rates", R"({"data":[{"rate":0.1}]})");
    backend.onJson("GET", "/api/app/definitions/measurement-units",
                   R"({"data":[{"id":"u-kg","name":"Kilogram"}]})");
    // Both definitions are loaded again before the next line starts, as the defaults are taken
    // when a line begins.
    test::awaitTask(locator.get<DefinitionStore>().getVATPercents());
    test::awaitTask(locator.get<DefinitionStore>().getMeasureUnits());
    items().initStore();
    EXPECT_FALSE(items().despatchItemBuilder().vatPercent());
    EXPECT_FALSE(items().despatchItemBuilder().measureUnitId());
}

TEST_F(OutgoingDespatchItemTest, AStockGivesItsFieldsAndTheUnitOfItsDefaultSalesPrice)
{
    items().initStore();
    items().onStockSelect(stock());
    auto &line = items().despatchItemBuilder();
    EXPECT_EQ(line.stockId(), "s1");
    // p-buy is a default but a purchase price, and p-sale is a sales price but no default. Only
    // p-sale-default is both, and it brings the unit u-torba.
    EXPECT_EQ(line.stockPriceId(), "p-sale-default");
    EXPECT_EQ(line.measureUnitId(), "u-torba");
    EXPECT_EQ(line.name(), "Çimento");
    EXPECT_EQ(line.code(), "CMT-1");
    // The stock's 10 % replaces the 20 % the new line started with.
    EXPECT_EQ(line.vatPercent(), 0.1);
    EXPECT_EQ(line.otvPercent(), 0.05);
    EXPECT_EQ(line.unitPrice(), 0.0) << "the unit price is the user's to enter";
    EXPECT_EQ(items().form()->name(), "Çimento");
    EXPECT_EQ(items().unitName(), "Torba");
    EXPECT_EQ(items().vatName(), "%10");

    // A stock with purchase prices only gives no price and no unit.
    api::StockDtoBuilder buying = stock().toBuilder();
    api::ListBuilder<api::StockPriceDto> prices;
    // Keeps the first price only, which is p-buy.
    prices.replace(api::List<api::StockPriceDto>(std::vector {*stock().prices()->begin()}));
    buying.setPrices(std::move(prices));
    items().onStockSelect(buying.build());
    EXPECT_FALSE(items().selectedStockPrice());
    // The unit u-torba from the stock chosen before must be cleared too, or the line would keep a
    // unit that its new stock never gave.
    EXPECT_FALSE(items().despatchItemBuilder().measureUnitId());

    // A name typed over the stock's unties the line from it.
    items().form()->setName("Özel karışım");
    EXPECT_FALSE(items().hasStock());
    EXPECT_FALSE(items().despatchItemBuilder().stockId());
    EXPECT_FALSE(items().despatchItemBuilder().stockPriceId());
    EXPECT_EQ(items().despatchItemBuilder().name(), "Özel karışım");
}

TEST_F(OutgoingDespatchItemTest, TheLineTotalFollowsQuantityPriceAndVat)
{
    items().initStore();
    items().setQuantityText("2");
    items().setUnitPriceText("100");
    // 2 × 100 × 1.2 = 240.
    EXPECT_EQ(items().totalText(), "240,00");
    EXPECT_EQ(items().totalPriceText(), amountInWordsTr(240));

    // The steps run in order on one line, each from the quantity the last one left: 2, 3, 2, 1 and
    // again 1. Reordering the rows changes the expected values.
    struct Case
    {
        const char *name;
        std::function<void()> step;
        double quantity;
    } cases[] = {
        {"increase", [&] { items().increaseQuantity(); }, 3},
        {"decrease", [&] { items().decreaseQuantity(); }, 2},
        {"decrease to one", [&] { items().decreaseQuantity(); }, 1},
        {"never below one", [&] { items().decreaseQuantity(); }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        EXPECT_EQ(items().despatchItemBuilder().quantity(), c.quantity);
        // One unit costs 100 × 1.2 = 120, so a quantity of 3 reads "360,00".
        EXPECT_EQ(items().totalText(), QString::number(int(c.quantity * 120)) + ",00");
    }
    EXPECT_EQ(items().quantityText(), "1,0000");

    // Taking the VAT out of an inclusive price keeps the total the user saw.
    store().setOutgoingDespatchDraftId("d1");
    test::awaitTask(items().getDespatchItemList());
    test::awaitTask(items().onDespatchItemSelect(items().despatchItemList()[0]));
    // The saved price includes its VAT, so nothing is added on top of 120.
    EXPECT_EQ(items().totalText(), "120,00");
    items().removeVat();
    EXPECT_EQ(items().despatchItemBuilder().isVatIncluded(), false);
    // 120 / 1.2 = 100. With the flag now off the total adds the VAT again, 100 × 1.2 = 120, so the
    // price changes and the total does not.
    EXPECT_EQ(items().despatchItemBuilder().unitPrice(), 100.0);
    EXPECT_EQ(items().totalText(), "120,00");
}

// "% 20 KDV'yi çıkar" on a new or typed line, whose VAT-included flag is already off: the VAT
// comes out of the typed price all the same (120 at 20 % is 100), and the total follows.
TEST_F(OutgoingDespatchItemTest, RemovingVatTakesItOutOfATypedPrice)
{
    items().initStore();
    items().form()->setName("Kum");
    items().setUnitPriceText("120");
    ASSERT_EQ(items().despatchItemBuilder().vatPercent(), 0.2);
    ASSERT_EQ(items().despatchItemBuilder().isVatIncluded().value_or(false), false);
    // The flag is off, so VAT is added to the typed price: 120 × 1.2 = 144.
    EXPECT_EQ(items().totalText(), "144,00");
    items().removeVat();
    EXPECT_DOUBLE_EQ(items().despatchItemBuilder().unitPrice().value_or(-1), 100.0);
    EXPECT_EQ(items().unitPriceText(), "100");
    EXPECT_EQ(items().totalText(), "120,00");

    // Once per price: a second tap, or the field echoing the net price, takes nothing more out.
    EXPECT_FALSE(items().canRemoveVat());
    // Writes the shown "100" back as an input field would. The same price must not count as newly
    // typed, or the next removal would bring it to 83.33.
    items().setUnitPriceText(items().unitPriceText());
    items().removeVat();
    EXPECT_DOUBLE_EQ(items().despatchItemBuilder().unitPrice().value_or(-1), 100.0);
    EXPECT_EQ(items().totalText(), "120,00");

    // A price typed anew can lose its VAT again.
    items().setUnitPriceText("1.028,80");
    EXPECT_TRUE(items().canRemoveVat());
    items().removeVat();
    // The second call must change nothing; taking VAT out twice would give about 714.44.
    items().removeVat();
    EXPECT_EQ(items().unitPriceText(), "857,33333");
    // The tolerance allows for the endless decimals of the division.
    EXPECT_NEAR(items().despatchItemBuilder().unitPrice().value_or(-1), 857.333, 0.001);
}

TEST_F(OutgoingDespatchItemTest, ASavedLineReloadsTheLinesAndTheHeaderThenClosesTheSheet)
{
    store().setOutgoingDespatchDraftId("d1");
    backend.onJson("POST", outgoingDespatchItemItemPath,
                   R"({"status":{"success":true},"data":{"id":"i2"}})");
    items().initStore();
    items().showItemForm();
    // The stock also supplies the name, without which the line would be refused.
    items().onStockSelect(stock());
    items().setUnitPriceText("12,5");
    test::awaitTask(items().submit());
    const QJsonObject created = bodyOf(only("POST", outgoingDespatchItemItemPath));
    EXPECT_EQ(created["despatchId"].toString(), "d1");
    EXPECT_EQ(created["stockId"].toString(), "s1");
    EXPECT_EQ(created["name"].toString(), "Çimento");
    EXPECT_EQ(created["unitPrice"].toDouble(), 12.5);
    EXPECT_EQ(sent("GET", outgoingDespatchItemItemsPath), 1u);
    EXPECT_EQ(sent("GET", outgoingDespatchItemByIdPath), 1u) << "the header's totals";
    // The POST answered i2, but the list read afterwards holds i1 alone. The count of 1 therefore
    // follows that list.
    EXPECT_EQ(items().itemCount(), 1);
    EXPECT_EQ(modals().count(), 0) << "the sheet closed, the form stays";
    EXPECT_EQ(navigator().currentRoute(), "/home");

    // A saved line opens with its stock and its change is a PUT of that line.
    backend.clearRequests();
    backend.onJson("PUT", outgoingDespatchItemItemPath,
                   R"({"status":{"success":true},"data":{"id":"i1"}})");
    items().showItemForm();
    // Selecting a saved line also reads its stock, so it has to be awaited before the stock can be
    // checked.
    test::awaitTask(items().onDespatchItemSelect(items().despatchItemList()[0]));
    EXPECT_TRUE(items().isUpdateMode());
    EXPECT_TRUE(items().hasStock());
    items().setQuantityText("3");
    test::awaitTask(items().submit());
    const QJsonObject updated = bodyOf(only("PUT", outgoingDespatchItemItemPath));
    EXPECT_EQ(updated["id"].toString(), "i1");
    EXPECT_EQ(updated["quantity"].toDouble(), 3);
    // Changing the quantity must leave the VAT flag as it was saved, or 120 would be taken as a
    // price without VAT.
    EXPECT_EQ(updated["isVatIncluded"].toBool(), true);
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_FALSE(items().isUpdateMode()) << "a closed sheet starts the next line afresh";
}

// The sheet's save tapped again before its answer sends one line.
TEST_F(OutgoingDespatchItemTest, ASecondSaveWhileSendingSendsNothing)
{
    store().setOutgoingDespatchDraftId("d1");
    FakeBackend::Reply slow
        = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"i2"}})");
    // The delay keeps the first save unanswered while the second is made.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", outgoingDespatchItemItemPath, slow);
    items().initStore();
    items().showItemForm();
    items().onStockSelect(stock());
    items().setUnitPriceText("12,5");
    // Unlike the awaited submit, save returns at once, which lets two calls follow each other as
    // two taps would.
    items().save();
    items().save();
    // Waits for the closed sheet and the loaded lines together, so the count below is taken after
    // the save has run its course.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0 && items().itemCount() == 1; }));
    EXPECT_EQ(sent("POST", outgoingDespatchItemItemPath), 1u);
    EXPECT_EQ(items().itemCount(), 1);
}

TEST_F(OutgoingDespatchItemTest, ARefusedOrIncompleteLineKeepsTheSheetAndTheLine)
{
    store().setOutgoingDespatchDraftId("d1");
    items().initStore();
    items().showItemForm();
    // A new line has a quantity, a rate and a unit from its defaults but no name, and that alone
    // stops it.
    test::awaitTask(items().submit());
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("required_fields_error")));
    EXPECT_TRUE(backend.requests().empty()) << "a line without a name is not sent";

    items().form()->setName("Kum");
    items().setUnitPriceText("7");
    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        // Each round counts its own requests.
        backend.clearRequests();
        backend.onJson("POST", outgoingDespatchItemItemPath, c.body, c.status);
        EXPECT_EQ(failureOf(items().submit()), "Kayıt reddedildi");
        EXPECT_EQ(message(), "Kayıt reddedildi");
        EXPECT_EQ(modals().count(), 1) << "the sheet stays with the line";
        // The line survives the refusal, which is also why the next round can submit again without
        // filling it in.
        EXPECT_EQ(items().form()->name(), "Kum");
        EXPECT_EQ(items().despatchItemBuilder().unitPrice(), 7.0);
        EXPECT_EQ(sent("GET", outgoingDespatchItemItemsPath), 0u);
    }
}

TEST_F(OutgoingDespatchItemTest, DeletingALineAsksFirst)
{
    store().setOutgoingDespatchDraftId("d1");
    backend.onJson("DELETE", "/api/app/outgoing-despatch/*", test::okJson);
    items().askToDelete("i1");
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->contentKey(), "are_you_sure_invoice_item_message");
    topDialog()->cancel();
    // Gives a request sent by mistake after the cancel time to arrive; checking at once could miss
    // it.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(backend.requests().empty());

    items().askToDelete("i1");
    topDialog()->confirm();
    // The header is read again as part of a delete, so its request is the one waited for before
    // the others are counted.
    test::waitUntil([&] { return sent("GET", outgoingDespatchItemByIdPath) == 1; });
    EXPECT_EQ(sent("DELETE", "/api/app/outgoing-despatch/i1/item"), 1u);
    EXPECT_EQ(sent("GET", outgoingDespatchItemItemsPath), 1u);

    backend.onJson("DELETE", "/api/app/outgoing-despatch/*", test::refusedJson, 400);
    // Calls the delete directly, past the dialog, so that its failure can be awaited and read.
    EXPECT_EQ(failureOf(items().deleteDespatchItem(std::string("i1"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

TEST_F(OutgoingDespatchItemTest, APricePickedForTheStockSetsItsUnitAndKeepsTheTypedPrice)
{
    // The answer offers p-kg, a price the stock itself does not list, so the ids checked below can
    // only come from the pick.
    pickStockPrice(items(), stock(),
                   R"({"status":{"success":true},"data":[{"id":"p-kg","stockId":"s1",)"
                   R"("stockPriceTypeId":"pt-sale","measureUnitId":"u-kg","isDefault":false}]})",
                   QStringLiteral("p-kg"));
    EXPECT_EQ(items().selectedStockPrice()->id(), "p-kg");
    EXPECT_EQ(items().despatchItemBuilder().stockPriceId(), "p-kg");
    EXPECT_EQ(items().despatchItemBuilder().measureUnitId(), "u-kg");
    EXPECT_EQ(items().unitName(), "Kilogram");
    // Picking a price changes the price id and the unit, but it must not write over the amount
    // already entered.
    EXPECT_EQ(items().despatchItemBuilder().unitPrice(), 9.0);
}

// A line's sheet closed while its save waits, and another opened (the "+", or another line's
// edit): that sheet's own save goes out, and each answer tells of its own sheet only. The first
// answer leaves the second sheet open with its line and still reads the lines; the second answer
// closes the second sheet.
TEST_F(OutgoingDespatchItemTest, ASecondLineSheetSendsItsOwnSaveWhileTheFirstWaits)
{
    // Two lines with different ids, so the change sent from each sheet can be told apart.
    backend.onJson(
        "GET", outgoingDespatchItemItemsPath,
        R"({"status":{"success":true},"data":[)"
        R"({"id":"i1","despatchId":"d1","stockId":"s1","name":"Kum","measureUnitId":"u-adet",)"
        R"("quantity":1,"unitPrice":120,"vatPercent":0.2,"totalPrice":120},)"
        R"({"id":"i2","despatchId":"d1","stockId":"s1","name":"Cakil","measureUnitId":"u-adet",)"
        R"("quantity":2,"unitPrice":80,"vatPercent":0.2,"totalPrice":160}]})");
    const auto typed
        = [](int n) { return n == 0 ? QStringLiteral("Beton 1") : QStringLiteral("Harc 2"); };
    // Opens the nth new line and returns text that its request body holds. A new line has no id
    // yet, so its typed name has to serve, and the two names must differ.
    const auto newLine = [&](int n) {
        // For the second sheet this closes the first while its save is still waiting, which is the
        // case under test.
        modals().closeAll();
        store().setOutgoingDespatchDraftId("d1");
        items().openNewItem();
        items().onStockSelect(stock());
        items().form()->setName(typed(n));
        items().setUnitPriceText("12,5");
        return typed(n).toUtf8();
    };
    // Does the same for a saved line, which its id identifies in the body.
    const auto savedLine = [&](int n) {
        modals().closeAll();
        store().setOutgoingDespatchDraftId("d1");
        // editItem takes an index into the loaded lines, so they must be there before it is
        // called.
        test::awaitTask(items().getDespatchItemList());
        items().editItem(n);
        // The sheet opens after the call returns; the name is typed only once it is up, so that it
        // lands in the line being edited.
        EXPECT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
        items().form()->setName(typed(n));
        return QByteArray(n == 0 ? R"("id":"i1")" : R"("id":"i2")");
    };
    // Both rows share the path, the save call and the answers; they differ in the method and in
    // how a sheet is opened.
    const auto line = [&](const char *method, std::function<QByteArray(int)> open) {
        test::SecondFormSave f = test::formSave(
            method, outgoingDespatchItemItemPath, outgoingDespatchItemItemsPath, {"/home"},
            std::move(open), [this] { items().save(); }, "", shownTexts,
            [this] { messages().reset(); },
            FakeBackend::json(R"({"status":{"success":true},"data":{"id":"i3"}})"),
            FakeBackend::json(test::refusedJson, 400), QStringLiteral("Kayıt reddedildi"));
        // The second sheet counts as still waiting while exactly one sheet is open.
        f.waiting = [this] { return modals().count() == 1; };
        return f;
    };
    const test::SecondFormRow lines[] = {
        {"a new line", line("POST", newLine)},
        {"a saved line's change", line("PUT", savedLine)},
    };
    // The openers refer to locals of this test, so the rows have to be run before it returns.
    test::saveTwoFormsOfEach(backend, navigator(), lines);
}
