#include "features/despatch/form/IncomingDespatchItemViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "tests/features/despatch/DespatchFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;

namespace {

const QString incomingDespatchItemItemPath = QStringLiteral("/api/app/incoming-despatch/item");
const QString incomingDespatchItemItemsPath
    = QStringLiteral("/api/app/despatch-query/in1/despatch-items");
const QString incomingDespatchItemByIdPath
    = QStringLiteral("/api/app/despatch-query/in1/despatch-by-id");

const QByteArray incomingDespatchItemStockJson
    = R"({"id":"s1","name":"Çimento","code":"CMT-1","vatPercent":0.2,)"
      R"("prices":[{"id":"p-sale","stockPriceTypeId":"pt-sale","measureUnitId":"u-kg"}]})";

// The incoming form's items, with an outgoing draft open at the same time: the items follow the
// incoming draft and its group only.
class IncomingDespatchItemTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/item", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson("GET", "/api/app/definitions/vat-rates",
                       R"({"data":[{"name":"%20","rate":0.2}]})");
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-kg","name":"Kilogram"}]})");
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"status":{"success":true},"data":[{"id":"pt-sale","type":20}]})");
        backend.onJson("GET", incomingDespatchItemItemsPath,
                       R"({"status":{"success":true},"data":[{"id":"i1","stockId":"s1"}]})");
        backend.onJson("GET", incomingDespatchItemByIdPath,
                       R"({"status":{"success":true},"data":{"id":"in1"}})");
        test::awaitTask(items().initStores());
        store().setOutgoingDespatchDraftId("out1");
        store().setIncomingDespatchDraftId("in1");
        backend.clearRequests();
    }

    IncomingDespatchItemViewModel &items() { return locator.get<IncomingDespatchItemViewModel>(); }
    api::StockDto stock() { return stockFromJson(incomingDespatchItemStockJson); }
};

} // namespace

TEST_F(IncomingDespatchItemTest, ItemsAreSavedOnTheIncomingDraftThroughItsGroup)
{
    backend.onJson("POST", incomingDespatchItemItemPath,
                   R"({"status":{"success":true},"data":{"id":"i2"}})");
    items().initStore();
    items().showItemForm();
    items().onStockSelect(stock());
    items().setUnitPriceText("12,5");
    test::awaitTask(items().submit());
    EXPECT_EQ(QJsonDocument::fromJson(only("POST", incomingDespatchItemItemPath).body)
                  .object()["despatchId"],
              "in1");
    EXPECT_EQ(sent("GET", incomingDespatchItemItemsPath), 1u);
    EXPECT_EQ(sent("GET", incomingDespatchItemByIdPath), 1u);
    EXPECT_EQ(items().itemCount(), 1);
    EXPECT_TRUE(locator.get<OutgoingDespatchItemViewModel>().despatchItemList().isEmpty());
    EXPECT_EQ(modals().count(), 0) << "the sheet closed, the form stays";
    EXPECT_EQ(navigator().currentRoute(), "/home");

    backend.onJson("DELETE", "/api/app/incoming-despatch/*", test::okJson);
    test::awaitTask(items().deleteDespatchItem(std::string("i1")));
    EXPECT_EQ(sent("DELETE", "/api/app/incoming-despatch/i1/item"), 1u);
}

TEST_F(IncomingDespatchItemTest, RemovingVatTakesItOutOfTheUnitPrice)
{
    struct Case
    {
        const char *name;
        const char *quantity;
        double unitPrice;
        QString shown;
    } cases[] = {
        {"two at 120 with 20 % VAT", "2", 100.0, QStringLiteral("100")},
        {"a quantity of 0", "0", 0.0, QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        items().initStore();
        items().onStockSelect(stock());
        items().setQuantityText(c.quantity);
        items().setUnitPriceText("120");
        items().despatchItemBuilder().setIsVatIncluded(true);
        items().removeVat();
        EXPECT_DOUBLE_EQ(items().despatchItemBuilder().unitPrice().value_or(-1), c.unitPrice);
        EXPECT_EQ(items().unitPriceText(), c.shown);
    }
}

// The picked price's amount is put into the price box; the box's change handler takes it on to
// the line (the sheet's own test shows that).
TEST_F(IncomingDespatchItemTest, APickedPriceShowsItsAmountInThePriceBox)
{
    pickStockPrice(items(), stock(),
                   R"({"status":{"success":true},"data":[{"id":"p-kg","stockId":"s1",)"
                   R"("stockPriceTypeId":"pt-sale","measureUnitId":"u-kg","unitPrice":7.5}]})",
                   QStringLiteral("p-kg"));
    EXPECT_EQ(items().unitPriceText(), "7,50000") << "in the quantity format";
    EXPECT_EQ(items().despatchItemBuilder().stockPriceId(), "p-kg");
}

// A new line starts with the fixed 20 % VAT only: no unit, quantity or price of its own; a typed
// quantity checks the whole form.
TEST_F(IncomingDespatchItemTest, ANewLineStartsWithItsVatOnlyAndAQuantityChecksTheForm)
{
    items().initStore();
    auto &line = items().despatchItemBuilder();
    EXPECT_EQ(line.vatPercent(), 0.2);
    EXPECT_FALSE(line.measureUnitId());
    EXPECT_FALSE(line.quantity());
    EXPECT_FALSE(line.unitPrice());
    EXPECT_EQ(items().unitPriceText(), "");
    EXPECT_TRUE(items().form()->errors().isEmpty()) << "not red before typing";

    items().setQuantityText("2");
    EXPECT_EQ(items().despatchItemBuilder().quantity(), 2.0);
    EXPECT_FALSE(items().form()->errors().isEmpty()) << "the nameless line is told at once";
    items().form()->setName("Kum");
    items().setQuantityText("3");
    EXPECT_TRUE(items().form()->errors().isEmpty());
}
