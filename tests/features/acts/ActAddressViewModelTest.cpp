/*
 * Tests how addresses of an act are listed, edited, toggled and deleted, by calling the view model
 * and then checking what reached the fake backend and what the user sees. Most tests register
 * replies, open a list or form, clear the recorded requests and only then act, so the counts and
 * bodies belong to that action alone. The later tests make the reload fail, hold the answer to a
 * save, or leave the company or session midway. Navigator, snackbars and backend are shared by the
 * rounds of a loop, so rounds reset what they depend on.
 */
#include "tests/features/acts/ActsFixture.h"
#include "ui_kit/Icons.h"

#include <algorithm>
#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString actAddressViewModelContactPath = QStringLiteral("/api/app/act-address/contact");

// Builds one address row as the backend lists it. An empty contact drops the contactInfo key
// altogether instead of sending null: addressJson("i1", 10) ends in "id":"i1","actId":"a1"}. The
// contact is put in by the last arg() call, so its text is not searched for further markers.
QString addressJson(const char *id, int type, bool disabled = false, const QString &contact = {})
{
    return QStringLiteral(R"({"type":%1,"countryId":1,"cityId":2170,"districtId":5,)"
                          R"("districtOther":"Kadıköy","street":"Moda Cad. 12","floor":"3",)"
                          R"("note":"zil 4","isDisabled":%2,"id":"%3","actId":"a1"%4})")
        .arg(type)
        .arg(disabled ? "true" : "false")
        .arg(id)
        .arg(contact.isEmpty() ? QString() : QStringLiteral(R"(,"contactInfo":)") + contact);
}

// Website and vknTckn are filled in here so that their absence from a sent body shows that the
// save left them out.
const QString storedContact = QStringLiteral(
    R"({"title":"contact","firstName":"Ayşe","lastName":"Kaya","isPrimaryContact":true,)"
    R"("email":"ayse@x.test","mainCellPhone":"0532","cellPhone":"0532","website":"x.test",)"
    R"("vknTckn":"11111111111","id":"k1"})");

class ActAddressViewModelTest : public test::ActsFixture
{
protected:
    // The base setup runs first. The replies after it are defaults, with empty lists and writes
    // that succeed; a test replaces one by registering the same method and path again, as showList
    // does for the address list.
    void SetUp() override
    {
        ActsFixture::SetUp();
        backend.onJson("GET", test::actAddressPath, test::listJson({}));
        backend.onJson("POST", test::actAddressPath,
                       R"({"status":{"success":true},"data":{"id":"n"}})");
        backend.onJson("PUT", test::actAddressPath,
                       R"({"status":{"success":true},"data":{"id":"n"}})");
        backend.onJson("PUT", actAddressViewModelContactPath,
                       R"({"status":{"success":true},"data":{"id":"n"}})");
        backend.onJson("DELETE", "/api/app/act-address/*", test::okEmpty);
        backend.onJson("GET", "/api/app/act-contact/*", test::listJson({}));
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias", test::listJson({}));
    }

    static api::ActDto act()
    {
        return api::ActDtoBuilder().setId("a1").setLegalName("Ege").setActFullAddress("x").build();
    }

    // The reply is registered before the list is opened, so no load can see the empty default.
    // Requests are cleared last, which keeps the list's own reads out of the counts that the
    // caller checks.
    void showList(const QStringList &rows)
    {
        backend.onJson("GET", test::actAddressPath, test::listJson(rows));
        addresses().openActAddressList(act());
        test::awaitTask(addresses().getActAddressList());
        backend.clearRequests();
    }

    // The row's options sheet, as the list page opens it.
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }
};

} // namespace

