/*
 * Checks how the unit conversions of the selected stock are listed, entered in a sheet, saved and
 * deleted. The conversion view model works on the stock selected in the stock view model, which
 * set-up fills with s1, and without that selection a save sends nothing. A write the backend takes
 * shows a message, closes the sheet it was made on and reads the list again; a refused one leaves
 * the sheet and its input alone. The later tests fail that list read or hold the write's answer,
 * to show that a finished write stays done and that a late answer closes no sheet but its own.
 */
#include "features/stock/StockConversionViewModel.h"
#include "features/stock/StockViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "platform/Navigator.h"
#include "tests/features/stock/StockFixture.h"
#include "tests/support/OpenSheets.h"
#include "tests/support/Settled.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Create and update use this path as it is, a delete appends the conversion's id, and the list
// read appends by-stock-id and the stock's id.
const QString stockConversionViewModelPath
    = QStringLiteral("/api/app/stock-measurement-conversion");

class StockConversionViewModelTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // Adjacent raw strings are joined, so each pair of lines is one object. The two rows are
        // opposites, 12 to 1 and 1 to 12, and k2 has no measurementName, which shows how a row
        // without a name is written.
        backend.onJson("GET", stockConversionViewModelPath + "/by-stock-id/s1",
                       test::listJson({R"({"id":"k1","stockId":"s1","measureUnitId":"u-kg",)"
                                       R"("multiplier":12,"divider":1,"measurementName":"Koli"})",
                                       R"({"id":"k2","stockId":"s1","measureUnitId":"u-kg",)"
                                       R"("multiplier":1,"divider":12})"}));
        backend.onJson("POST", stockConversionViewModelPath, test::idJson);
        backend.onJson("PUT", stockConversionViewModelPath, test::idJson);
        backend.onJson("DELETE", stockConversionViewModelPath + "/*", test::okJson);
        // Set directly, without reading the stock list. The unit u-adet is the base that the
        // quantities are expressed in, and the name Vida appears in the form's sentence.
        stocks().setSelectedStock(api::StockDtoBuilder()
                                      .setId("s1")
                                      .setName("Vida")
                                      .setMeasureUnitId("u-adet")
                                      .setIsActive(true)
                                      .build());
    }

    StockConversionViewModel &vm() { return locator.get<StockConversionViewModel>(); }
    StockViewModel &stocks() { return locator.get<StockViewModel>(); }
};

} // namespace

TEST_F(StockConversionViewModelTest, TheRowMenuOpensTheListOnlyOnceItLoaded)
{
    backend.onJson("GET", stockConversionViewModelPath + "/by-stock-id/s1", test::refusedJson, 400);
    // The dereference relies on the selection made in set-up. The failure both reaches the caller
    // and is told as a message, while the route stays where it was.
    EXPECT_TRUE(failureOf(stocks().openStockConversionList(*stocks().selectedStock())));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/home") << "a failed load opens nothing";

    snackbars().closeAll();
    backend.onJson("GET", stockConversionViewModelPath + "/by-stock-id/s1",
                   test::listJson({R"({"id":"k1","stockId":"s1","measureUnitId":"u-kg",)"
                                   R"("multiplier":12,"divider":1,"measurementName":"Koli"})",
                                   R"({"id":"k2","stockId":"s1","measureUnitId":"u-kg",)"
                                   R"("multiplier":1,"divider":12})"}));
    // The subtitles name the base unit, so the units are in the store before the rows are built.
    test::awaitTask(locator.get<DefinitionStore>().getMeasureUnits());
    test::awaitTask(stocks().openStockConversionList(*stocks().selectedStock()));
    EXPECT_EQ(navigator().currentRoute(), "/stock-conversion-list");
    ASSERT_EQ(vm().rows()->count(), 2);
    EXPECT_EQ(vm().rows()->get(0).value("title"), "Koli");
    EXPECT_EQ(vm().rows()->get(0).value("subtitle"), "1 Koli => 12 Adet");
    EXPECT_EQ(vm().rows()->get(1).value("title"), "-");
    // The quantity is multiplier divided by divider: 12 / 1 gives 12 for the first row and 1 / 12
    // gives 0,08333 for this one. The missing name becomes "-" in the title and leaves two spaces
    // in the subtitle.
    EXPECT_EQ(vm().rows()->get(1).value("subtitle"), "1  => 0,08333 Adet");
}

