/*
 * Drives the document template view model through its list, add, edit, make-default and delete
 * flows against a fake backend, checking requests, routes, messages and rows. The fixture
 * registers working answers for each route; a test replaces one by registering it again, so the
 * order of registration and call matters. Most flows begin with showList(), which opens company
 * c1, loads its rows and forgets the requests made so far. The view model comes from the locator
 * and carries the company, the rows and the form from one call to the next. The last two tests run
 * the shared table from writes() through helpers of CompanyFixture.
 */
#include "features/company/CompanyDocTemplateViewModel.h"

#include "features/company/CompanyRowMenus.h"
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <map>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString templatePath = QStringLiteral("/api/app/company-invoice-template");
const QString defaultPath
    = QStringLiteral("/api/app/company-invoice-template/set-default-doc-no-template");
// Answers both the add and the update; the delete and make-default routes answer with a status
// alone.
const QByteArray companyDocTemplateViewModelOk
    = R"({"status":{"success":true},"data":{"id":"new"}})";
// Sent with status 400 for reads and writes alike, so a test that waits for this text must first
// close an earlier message that carries it.
const QByteArray companyDocTemplateViewModelRefused
    = R"({"error":{"message":"Şablon kaydedilemedi"}})";

// Name and id go in together, then each single arg() fills the lowest marker left: %3 the counter,
// %4 the flag. A name holding a percent sign and a digit would be picked up by those later calls,
// and a quote in it would break the JSON, as nothing is escaped.
QString templateJson(const char *id, const char *name, bool isDefault, int counter = 7)
{
    return QStringLiteral(R"({"docNoPrefix":"EAR","type":30,"description":"Açıklama",)"
                          R"("docNotes":"Not","name":"%1","companyId":"c1","id":"%2",)"
                          R"("typeName":"e-Arşiv","docNoYear":2025,"docNoCounter":%3,)"
                          R"("isDefault":%4})")
        .arg(QString::fromUtf8(name), id)
        .arg(counter)
        .arg(isDefault ? "true" : "false");
}

// The count goes in before the joined rows, so a percent sign within a row is never taken for a
// marker. An empty list gives totalCount 0 and an empty items array, which is not the same as an
// answer without items.
QByteArray pageJson(const QStringList &templates)
{
    return QStringLiteral(R"({"status":{"success":true},"totalCount":%1,"items":[%2]})")
        .arg(templates.size())
        .arg(templates.join(u','))
        .toUtf8();
}