TEST_F(ActAddressViewModelTest, TheOnlyInvoiceOrDeliveryAddressIsNotDeleted)
{
    showList({addressJson("i1", 10), addressJson("d1", 20), addressJson("c1", 30)});
    struct Case
    {
        const char *id;
        const char *refusal;
    };
    // i1 is the only row of type 10 and d1 the only one of type 20, so both are refused; c1, of
    // type 30, has no such rule. The refused rows must come before c1, because requests are not
    // cleared between rounds and the DELETE for c1 would break the check that nothing was sent.
    const Case cases[] = {
        {"i1", "T:must_have_a_invoice_address"},
        {"d1", "T:must_have_a_delivery_address"},
        {"c1", nullptr},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        openSheet();
        addresses().confirmDelete(c.id);
        // Accepts the confirmation, so a refusal is seen even after the user has said yes. The
        // modal count of 0 at the end covers both this dialog and the sheet beneath it.
        answerTopDialog(true);
        EXPECT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); })) << c.id;
        if (c.refusal) {
            EXPECT_EQ(snackbars().message(), c.refusal);
            EXPECT_TRUE(backend.requests().empty()) << c.id << ": nothing is sent";
        } else {
            EXPECT_EQ(snackbars().message(), "T:act_address_delete_success");
            EXPECT_EQ(sent("DELETE", "/api/app/act-address/c1"), 1u);
        }
        EXPECT_EQ(modals().count(), 0) << c.id << ": the sheet closes";
    }
    // With a second, disabled invoice address shown the enabled one may go.
    showList({addressJson("i1", 10), addressJson("i2", 10, true), addressJson("d1", 20)});
    // Calls the delete directly, without sheet or dialog. Two rows of type 10 are listed, so
    // removing i1 still leaves i2, although i2 is disabled.
    test::awaitTask(addresses().deleteAddress(addresses().actAddressList()[0]));
    EXPECT_EQ(sent("DELETE", "/api/app/act-address/i1"), 1u);
}

TEST_F(ActAddressViewModelTest, ARowsMenuEnablesADisabledAddressAndDisablesAnEnabledOne)
{
    const QString edit = QStringLiteral("edit edit %1").arg(icons::glyph("edit"));
    const QString remove = QStringLiteral("delete delete %1").arg(icons::glyph("delete"));
    const QString disable = QStringLiteral("toggle set_disabled %1").arg(icons::glyph("block"));
    const QString enable
        = QStringLiteral("toggle set_enabled %1").arg(icons::glyph("check_circle"));
    struct Case
    {
        const char *name;
        // Empty stands for an address whose state the backend did not give; its menu is the one of
        // an enabled address and offers to disable it.
        std::optional<bool> disabled;
        QStringList entries;
    };
    const Case cases[] = {
        {"enabled", false, {edit, disable, remove}},
        {"disabled", true, {edit, enable, remove}},
        {"state unknown", std::nullopt, {edit, disable, remove}},
    };
    for (const auto &c : cases) {
        const api::ActAddressDto address
            = api::ActAddressDtoBuilder().setId("i1").setIsDisabled(c.disabled).build();
        QStringList shown;
        for (const MenuEntry &entry : actAddressRowMenuEntries(address)) {
            // Joins action, label key and glyph into one string, so a single list comparison
            // checks the content and the order of the entries together.
            shown << QStringLiteral("%1 %2 %3").arg(entry.action, entry.labelKey).arg(entry.glyph);
            EXPECT_TRUE(entry.enabled) << c.name;
        }
        EXPECT_EQ(shown, c.entries) << c.name;
    }

    // The list's rows carry their menus for the sheet.
    showList({addressJson("i1", 10), addressJson("i2", 10, true)});
    ASSERT_EQ(addresses().rows()->count(), 2);
    const QVariantList menu = addresses().rows()->get(1).value("menu").toList();
    // The order is edit, toggle, delete, so index 1 is the toggle. Row 1 is the disabled i2 and
    // must offer set_enabled.
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[1].toMap().value("labelKey"), "set_enabled");
}

