/*
 * Tests the view model behind the company users page against a fake backend: loading the rows,
 * inviting, changing a role and removing. Each is followed through the request sent, the modal
 * stack, the snackbar and the list reload. The fixture keeps c2 current while the page shows the
 * users of c1, so a request that names the wrong company stands out. The three writes are also
 * described as a table, which the last two tests run through a failing reload and through answers
 * that are not the backend's.
 */
#include "features/company/CompanyUserViewModel.h"
#include "features/session/UserStore.h"
#include "net/TransportError.h"
#include "tests/features/company/CompanyFixture.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <functional>

using namespace brantel;
using api::CompanyRoles;
using brantel::test::FakeBackend;

namespace {

// The company id is part of the path, so answers and counts under it concern c1 alone. After
// openUsers, a GET here means the list was reloaded.
const QString rolesPath = QStringLiteral("/api/app/company-role/roles-for-company/c1");
const QString invitePath = QStringLiteral("/api/app/company-role/invite-user-to-role");
const QString changePath = QStringLiteral("/api/app/company-role/change-user-role");
const QString deletePath = QStringLiteral("/api/app/company-role/user-role");
const QByteArray idAnswer = R"({"status":{"success":true},"data":{"id":"x"}})";
// The message is the text the snackbar has to show; each test picks the status that goes with it,
// 400 or 403.
const QByteArray companyUserViewModelRefused = R"({"error":{"message":"Yetkiniz yok"}})";

// Takes the inside of the array, one or more objects parted by commas and without the brackets.
// The text is inserted as it stands, so the caller has to pass valid JSON.
QByteArray usersJson(const char *rows)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})").arg(rows).toUtf8();
}

// Two users of company c1: the signed-in user (u-1, owner) and an accountant.
const char *const twoUsers
    = R"({"id":"r1","companyId":"c1","roleId":"x","roleType":10,"userId":"u-1",)"
      R"("userFullName":"Ayşe Demir","userEmail":"ayse@example.test","roleName":"Company_Owner"},)"
      R"({"id":"r2","companyId":"c1","roleId":"y","roleType":30,"userId":"u-2",)"
      R"("userFullName":"Can Yıldız","userEmail":"can@example.test",)"
      R"("roleName":"Company_Accountant"})";

