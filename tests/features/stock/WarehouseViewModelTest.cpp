/*
 * Drives the warehouse list, its form and its sheet actions against a fake HTTP backend and checks
 * the requests sent, the snackbar text, the open modals and the current route. The fixture
 * registers three warehouses that tests pick by id or by position, so their order and flags in
 * that JSON belong to the expectations. A test that starts from the list page calls showList
 * first, which pushes the page, loads the rows and empties the request log so that later counts
 * start at zero. Registering the same method and path again replaces the reply, which is how one
 * test takes the same view model through a refusal and a success.
 */
#include "features/stock/WarehouseViewModel.h"

#include "features/company/SettingsViewModel.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "ui_kit/modals/ConfirmDialogState.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString warehouseViewModelPath = QStringLiteral("/api/app/warehouse");

class WarehouseViewModelTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the registrations below go to the backend it provides.
        StockFixture::SetUp();
        // The rows differ in their active state: w1 is active, w2 is not, and w3 has no isActive
        // at all, which shows how an unknown state is treated. Position 1 is w2, the row the
        // rename steps open.
        backend.onJson("GET", warehouseViewModelPath,
                       test::listJson({R"({"id":"w1","name":"Merkez","companyId":"c1",)"
                                       R"("isDefault":true,"isActive":true})",
                                       R"({"id":"w2","name":"Şube","companyId":"c1",)"
                                       R"("isDefault":false,"isActive":false})",
                                       R"({"id":"w3","name":"Eski","companyId":"c1",)"
                                       R"("isDefault":false})"}));
        backend.onJson("POST", warehouseViewModelPath, test::idJson);
        backend.onJson("PUT", warehouseViewModelPath, test::idJson);
        // The wildcard covers the id and the action behind it, as in /w2/set-default, so one
        // registration answers both set-default and set-active.
        backend.onJson("POST", warehouseViewModelPath + "/*", test::okJson);
        backend.onJson("DELETE", warehouseViewModelPath + "/*", test::okJson);
    }

    // Asks the locator on each call. The tests count on getting the same instance back, since a
    // name set through one call is read or submitted through the next.
    WarehouseViewModel &vm() { return locator.get<WarehouseViewModel>(); }

    // The page is pushed before the load so that a form opened later has /warehouse beneath it to
    // return to. Awaiting the load guarantees that warehouseList().at(1) exists, and the clearing
    // keeps this GET out of the counts a test makes afterwards.
    void showList()
    {
        navigator().pushNamed("/warehouse");
        test::awaitTask(vm().getWarehouseList());
        backend.clearRequests();
    }
    // The content of the sheet does not matter here. It puts one modal on the stack, so that
    // modals().count() tells whether an action closed it.
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }
};

} // namespace

TEST_F(WarehouseViewModelTest, ListAsksWithTheShowDisabledChoice)
{
    test::awaitTask(vm().getWarehouseList());
    // The query is compared as a whole, so an additional parameter or another order fails as well.
    EXPECT_EQ(only("GET", warehouseViewModelPath).query.toString(),
              "companyId=c1&includeDeactivated=false");
    ASSERT_EQ(vm().rows()->count(), 3);
    EXPECT_TRUE(vm().rows()->get(0).value("isDefault").toBool());

    backend.clearRequests();
    // Two flips with no wait between them take the choice from false to true and back to false.
    // Each has to send its own request with the value of its moment, so both logged requests are
    // checked in order.
    vm().flipShowDisabled();
    vm().flipShowDisabled();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", warehouseViewModelPath) == 2; }));
    const auto requests = backend.requestsTo("GET", warehouseViewModelPath);
    EXPECT_EQ(requests[0].query.queryItemValue("includeDeactivated"), "true");
    EXPECT_EQ(requests[1].query.queryItemValue("includeDeactivated"), "false");

    backend.clearRequests();
    // The rows loaded above give the zero below its meaning: losing the company has to empty the
    // list, not merely skip the request.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(vm().getWarehouseList());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(vm().rows()->count(), 0);
    test::awaitTask(vm().submit());
    EXPECT_TRUE(backend.requests().empty()) << "without a company nothing is saved";
}

