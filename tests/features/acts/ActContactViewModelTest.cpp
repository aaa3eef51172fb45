/*
 * Drives the contact list, the contact form and their saves and deletes through the view model,
 * against a backend whose answers are scripted by method and path. SetUp scripts the list and both
 * writes, and a test changes an answer by registering the same method and path again. The tests
 * open a page, await its task, act, and then compare the request bodies, the shown messages and
 * the navigator's stack. The later tests delay or refuse answers, so there the order of scripting,
 * clearing the records and acting decides what is measured.
 */
#include "tests/features/acts/ActsFixture.h"
#include "ui_kit/Icons.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The act's id is part of this path, so act() has to keep the id a1 for the scripted list to
// answer.
const QString listPath = QStringLiteral("/api/app/act-contact/a1/contacts");
const QString actContactViewModelContactPath = QStringLiteral("/api/app/act-contact/contact");

class ActContactViewModelTest : public test::ActsFixture
{
protected:
    void SetUp() override
    {
        ActsFixture::SetUp();
        backend.onJson("POST", actContactViewModelContactPath,
                       R"({"status":{"success":true},"data":{"id":"n"}})");
        backend.onJson("PUT", actContactViewModelContactPath,
                       R"({"status":{"success":true},"data":{"id":"n"}})");
        // k1 carries two different phone numbers, so a check can tell which field was read. k2 has
        // ids alone and stands for a contact without names or phones.
        backend.onJson(
            "GET", listPath,
            test::listJson({R"({"title":"contact","firstName":"Zeynep","lastName":"Öz",)"
                            R"("isPrimaryContact":true,"mainCellPhone":"0532","cellPhone":"0533",)"
                            R"("website":"https://ege.example","vknTckn":"11111111111",)"
                            R"("id":"k1","actId":"a1"})",
                            R"({"id":"k2","actId":"a1"})"}));
    }
    static api::ActDto act()
    {
        return api::ActDtoBuilder().setId("a1").setLegalName("Ege").build();
    }
    // Reads the list the view model holds at that moment, so the result depends on the last load.
    // A contact without an id shows up as an empty string and is not skipped.
    QStringList listed()
    {
        QStringList ids;
        for (const auto &contact : contacts().actContactList())
            ids << QString::fromStdString(contact.id().value_or(""));
        return ids;
    }
};

} // namespace

TEST_F(ActContactViewModelTest, TheListShowsNamesAndCellPhones)
{
    contacts().openActContactList(act());
    EXPECT_EQ(navigator().currentRoute(), "/act-contact-list");
    test::awaitTask(contacts().getActContactList());
    ASSERT_EQ(contacts().rows()->count(), 2);
    EXPECT_EQ(contacts().rows()->get(0).value("name").toString(), "Zeynep Öz");
    // k1 has 0532 as mainCellPhone and 0533 as cellPhone; the row takes the second.
    EXPECT_EQ(contacts().rows()->get(0).value("cellPhone").toString(), "0533");
    // With both names missing, what remains is the space that joins them.
    EXPECT_EQ(contacts().rows()->get(1).value("name").toString(), " ");
}

TEST_F(ActContactViewModelTest, AContactIsEditedOrDeletedOnlyOnceItHasAnId)
{
    const QStringList both {QStringLiteral("edit edit %1").arg(icons::glyph("edit")),
                            QStringLiteral("delete delete %1").arg(icons::glyph("delete"))};
    struct Case
    {
        const char *name;
        std::optional<std::string> id;
        QStringList entries;
    };
    // An empty id counts the same as no id: the menu has no entries at all, rather than greyed
    // ones.
    const Case cases[] = {
        {"stored", "k1", both},
        {"empty id", "", {}},
        {"no id", std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const api::ActContactBaseDto contact
            = api::ActContactBaseDtoBuilder().setFirstName("Zeynep").setId(c.id).build();
        QStringList shown;
        for (const MenuEntry &entry : actContactRowMenuEntries(contact)) {
            shown << QStringLiteral("%1 %2 %3").arg(entry.action, entry.labelKey).arg(entry.glyph);
            EXPECT_TRUE(entry.enabled) << c.name;
        }
        EXPECT_EQ(shown, c.entries) << c.name;
    }

    // The list's rows carry their menus for the sheet.
    contacts().openActContactList(act());
    test::awaitTask(contacts().getActContactList());
    // An ASSERT, because row 0 is read next and a short list has to end the test here.
    ASSERT_EQ(contacts().rows()->count(), 2);
    const QVariantList menu = contacts().rows()->get(0).value("menu").toList();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[1].toMap().value("action"), "delete");
}