// The users view model against the fake backend, the companies c1 and c2 listed, c2 current,
// the users page open above the home page.
class CompanyUserViewModelTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/company-users", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        answerCompanies({companyJson("c1", "Deniz Gıda"), companyJson("c2", "Yıldız Lojistik")});
        // The list comes first because openCompanyUsers looks its company up by id, and an id that
        // is not listed loads nothing.
        test::awaitTask(companies().getCompanies());
        selectCompany("c2");
        backend.onJson("GET", rolesPath, usersJson(twoUsers));
    }
    void TearDown() override
    {
        // Some tests end with sheets open on purpose, as after a refused write, so they are closed
        // while the fixture is still whole.
        modals().closeAll();
        CompanyFixture::TearDown();
    }

    CompanyUserViewModel &vm() { return locator.get<CompanyUserViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    // Leaves the page on c1 with r1 and r2 loaded and the request log empty. The old rows are
    // dropped first: a test that calls this in a loop would otherwise find two rows at once and go
    // on before the new answer is in. It relies on the roles path answering with two users.
    void openUsers()
    {
        vm().setSelectedCompanyUsers({});
        vm().openCompanyUsers("c1");
        ASSERT_TRUE(test::waitUntil([&] { return vm().selectedCompanyUsers().size() == 2; }));
        backend.clearRequests();
    }

    // Every write of the page: the invitation, the role change and the removal of r2.
    std::vector<test::WriteCase> writes()
    {
        // Each case gives a name, the step that opens what the write needs, the step that sends
        // it, the request expected and the text shown on success. The steps use the fixture they
        // were made in, so a case must not outlive it.
        return {
            {"invite",
             [&] {
                 vm().openInviteSheet();
                 vm().setInvitationEmail("yeni@example.test");
             },
             [&] { vm().submitInvitation(); }, "POST", invitePath, "T:company_user_invited"},
            {"change role",
             [&] {
                 // Plays the row's options sheet beneath the change sheet. Only its place on the
                 // stack matters, as a successful change has to close both.
                 modals().openSheet(QStringLiteral("qrc:/none.qml"));
                 vm().openChangeRoleSheet("r2");
                 // r2 is an accountant in the loaded rows, so another role is chosen to make the
                 // change visible.
                 vm().chooseNewRole("Company_Personnel");
             },
             [&] { vm().submitRoleChange(); }, "POST", changePath, "T:company_user_role_changed"},
            {"remove", [&] { modals().openSheet(QStringLiteral("qrc:/none.qml")); },
             [&] {
                 // This sends nothing yet. It puts a dialog on top of the stack, whose state is
                 // reached through the modal's properties, and only confirm() starts the DELETE.
                 vm().confirmRemoveUser("r2");
                 auto *dialog
                     = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
                 ASSERT_NE(dialog, nullptr);
                 dialog->confirm();
             },
             "DELETE", deletePath, "T:company_user_removed"},
        };
    }

    // Parses the body of the one request expected on this path. It uses EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value. With no
    // request it gives an empty object, so the caller's comparison fails without reading the front
    // of an empty list.
    boost::json::object bodyOf(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        EXPECT_EQ(requests.size(), 1u) << path.toStdString();
        if (requests.empty())
            return {};
        return boost::json::parse(requests.front().body.toStdString()).as_object();
    }
};

} // namespace

TEST(CompanyRoleNames, MapEachRoleAndReadBackOnlyExactNames)
{
    EXPECT_EQ(companyRoleName(CompanyRoles::CompanyOwner), "Company_Owner");
    EXPECT_EQ(companyRoleName(CompanyRoles::CompanyPersonnel), "Company_Personnel");
    EXPECT_EQ(companyRoleName(CompanyRoles::CompanyAccountant), "Company_Accountant");
    EXPECT_EQ(companyRoleOfName("Company_Personnel"), CompanyRoles::CompanyPersonnel);
    // Whatever is not an exact name gives an empty result, with no fallback role; a missing name
    // is accepted and treated the same.
    EXPECT_FALSE(companyRoleOfName("company_owner")) << "case-sensitive";
    EXPECT_FALSE(companyRoleOfName("Muhasebeci"));
    EXPECT_FALSE(companyRoleOfName(std::nullopt));
}

TEST_F(CompanyUserViewModelTest, OpeningLoadsTheChosenCompanysUsersAndShowsThePage)
{
    vm().openCompanyUsers("c1");
    // The route and the company name are set before the answer arrives, so they are checked
    // without waiting; only the rows need a wait.
    EXPECT_EQ(navigator().currentRoute(), "/company-users");
    EXPECT_EQ(vm().selectedCompanyName(), "Deniz Gıda");
    ASSERT_TRUE(test::waitUntil([&] { return vm().users()->count() == 2; }));
    const auto requests = backend.requestsTo("GET", rolesPath);
    ASSERT_EQ(requests.size(), 1u);
    // Rows keep the order of the answer, so index 1 is r2.
    const QVariantMap row = vm().users()->get(1);
    EXPECT_EQ(row.value("id"), "r2");
    EXPECT_EQ(row.value("userFullName"), "Can Yıldız");
    EXPECT_EQ(row.value("userEmail"), "can@example.test");
    EXPECT_EQ(row.value("roleName"), "Company_Accountant");
    EXPECT_TRUE(vm().toString().startsWith("selectedCompany: CompanyWithRolesDto"));
}