TEST_F(ActAddressViewModelTest, ToggleSendsOnlyTheAddressKeysAndTheNewState)
{
    showList({addressJson("i1", 10), addressJson("i2", 10, true)});
    struct Case
    {
        const char *id;
        bool disabled;
        const char *message;
    };
    // The flag is the state to be sent, the opposite of the listed one: i1 is listed as enabled
    // and sends true, i2 is listed as disabled and sends false.
    const Case cases[] = {
        {"i1", true, "T:act_address_set_disabled_success"},
        {"i2", false, "T:act_address_set_enabled_success"},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        snackbars().closeAll();
        test::awaitTask(addresses().toggleActivePassiveForAddress(std::string(c.id)));
        const auto body = onlyBody("PUT", test::actAddressPath);
        // Compares the serialized text, so an extra key or a changed key order fails too. The
        // listed row also has a street, floor and note, and none of them may appear in this body.
        EXPECT_EQ(boost::json::serialize(body),
                  QStringLiteral(R"({"id":"%1","address":{"type":10,"countryId":1,"cityId":2170,)"
                                 R"("districtId":5,"districtOther":"Kadıköy","isDisabled":%2}})")
                      .arg(c.id, c.disabled ? "true" : "false")
                      .toStdString());
        EXPECT_EQ(shownMessage(), c.message);
    }
}

TEST_F(ActAddressViewModelTest, ANewAddressCarriesItsContactOnlyWhenANameWasTyped)
{
    struct Case
    {
        const char *name;
        const char *lastName;
        bool withContact;
    };
    // The first round leaves the contact builder untouched and expects no contact key. The second
    // sets only a last name, which is enough for the contact to be sent.
    const Case cases[] = {{"empty contact", nullptr, false}, {"last name only", "Kaya", true}};
    for (const auto &c : cases) {
        backend.clearRequests();
        test::awaitTask(
            addresses().openFormForActAddress(act(), true, api::AddressTypes::Delivery));
        EXPECT_EQ(navigator().currentRoute(), "/act-address-form");
        EXPECT_EQ(addresses().actAddressDtoBuilder().type(), api::AddressTypes::Delivery);
        EXPECT_EQ(addresses().actAddressDtoBuilder().countryId(), 1);
        // The country is changed from 1 to 82 on purpose: the body must still carry 1, so the
        // value in the builder does not decide what is saved.
        addresses().actAddressDtoBuilder().setStreet("Bağdat Cad. 1").setCountryId(82);
        if (c.lastName)
            addresses().actContactDtoBuilder().setLastName(c.lastName);
        test::awaitTask(addresses().submitForActAddress());
        const auto body = onlyBody("POST", test::actAddressPath);
        EXPECT_EQ(body.at("actId"), "a1") << c.name;
        EXPECT_EQ(body.at("address").at("countryId"), 1) << "the act's country is saved";
        EXPECT_EQ(body.contains("contact"), c.withContact) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/home") << c.name;
        EXPECT_EQ(shownMessage(), "T:act_address_add_success");
        snackbars().closeAll();
    }
}

// An address with a contact is saved by two PUTs, one to the contact path and one to the address
// path, and the second body repeats the contact. An address without one needs only the address
// PUT.
TEST_F(ActAddressViewModelTest, EditingAnAddressWithAContactSendsBothWithoutWebsiteOrTaxNumber)
{
    backend.onJson(
        "GET", test::actAddressPath,
        test::listJson({addressJson("i1", 10, false, storedContact), addressJson("d1", 20)}));
    test::awaitTask(addresses().openFormForActAddress(act(), false, api::AddressTypes::Invoice,
                                                      std::string("i1")));
    EXPECT_FALSE(addresses().singlePageForm());
    // The note comes from the listed row, which shows that opening the form by id filled the
    // builder from the backend's data. The test never opens the list itself.
    EXPECT_EQ(addresses().actAddressDtoBuilder().note(), "zil 4");
    addresses().actContactDtoBuilder().setFirstName("Ayşe Nur");
    backend.clearRequests();
    test::awaitTask(addresses().submitForActAddress());
    const auto contact = onlyBody("PUT", actAddressViewModelContactPath);
    EXPECT_EQ(contact.at("addressId"), "i1");
    EXPECT_EQ(contact.at("firstName"), "Ayşe Nur");
    EXPECT_FALSE(contact.contains("website"));
    EXPECT_FALSE(contact.contains("vknTckn"));
    const auto address = onlyBody("PUT", test::actAddressPath);
    EXPECT_EQ(address.at("id"), "i1");
    // The floor was not edited, so this checks that stored values the user left alone are sent
    // along with the change.
    EXPECT_EQ(address.at("address").at("floor"), "3");
    EXPECT_EQ(address.at("contact").at("firstName"), "Ayşe Nur");
    EXPECT_EQ(shownMessage(), "T:act_address_update_success");

    // Without a contact the form is one page and sends the address alone.
    backend.onJson("GET", test::actAddressPath, test::listJson({addressJson("d1", 20)}));
    test::awaitTask(addresses().openFormForActAddress(act(), false, api::AddressTypes::Invoice,
                                                      std::string("d1")));
    EXPECT_TRUE(addresses().singlePageForm());
    backend.clearRequests();
    test::awaitTask(addresses().submitForActAddress());
    EXPECT_EQ(sent("PUT", actAddressViewModelContactPath), 0u);
    EXPECT_FALSE(onlyBody("PUT", test::actAddressPath).contains("contact"));
}

