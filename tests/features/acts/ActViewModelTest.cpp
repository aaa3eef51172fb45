/*
 * Exercises creating, updating, disabling, deleting and looking up acts through the form view
 * model, with a fake backend behind it. SetUp gives the common requests good or empty answers; a
 * test replaces the one it is about, opens a form or list, acts, and compares requests, messages,
 * route and form contents. A create is a chain: the act is posted first, the id in its answer goes
 * into the delivery address, and then the list reloads and the route returns to home. Many tests
 * break that chain at one link and check that later steps do not run and typed data stays.
 */
#include "tests/features/acts/ActsFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/Settled.h"

#include "features/definitions/DefinitionStore.h"

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString byIdPath = QStringLiteral("/api/app/act-query/a1/by-id");
const QString actViewModelTaxPayerPath = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");
const QString actViewModelUsersPath = QStringLiteral("/api/app/gib-user/search-user");

class ActViewModelTest : public test::ActsFixture
{
protected:
    // The ids in the answers tell the two writes apart: a create answers new1 and an update a1.
    // The act list, the addresses and the registered users are empty, so by default a number
    // belongs to no existing act.
    void SetUp() override
    {
        ActsFixture::SetUp();
        backend.onJson("POST", test::actPath,
                       R"({"status":{"success":true},"data":{"id":"new1","name":"Ege"}})");
        backend.onJson("PUT", test::actPath,
                       R"({"status":{"success":true},"data":{"id":"a1","name":"Ege"}})");
        backend.onJson("POST", test::actAddressPath,
                       R"({"status":{"success":true},"data":{"id":"ad1"}})");
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
        backend.onJson("GET", test::actAddressPath, test::listJson({}));
        backend.onJson("POST", actViewModelUsersPath, test::listJson({}));
        // By default the registry does not know the number either, which leads to manual entry.
        backend.onJson("GET", actViewModelTaxPayerPath, R"({"error":{"message":"Kayıt yok"}})",
                       404);
    }