TEST_F(CompanyUserViewModelTest, AnswersWithoutDataOrLinesGiveEmptyListsAndEmptyTexts)
{
    backend.onJson("GET", rolesPath, R"({"status":{"success":true}})");
    vm().openCompanyUsers("c1");
    // Zero rows is also the state before the answer, so there is no change to wait for and a fixed
    // time passes instead.
    test::spinFor(std::chrono::milliseconds(400));
    EXPECT_EQ(vm().users()->count(), 0);

    // This row leaves out the name and the role. The list model has to give empty texts for them,
    // so the page has a string to show.
    backend.onJson("GET", rolesPath, usersJson(R"({"id":"r9","userId":"u-9"})"));
    test::awaitTask(vm().getCompanyUsers());
    ASSERT_EQ(vm().users()->count(), 1);
    EXPECT_EQ(vm().users()->get(0).value("userFullName"), "");
    EXPECT_EQ(vm().users()->get(0).value("roleName"), "");
}

TEST_F(CompanyUserViewModelTest, FailedLoadShowsTheMessageAndKeepsThePreviousRows)
{
    openUsers();
    backend.onJson("GET", rolesPath, companyUserViewModelRefused, 403);
    // The same failure comes out in two ways: getCompanyUsers passes the TransportError on to
    // whoever awaits it, while refreshUsers ends it by showing the message.
    EXPECT_THROW(test::awaitTask(vm().getCompanyUsers()), TransportError);
    vm().refreshUsers();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Yetkiniz yok"; }));
    EXPECT_EQ(vm().users()->count(), 2);

    backend.on("GET", rolesPath, FakeBackend::faulty(FakeBackend::Fault::Garbage));
    vm().refreshUsers();
    // The wording for an unreadable answer is not fixed here. The wait only asks for another text
    // than the refusal, and the next check rules out that the message was merely cleared.
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() != "Yetkiniz yok"; }));
    EXPECT_FALSE(snackbars().message().isEmpty());
    EXPECT_EQ(vm().users()->count(), 2) << "a broken answer keeps the rows too";
}

TEST_F(CompanyUserViewModelTest, UnknownCompanyLoadsNothing)
{
    // c9 is not among the listed companies, so no company gets selected. Inviting and removing
    // then end quietly, without a request.
    vm().openCompanyUsers("c9");
    test::spinFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(vm().selectedCompany());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/company-role/roles-for-company/c9").empty());
    test::awaitTask(vm().inviteUser());
    test::awaitTask(vm().removeUser(QStringLiteral("r2")));
    EXPECT_TRUE(backend.requestsTo("POST", invitePath).empty());
    EXPECT_TRUE(backend.requestsTo("DELETE", deletePath).empty());
}

TEST_F(CompanyUserViewModelTest, ACompanyWithAnEmptyIdIsRefusedBeforeAnyRequest)
{
    // Unlike an unknown company, this one is selected but has no id to put into a request, and
    // each of the calls below has to catch that itself.
    vm().setSelectedCompany(api::CompanyWithRolesDtoBuilder().setId("").setName("Adsız").build());
    backend.clearRequests();
    test::awaitTask(vm().getCompanyUsers());
    EXPECT_EQ(snackbars().message(), "T:company_not_found");
    // Without this, the next check would pass on the message left over from the load.
    snackbars().closeAll();
    test::awaitTask(vm().inviteUser());
    EXPECT_EQ(snackbars().message(), "T:company_not_found");
    test::awaitTask(vm().removeUser(QStringLiteral("r2")));
    // No request at all may have gone out; the loop names each one that did, so a failure says
    // what was sent.
    for (const auto &request : backend.requests())
        ADD_FAILURE() << "sent " << request.method.toStdString() << " "
                      << request.path.toStdString();
}