// The template view model against the fake backend, on the list page above home.
class CompanyDocTemplateViewModelTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes(
            {{"/home", {}}, {"/company-doc-template-list", {}}, {"/company-doc-template-form", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // Both rows have type 30 and t1 is the default, so making t2 the default has to take the
        // flag from t1. The counters differ too: 42 for t1 and the helper's 7 for t2.
        backend.onJson("GET", templatePath,
                       pageJson({templateJson("t1", "e-Arşiv", true, 42),
                                 templateJson("t2", "Kağıt", false)}));
        backend.onJson("POST", templatePath, companyDocTemplateViewModelOk);
        backend.onJson("PUT", templatePath, companyDocTemplateViewModelOk);
        // The id of a deleted template is part of the path, hence the wildcard; the other writes
        // carry it in the body.
        backend.onJson("DELETE", templatePath + "/*", R"({"status":{"success":true}})");
        backend.onJson("POST", defaultPath, R"({"status":{"success":true}})");
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave a sheet or dialog open, so these are
        // closed before the base fixture is taken down.
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    CompanyDocTemplateViewModel &vm() { return locator.get<CompanyDocTemplateViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    static api::CompanyWithRolesDto company(const char *id, const char *name)
    {
        return api::CompanyWithRolesDtoBuilder().setId(id).setName(name).build();
    }

    // The GET answer a test wants must be registered before this call. The requests are cleared
    // last, so counts taken afterwards leave out this first read.
    void showList()
    {
        vm().openCompanyDocNoTemplateList(company("c1", "Deniz Gıda"));
        test::awaitTask(vm().getCompanyDocTemplates());
        backend.clearRequests();
    }

    std::size_t sent(const QString &method, const QString &path)
    {
        return backend.requestsTo(method, path).size();
    }

    // EXPECT_EQ does not stop the test, so an empty result is handled here rather than calling
    // front() on nothing. With several requests the check fails and the first body is returned.
    QString onlyBody(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        return requests.empty() ? QString() : QString::fromUtf8(requests.front().body);
    }

    // Records the order in which the list reloads, the page closes and the message shows.
    void watchOrder()
    {
        // The lambdas share ownership of the list, so it lives as long as they do. A second call
        // in one test would start a new list: order() would read that one while the earlier
        // connections went on filling the old.
        auto order = std::make_shared<QStringList>();
        // A reload is noted when its request reaches the backend, not when the rows change. Any
        // GET counts, whatever its path.
        QObject::connect(&backend, &FakeBackend::requestReceived, &vm(), [this, order] {
            if (backend.requests().back().method == "GET")
                order->append("reload");
        });
        QObject::connect(&navigator(), &Navigator::stackChanged, &vm(),
                         [order] { order->append("route"); });
        // The signal can also come when no message is showing, as after a close, so only a visible
        // one is noted.
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &vm(), [this, order] {
            if (snackbars().isVisible())
                order->append("message");
        });
        m_order = order;
    }
    QStringList order() const { return m_order ? *m_order : QStringList(); }

    // Every write of the pages: a new template, t2 edited, t2 made default, t2 deleted.
    std::vector<test::WriteCase> writes()
    {
        // The lambdas capture nothing but the fixture, so they stay usable after this function
        // returns. The names are also the keys of the table of expected results in the
        // failed-reload test, where at() throws for a name it lacks.
        return {
            {"add",
             [&] {
                 test::awaitTask(vm().openFormForCompanyDocTemplate(company("c1", "Deniz Gıda")));
                 vm().form()->setName("Yeni seri");
                 vm().form()->setDocNoPrefix("AB");
                 vm().form()->setType(20);
             },
             [&] { vm().submit(); }, "POST", templatePath, "T:company_doc_template_add_success"},
            {"update",
             [&] {
                 // Opening an edit reads the list to find t2, so the GET route must still answer
                 // well here. Tests that count reads clear the requests after this step.
                 test::awaitTask(
                     vm().openFormForCompanyDocTemplate(company("c1", "Deniz Gıda"), "t2"));
                 vm().form()->setName("Kağıt seri");
             },
             [&] { vm().submit(); }, "PUT", templatePath, "T:company_doc_template_update_success"},
            {"default", [] {}, [&] { vm().makeDefault("t2"); }, "POST", defaultPath,
             "T:company_doc_template_set_default_success"},
            {"delete", [] {},
             [&] {
                 // confirmDelete() only opens the dialog; the request goes out once the state
                 // object held in the top modal's "dialog" property is confirmed.
                 vm().confirmDelete("t2");
                 modals()
                     .top()
                     ->properties()
                     .value("dialog")
                     .value<ConfirmDialogState *>()
                     ->confirm();
             },
             "DELETE", templatePath + "/t2", "T:company_doc_template_delete_success"},
        };
    }

    // Null until watchOrder() is called; order() then gives an empty list.
    std::shared_ptr<QStringList> m_order;
};

} // namespace

TEST_F(CompanyDocTemplateViewModelTest, ListAsksForTheCompanyOnlyAndShowsTheRows)
{
    // A row of another company is loaded first, so the later check for an empty list proves that
    // opening c1 drops the rows of c0.
    backend.onJson("GET", templatePath, pageJson({templateJson("x", "Eski", false)}));
    vm().openCompanyDocNoTemplateList(company("c0", "Önceki"));
    test::awaitTask(vm().getCompanyDocTemplates());
    ASSERT_EQ(vm().rows()->count(), 1);

    backend.onJson(
        "GET", templatePath,
        pageJson({templateJson("t1", "e-Arşiv", true, 42), templateJson("t2", "Kağıt", false)}));
    backend.clearRequests();
    vm().openCompanyDocNoTemplateList(company("c1", "Deniz Gıda"));
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-list");
    EXPECT_EQ(vm().rows()->count(), 0) << "the list is empty before the page loads";
    test::awaitTask(vm().getCompanyDocTemplates());
    // Opening the page and loading it make one request between them. The query is compared whole,
    // so an added paging parameter would fail the test.
    const auto requests = backend.requestsTo("GET", templatePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().query.toString(), "CompanyId=c1");
    ASSERT_EQ(vm().rows()->count(), 2);
    const QVariantMap first = vm().rows()->get(0);
    EXPECT_EQ(first.value("name").toString(), "e-Arşiv");
    EXPECT_EQ(first.value("docNoPrefix").toString(), "EAR");
    EXPECT_EQ(first.value("docNoCounter").toInt(), 42);
    EXPECT_TRUE(first.value("isDefault").toBool());
    EXPECT_FALSE(vm().rows()->get(1).value("isDefault").toBool());

    // Missing items mean an empty list, while items of the wrong type count as a failed load and
    // keep the rows, as the malformed case of the next test shows.
    backend.onJson("GET", templatePath, R"({"status":{"success":true}})");
    test::awaitTask(vm().getCompanyDocTemplates());
    EXPECT_EQ(vm().rows()->count(), 0) << "an answer without items is an empty list";
}

TEST_F(CompanyDocTemplateViewModelTest, FailedLoadShowsWhyAndKeepsTheRows)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        const char *message;
    };
    // A reset connection and a time-out show the same text. An empty message means that some
    // message must appear but its wording is not checked.
    const Case cases[] = {
        {"refused", FakeBackend::json(companyDocTemplateViewModelRefused, 400),
         "Şablon kaydedilemedi"},
        {"reset", FakeBackend::faulty(FakeBackend::Fault::Reset),
         "T:deadline_exceeded_exception_message"},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"malformed", FakeBackend::json(R"({"items":"none"})"), ""},
    };
    // A backend that never answers is given up soon.
    HttpClient::Options &options = locator.get<ApiClient>().httpClient().options();
    options.connectTimeout = 800ms;
    options.receiveTimeout = 800ms;
    for (const auto &c : cases) {
        // The previous round left a failing answer on this route, so a good one is put back for
        // showList() to load the single row that must survive.
        backend.onJson("GET", templatePath, pageJson({templateJson("t1", "e-Arşiv", true)}));
        showList();
        // A message left from the previous round would satisfy the wait below before the reload
        // had failed.
        snackbars().closeAll();
        backend.on("GET", templatePath, c.reply);
        vm().reload();
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }, 10s)) << c.name;
        if (*c.message) {
            EXPECT_EQ(snackbars().message(), c.message) << c.name;
        }
        EXPECT_EQ(vm().rows()->count(), 1) << c.name;
    }
}