TEST_F(ActAddressViewModelTest, AFailedSaveKeepsTheFormAndWhatWasTyped)
{
    // The form is opened once, before the loop. The second failure therefore hits a form that has
    // already survived the first, with the same street still in the builder.
    test::awaitTask(addresses().openFormForActAddress(act()));
    addresses().actAddressDtoBuilder().setStreet("Bağdat Cad. 1");
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    // The two ways to fail differ: a complete 400 answer with a JSON body, and a connection
    // dropped in the middle of the body, which leaves no full answer to read.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"dropped", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
    };
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.on("POST", test::actAddressPath, c.reply);
        // The task itself has to end in failure, besides the message being shown, so callers that
        // wait for it learn of the failure as well.
        EXPECT_TRUE(failureOf(addresses().submitForActAddress())) << c.name;
        EXPECT_FALSE(shownMessage().isEmpty()) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/act-address-form") << c.name;
        EXPECT_EQ(addresses().actAddressDtoBuilder().street(), "Bağdat Cad. 1") << c.name;
    }
}

TEST_F(ActAddressViewModelTest, ACompanyDataLoadLeavesTheAddressFormListsToTheForm)
{
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                   test::listJson({}));
    backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                   test::okEmpty);
    backend.onJson("POST", "/api/app/company/get-company-balance", test::okEmpty);
    backend.clearRequests();
    // The result is ignored, since only the requests this load causes matter here.
    failureOf(companies().initCompanyData());
    // A request that must not happen can't be waited for, so the loop runs for a fixed time to let
    // late ones arrive before the zero counts are checked.
    test::spinFor(200ms);
    EXPECT_FALSE(addresses().initLoadsRunning());
    EXPECT_EQ(sent("GET", "/api/app/definitions/currencies"), 0u);
    EXPECT_EQ(sent("GET", "/api/app/definitions/countries"), 0u);
    EXPECT_EQ(sent("GET", "/api/app/definitions/country-details/1"), 0u);
}