TEST_F(CompanyUserViewModelTest, InvitationStartsAsAccountantAndSendsTheShownCompany)
{
    openUsers();
    vm().openInviteSheet();
    EXPECT_EQ(vm().invitationRoleName(), "Company_Accountant");
    EXPECT_EQ(modals().count(), 1);
    vm().setInvitationEmail("yeni@example.test");
    vm().chooseInvitationRole("Company_Personnel");
    backend.onJson("POST", invitePath, idAnswer);

    test::awaitTask(vm().inviteUser());

    // The company is c1, the one shown, not the current c2, and Company_Personnel goes out as 20.
    // Comparing the whole serialized text also catches extra fields and a changed field order.
    EXPECT_EQ(boost::json::serialize(bodyOf("POST", invitePath)),
              R"({"companyId":"c1","role":20,"email":"yeni@example.test"})");
    EXPECT_EQ(modals().count(), 0) << "the sheet closes";
    EXPECT_EQ(snackbars().message(), "T:company_user_invited");
    // The reload is not part of the awaited task, so it gets its own wait.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", rolesPath).empty(); }))
        << "the list reloads";

    // Opened again after an invitation for Company_Personnel, to show that neither the role nor
    // the address is carried over.
    vm().openInviteSheet();
    EXPECT_EQ(vm().invitationRoleName(), "Company_Accountant");
    EXPECT_FALSE(vm().invitationBuilder().email()) << "a new sheet starts empty";
}

TEST_F(CompanyUserViewModelTest, RefusedInvitationKeepsTheSheetAndWhatWasTyped)
{
    openUsers();
    vm().openInviteSheet();
    vm().setInvitationEmail("yeni@example.test");
    backend.onJson("POST", invitePath, companyUserViewModelRefused, 400);

    vm().submitInvitation();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Yetkiniz yok"; }));
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(vm().invitationBuilder().email(), "yeni@example.test");
    // openUsers emptied the log, so any GET here would be a reload, and a refused write has
    // nothing new to load.
    EXPECT_TRUE(backend.requestsTo("GET", rolesPath).empty());
}

TEST_F(CompanyUserViewModelTest, RoleChangeNamesTheCurrentCompanyAndNeverTheNotifyFlag)
{
    openUsers();
    modals().openSheet(QStringLiteral("qrc:/none.qml")); // the row's options sheet
    vm().openChangeRoleSheet("r2");
    EXPECT_EQ(vm().newRoleName(), "Company_Accountant");
    EXPECT_EQ(vm().changedUserFullName(), "Can Yıldız");
    EXPECT_EQ(modals().count(), 2);
    vm().chooseNewRole("Company_Owner");
    backend.onJson("POST", changePath, idAnswer);

    test::awaitTask(vm().changeUserRole());

    // Here the company is the current c2, although the page shows c1. The row is named by its own
    // id r2, not by the user id u-2, and Company_Owner goes out as 10. The exact text also proves
    // that no notify field is sent.
    EXPECT_EQ(boost::json::serialize(bodyOf("POST", changePath)),
              R"({"companyId":"c2","companyRoleId":"r2","newRole":10})");
    EXPECT_EQ(modals().count(), 0) << "both the change sheet and the options sheet close";
    EXPECT_EQ(snackbars().message(), "T:company_user_role_changed");
}

TEST_F(CompanyUserViewModelTest, RefusedRoleChangeLeavesTheOptionsSheetOpen)
{
    openUsers();
    modals().openSheet(QStringLiteral("qrc:/none.qml"));
    vm().openChangeRoleSheet("r2");
    backend.onJson("POST", changePath, companyUserViewModelRefused, 400);

    vm().submitRoleChange();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Yetkiniz yok"; }));
    // Two sheets were open: the change sheet closes even on a refusal and the options sheet
    // beneath it stays. A refused invitation, in contrast, keeps its sheet.
    EXPECT_EQ(modals().count(), 1);
}