TEST_F(CompanyDocTemplateViewModelTest, AddKeepsThePrefixUpperCasedClosesSaysSoThenReloads)
{
    showList();
    test::awaitTask(vm().openFormForCompanyDocTemplate(company("c1", "Deniz Gıda")));
    ASSERT_EQ(navigator().currentRoute(), "/company-doc-template-form");
    EXPECT_FALSE(vm().companyDocTemplateIsUpdate());
    EXPECT_EQ(sent("GET", templatePath), 0u) << "a new template fetches nothing";
    vm().form()->setName("Yeni seri");
    vm().form()->setDocNoPrefix("ab");
    vm().form()->setType(20);
    vm().form()->setDocNotes("Notlar");
    // The setter changes the case, so the form already shows "AB" before anything is sent.
    EXPECT_EQ(vm().form()->docNoPrefix(), "AB");

    // The write is refused first and then accepted from the same form without filling it in again,
    // so the body checked below also proves that the refusal kept the fields.
    backend.onJson("POST", templatePath, companyDocTemplateViewModelRefused, 400);
    vm().submit();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Şablon kaydedilemedi"; }));
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-form");
    EXPECT_EQ(vm().form()->name(), "Yeni seri") << "nothing typed is lost";

    backend.clearRequests();
    snackbars().closeAll();
    backend.onJson("POST", templatePath, companyDocTemplateViewModelOk);
    // Watching starts with the form already open, so the one "route" entry is the form closing.
    watchOrder();
    // Awaiting the task, unlike calling submit(), covers the reload as well, so the order can be
    // checked at once without a wait.
    test::awaitTask(vm().addCompanyDocTemplate());
    // The whole text is compared, key order included. The description was never set and is left
    // out rather than sent empty, and a new template has no id.
    EXPECT_EQ(onlyBody("POST", templatePath),
              R"({"docNoPrefix":"AB","type":20,"docNotes":"Notlar","name":"Yeni seri",)"
              R"("companyId":"c1"})");
    EXPECT_EQ(order(), (QStringList {"route", "message", "reload"}))
        << "the write is done before the list reads again";
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-list");
    EXPECT_EQ(snackbars().message(), "T:company_doc_template_add_success");
}