TEST_F(ActContactViewModelTest, AnEmptyNewContactIsSentWithItsTitleAndPrimaryFlagOnly)
{
    test::awaitTask(contacts().openFormForActContact(act()));
    // What the form sets whenever it is built.
    contacts().editor()->prepareContact();
    test::awaitTask(contacts().addActContact());
    // Fields nobody filled in are left out of the body, not sent as null or empty. Comparing the
    // serialized text pins the order of the keys as well.
    EXPECT_EQ(boost::json::serialize(onlyBody("POST", actContactViewModelContactPath)),
              R"({"title":"contact","isPrimaryContact":true,"actId":"a1"})");
    EXPECT_EQ(shownMessage(), "T:act_contact_add_success");
    // No list page was opened beneath the form, so closing it lands on /home.
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(ActContactViewModelTest, AnEditedContactGoesWithoutWebsiteAndTaxNumber)
{
    test::awaitTask(contacts().openFormForActContact(act(), std::string("k1")));
    ASSERT_TRUE(contacts().actContactIsUpdate());
    EXPECT_EQ(contacts().editor()->contact()->mainCellPhone(), "0532");
    // One field is set here, yet the body below carries the number twice: k1's 0532 and 0533 both
    // become 05551112233.
    contacts().editor()->contact()->setMainCellPhone("05551112233");
    test::awaitTask(contacts().saveActContact());
    const auto body = onlyBody("PUT", actContactViewModelContactPath);
    EXPECT_EQ(body.at("id"), "k1");
    EXPECT_EQ(body.at("mainCellPhone"), "05551112233");
    EXPECT_EQ(body.at("cellPhone"), "05551112233") << "one box writes both";
    // k1 was loaded with a website and a tax number, so their absence shows that the save drops
    // them.
    EXPECT_FALSE(body.contains("website"));
    EXPECT_FALSE(body.contains("vknTckn"));
    EXPECT_EQ(shownMessage(), "T:act_contact_update_success");
}

TEST_F(ActContactViewModelTest, DeleteAndItsFailure)
{
    contacts().openActContactList(act());
    const QString deletePath = QStringLiteral("/api/app/act-contact/k1/contact");
    backend.onJson("DELETE", deletePath, test::okEmpty);
    contacts().confirmDelete("k1");
    answerTopDialog(true);
    EXPECT_EQ(shownMessage(), "T:act_contact_delete_success");
    EXPECT_EQ(sent("DELETE", deletePath), 1u);

    // Takes the success message away, so that it cannot satisfy the check for a failure message
    // below.
    snackbars().closeAll();
    backend.on("DELETE", deletePath, FakeBackend::faulty(FakeBackend::Fault::Reset));
    EXPECT_TRUE(failureOf(contacts().deleteContact(std::string("k1"))));
    EXPECT_FALSE(shownMessage().isEmpty());

    // Forgets the DELETEs sent so far; an empty record afterwards proves that the empty id sent
    // nothing.
    backend.clearRequests();
    test::awaitTask(contacts().deleteContact(std::string()));
    EXPECT_TRUE(backend.requests().empty()) << "an empty id is refused before sending";
}

// The save is held while the user goes on: its answer leaves the contact form the save began on,
// never the page the user is on by then.
TEST_F(ActContactViewModelTest, ALateSaveLeavesItsOwnFormPageWhereverTheUserWent)
{
    struct Form
    {
        const char *name;
        const char *method;
        std::function<void()> open;
        // A pointer to the member that saves, so that adding and changing run through the same
        // steps below.
        QCoro::Task<> (ActContactViewModel::*save)();
        const char *success;
    };
    const Form forms[] = {
        {"change", "PUT",
         [&] { test::awaitTask(contacts().openFormForActContact(act(), std::string("k1"))); },
         &ActContactViewModel::saveActContact, "T:act_contact_update_success"},
        {"add", "POST", [&] { test::awaitTask(contacts().openFormForActContact(act())); },
         &ActContactViewModel::addActContact, "T:act_contact_add_success"},
    };
    struct Case
    {
        test::PageRoad road;
        std::optional<FakeBackend::Reply> failure;
    };
    std::vector<Case> cases;
    for (const test::PageRoad road : test::allPageRoads)
        cases.push_back({road, std::nullopt});
    cases.push_back({test::PageRoad::Stays, FakeBackend::refused("Kişi kaydedilemedi")});
    const FakeBackend::Reply saved
        = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"n"}})");
    // The two lists differ by n, the id the scripted save answers with. Seeing n in the list
    // therefore proves a reload after the save.
    const QByteArray before = test::listJson({R"({"id":"k1","actId":"a1"})"});
    const QByteArray after
        = test::listJson({R"({"id":"k1","actId":"a1"})", R"({"id":"n","actId":"a1"})"});
    for (const Form &f : forms)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + test::pageRoadName(c.road)
                         + (c.failure ? ", failed" : ""));
            // Each round starts from the same stack, since pages left over from the round before
            // would upset the stack comparisons.
            navigator().pushNamedAndRemoveAll("/home");
            backend.onJson("GET", listPath, before);
            contacts().openActContactList(act());
            test::awaitTask(contacts().getActContactList());
            f.open();
            ASSERT_EQ(navigator().currentRoute(), "/act-contact-form");
            // Guards the wait further down, which would pass without any reload if n were listed
            // already.
            ASSERT_FALSE(listed().contains("n"));
            // The reload after the save brings the saved contact.
            backend.onJson("GET", listPath, after);
            backend.clearRequests();
            shownTexts.clear();
            // The member pointer is copied into the lambda and called on contacts() to start the
            // save. The answer is the case's refusal if it has one, otherwise the saved contact.
            ASSERT_TRUE(test::saveAcrossRoad(
                backend, f.method, actContactViewModelContactPath,
                [&, save = f.save] { return (contacts().*save)(); }, c.road, navigator(),
                c.failure.value_or(saved)));
            backend.on(f.method, actContactViewModelContactPath, saved);
            if (c.failure) {
                EXPECT_EQ(navigator().stackNames(),
                          (QStringList {"/home", "/act-contact-list", "/act-contact-form"}))
                    << "the form stays";
                EXPECT_TRUE(shownTexts.contains("Kişi kaydedilemedi"))
                    << shownTexts.join(" | ").toStdString();
                EXPECT_FALSE(shownTexts.contains(f.success));
                // After a refusal there is no saved contact to look for, so the checks below do
                // not apply.
                continue;
            }
            const test::PagesAfterRoad pages
                = test::pagesAfterRoad(c.road, {"/home", "/act-contact-list"}, "/act-contact-form");
            EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
            EXPECT_TRUE(shownTexts.contains(f.success)) << shownTexts.join(" | ").toStdString();
            // The reload can finish after the save's own answer, so the list is polled instead of
            // read once.
            EXPECT_TRUE(test::waitUntil([&] { return listed().contains("n"); }))
                << "the list shows the saved contact";
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), pages.afterBack);
            EXPECT_EQ(sent(f.method, actContactViewModelContactPath), 1u) << "sent once";
        }
}