TEST_F(CompanyUserViewModelTest, UnknownRoleNameOpensTheChangeSheetWithoutARole)
{
    backend.onJson("GET", rolesPath,
                   usersJson(R"({"id":"r3","userId":"u-3","roleName":"Muhasebeci"})"));
    vm().openCompanyUsers("c1");
    ASSERT_TRUE(test::waitUntil([&] { return vm().users()->count() == 1; }));
    vm().openChangeRoleSheet("r3");
    // Muhasebeci is not one of the role names, so the sheet opens with nothing chosen, shown by an
    // invalid QVariant, and does not preselect a role.
    EXPECT_FALSE(vm().newRoleName().isValid());
    vm().openChangeRoleSheet("");
    EXPECT_EQ(modals().count(), 1) << "an empty id opens nothing";
}

TEST_F(CompanyUserViewModelTest, RemovingDeletesTheRowAfterConfirmingAndReloads)
{
    openUsers();
    modals().openSheet(QStringLiteral("qrc:/none.qml"));
    backend.onJson("DELETE", deletePath, idAnswer);

    // Calling removeUser directly goes past the confirm dialog, so only the options sheet is open
    // and has to close.
    test::awaitTask(vm().removeUser(QStringLiteral("r2")));

    const auto requests = backend.requestsTo("DELETE", deletePath);
    ASSERT_EQ(requests.size(), 1u);
    // The ids travel in the query and the body stays empty. The company is the shown c1, as for an
    // invitation.
    EXPECT_EQ(requests.front().query.queryItemValue("CompanyId"), "c1");
    EXPECT_EQ(requests.front().query.queryItemValue("CompanyRoleId"), "r2");
    EXPECT_TRUE(requests.front().body.isEmpty());
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(snackbars().message(), "T:company_user_removed");
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", rolesPath).empty(); }));
}

TEST_F(CompanyUserViewModelTest, RemovingOneselfIsRefusedBeforeAnyRequest)
{
    // The refusal compares the row's user with the signed-in one, so that user has to be loaded
    // first; the ASSERT makes sure it is u-1.
    test::awaitTask(locator.get<UserStore>().getUserDetail());
    ASSERT_EQ(locator.get<UserStore>().currentUser().id(), "u-1");
    openUsers();
    modals().openSheet(QStringLiteral("qrc:/none.qml"));

    // The argument is the id of the row, not of the user: r1 belongs to u-1, and that match is
    // what stops the removal.
    test::awaitTask(vm().removeUser(QStringLiteral("r1")));

    EXPECT_TRUE(backend.requestsTo("DELETE", deletePath).empty());
    EXPECT_EQ(snackbars().message(), "T:company_user_cannot_remove_self");
    EXPECT_EQ(modals().count(), 1) << "the options sheet stays";
}

TEST_F(CompanyUserViewModelTest, BeforeTheUserIsKnownEveryRowMayBeRemoved)
{
    openUsers();
    backend.onJson("DELETE", deletePath, idAnswer);
    // The same row as in the test above, but getUserDetail was not called, so there is no user id
    // to compare with and the request goes out.
    test::awaitTask(vm().removeUser(QStringLiteral("r1")));
    EXPECT_EQ(backend.requestsTo("DELETE", deletePath).size(), 1u) << "the backend decides";
}

TEST_F(CompanyUserViewModelTest, RefusedRemovalShowsTheBackendsMessage)
{
    openUsers();
    modals().openSheet(QStringLiteral("qrc:/none.qml"));
    backend.onJson("DELETE", deletePath, companyUserViewModelRefused, 400);
    vm().confirmRemoveUser("r2");
    ASSERT_EQ(modals().count(), 2) << "the confirm dialog comes first";
    // Asking for confirmation must not send anything; the request is counted again after
    // confirm().
    EXPECT_TRUE(backend.requestsTo("DELETE", deletePath).empty());
    auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    ASSERT_NE(dialog, nullptr);
    dialog->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "Yetkiniz yok"; }));
    EXPECT_EQ(backend.requestsTo("DELETE", deletePath).size(), 1u);
    EXPECT_EQ(modals().count(), 1) << "the options sheet stays after a refusal";
}