TEST_F(StockConversionViewModelTest, TheFormOpensReadingTheOtherUnitFirst)
{
    // The units' read refused: the rows still list, and the form reads the units again.
    backend.failAnswer("GET", "/api/app/definitions/measurement-units", 1,
                       FakeBackend::refused("Birimler okunamadı"));
    // The refusal was registered for one answer. This read uses it up, so the form's own read of
    // the units succeeds.
    test::awaitTask(vm().getStockConversionList());
    EXPECT_EQ(vm().rows()->count(), 2);
    test::awaitTask(vm().openConversionForm());
    EXPECT_TRUE(vm().isReverted());
    EXPECT_FALSE(vm().isUpdateMode());
    // A new conversion starts from 1 of the other unit, written with four decimals, and leaves the
    // quantity to be typed empty. The base unit is taken from the selected stock.
    EXPECT_EQ(vm().initialQuantity(), "1,0000");
    EXPECT_EQ(vm().toBeQuantity(), "");
    EXPECT_EQ(vm().baseUnitId(), "u-adet");
    EXPECT_EQ(vm().sentence(), "") << "no sentence without the other unit";
    EXPECT_EQ(modals().count(), 1);

    // For k1, with multiplier 12 and divider 1, the divider fills the first quantity and the
    // multiplier the second.
    test::awaitTask(vm().openConversionForm(vm().stockMeasurementConversionList().at(0)));
    EXPECT_TRUE(vm().isUpdateMode());
    EXPECT_EQ(vm().initialQuantity(), "1,0000");
    EXPECT_EQ(vm().toBeQuantity(), "12,0000");
    EXPECT_EQ(vm().otherUnitId(), "u-kg");
    EXPECT_EQ(vm().sentence(), "1 Kilogram Vida 12 Adet'ye eşit");
    // The units change places and the quantities stay: 1 and 12 are now read from Adet to
    // Kilogram. A flip is therefore another statement, not the same one turned round.
    vm().flipDirection();
    EXPECT_EQ(vm().sentence(), "1 Adet Vida 12 Kilogram'ye eşit");
}

TEST_F(StockConversionViewModelTest, BothDirectionsStoreTheSameStatement)
{
    struct Case
    {
        const char *name;
        bool reverted;
        const char *body;
    };
    // Traced with 2,5 and 10. As opened, 2,5 Kilogram equal 10 Adet, so the multiplier is 10 and
    // the divider 2.5, which makes 4 Adet to a Kilogram. Converted, 2,5 Adet equal 10 Kilogram, so
    // the two change places and the quotient is 0.25. The bodies are compared as text, so the
    // order of the fields and the exponent form, 1E1 for 10, count as well.
    const Case cases[] = {
        {"as opened", true,
         R"({"stockId":"s1","measureUnitId":"u-kg","multiplier":1E1,"divider":2.5E0})"},
        {"converted", false,
         R"({"stockId":"s1","measureUnitId":"u-kg","multiplier":2.5E0,"divider":1E1})"},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        snackbars().closeAll();
        // A new form opens in the reverted direction, so the direction is set after it, and the
        // second case is the one that changes it.
        test::awaitTask(vm().openConversionForm());
        vm().setOtherUnitId("u-kg");
        vm().setIsReverted(c.reverted);
        vm().setInitialQuantity("2,5");
        vm().setToBeQuantity("10");
        vm().submitForm();
        EXPECT_EQ(message(), "T:stock_conversion_created_successfully") << c.name;
        EXPECT_EQ(only("POST", stockConversionViewModelPath).body.toStdString(), c.body) << c.name;
        // The message is there as soon as submitForm() returns, but the reload is polled for.
        // Opening the form reads no list, so the one read since the clear belongs to the save.
        EXPECT_TRUE(test::waitUntil([&] {
            return sent("GET", stockConversionViewModelPath + "/by-stock-id/s1") == 1;
        })) << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
    }
}