TEST_F(WarehouseViewModelTest, CreateAndRenameReloadCloseTheFormAndSaySo)
{
    showList();
    test::awaitTask(vm().openForm());
    EXPECT_FALSE(vm().isUpdateMode());
    EXPECT_EQ(vm().name(), "");
    vm().setName("Depo 3");

    // The refusal is registered after the form has opened, so it meets the submit alone. The
    // failure has to reach the caller of submit as well as the snackbar, and the form has to stay
    // open.
    backend.onJson("POST", warehouseViewModelPath, test::refusedJson, 400);
    EXPECT_TRUE(failureOf(vm().submit()));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/warehouse-form");
    EXPECT_EQ(vm().name(), "Depo 3") << "nothing typed is lost";

    // Without this the refusal's text could still be the current message, and the refused POST
    // would still be in the log when a single one is expected.
    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", warehouseViewModelPath, test::idJson);
    test::awaitTask(vm().submit());
    // The body is compared as text, so the key order counts. A creation carries no id, while the
    // PUT further down ends with the id of the row that was opened.
    EXPECT_EQ(only("POST", warehouseViewModelPath).body, R"({"name":"Depo 3","companyId":"c1"})");
    EXPECT_EQ(sent("GET", warehouseViewModelPath), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/warehouse");
    EXPECT_EQ(message(), "T:warehouse_add_success");

    snackbars().closeAll();
    backend.clearRequests();
    // The reload after the creation returned the same fixed three rows, so position 1 is still w2
    // and not the new "Depo 3".
    test::awaitTask(vm().openForm(vm().warehouseList().at(1)));
    EXPECT_TRUE(vm().isUpdateMode());
    EXPECT_EQ(vm().name(), "Şube");
    vm().setName("Şube 2");
    test::awaitTask(vm().submit());
    EXPECT_EQ(only("PUT", warehouseViewModelPath).body,
              R"({"name":"Şube 2","companyId":"c1","id":"w2"})");
    EXPECT_EQ(message(), "T:warehouse_update_success");
}

TEST_F(WarehouseViewModelTest, SheetActionsSendTheirCallAndCloseTheSheetOnlyOnSuccess)
{
    struct Case
    {
        const char *name;
        std::function<void()> act;
        const char *method;
        const char *request;
        const char *query;
        const char *key;
    };
    // toggleActive sends the opposite of the row's state: w1 is active and gives isActive=false,
    // w2 is inactive and gives true, and w3 without a state counts as inactive and gives true too.
    // The list reply is fixed, so a reload brings back the same states and no case depends on the
    // one before.
    const Case cases[] = {
        {"default", [this] { vm().makeDefault("w2"); }, "POST", "/w2/set-default", "",
         "T:warehouse_set_default_success"},
        {"disable", [this] { vm().toggleActive("w1"); }, "POST", "/w1/set-active", "isActive=false",
         "T:warehouse_set_disabled_success"},
        {"enable", [this] { vm().toggleActive("w2"); }, "POST", "/w2/set-active", "isActive=true",
         "T:warehouse_set_enabled_success"},
        {"enable unknown state", [this] { vm().toggleActive("w3"); }, "POST", "/w3/set-active",
         "isActive=true", "T:warehouse_set_enabled_success"},
    };
    showList();
    int reloads = 0;
    // The GET in the log shows that a reload was asked for; this signal shows that the list has
    // changed with it.
    QObject::connect(&vm(), &WarehouseViewModel::listChanged, [&] { ++reloads; });
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.clearRequests();
        reloads = 0;
        openSheet();
        c.act();
        EXPECT_EQ(message(), c.key) << c.name;
        EXPECT_EQ(only(c.method, warehouseViewModelPath + c.request).query.toString(), c.query)
            << c.name;
        EXPECT_TRUE(test::waitUntil([&] { return sent("GET", warehouseViewModelPath) == 1u; }))
            << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
        // Waiting here also keeps the reload from running on into the next case, where it would
        // raise that case's counter.
        ASSERT_TRUE(test::waitUntil([&] { return reloads > 0; })) << c.name << ": reloaded";
    }

    snackbars().closeAll();
    backend.clearRequests();
    // The action of the "disable" case again, now refused: the sheet has to stay open so that the
    // user can try once more.
    openSheet();
    backend.onJson("POST", warehouseViewModelPath + "/*", test::refusedJson, 400);
    vm().toggleActive("w1");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(sent("GET", warehouseViewModelPath), 0u) << "nothing reloads after a refusal";

    backend.clearRequests();
    // An id that is not in the list has to send nothing. There is no event to wait for, so the
    // loop spins for 100 ms to give a stray request time to appear.
    vm().toggleActive("nope");
    test::spinFor(100ms);
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(WarehouseViewModelTest, DeleteAsksWithItsOwnMessage)
{
    showList();
    openSheet();
    vm().confirmDelete("w2");
    // The confirmation lies over the sheet, which makes two modals. Confirming has to close both,
    // hence the zero at the end.
    ASSERT_EQ(modals().count(), 2);
    // The dialog's state travels in the modal's properties. The cast gives null if the top modal
    // holds something else, so it is checked before it is used.
    auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    ASSERT_NE(dialog, nullptr);
    dialog->confirm();
    EXPECT_EQ(message(), "T:warehouse_delete_success");
    EXPECT_EQ(sent("DELETE", warehouseViewModelPath + "/w2"), 1u);
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(WarehouseViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    const auto confirmTop = [this] {
        auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
        // A failed ASSERT leaves just this lambda. The ASSERT_NO_FATAL_FAILURE around the run
        // below is what stops the test then.
        ASSERT_NE(dialog, nullptr);
        dialog->confirm();
    };
    // A case holds the preparation, the tap, the expected request and the success text. The delete
    // adds a check of its own, because with the reload failing the row has to go without the
    // backend's list. It also comes last, since the rename and the default cases need w2 in the
    // list.
    const WriteCase cases[] = {
        {"create",
         [&] {
             test::awaitTask(vm().openForm());
             vm().setName("Depo 3");
         },
         [&] { vm().submitForm(); }, "POST", warehouseViewModelPath, "T:warehouse_add_success"},
        {"rename",
         [&] {
             test::awaitTask(vm().openForm(vm().warehouseList().at(1)));
             vm().setName("Şube 2");
         },
         [&] { vm().submitForm(); }, "PUT", warehouseViewModelPath, "T:warehouse_update_success"},
        {"default", [&] { openSheet(); }, [&] { vm().makeDefault("w2"); }, "POST",
         warehouseViewModelPath + "/w2/set-default", "T:warehouse_set_default_success"},
        {"disable", [&] { openSheet(); }, [&] { vm().toggleActive("w1"); }, "POST",
         warehouseViewModelPath + "/w1/set-active", "T:warehouse_set_disabled_success"},
        {"delete", [&] { openSheet(); },
         [&] {
             vm().confirmDelete("w2");
             confirmTop();
         },
         "DELETE", warehouseViewModelPath + "/w2", "T:warehouse_delete_success",
         [&] {
             for (const auto &warehouse : vm().warehouseList())
                 EXPECT_NE(warehouse.id(), "w2") << "the deleted warehouse leaves the list";
         }},
    };
    showList();
    for (const auto &c : cases) {
        ASSERT_NO_FATAL_FAILURE(tapWriteTwiceWithItsReadFailing(c, warehouseViewModelPath));
        EXPECT_EQ(navigator().currentRoute(), "/warehouse") << c.name;
        // Closes whatever a case left open, so that the next one opens its sheet on an empty
        // stack.
        modals().closeAll();
    }
}

TEST_F(WarehouseViewModelTest, TheSettingsEntryOpensTheWarehousesOnceTheyHaveLoaded)
{
    // The 200 ms hold open the time between request and answer, in which the route must not have
    // changed yet. The single row, against the three of the fixture, shows that this reply is the
    // one on the page.
    backend.on("GET", warehouseViewModelPath, [](const FakeBackend::Request &) {
        FakeBackend::Reply reply = FakeBackend::json(test::listJson({R"({"id":"w1"})"}));
        reply.delay = 200ms;
        return reply;
    });
    const QString before = navigator().currentRoute();
    locator.get<SettingsViewModel>().tapEntry("warehouses");
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", warehouseViewModelPath) == 1; }));
    EXPECT_EQ(navigator().currentRoute(), before) << "the page waits for the list";
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/warehouse"; }));
    EXPECT_EQ(vm().rows()->count(), 1);
}

// A warehouse's late save leaves the form it was made on, and never the page the user went to.
TEST_F(WarehouseViewModelTest, ALateSaveLeavesItsFormAndNoPageTheUserWentTo)
{
    const struct
    {
        const char *name;
        QString method;
        const char *success;
        bool update;
    } writes[] = {
        {"a warehouse's change", "PUT", "T:warehouse_update_success", true},
        {"a new warehouse", "POST", "T:warehouse_add_success", false},
    };
    // The pages are named from the bottom up, as the setup below builds them: home, the list over
    // it, and the form on top.
    const QStringList list {"/home", "/warehouse"};
    const QStringList form = list + QStringList {"/warehouse-form"};
    const auto cases = test::formWriteRoads(list, form);
    for (const auto &write : writes)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            snackbars().closeAll();
            // The setup builds the whole stack anew on each pass. pushNamedAndRemoveAll drops the
            // pages the previous road left, so the combinations do not influence each other.
            const test::HeldPageWrite held {[&] {
                                                navigator().pushNamedAndRemoveAll("/home");
                                                showList();
                                                if (write.update)
                                                    test::awaitTask(
                                                        vm().openForm(vm().warehouseList().at(1)));
                                                else
                                                    test::awaitTask(vm().openForm());
                                                // Set after the form has opened, because opening an
                                                // existing warehouse fills in its stored name.
                                                vm().setName("Depo 3");
                                            },
                                            [&] { vm().submitForm(); },
                                            write.method,
                                            warehouseViewModelPath,
                                            FakeBackend::json(test::idJson),
                                            FakeBackend::json(test::refusedJson, 400)};
            ASSERT_NO_FATAL_FAILURE(test::answerAfterRoad(backend, navigator(), held, c));
            EXPECT_EQ(message(), c.refused ? "Kayıt reddedildi" : write.success);
        }
}