// Each users write with every try of the list reload after it failing: two taps write once, the
// success comes first, the sheets close, and the row reads what the write did.
TEST_F(CompanyUserViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    // Tells three states apart: the role's name, a question mark for a user without one, and an
    // empty text for a user who is no longer listed.
    const auto roleOf = [&](const char *id) -> QString {
        for (const auto &user : vm().selectedCompanyUsers())
            if (user.id() == id)
                return QString::fromStdString(user.roleName().value_or("?"));
        return {};
    };
    // Pairs each write with a check of the rows afterwards. Since the reload fails, these rows can
    // only have been changed by the view model itself. The invitation has no check, as its pair
    // holds an empty function.
    const std::pair<test::WriteCase, std::function<void()>> cases[] = {
        {writes()[0], {}},
        {writes()[1],
         [&] {
             EXPECT_EQ(roleOf("r2"), "Company_Personnel") << "the row reads its new role";
             vm().openChangeRoleSheet("r2");
             EXPECT_EQ(vm().newRoleName().toString(), "Company_Personnel")
                 << "the sheet offers it as set";
             modals().closeAll();
         }},
        {writes()[2],
         [&] {
             EXPECT_EQ(roleOf("r2"), "") << "the removed user leaves the list";
             EXPECT_EQ(vm().users()->count(), 1);
         }},
    };
    for (const auto &[c, done] : cases) {
        openUsers();
        auto slow = FakeBackend::json(idAnswer);
        // Holds the answer back for 150 ms, so the second tap comes while the first write is still
        // under way.
        slow.delay = std::chrono::milliseconds(150);
        backend.on(c.method, c.path, slow);
        modals().closeAll();
        c.open();
        // Cleared after the sheets are opened, so the counts and texts below belong to the write
        // alone.
        backend.clearRequests();
        shownTexts.clear();
        messages().reset();
        ASSERT_TRUE(tapTwiceWhileEveryReadFails(rolesPath, c.act, done))
            << c.name << ": " << shownTexts.join(" | ").toStdString();
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u)
            << c.name << ": one write for two taps";
        // Index 0 means the success was the first text shown; a message about the failed reload
        // may only come after it.
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_EQ(modals().count(), 0) << c.name;
    }
}

// A 200 that is not the backend's answer fails each write: no success, the sheet and what was
// typed or chosen stay, the rows stay as they were, and nothing is reloaded.
TEST_F(CompanyUserViewModelTest, AnAnswerThatIsNotTheBackendsFailsEveryWrite)
{
    for (const test::WriteCase &c : writes()) {
        for (const auto &bad : notWriteAnswers()) {
            // Loads the rows anew for each answer, so one round cannot hide what an earlier one
            // did to them, and empties the request log for the counts below.
            openUsers();
            modals().closeAll();
            c.open();
            // Taken after opening, since the number depends on the write: one sheet for the
            // invitation and for the removal, two for the role change.
            const int sheets = modals().count();
            ASSERT_TRUE(failsOnAnswer(c, bad.reply)) << c.name << ", " << bad.name;
            EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u)
                << c.name << ", " << bad.name;
            EXPECT_TRUE(backend.requestsTo("GET", rolesPath).empty()) << c.name << ", " << bad.name;
            EXPECT_EQ(vm().users()->count(), 2) << c.name << ", " << bad.name;
            // The role change had chosen Company_Personnel for r2; the row must still read its old
            // role, because nothing was confirmed.
            EXPECT_EQ(vm().users()->get(1).value("roleName").toString(), "Company_Accountant")
                << c.name << ", " << bad.name;
            // The sheet count is compared for the invitation alone: a refused role change goes
            // from two sheets to one, as tested above.
            if (QString(c.name) == "invite") {
                EXPECT_EQ(modals().count(), sheets) << bad.name << ": the sheet stays";
                EXPECT_EQ(vm().invitationBuilder().email(), "yeni@example.test") << bad.name;
            }
        }
    }
}