TEST_F(StockConversionViewModelTest, BadInputAndRefusalsKeepTheSheetAndWhatWasTyped)
{
    test::awaitTask(vm().getStockConversionList());
    test::awaitTask(vm().openConversionForm(vm().stockMeasurementConversionList().at(0)));
    backend.clearRequests();
    vm().setToBeQuantity("");
    vm().submitForm();
    EXPECT_EQ(message(), "T:required_fields_error");
    vm().setToBeQuantity("12x");
    snackbars().closeAll();
    vm().submitForm();
    EXPECT_EQ(message(), "T:invalid_number");
    // Covers both tries, since the requests were cleared before the first: neither the empty
    // quantity nor 12x got as far as the backend.
    EXPECT_TRUE(backend.requests().empty());

    snackbars().closeAll();
    vm().setToBeQuantity("24");
    backend.onJson("PUT", stockConversionViewModelPath, test::refusedJson, 400);
    vm().submitForm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // Only the second quantity was typed anew, so the divider is still the 1 of k1. The id is what
    // the body of an update has beyond that of a create.
    EXPECT_EQ(
        only("PUT", stockConversionViewModelPath).body.toStdString(),
        R"({"stockId":"s1","measureUnitId":"u-kg","multiplier":2.4E1,"divider":1E0,"id":"k1"})");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(vm().toBeQuantity(), "24");
    EXPECT_EQ(sent("GET", stockConversionViewModelPath + "/by-stock-id/s1"), 0u);

    snackbars().closeAll();
    backend.clearRequests();
    // The answer breaks off inside its body, so there is no refusal text to show. The test
    // therefore asks for some message and not for a certain one.
    backend.on("PUT", stockConversionViewModelPath,
               test::FakeBackend::faulty(test::FakeBackend::Fault::DropMidBody));
    vm().submitForm();
    EXPECT_FALSE(message().isEmpty());
    EXPECT_EQ(modals().count(), 1) << "a dropped answer keeps the sheet open";

    snackbars().closeAll();
    backend.clearRequests();
    stocks().setSelectedStock(std::nullopt);
    // submit() is used here and not submitForm() because it returns a task to await: that no
    // request was sent means something only once the attempt has ended.
    test::awaitTask(vm().submit());
    EXPECT_TRUE(backend.requests().empty()) << "without a stock nothing is sent";
    EXPECT_EQ(modals().count(), 1);
}

TEST_F(StockConversionViewModelTest, DeleteAsksFirstAndClosesTheRowSheetOnSuccess)
{
    test::awaitTask(vm().getStockConversionList());
    // Plays the row's sheet that the delete is asked from, so the confirm dialog makes the second
    // modal.
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    backend.clearRequests();
    vm().confirmDelete("k2");
    ASSERT_EQ(modals().count(), 2);
    EXPECT_TRUE(backend.requests().empty()) << "nothing is deleted before the answer";
    // The dialog's state is carried as a pointer in the modal's properties. value() gives a null
    // pointer when the entry is missing or of another type, hence the check before it is used.
    auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    ASSERT_NE(dialog, nullptr);
    backend.onJson("DELETE", stockConversionViewModelPath + "/*", test::refusedJson, 400);
    dialog->confirm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // Two modals become one: the dialog goes once it is confirmed, whatever the backend says, and
    // the row's sheet waits for a success.
    EXPECT_EQ(modals().count(), 1) << "a refused delete leaves the row sheet open";

    snackbars().closeAll();
    backend.onJson("DELETE", stockConversionViewModelPath + "/*", test::okJson);
    vm().confirmDelete("k2");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "T:stock_conversion_deleted_successfully");
    // The refused try and this one together, as the requests were not cleared in between.
    EXPECT_EQ(sent("DELETE", stockConversionViewModelPath + "/k2"), 2u);
    EXPECT_EQ(modals().count(), 0);
}