// Each address write with the list reload after it failing: two taps write once, the success
// comes first, the reload's failure after it, and the form or sheet is left as on success.
TEST_F(ActAddressViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    // Two rows of type 10 are needed: deleting i2 is allowed only because i1 stays behind as an
    // invoice address.
    const QStringList rows {addressJson("i1", 10), addressJson("i2", 10), addressJson("d1", 20)};
    struct Case
    {
        const char *name;
        // Open brings the app to the point just before the tap, and its requests are cleared away.
        // Act is the tap itself and runs twice in a row.
        std::function<void()> open;
        std::function<void()> act;
        const char *method;
        QString path;
        const char *success;
    };
    const Case cases[] = {
        {"add",
         [&] {
             test::awaitTask(
                 addresses().openFormForActAddress(act(), true, api::AddressTypes::Delivery));
             addresses().actAddressDtoBuilder().setStreet("Bağdat Cad. 1");
         },
         [&] { addresses().submit(); }, "POST", test::actAddressPath, "T:act_address_add_success"},
        {"update",
         [&] {
             test::awaitTask(addresses().openFormForActAddress(
                 act(), false, api::AddressTypes::Invoice, std::string("i1")));
         },
         [&] { addresses().submit(); }, "PUT", test::actAddressPath,
         "T:act_address_update_success"},
        {"disable", [&] { showList(rows); }, [&] { addresses().toggleDisabled("i1"); }, "PUT",
         test::actAddressPath, "T:act_address_set_disabled_success"},
        {"delete", [&] { showList(rows); },
         [&] {
             addresses().confirmDelete("i2");
             answerTopDialog(true);
         },
         "DELETE", "/api/app/act-address/i2", "T:act_address_delete_success"},
    };
    for (const auto &c : cases) {
        backend.onJson("GET", test::actAddressPath, test::listJson(rows));
        navigator().pushNamedAndRemoveAll("/home");
        c.open();
        backend.clearRequests();
        shownTexts.clear();
        messages().reset();
        // Set only after open() has finished, so the reads that fill the form or list succeed and
        // the failure meets the reload that follows the write.
        backend.failAnswer("GET", test::actAddressPath, 1, FakeBackend::refused("Liste okunamadı"),
                           true);
        c.act();
        c.act();
        // The reload's failure is the last text expected, so once it shows, the write and its
        // success message are already behind it and the checks below need no further wait.
        ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(c.method, c.path), 1u) << c.name << ": one write for two taps";
        // Texts were cleared after open(), so index 0 is the first one this action produced. A
        // missing text would give -1 and fail as well.
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_NE(navigator().currentRoute(), "/act-address-form") << c.name;
        QStringList listed;
        for (const auto &address : addresses().actAddressList())
            listed << QString::fromStdString(address.id().value_or(""));
        // The reload failed, so the shorter list can't come from the backend: the write itself
        // took the row out. Disabling i1 turns i1, i2, d1 into i2, d1.
        if (QString(c.name) == "disable") {
            EXPECT_EQ(listed, QStringList({"i2", "d1"})) << "the disabled address leaves the list";
        }
        if (QString(c.name) == "delete") {
            EXPECT_EQ(listed, QStringList({"i1", "d1"})) << "the deleted address leaves the list";
        }
        // Without this, the failure set for the list could carry over into the next round.
        backend.clearFailures();
    }
}