TEST_F(ActContactViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    const QString deletePath = QStringLiteral("/api/app/act-contact/k1/contact");
    backend.onJson("DELETE", deletePath, test::okEmpty);
    struct Case
    {
        const char *name;
        std::function<void()> open;
        std::function<void()> act;
        const char *method;
        QString path;
        const char *success;
    };
    // Adding and updating both go through submit(); how the form was opened decides between POST
    // and PUT.
    const Case cases[] = {
        {"add", [&] { test::awaitTask(contacts().openFormForActContact(act())); },
         [&] { contacts().submit(); }, "POST", actContactViewModelContactPath,
         "T:act_contact_add_success"},
        {"update",
         [&] { test::awaitTask(contacts().openFormForActContact(act(), std::string("k1"))); },
         [&] { contacts().submit(); }, "PUT", actContactViewModelContactPath,
         "T:act_contact_update_success"},
        {"delete",
         [&] {
             contacts().openActContactList(act());
             test::awaitTask(contacts().getActContactList());
             // A failed ASSERT here returns from this lambda alone, and the loop then goes on with
             // the act.
             ASSERT_TRUE(listed().contains("k1"));
         },
         [&] {
             contacts().confirmDelete("k1");
             answerTopDialog(true);
         },
         "DELETE", deletePath, "T:act_contact_delete_success"},
    };
    for (const auto &c : cases) {
        // Lifts the refusal left by the round before, because opening needs a list that answers:
        // the delete case has to find k1 in it.
        backend.clearFailures();
        c.open();
        backend.clearRequests();
        shownTexts.clear();
        // Scripted after open(), so that the page loads normally and the refusal meets the reload
        // that follows the write.
        backend.failAnswer("GET", listPath, 1, FakeBackend::refused("Liste okunamadı"), true);
        c.act();
        c.act();
        // The reload comes after the write, so once its refusal is shown the write's own message
        // can be checked too.
        ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(c.method, c.path), 1u) << c.name << ": one write for two taps";
        // Index 0 means first since shownTexts was cleared; a message that never came gives -1 and
        // fails as well.
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_NE(navigator().currentRoute(), "/act-contact-form") << c.name;
    }
    // The reload was refused and the scripted list still holds k1, so it is the delete itself that
    // took k1 out of the view model's list.
    EXPECT_FALSE(listed().contains("k1")) << "the deleted contact leaves the list";
    backend.clearFailures();
}