// Needs no fixture, since the function works on its two numbers alone. 1 / 12 is shown with five
// decimals, while 12 and 2,5 show that no trailing zeros are added, and the decimal sign is a
// comma.
TEST(StockConversionQuotient, AQuantityInTheTurkishForm)
{
    EXPECT_EQ(conversionQuotientText(12, 1), "12");
    EXPECT_EQ(conversionQuotientText(1, 12), "0,08333");
    EXPECT_EQ(conversionQuotientText(5, 2), "2,5");
}

TEST_F(StockConversionViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    const QString list = stockConversionViewModelPath + "/by-stock-id/s1";
    test::awaitTask(vm().getStockConversionList());
    // Run after the form has opened, so that for an update these values replace those of k1.
    const auto fill = [&] {
        vm().setOtherUnitId("u-kg");
        vm().setInitialQuantity("2");
        vm().setToBeQuantity("10");
    };
    // Each case gives the shared helper a step that opens the sheet, the write, the request to
    // look for and the success text. The delete opens nothing and adds a check of its own: as the
    // list cannot be read again, the view model has to take k2 out of its list itself.
    const WriteCase cases[] = {
        {"create",
         [&] {
             test::awaitTask(vm().openConversionForm());
             fill();
         },
         [&] { vm().submitForm(); }, "POST", stockConversionViewModelPath,
         "T:stock_conversion_created_successfully"},
        {"update",
         [&] {
             test::awaitTask(vm().openConversionForm(vm().stockMeasurementConversionList().at(0)));
             fill();
         },
         [&] { vm().submitForm(); }, "PUT", stockConversionViewModelPath,
         "T:stock_conversion_updated_successfully"},
        {"delete", [] {},
         [&] {
             vm().confirmDelete("k2");
             modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
         },
         "DELETE", stockConversionViewModelPath + "/k2", "T:stock_conversion_deleted_successfully",
         [&] {
             for (const auto &conversion : vm().stockMeasurementConversionList())
                 EXPECT_NE(conversion.id(), "k2") << "the deleted conversion leaves the list";
         }},
    };
    for (const auto &c : cases) {
        // Stops at the first case that fails, because the next would start with that one's sheets
        // and messages still there.
        ASSERT_NO_FATAL_FAILURE(tapWriteTwiceWithItsReadFailing(c, list));
        EXPECT_EQ(modals().count(), 0) << c.name;
    }

    // A retry of the created conversion's sheet updates it.
    test::spinFor(100ms);
    test::awaitTask(vm().openConversionForm());
    fill();
    backend.clearRequests();
    backend.failAnswer("GET", list, 1, FakeBackend::refused("Liste okunamadı"));
    vm().submitForm();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", list) == 1; }));
    // The sheet takes over the id the create was answered with, new-1, even though the list read
    // failed. That id turns the next submit into a PUT.
    ASSERT_TRUE(vm().isUpdateMode()) << "the created conversion is the sheet's";
    backend.clearRequests();
    test::awaitTask(vm().submit());
    EXPECT_EQ(sent("POST", stockConversionViewModelPath), 0u) << "no second conversion";
    EXPECT_EQ(
        boost::json::parse(only("PUT", stockConversionViewModelPath).body.toStdString()).at("id"),
        "new-1");
}