    // Every write of the act form and the list with `reply` as the backend's answer: no success
    // is shown, the form keeps what was typed and the list what it showed.
    void expectNoSuccessOn(const FakeBackend::Reply &reply)
    {
        // The update case reads the act before writing it, so this answer has to be in place
        // before the cases run.
        backend.onJson(
            "GET", byIdPath,
            "{\"status\":{\"success\":true},\"data\":" + test::actJson("a1", "Ege").toUtf8() + "}");
        // Each case splits into open, which prepares the page under good answers, and act, which
        // triggers the one write under test. The lambdas capture by reference, which is fine as
        // they run inside this function.
        const struct
        {
            const char *name;
            std::function<void()> open;
            std::function<void()> act;
            const char *method;
            QString path;
            const char *route;
        } cases[] = {
            {"create", [&] { fillNewAct("Mert", "Aydın"); }, [&] { form().save(); }, "POST",
             test::actPath, "/act-form"},
            {"update",
             [&] {
                 test::awaitTask(form().loadAct(std::string("a1")));
                 form().form()->setTitle("Ege Market A.Ş.");
             },
             [&] { form().save(); }, "PUT", test::actPath, "/act-form"},
            {"disable", [&] { showActs({test::actJson("a1", "Ege")}); },
             [&] { form().toggleActive("a1"); }, "POST", "/api/app/act/a1/set-active", "/home"},
            {"delete", [&] { showActs({test::actJson("a1", "Ege")}); },
             [&] {
                 form().confirmDelete("a1");
                 answerTopDialog(true);
             },
             "DELETE", "/api/app/act/a1/act", "/home"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            // An earlier form case ends on the act form, so each round starts again from home.
            navigator().pushNamedAndRemoveAll("/home");
            c.open();
            // The order matters: the bad reply is installed and the records are cleared after the
            // page was opened, so the requests and texts found below come from the write itself.
            backend.on(c.method, c.path, reply);
            backend.clearRequests();
            snackbars().closeAll();
            messages().reset();
            shownTexts.clear();
            c.act();
            // A text has to appear before anything is judged, otherwise the check for a missing
            // success would pass simply because nothing had happened yet.
            ASSERT_TRUE(test::waitUntil([&] { return !shownTexts.isEmpty(); }));
            ASSERT_TRUE(test::waitUntilSettled());
            // Success texts in these tests end in this suffix, as in T:act_add_success, so one
            // check serves the four writes.
            EXPECT_FALSE(shownTexts.first().endsWith("_success"))
                << shownTexts.first().toStdString();
            // This bites in the create case, where a wrongly accepted answer would send the
            // delivery address next.
            EXPECT_EQ(sent("POST", test::actAddressPath), 0u) << "nothing follows the write";
            EXPECT_EQ(navigator().currentRoute(), c.route);
            if (QLatin1String(c.route) == QLatin1String("/act-form")) {
                // Both form cases enter this same title in their open step, so one comparison
                // covers create and update.
                EXPECT_EQ(form().form()->title(), "Ege Market A.Ş.") << "the typing is kept";
            } else {
                // An assertion rather than an expectation, because the next line reads the first
                // element.
                ASSERT_EQ(query().acts().size(), 1) << "the act is still listed";
                // A missing flag counts as active, so the act passes unless it was marked as
                // disabled.
                EXPECT_FALSE(query().acts()[0].isDisabled().value_or(false));
            }
        }
    }

    // The create form opened and filled as a user fills its three steps.
    void fillNewAct(const char *firstName, const char *lastName)
    {
        // Loading without an id opens the create form. It is awaited because the fields can be
        // filled only on a form that is ready.
        test::awaitTask(form().loadAct());
        form().form()->setVknTckn("4810022334");
        form().form()->setTitle("Ege Market A.Ş.");
        // A null name leaves that part of the contact unset, which is how a test produces an
        // incomplete contact.
        form().contactBuilder().setFirstName(firstName ? std::optional<std::string>(firstName)
                                                       : std::nullopt);
        form().contactBuilder().setLastName(lastName ? std::optional<std::string>(lastName)
                                                     : std::nullopt);
        // The district is given as free text, while country and city are ids; 2171 is the id the
        // registry test below gets for Ankara.
        form()
            .addressBuilder()
            .setCountryId(1)
            .setCityId(2171)
            .setDistrictOther("Çankaya")
            .setStreet("Atatürk Blv. 5");
    }
};

} // namespace

TEST_F(ActViewModelTest, ANewActIsSentWithItsInvoiceAddressThenGetsItAsDeliveryAddress)
{
    fillNewAct("Mert", "Aydın");
    EXPECT_EQ(navigator().currentRoute(), "/act-form");
    EXPECT_FALSE(form().isUpdateMode());
    // submit() is awaited to its end, so the act, the address and the list reload have all been
    // requested when the checks begin.
    test::awaitTask(form().submit());

    const auto act = onlyBody("POST", test::actPath);
    EXPECT_EQ(act.at("type"), 30) << "a new act is a customer and supplier";
    EXPECT_EQ(act.at("companyId"), "c1");
    EXPECT_EQ(act.at("countryId"), 1);
    EXPECT_EQ(act.at("cityId"), 2171) << "the address step's city";
    EXPECT_EQ(act.at("mainCurrencyId"), 949);
    EXPECT_EQ(act.at("isAbroadCustomer"), false);
    // The address inside the act has type 10 for the invoice, and the separate delivery address
    // below repeats it with type 20.
    EXPECT_EQ(act.at("address").at("type"), 10);
    EXPECT_EQ(act.at("address").at("street"), "Atatürk Blv. 5");
    EXPECT_EQ(act.at("actContact").at("firstName"), "Mert");
    // The form collects one contact, and the act carries it twice: for itself and for its address.
    EXPECT_EQ(act.at("addressContact"), act.at("actContact"));
    const auto delivery = onlyBody("POST", test::actAddressPath);
    // This id exists only in the answer to the create, which proves that the address was sent
    // after the act had been answered.
    EXPECT_EQ(delivery.at("actId"), "new1");
    EXPECT_EQ(delivery.at("address").at("type"), 20);
    EXPECT_EQ(delivery.at("contact").at("lastName"), "Aydın");
    EXPECT_EQ(sent("GET", test::actQueryPath), 1u) << "the list reloads";
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(shownMessage(), "T:act_add_success");
}