TEST_F(CompanyDocTemplateViewModelTest, EditSendsTheTemplatesOwnIdsInTheBodyNotThePath)
{
    showList();
    test::awaitTask(vm().openFormForCompanyDocTemplate(company("c1", "Deniz Gıda"), "t2"));
    ASSERT_EQ(navigator().currentRoute(), "/company-doc-template-form");
    EXPECT_TRUE(vm().companyDocTemplateIsUpdate());
    // The edit form is filled from the company's list, from which t2 is picked; there is no
    // request for a single template.
    const auto fetch = backend.requestsTo("GET", templatePath);
    ASSERT_EQ(fetch.size(), 1u);
    EXPECT_EQ(fetch.front().query.toString(), "CompanyId=c1");
    EXPECT_EQ(vm().form()->name(), "Kağıt");
    EXPECT_EQ(vm().form()->type().toInt(), 30);

    backend.clearRequests();
    vm().form()->setDescription("Değişti");
    test::awaitTask(vm().saveCompanyDocTemplate());
    // Only the description was changed, yet the other editable fields are sent as they were read.
    // The type name, year, counter and default flag of the answer are not sent back.
    EXPECT_EQ(onlyBody("PUT", templatePath),
              R"({"docNoPrefix":"EAR","type":30,"description":"Değişti","docNotes":"Not",)"
              R"("name":"Kağıt","companyId":"c1","id":"t2"})");
    EXPECT_EQ(sent("GET", templatePath), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-list");
    EXPECT_EQ(snackbars().message(), "T:company_doc_template_update_success");
}

TEST_F(CompanyDocTemplateViewModelTest, EditWithoutTheTemplateInTheAnswerAddsOrOpensNothing)
{
    showList();
    backend.onJson("GET", templatePath, pageJson({}));
    test::awaitTask(vm().openFormForCompanyDocTemplate(company("c1", "Deniz Gıda"), "t2"));
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-form");
    EXPECT_FALSE(vm().companyDocTemplateIsUpdate()) << "no templates: the form adds";
    EXPECT_FALSE(vm().companyDocTemplateBuilder().name());
    // Back to the list, so that the route check of the next part shows that no form was opened.
    navigator().pop();

    // The list now has a template but not the one asked for: the page stays on the list, whereas
    // an empty list opened the form for adding.
    backend.onJson("GET", templatePath, pageJson({templateJson("t1", "e-Arşiv", true)}));
    test::awaitTask(vm().openFormForCompanyDocTemplate(company("c1", "Deniz Gıda"), "gone"));
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-list");
    EXPECT_FALSE(vm().companyDocTemplateIsUpdate());

    backend.onJson("GET", templatePath, companyDocTemplateViewModelRefused, 400);
    // This call takes the company from the list page already open and is not awaited, so the test
    // waits for the message instead.
    vm().openEditForm("t1");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Şablon kaydedilemedi"; }));
    EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-list");
    EXPECT_FALSE(vm().companyDocTemplateIsUpdate());
}

TEST_F(CompanyDocTemplateViewModelTest, MakeDefaultSaysSoThenReloads)
{
    showList();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    watchOrder();
    int reloads = 0;
    QObject::connect(&vm(), &CompanyDocTemplateViewModel::listChanged, [&] { ++reloads; });
    vm().makeDefault("t2");
    // Checked straight after the call, before any answer can have been handled: the sheet does not
    // wait for the backend.
    EXPECT_EQ(modals().count(), 0) << "the sheet closes first";
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_EQ(onlyBody("POST", defaultPath), R"({"id":"t2","companyId":"c1"})");
    // The second entry only means that the read has reached the backend; the wait on the list
    // signal further down covers its answer.
    ASSERT_TRUE(test::waitUntil([&] { return order().size() == 2; }));
    EXPECT_EQ(order(), (QStringList {"message", "reload"}));
    EXPECT_EQ(snackbars().message(), "T:company_doc_template_set_default_success");
    // The list shows the new default at once, then what the reload brings.
    ASSERT_TRUE(test::waitUntil([&] { return reloads == 2; }));

    snackbars().closeAll();
    backend.onJson("POST", defaultPath, companyDocTemplateViewModelRefused, 400);
    vm().makeDefault("t2");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_EQ(snackbars().message(), "Şablon kaydedilemedi");
}

TEST_F(CompanyDocTemplateViewModelTest, DeleteAsksThenClosesTheSheetSaysSoAndReloads)
{
    showList();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    vm().confirmDelete("t2");
    ASSERT_EQ(modals().count(), 2);
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->cancel();
    // Gives a request sent by mistake time to arrive, as the check for none would otherwise pass
    // too early.
    test::spinFor(100ms);
    EXPECT_TRUE(backend.requests().empty()) << "cancel sends nothing";
    EXPECT_EQ(modals().count(), 1) << "and leaves the sheet open";

    backend.onJson("DELETE", templatePath + "/*", companyDocTemplateViewModelRefused, 400);
    vm().confirmDelete("t2");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_EQ(snackbars().message(), "Şablon kaydedilemedi");
    EXPECT_EQ(modals().count(), 1) << "a failed delete leaves the sheet open";

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("DELETE", templatePath + "/*", R"({"status":{"success":true}})");
    watchOrder();
    vm().confirmDelete("t2");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    // The read is the last step of the flow, so once it has arrived the delete, the closed modals
    // and the message can be checked without further waits.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", templatePath) == 1; }));
    EXPECT_EQ(sent("DELETE", templatePath + "/t2"), 1u);
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(order(), (QStringList {"message", "reload"}));
    EXPECT_EQ(snackbars().message(), "T:company_doc_template_delete_success");
}

// Each template write with every try of the list reload after it failing: two taps write once,
// the success comes first, and the list shows what the write did: an edited template reads its
// new name, a default one is the default (and no longer offered as one), a deleted one is gone.
TEST_F(CompanyDocTemplateViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    const auto row = [&](const char *id) -> std::optional<api::CompanyDocNoTemplateDto> {
        for (const auto &listed : vm().companyDocTemplateList())
            if (listed.id() == id)
                return listed;
        return std::nullopt;
    };
    // These checks run while the reads still fail, so what they see in the list can only come from
    // the write itself. The empty function for "add" is skipped by the helper.
    const std::map<std::string, std::function<void()>> done {
        {"add", {}},
        {"update",
         [&] {
             // A failed ASSERT leaves only this lambda, which is enough to keep the next line from
             // reading an empty optional.
             ASSERT_TRUE(row("t2"));
             EXPECT_EQ(row("t2")->name(), "Kağıt seri") << "the edited name shows at once";
         }},
        {"default",
         [&] {
             ASSERT_TRUE(row("t1") && row("t2"));
             EXPECT_EQ(row("t2")->isDefault(), true);
             EXPECT_EQ(row("t1")->isDefault(), false) << "one default of the type";
             const auto entries = companyDocTemplateRowMenuEntries(*row("t2"));
             for (const auto &entry : entries)
                 EXPECT_NE(entry.action, "makeDefault") << "not offered again";
         }},
        {"delete", [&] { EXPECT_FALSE(row("t2")) << "a deleted template leaves the list"; }},
    };
    for (const test::WriteCase &c : writes()) {
        // The fake backend's list answer is fixed, so each round starts again from t1 and t2
        // whatever the write before it did.
        showList();
        c.open();
        backend.clearRequests();
        snackbars().closeAll();
        // Emptied after the form has opened, so index 0 below is the first message that the write
        // itself shows.
        shownTexts.clear();
        ASSERT_TRUE(tapTwiceWhileEveryReadFails(templatePath, c.act, done.at(c.name)))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(sent(c.method, c.path), 1u) << c.name << ": one write for two taps";
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_EQ(navigator().currentRoute(), "/company-doc-template-list") << c.name;
        modals().closeAll();
    }
}

// A 200 that is not the backend's answer fails each template write: no success, the form stays
// with what was typed, the rows stay as they were and nothing is read again.
TEST_F(CompanyDocTemplateViewModelTest, AnAnswerThatIsNotTheBackendsFailsEveryTemplateWrite)
{
    for (const test::WriteCase &c : writes()) {
        for (const auto &bad : notWriteAnswers()) {
            showList();
            // A failed write leaves the form open, so the pages are stacked afresh each round
            // instead of piling up.
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/company-doc-template-list");
            c.open();
            // The form for add and update, the list for make-default and delete; the failed write
            // must leave the user on that same page.
            const QString route = navigator().currentRoute();
            // The helper clears the requests just before the write, so the counts below leave out
            // the reads made while opening.
            ASSERT_TRUE(failsOnAnswer(c, bad.reply)) << c.name << ", " << bad.name;
            EXPECT_EQ(sent(c.method, c.path), 1u) << c.name << ", " << bad.name;
            EXPECT_EQ(sent("GET", templatePath), 0u) << c.name << ", " << bad.name;
            EXPECT_EQ(navigator().currentRoute(), route) << c.name << ", " << bad.name;
            ASSERT_EQ(vm().companyDocTemplateList().size(), 2u) << c.name << ", " << bad.name;
            // No part of the failed write may show in the rows: t1 keeps the default flag and t2
            // its old name, even after "Kağıt seri" was typed in the form.
            EXPECT_EQ(vm().companyDocTemplateList()[0].isDefault(), true) << c.name;
            EXPECT_EQ(vm().companyDocTemplateList()[1].name(), "Kağıt") << c.name;
            if (route == "/company-doc-template-form") {
                EXPECT_FALSE(vm().form()->name().isEmpty()) << c.name << ", " << bad.name;
            }
            modals().closeAll();
            // failsOnAnswer() has left the bad reply on this route, so a good answer is put back
            // before the next round.
            backend.onJson(c.method, c.path, R"({"status":{"success":true},"data":{"id":"new"}})");
        }
    }
}