// The save is held while the user goes on: its answer leaves the address form the save began on,
// never the page the user is on by then.
TEST_F(ActAddressViewModelTest, ALateSaveLeavesItsOwnFormPageWhereverTheUserWent)
{
    const QStringList rows {addressJson("i1", 10), addressJson("d1", 20)};
    struct Form
    {
        const char *name;
        const char *method;
        std::function<void()> open;
        const char *success;
    };
    const Form forms[] = {
        {"add", "POST",
         [&] {
             test::awaitTask(
                 addresses().openFormForActAddress(act(), true, api::AddressTypes::Delivery));
             addresses().actAddressDtoBuilder().setStreet("Bağdat Cad. 1");
         },
         "T:act_address_add_success"},
        {"change", "PUT",
         [&] {
             test::awaitTask(addresses().openFormForActAddress(
                 act(), false, api::AddressTypes::Invoice, std::string("i1")));
             addresses().actAddressDtoBuilder().setStreet("Bağdat Cad. 1");
         },
         "T:act_address_update_success"},
    };
    struct Case
    {
        test::PageRoad road;
        // Empty means that the save succeeds; otherwise this is the answer the save gets.
        std::optional<FakeBackend::Reply> failure;
    };
    std::vector<Case> cases;
    for (const test::PageRoad road : test::allPageRoads)
        cases.push_back({road, std::nullopt});
    // The refused save is tried only with the user staying on the form, where the form and the
    // typed street must both survive.
    cases.push_back({test::PageRoad::Stays, FakeBackend::json(test::refusedJson, 400)});
    const FakeBackend::Reply saved
        = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"n"}})");
    for (const Form &f : forms)
        for (const Case &c : cases) {
            // The checks are shared by every pairing of form and road, so the trace names the
            // pairing that failed.
            SCOPED_TRACE(std::string(f.name) + ": " + test::pageRoadName(c.road)
                         + (c.failure ? ", failed" : ""));
            navigator().pushNamedAndRemoveAll("/home");
            // Puts the list page above /home, so the form opens as the third page and the stack
            // beneath it is known.
            showList(rows);
            f.open();
            ASSERT_EQ(navigator().stackNames(),
                      (QStringList {"/home", "/act-address-list", "/act-address-form"}));
            // The reload after the save brings the saved address.
            backend.onJson("GET", test::actAddressPath,
                           test::listJson(rows + QStringList {addressJson("n", 20)}));
            backend.clearRequests();
            shownTexts.clear();
            // The save is passed as a function rather than a started task, so the helper decides
            // when it begins. The assertion stops the test if the helper reports false, as the
            // stack would then mean nothing.
            ASSERT_TRUE(test::saveAcrossRoad(
                backend, f.method, test::actAddressPath,
                [&] { return addresses().submitForActAddress(); }, c.road, navigator(),
                c.failure.value_or(saved)));
            // Registers the plain success again, so a refusal given to this round can't answer a
            // later round that uses the same method.
            backend.on(f.method, test::actAddressPath, saved);
            if (c.failure) {
                EXPECT_EQ(navigator().stackNames(),
                          (QStringList {"/home", "/act-address-list", "/act-address-form"}))
                    << "the form stays";
                EXPECT_TRUE(shownTexts.contains("Cari kaydedilemedi"))
                    << shownTexts.join(" | ").toStdString();
                EXPECT_EQ(addresses().actAddressDtoBuilder().street(), "Bağdat Cad. 1");
                EXPECT_FALSE(shownTexts.contains(f.success));
                // A refused save leaves no new row and closes no page, so the checks below don't
                // apply to it.
                continue;
            }
            // The expected stacks are worked out from the pages under the form and the form's own
            // route: one for the moment the answer has come, one for after a single step back.
            const test::PagesAfterRoad pages
                = test::pagesAfterRoad(c.road, {"/home", "/act-address-list"}, "/act-address-form");
            EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
            EXPECT_TRUE(shownTexts.contains(f.success)) << shownTexts.join(" | ").toStdString();
            EXPECT_TRUE(test::waitUntil([&] {
                const auto &list = addresses().actAddressList();
                // An address without an id simply doesn't match, because an empty optional never
                // equals a value.
                return std::any_of(list.begin(), list.end(),
                                   [](const auto &address) { return address.id() == "n"; });
            })) << "the list shows the saved address";
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), pages.afterBack);
            // Counted after the step back, so a second send caused by leaving the page would be
            // caught too.
            EXPECT_EQ(sent(f.method, test::actAddressPath), 1u) << "sent once";
        }
}

// An address added while its company is left or its session ends, with the list's read after
// the add still on its way: the act's details, its alias among them, are not read for it.
TEST_F(ActAddressViewModelTest, AnAddressAddedAsItsWorkEndsReadsNoActDetailsAfter)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        navigator().pushNamedAndRemoveAll("/home");
        // The round before ended by leaving the company or the session, so a company is chosen
        // afresh each time.
        selectCompany("c1");
        test::awaitTask(
            addresses().openFormForActAddress(act(), true, api::AddressTypes::Delivery));
        addresses().actAddressDtoBuilder().setStreet("Bağdat Cad. 1");
        // The request named here is the list's GET, not the POST: the add has already been
        // answered when the user leaves, and only its follow-up read is still open.
        leaveWhileWriting(leaving, "GET", test::actAddressPath,
                          FakeBackend::json(test::listJson({})),
                          [this] { runAction(messages(), addresses().submitForActAddress()); });
        // One POST proves that the add really went out, so the zero counts below can't come from a
        // round in which nothing happened.
        EXPECT_EQ(sent("POST", test::actAddressPath), 1u);
        EXPECT_EQ(sent("GET", "/api/app/gib-user/gib-user-alias"), 0u);
        EXPECT_EQ(sent("GET", "/api/app/act-contact/a1"), 0u);
        // Gives the list path its ordinary empty answer again before the next way of leaving is
        // tried.
        backend.onJson("GET", test::actAddressPath, test::listJson({}));
    }
}