TEST_F(ActViewModelTest, AContactWithoutBothNamesIsLeftOutOfTheActAndItsDeliveryAddress)
{
    // The first name alone is not enough; the contact has to disappear from three places: the act,
    // its address and the delivery address.
    fillNewAct("Mert", nullptr);
    test::awaitTask(form().submit());
    const auto act = onlyBody("POST", test::actPath);
    EXPECT_FALSE(act.contains("actContact"));
    EXPECT_FALSE(act.contains("addressContact"));
    EXPECT_FALSE(onlyBody("POST", test::actAddressPath).contains("contact"));
}

TEST_F(ActViewModelTest, AFailedCreateShowsWhyAndKeepsWhatWasTyped)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        const char *message;
    };
    // A null message means that some text has to be shown, without fixing which one. An answer
    // that reports success but carries no id still counts as a failure, since the delivery address
    // could not name its act.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400), "Cari kaydedilemedi"},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), nullptr},
        {"malformed", FakeBackend::json(R"({"status":{"success":true},"data":[1]})"), nullptr},
        {"no id", FakeBackend::json(R"({"status":{"success":true},"data":{}})"),
         "T:generic_network_error"},
        {"timed out", FakeBackend::faulty(FakeBackend::Fault::Hang), nullptr},
    };
    // The last case gets no answer at all and would otherwise wait for the full time-out.
    shortenTimeOuts();
    for (const auto &c : cases) {
        fillNewAct("Mert", "Aydın");
        snackbars().closeAll();
        backend.clearRequests();
        backend.on("POST", test::actPath, c.reply);
        // failureOf stands on the left so that submit() runs in each case. With a fixed message
        // the task may end either way; without one it has to fail.
        EXPECT_TRUE(failureOf(form().submit()) || c.message) << c.name;
        const QString message = shownMessage();
        EXPECT_FALSE(message.isEmpty()) << c.name;
        if (c.message) {
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_EQ(navigator().currentRoute(), "/act-form") << c.name;
        EXPECT_EQ(form().form()->title(), "Ege Market A.Ş.") << c.name;
        // No act was accepted, so no delivery address may follow.
        EXPECT_EQ(sent("POST", test::actAddressPath), 0u) << c.name;
    }
}