// The conversion sheet's save and the row sheet's delete close the sheet they were made on
// alone: a late answer leaves a sheet opened over it, and after the user closed it or left its
// page it closes nothing. Either write is done and said so, sent once.
TEST_F(StockConversionViewModelTest, ALateWriteClosesOnlyTheSheetItWasMadeOn)
{
    // One way of writing, with the sheet it is made on. openSheet and send are separate so that
    // the requests can be cleared between them.
    struct Write
    {
        const char *name;
        QString method;
        QString path;
        const char *success;
        std::function<void()> openSheet;
        std::function<void()> send;
    };
    const std::vector<Write> writes {
        {"a new conversion", "POST", stockConversionViewModelPath,
         "T:stock_conversion_created_successfully",
         [this] { test::awaitTask(vm().openConversionForm()); },
         [this] {
             vm().setOtherUnitId("u-kg");
             vm().setInitialQuantity("1");
             vm().setToBeQuantity("12");
             vm().submitForm();
         }},
        {"a delete from the row's sheet", "DELETE", stockConversionViewModelPath + "/k2",
         "T:stock_conversion_deleted_successfully",
         [this] { modals().showSheet(QUrl(QStringLiteral("qrc:/Row.qml"))); },
         [this] {
             vm().confirmDelete("k2");
             modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
         }},
    };
    using Road = test::LateRoad;
    // Each case starts with Home.qml, Form.qml and the write's own sheet on top. Answered at once,
    // or after the user closed that sheet, the first two are left. With Other.qml opened over it,
    // the write's sheet goes from beneath and three are left. Leaving the page takes Form.qml and
    // the write's sheet along, so Home.qml is left alone, and the late answer must not close it.
    const struct
    {
        const char *name;
        Road road;
        int sheetsLeft; // of Home.qml, Form.qml and Other.qml, the lowest first
    } cases[] = {
        {"answered at once", Road::Prompt, 2},
        {"answered after another sheet opened over it", Road::AnotherSheetOpened, 3},
        {"answered after the user closed it", Road::SheetClosed, 2},
        {"answered after the user left its page", Road::PageLeft, 1},
    };
    // The local name hides the fixture's method from its own declaration on, so the call needs
    // this->.
    Navigator &navigator = this->navigator();
    const QStringList names {"Home.qml", "Form.qml", "Other.qml"};
    for (const Write &write : writes)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            modals().closeAll();
            snackbars().closeAll();
            test::awaitTask(vm().getStockConversionList());
            navigator.pushNamedAndRemoveAll(QStringLiteral("/home"));
            // Shown before /stock is pushed, so this sheet belongs to the home page, while
            // Form.qml and the write's sheet belong to the page that one case leaves.
            modals().showSheet(QUrl(QStringLiteral("qrc:/Home.qml")));
            navigator.pushNamed(QStringLiteral("/stock"));
            modals().showSheet(QUrl(QStringLiteral("qrc:/Form.qml")));
            write.openSheet();
            FakeBackend::Reply held;
            held.noAnswer = true;
            // The prompt case registers no held reply and gets the plain answer that is already
            // there.
            if (c.road != Road::Prompt)
                backend.on(write.method, write.path, held);
            backend.clearRequests();
            write.send();
            ASSERT_TRUE(test::waitUntil([&] { return sent(write.method, write.path) == 1; }));
            // Taken only after the request is known to be out. A sheet closed before that would
            // test a write that was not sent yet, and not a late answer.
            ASSERT_TRUE(test::takeRoad(c.road, modals(), navigator));
            if (c.road != Road::Prompt) {
                ASSERT_EQ(
                    backend.answerHeld(
                        write.method, write.path,
                        FakeBackend::json(write.method == "DELETE" ? test::okJson : test::idJson)),
                    1u);
            }
            ASSERT_TRUE(test::waitUntilSettled());
            // Compares names and order, not just a count: mid(0, 2) is "Home.qml, Form.qml", so
            // closing the wrong sheet fails even when the number left is right.
            EXPECT_EQ(test::openSheets(modals()), names.mid(0, c.sheetsLeft).join(", "));
            EXPECT_EQ(message(), write.success) << "the write is done";
            EXPECT_EQ(sent(write.method, write.path), 1u) << "sent once";
            // Puts the plain answers back, since a held reply stays registered and would leave a
            // later write waiting.
            backend.onJson("POST", stockConversionViewModelPath, test::idJson);
            backend.onJson("DELETE", stockConversionViewModelPath + "/*", test::okJson);
        }
}