TEST_F(ActViewModelTest, AFailedDeliveryAddressIsAllThatTheRetrySends)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply failure;
        // The title corrected before the retry: the act is updated with it first.
        const char *correctedTitle;
    };
    // The first case corrects nothing but the street, the other two also change the title. A 200
    // whose status says success false is treated like a refusal.
    const Case cases[] = {
        {"refused", FakeBackend::refused("Adres kaydedilemedi"), nullptr},
        {"dropped", FakeBackend::dropped(), "Ege Market Zincirleri A.Ş."},
        {"refused in a 200", FakeBackend::json(R"({"status":{"success":false,"message":"Yok"}})"),
         "Ege Gıda A.Ş."},
    };
    for (const auto &c : cases) {
        fillNewAct("Mert", "Aydın");
        backend.clearRequests();
        snackbars().closeAll();
        // The first address request fails and the next one gets the good answer from SetUp, so the
        // retry can succeed without further preparation.
        backend.failAnswer("POST", test::actAddressPath, 1, c.failure);
        EXPECT_TRUE(failureOf(form().submit())) << c.name;
        EXPECT_FALSE(shownMessage().isEmpty()) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/act-form") << c.name;
        // The act already exists on the backend at this point, but the form stays a create form.
        EXPECT_FALSE(form().isUpdateMode()) << c.name << ": the address step stays to be mended";

        form().addressBuilder().setStreet("Atatürk Blv. 7");
        if (c.correctedTitle)
            form().form()->setTitle(QString::fromUtf8(c.correctedTitle));
        test::awaitTask(form().submit());
        // The requests are not cleared between the two submits, so the single POST covers both of
        // them.
        EXPECT_EQ(sent("POST", test::actPath), 1u) << c.name << ": no second act";
        const auto updates = backend.requestsTo("PUT", test::actPath);
        // The act is sent again when its own data changed: one PUT with a corrected title, none in
        // the first case, where the new street travels with the address request.
        ASSERT_EQ(updates.size(), c.correctedTitle ? 1u : 0u) << c.name << ": what changed goes";
        if (c.correctedTitle) {
            const auto update = boost::json::parse(updates[0].body.toStdString()).as_object();
            // The id comes from the answer to the first submit, which the form remembered although
            // it is not in update mode.
            EXPECT_EQ(update.at("id"), "new1") << c.name;
            EXPECT_EQ(update.at("title"), c.correctedTitle) << c.name;
            EXPECT_EQ(update.at("vknTckn"), "4810022334") << c.name;
            EXPECT_EQ(update.at("isDisabled"), false) << c.name;
        }
        const auto addresses = backend.requestsTo("POST", test::actAddressPath);
        // The record holds the failed address and the repeated one, so the last entry is the
        // retry.
        ASSERT_EQ(addresses.size(), 2u) << c.name << ": the address is sent again";
        const auto retried = boost::json::parse(addresses.back().body.toStdString()).as_object();
        EXPECT_EQ(retried.at("actId"), "new1") << c.name;
        EXPECT_EQ(retried.at("address").at("street"), "Atatürk Blv. 7") << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/home") << c.name;
        // Even when an update was sent on the way, the user sees the act as added.
        EXPECT_EQ(shownMessage(), "T:act_add_success") << c.name;
    }
}

TEST_F(ActViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    backend.onJson("GET", byIdPath,
                   "{\"status\":{\"success\":true},\"data\":" + test::actJson("a1", "Ege").toUtf8()
                       + "}");
    // Disable and delete succeed here, so the failure each case runs into comes from the list
    // reload alone.
    backend.onJson("POST", "/api/app/act/a1/set-active", test::okEmpty);
    backend.onJson("DELETE", "/api/app/act/a1/act", test::okEmpty);
    struct Case
    {
        const char *name;
        std::function<void()> open;
        std::function<void()> act;
        const char *method;
        QString writePath;
        const char *success;
        const char *route;
    };
    // The update case saves the act without changing anything, and a PUT is still expected.
    const Case cases[] = {
        {"create", [&] { fillNewAct("Mert", "Aydın"); }, [&] { form().save(); }, "POST",
         test::actPath, "T:act_add_success", "/home"},
        {"update", [&] { test::awaitTask(form().loadAct(std::string("a1"))); },
         [&] { form().save(); }, "PUT", test::actPath, "T:act_update_success", "/home"},
        {"disable", [&] { showActs({test::actJson("a1", "Ege")}); },
         [&] { form().toggleActive("a1"); }, "POST", "/api/app/act/a1/set-active",
         "T:act_disabled_success", "/home"},
        {"delete", [&] { showActs({test::actJson("a1", "Ege")}); },
         [&] {
             form().confirmDelete("a1");
             answerTopDialog(true);
         },
         "DELETE", "/api/app/act/a1/act", "T:act_delete_success", "/home"},
    };
    for (const auto &c : cases) {
        c.open();
        backend.clearRequests();
        snackbars().closeAll();
        shownTexts.clear();
        backend.clearFailures();
        // Armed after the page was opened, so the failure hits the reload that follows the write
        // and not the reads that open() needs.
        backend.failAnswer("GET", test::actQueryPath, 1, FakeBackend::refused("Liste okunamadı"),
                           true);
        c.act();
        // The same action straight after the first one, as a double tap would do. It must not
        // start a second write while the first is under way.
        c.act();
        // The list's own error is the last thing to appear, so once it is there the write and the
        // reload are both over.
        ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(c.method, c.writePath), 1u) << c.name << ": one write for two taps";
        // Index 0 means the success was the first text shown; the reload's error comes after it
        // and does not replace it.
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_EQ(navigator().currentRoute(), c.route) << c.name;
        // After a successful disable or delete the old list would be out of date, so a failed
        // reload leaves it empty instead of keeping the act.
        if (QString(c.name) == "disable" || QString(c.name) == "delete") {
            EXPECT_TRUE(query().acts().isEmpty()) << c.name << ": the act is still listed";
        }
        // A failure still armed must not reach the requests of the next case.
        backend.clearFailures();
    }
    EXPECT_EQ(sent("POST", test::actPath), 0u) << "nothing created after the first case";
}

// An answer that is not the backend's result is no success of a write.
TEST_F(ActViewModelTest, AnEmptyOrWrongShapedAnswerIsNoSuccess)
{
    // One answer has no body and the other is valid JSON of the wrong kind, an array where an
    // object is expected.
    expectNoSuccessOn(FakeBackend::json(""));
    expectNoSuccessOn(FakeBackend::json(R"(["ok"])"));
}

TEST_F(ActViewModelTest, AListShapedAnswerIsNoSuccess)
{
    // This one is an object and parses well, but it carries a page of items and no status that
    // reports success.
    expectNoSuccessOn(FakeBackend::json(R"({"items":[],"totalCount":0})"));
}

TEST_F(ActViewModelTest, AnUpdateSendsTheLoadedActsStateAndNoAddress)
{
    // The loaded act is disabled on purpose: a form that sent a default value instead of the
    // loaded one would switch it back on.
    backend.onJson("GET", byIdPath,
                   "{\"status\":{\"success\":true},\"data\":"
                       + test::actJson("a1", "Ege", "4810022334",
                                       R"("isDisabled":true,"title":"Ege","scenario":20)")
                             .toUtf8()
                       + "}");
    test::awaitTask(form().loadAct(std::string("a1")));
    ASSERT_TRUE(form().isUpdateMode());
    EXPECT_EQ(navigator().currentRoute(), "/act-form");
    // Opening the form also reads the act's addresses, without the disabled ones.
    EXPECT_EQ(backend.requestsTo("GET", test::actAddressPath).front().query.toString(),
              "actId=a1&includeDisabled=false");
    EXPECT_EQ(sent("POST", actViewModelUsersPath), 1u) << "the number's registered users reload";
    form().form()->setTaxOfficeName("Bornova");
    test::awaitTask(form().submit());
    const auto body = onlyBody("PUT", test::actPath);
    EXPECT_EQ(body.at("id"), "a1");
    EXPECT_EQ(body.at("isDisabled"), true) << "the form never changes the active state";
    EXPECT_EQ(body.at("taxOfficeName"), "Bornova");
    // Addresses are sent along when an act is created; an update leaves the key out.
    EXPECT_FALSE(body.contains("address"));
    EXPECT_EQ(shownMessage(), "T:act_update_success");
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(ActViewModelTest, AnUnknownOrEmptyIdOpensNoForm)
{
    // A successful answer without data means that there is no such act, so a message is shown and
    // the page stays where it was.
    backend.onJson("GET", byIdPath, R"({"status":{"success":true}})");
    test::awaitTask(form().loadAct(std::string("a1")));
    EXPECT_EQ(shownMessage(), "T:act_not_found");
    EXPECT_EQ(navigator().currentRoute(), "/home");

    backend.clearRequests();
    snackbars().closeAll();
    // An empty id is not the same as no id: loadAct() without an argument opens the create form,
    // while an empty string is reported as not found.
    test::awaitTask(form().loadAct(std::string()));
    EXPECT_EQ(shownMessage(), "T:act_not_found");
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/act-query/*").empty());
    // The loop compares plain prefixes, so it also catches a path that the pattern above would not
    // match.
    for (const auto &request : backend.requests())
        EXPECT_FALSE(request.path.startsWith(u"/api/app/act-query")) << "an empty id sends nothing";

    backend.on("GET", byIdPath, FakeBackend::faulty(FakeBackend::Fault::Reset));
    snackbars().closeAll();
    // Unlike an act that is not found, a broken connection makes the task itself fail, and it
    // still has to show a text.
    EXPECT_TRUE(failureOf(form().loadAct(std::string("a1"))));
    EXPECT_FALSE(shownMessage().isEmpty());
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(ActViewModelTest, ToggleSendsTheOppositeStateAndNamesItInTheMessage)
{
    // The two acts start in opposite states, so one round disables and the other enables.
    showActs({test::actJson("a1", "Ege"), test::actJson("a2", "Un", "1", R"("isDisabled":true)")});
    backend.onJson("POST", "/api/app/act/*", test::okEmpty);
    struct Case
    {
        const char *id;
        const char *query;
        const char *message;
    };
    const Case cases[] = {
        {"a1", "isDisabled=true", "T:act_disabled_success"},
        {"a2", "isDisabled=false", "T:act_enabled_success"},
    };
    // The list reloads after the first round, and a2 has to be in it still, because an id that is
    // not listed sends nothing.
    for (const auto &c : cases) {
        backend.clearRequests();
        snackbars().closeAll();
        test::awaitTask(form().toggleActivePassiveForAct(std::string(c.id)));
        const auto requests
            = backend.requestsTo("POST", QStringLiteral("/api/app/act/%1/set-active").arg(c.id));
        ASSERT_EQ(requests.size(), 1u) << c.id;
        EXPECT_EQ(requests.front().query.toString(), c.query);
        // The new state travels in the query alone.
        EXPECT_TRUE(requests.front().body.isEmpty());
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(sent("GET", test::actQueryPath), 1u) << "the list reloads";
    }
    backend.clearRequests();
    // The new state is the opposite of the listed one, so without a listed act there is nothing to
    // derive it from.
    test::awaitTask(form().toggleActivePassiveForAct(std::string("zz")));
    EXPECT_TRUE(backend.requests().empty()) << "an act not in the list is left alone";
}

TEST_F(ActViewModelTest, DeleteAsksFirstThenDeletesOrShowsWhyNot)
{
    showActs({test::actJson("a1", "Ege")});
    const QString deletePath = QStringLiteral("/api/app/act/a1/act");
    backend.onJson("DELETE", deletePath, test::okEmpty);
    form().confirmDelete("a1");
    // Declining the dialog has to leave the backend untouched.
    answerTopDialog(false);
    EXPECT_EQ(sent("DELETE", deletePath), 0u);

    form().confirmDelete("a1");
    answerTopDialog(true);
    EXPECT_EQ(shownMessage(), "T:act_delete_success");
    // Still counted from the start of the test: the declined dialog sent nothing and the accepted
    // one sent a single request.
    EXPECT_EQ(sent("DELETE", deletePath), 1u);

    snackbars().closeAll();
    backend.onJson("DELETE", deletePath, R"({"error":{"message":"Bakiyeli cari silinemez"}})", 400);
    form().confirmDelete("a1");
    answerTopDialog(true);
    // The backend's own reason is shown word for word.
    EXPECT_EQ(shownMessage(), "Bakiyeli cari silinemez");
}

TEST_F(ActViewModelTest, ANumberFoundInTheRegistryFillsTheActAndItsAddressStep)
{
    backend.onJson("GET", actViewModelTaxPayerPath,
                   R"({"status":{"success":true},"data":{"identityTitle":"EGE A.Ş.",)"
                   R"("taxOfficeName":"Karşıyaka","taxPayerAddress":[{"city":"Ankara",)"
                   R"("district":"Çankaya","street":"Atatürk Blv."}]}})");
    test::awaitTask(form().loadAct());
    form().form()->setVknTckn("4810022334");
    // No listed act has the number, so the check goes on to the registry.
    test::awaitTask(form().actDuplicateCheck(false));
    EXPECT_EQ(form().form()->title(), "EGE A.Ş.");
    EXPECT_FALSE(form().manualEntry()) << "a found title is not typed by hand";
    EXPECT_EQ(form().form()->taxOfficeName(), "Karşıyaka");
    EXPECT_EQ(form().addressBuilder().districtOther(), "Çankaya");
    // The registry gives the city by name, and the form turns Ankara into its id 2171. The
    // district stays as free text.
    EXPECT_EQ(form().addressBuilder().cityId(), 2171);
    // The user search answers with an empty list, so the number has no registration.
    EXPECT_EQ(form().form()->scenario().toLongLong(), qint64(api::InvoiceScenarios::Paper))
        << "without a provider registration only paper is offered";

    backend.onJson("GET", actViewModelTaxPayerPath, R"({"error":{"message":"Kayıt yok"}})", 404);
    // The second number has to clear what the first one filled in, or the new act would carry
    // another company's title and street.
    form().form()->setVknTckn("1112223334");
    test::awaitTask(form().actDuplicateCheck(false));
    EXPECT_TRUE(form().manualEntry()) << "a number found nowhere is typed by hand";
    EXPECT_TRUE(form().form()->title().isNull());
    EXPECT_FALSE(form().addressBuilder().street());

    backend.clearRequests();
    form().form()->setVknTckn("123456789");
    test::awaitTask(form().actDuplicateCheck(false));
    // Nothing at all is sent, neither the search for an existing act nor the registry request; the
    // ten-digit numbers above did start a lookup.
    EXPECT_TRUE(backend.requests().empty()) << "nine digits start no lookup";
}

// A title typed while the registry is asked is the user's: the answer fills the rest around it.
TEST_F(ActViewModelTest, ATitleTypedDuringTheLookupWinsOverTheRegistrysFill)
{
    test::FakeBackend::Reply slow = test::FakeBackend::json(
        R"({"status":{"success":true},"data":{"identityTitle":"EGE A.Ş.",)"
        R"("taxOfficeName":"Karşıyaka"}})");
    // The delay opens a window in which the title can be typed before the answer arrives.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("GET", actViewModelTaxPayerPath, slow);
    test::awaitTask(form().loadAct());
    form().form()->setVknTckn("4810022334");
    // The check is started but not awaited yet, so the test can go on typing while it runs.
    auto check = form().actDuplicateCheck(false);
    // Without this wait the title could be set before the registry was asked, and the test would
    // no longer cover typing during the lookup.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", actViewModelTaxPayerPath) == 1; }));
    form().form()->setTitle("Ege Market Zincirleri");
    test::awaitTask(std::move(check));
    EXPECT_EQ(form().form()->title(), "Ege Market Zincirleri");
    // The tax office shows that the answer was applied, so the title was kept by choice and not
    // because the fill never happened.
    EXPECT_EQ(form().form()->taxOfficeName(), "Karşıyaka");
}

TEST_F(ActViewModelTest, AnExistingActWithTheNumberIsOfferedForEditing)
{
    // The search by number now finds an act, so the check stops there and asks the user.
    backend.onJson("GET", test::actQueryPath, test::pagedJson({test::actJson("a1", "Ege Market")}));
    backend.onJson("GET", byIdPath,
                   "{\"status\":{\"success\":true},\"data\":"
                       + test::actJson("a1", "Ege Market").toUtf8() + "}");
    test::awaitTask(form().loadAct());
    form().form()->setVknTckn("1234567890");
    test::awaitTask(form().actDuplicateCheck(false));
    ASSERT_EQ(modals().count(), 1);
    EXPECT_EQ(sent("GET", actViewModelTaxPayerPath), 0u) << "no registry lookup for a known act";
    // Declining keeps the create form, and the user types the data by hand.
    answerTopDialog(false);
    EXPECT_TRUE(form().manualEntry());
    EXPECT_FALSE(form().isUpdateMode());

    // The same number asks again although the offer was declined before.
    test::awaitTask(form().actDuplicateCheck(false));
    answerTopDialog(true);
    // Accepting reads the act by its id before the form changes over, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return form().isUpdateMode(); }));
    EXPECT_EQ(form().updateAct()->id(), "a1");
}

TEST_F(ActViewModelTest, TheExportScenarioTakesTheAbroadNumberAndGivesTheTypedOneBack)
{
    test::awaitTask(form().loadAct());
    form().form()->setVknTckn("4810022334");
    // The scenario replaces the number with a fixed one, so the typed number has to be kept aside
    // for the way back.
    form().pickScenario(qint64(api::InvoiceScenarios::Ihracat));
    EXPECT_EQ(form().form()->vknTckn(), "2222222222");
    EXPECT_TRUE(form().form()->isAbroadCustomer());
    EXPECT_TRUE(form().manualEntry());
    form().pickScenario(qint64(api::InvoiceScenarios::Temel));
    // The round trip has to restore the number and both flags, not just the number.
    EXPECT_EQ(form().form()->vknTckn(), "4810022334");
    EXPECT_FALSE(form().form()->isAbroadCustomer());
    EXPECT_FALSE(form().manualEntry());
    form().pickScenario(qint64(api::InvoiceScenarios::Kamu));
    EXPECT_EQ(form().actBuilder().isCommunityCompany(), true);
}

// The act's create answers after its company was left or the session ended: its delivery
// address does not follow, and no success shows under the next company or on the login page.
TEST_F(ActViewModelTest, ACreateAnsweredAfterItsCompanyEndedSendsNoDeliveryAddress)
{
    // Each way of leaving runs the whole create again from a fresh form.
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        // The previous round left the company or ended the session, so the page and the current
        // company are set up again first.
        navigator().pushNamedAndRemoveAll("/home");
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setName("Deniz Gıda").build());
        fillNewAct("Mert", "Aydın");
        // The answer is a good one with an id, so what holds back the delivery address is the
        // leaving and not a failed create.
        leaveWhileWriting(
            leaving, "POST", test::actPath,
            FakeBackend::json(R"({"status":{"success":true},"data":{"id":"new1","name":"Ege"}})"),
            [&] { form().save(); });
        EXPECT_EQ(sent("POST", test::actPath), 1u);
        EXPECT_EQ(sent("POST", test::actAddressPath), 0u) << "the later step went out";
        EXPECT_EQ(sent("GET", test::actQueryPath), 0u) << "the list was read for the next one";
        EXPECT_FALSE(shownTexts.contains("T:act_add_success"))
            << shownTexts.join(", ").toStdString();
        // The new id must not turn the form into an update form for whoever works in it next.
        EXPECT_FALSE(form().isUpdateMode()) << "the act went back into the form";
    }
}

// An act opened for editing shows its form over the page it was asked from once it is read: a
// page the user opened meanwhile stays on top, and a failed read opens nothing.
TEST_F(ActViewModelTest, AnActsFormOpensOnlyOverThePageItWasAskedFrom)
{
    // Describes the opening by its parts, in this order: the action, the request it waits for, the
    // route it leads to, a good answer and a failing one.
    const test::HeldOpening opening {
        [this] { return form().loadAct(std::string("a1")); },
        "GET",
        byIdPath,
        "/act-form",
        FakeBackend::json(
            "{\"status\":{\"success\":true},\"data\":" + test::actJson("a1", "Ege").toUtf8() + "}"),
        FakeBackend::json(R"({"error":{"message":"Okunamadı"}})", 500)};
    // Two pages lie below the form, so the checks run on a stack that is deeper than home alone.
    const QStringList below {"/home", "/act-list"};
    for (const test::OpeningRoadCase &c : test::openingRoads(below))
        test::openAcrossRoad(backend, navigator(), opening, below, c);
}
