/*
 * Drives the one CompanyStore of the fixture against a fake backend and checks which company and
 * period become current, what is asked over the network and what the user is shown. Tests first
 * register answers by method and path, then run a store call as a coroutine, and last compare the
 * store's values, the saved "selected_company_key" preference and the recorded requests. Those
 * three and the shown messages are shared within a test, so table-driven tests reset them at the
 * top of each round. Calls that return a task are awaited; calls that return nothing are followed
 * by waiting for a condition with a limit. Where something must not happen, the test lets the
 * event loop run for a short while before it looks.
 */
#include "features/company/AppSettingsStore.h"
#include "features/session/UserStore.h"
#include "net/RetryRequest.h"
#include "net/WorkGeneration.h"
#include "shell/ActionRunner.h"
#include "tests/features/company/CompanyFixture.h"

#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/company/CompanyRoleDto.h"
#include "api/records/company/InvoiceSvcProviderActivationDto.h"

using namespace brantel;
using namespace std::chrono_literals;
using api::InvoiceSvcProviderActivationTypes;

namespace {

// Adds to the fixture the answers shared by the tests in which the current company changes between
// two listed ones.
class CompanyStoreTest : public test::CompanyFixture
{
protected:
    // Two companies of the user, each with its active period "p-" and its id.
    void answerTwoCompanies()
    {
        answerCompanies(
            {companyJson("c1", "Birinci", {"u-1"}), companyJson("c2", "İkinci", {"u-1"})});
        // The id goes into both the path and the answer, so c1 gets "p-c1" and c2 gets "p-c2". A
        // test can then tell from the period alone whose periods were read.
        for (const char *id : {"c1", "c2"})
            backend.onJson(
                "GET", QStringLiteral("/api/app/company/company-periods/%1").arg(id),
                QStringLiteral(R"({"data":[{"id":"p-%1","isActive":true}]})").arg(id).toUtf8());
        // The wildcard answers for both companies with an empty list, so a load completes without
        // any registration.
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                       R"({"data":[]})");
    }
};

// The optional is handed on as it is, so a test can build a period that is active, not active, or
// silent about it.
api::CompanyPeriodDto period(const char *id, std::optional<bool> active)
{
    return api::CompanyPeriodDtoBuilder().setId(id).setIsActive(active).build();
}

// Builds a company whose name follows from its id and which has one role for each given user id.
// The roles matter only through those user ids, which the choice of a company compares with the
// signed-in user.
api::CompanyWithRolesDto company(const char *id, std::vector<const char *> roleUsers,
                                 bool withRoles = true)
{
    api::CompanyWithRolesDtoBuilder builder;
    builder.setId(id).setName(std::string("Firma ") + id);
    if (withRoles) {
        for (const char *user : roleUsers)
            builder.roles().add(api::CompanyRoleDtoBuilder().setUserId(user).build());
    }
    return builder.build();
}

// Keeps "no activations list" apart from "an empty list": with nullopt the builder's list is left
// alone, while an empty vector still reaches it. The store treats the two differently when it
// picks svcRegistration().
api::InvoiceSvcProviderRegistrationWithActivationsDto
registration(std::optional<std::vector<InvoiceSvcProviderActivationTypes>> types)
{
    api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder builder;
    if (types) {
        // Asking the builder for the list is what makes it present, so this stands before the loop
        // and not inside it; otherwise an empty vector would build the same record as nullopt.
        auto &activations = builder.activations();
        // Each activation is built as not activated, so a flag of the store that turns true can
        // only have looked at the type.
        for (const auto type : *types)
            activations.add(api::InvoiceSvcProviderActivationDtoBuilder()
                                .setType(type)
                                .setIsActivated(false)
                                .build());
    }
    return builder.build();
}

} // namespace

TEST_F(CompanyStoreTest, StartsWithoutCompanyIdOrPeriod)
{
    // Before any choice the store holds a record without an id, which is why the id and the period
    // below are empty although a company is there. After a login without a usable company the
    // value itself is missing.
    EXPECT_TRUE(companies().currentCompany().has_value()) << "an empty record, never none";
    EXPECT_EQ(companies().currentCompanyName(), "");
    EXPECT_FALSE(companies().currentCompanyId());
    EXPECT_FALSE(companies().currentCompanyPeriodId());
    EXPECT_FALSE(companies().hasInvoiceProviderRegistration());
    EXPECT_EQ(companies().companyCount(), 0);
}

// The period is worked out from the list at each call, by the first entry whose isActive is true;
// a missing isActive counts as not active.
TEST_F(CompanyStoreTest, CurrentPeriodIsTheFirstActiveOne)
{
    struct Case
    {
        const char *name;
        std::vector<api::CompanyPeriodDto> periods;
        std::optional<std::string> expected;
    };
    // In the first case P1 is skipped as not active and P2 wins over P3, which is active too but
    // comes later. In the second, P2 has no isActive at all and is passed over like P1.
    const Case cases[] = {
        {"first active in list order",
         {period("P1", false), period("P2", true), period("P3", true)},
         "P2"},
        {"none active", {period("P1", false), period("P2", std::nullopt)}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    // The company is set once, before the lists, because a change of company puts its periods back
    // to not loaded. Each round then replaces only the periods, and the company's id has to stay
    // "C1" throughout.
    companies().setCurrentCompany(company("C1", {}));
    for (const auto &c : cases) {
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(c.periods));
        EXPECT_EQ(companies().currentCompanyPeriodId(), c.expected) << c.name;
        EXPECT_EQ(companies().currentCompanyId(), "C1") << c.name;
    }
}

TEST_F(CompanyStoreTest, RegistrationTestsLookAtTheActivationTypeOnly)
{
    using T = InvoiceSvcProviderActivationTypes;
    // The first registration has no activations list and the second has one Despatch entry. The
    // flags therefore have to look past the first registration, and svcRegistration() has to skip
    // it.
    companies().setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(
            std::vector {registration(std::nullopt), registration(std::vector {T::Despatch})}));
    EXPECT_TRUE(companies().hasInvoiceProviderRegistration());
    EXPECT_TRUE(companies().hasDespatchProviderRegistrationActivation())
        << "an activation not yet activated still counts";
    EXPECT_FALSE(companies().hasInvoiceProviderRegistrationActivation());
    EXPECT_FALSE(companies().hasArchiveInvoiceProviderRegistrationActivation());
    ASSERT_TRUE(companies().svcRegistration());
    EXPECT_TRUE(companies().svcRegistration()->activations())
        << "the first registration that carries an activations list";

    // Of the three registrations the first has no list, the second an empty one and the third an
    // Invoice entry. The second is expected, so the pick goes by the presence of the list and not
    // by its content.
    const auto empty = registration(std::vector<T> {});
    companies().setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(std::vector {
            registration(std::nullopt), empty, registration(std::vector {T::Invoice})}));
    EXPECT_EQ(companies().svcRegistration(), empty) << "an empty list counts";

    // A registration without any activations list leaves nothing to pick, although the company
    // does have a registration.
    companies().setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(
            std::vector {registration(std::nullopt)}));
    EXPECT_FALSE(companies().svcRegistration());

    // One registration can answer for several types: both of its entries turn their flag on, and
    // Despatch goes back to false because the new list replaces the one set earlier.
    companies().setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(
            std::vector {registration(std::vector {T::Invoice, T::LedgerArchive})}));
    EXPECT_TRUE(companies().hasInvoiceProviderRegistrationActivation());
    EXPECT_TRUE(companies().hasLedgerArchivProviderRegistrationActivation());
    EXPECT_FALSE(companies().hasDespatchProviderRegistrationActivation());

    companies().setInvoiceSvcProviderRegistrationWithActivations({});
    EXPECT_FALSE(companies().hasInvoiceProviderRegistration());
    EXPECT_FALSE(companies().hasInvoiceProviderRegistrationActivation());
}

// chooseCompany is a static function of the list, the saved id and the user's id, so the table
// covers it without a backend or a preference.
TEST_F(CompanyStoreTest, ChoosesTheSavedCompanyElseOneWhereTheUserHoldsARole)
{
    // B and C both have a role for "me", which shows that the first in list order is taken. A has
    // a role only for someone else, and D has none.
    const CompanyList list(std::vector {company("A", {"other"}), company("B", {"me"}),
                                        company("C", {"me"}), company("D", {}, false)});
    struct Case
    {
        const char *name;
        std::optional<QString> saved;
        CompanyList companies;
        std::optional<std::string> expected;
    };
    // A saved id wins as long as it is listed, so "A" is chosen although "me" has no role there.
    // "X" is not listed and falls back to the role, which gives B. With only A and D left nothing
    // matches, and the result is none rather than the first company.
    const Case cases[] = {
        {"saved, even without a role", "A", list, "A"},
        {"saved id unknown", "X", list, "B"},
        {"nothing saved", std::nullopt, list, "B"},
        {"no role anywhere", std::nullopt,
         CompanyList(std::vector {company("A", {"other"}), company("D", {}, false)}), std::nullopt},
        {"no companies", "A", CompanyList(), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto chosen = CompanyStore::chooseCompany(c.companies, c.saved, "me");
        // A missing choice is turned into a missing id, so one comparison serves both the cases
        // with a company and those without.
        EXPECT_EQ(chosen ? chosen->id() : std::nullopt, c.expected) << c.name;
    }
}

TEST_F(CompanyStoreTest, SearchFiltersTheWholeListAgainIgnoringCase)
{
    // Searching "AB" finds "xab" in the middle of a name and "ABC" at its start, whatever the
    // case. "A B" is left out because the space parts the letters.
    answerCompanies({companyJson("1", "xab"), companyJson("2", "ABC"), companyJson("3", "A B")});
    test::awaitTask(companies().getCompanies(QStringLiteral("AB")));
    // The count is that of the whole list, not of the two rows the search leaves.
    EXPECT_EQ(companies().companyCount(), 3);
    QStringList names;
    for (const auto &row : companies().filteredCompanyRows())
        names << row.toMap().value("name").toString();
    EXPECT_EQ(names, (QStringList {"xab", "ABC"}));

    // Without a search text all three rows are back, so the filter works on the full list and not
    // on the rows left by the last search. The list is read from the backend again for it, hence
    // two requests.
    test::awaitTask(companies().getCompanies());
    EXPECT_EQ(companies().filteredCompanies().size(), 3u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/user-profile/my-companies").size(), 2u);
}

TEST_F(CompanyStoreTest, ALateAnswerOfAnOlderSearchDoesNotReplaceANewerOne)
{
    // The first search's answer comes last.
    int calls = 0;
    // Both calls get the same two companies, so the rows left at the end depend only on which
    // search was applied last.
    backend.on("GET", "/api/app/user-profile/my-companies",
               [&](const test::FakeBackend::Request &) {
                   auto reply = test::FakeBackend::json(
                       R"({"data":[{"id":"1","name":"Alfa"},{"id":"2","name":"Beta"}]})");
                   // Only the first request is held back, by 300 ms, which puts its answer behind
                   // that of the second.
                   if (++calls == 1)
                       reply.delay = std::chrono::milliseconds(300);
                   return reply;
               });
    // A QCoro task starts running when it is called, so both searches are under way before either
    // is awaited, and the requests go out in this order.
    auto older = companies().getCompanies(QStringLiteral("alf"));
    auto newer = companies().getCompanies(QStringLiteral("bet"));
    // The newer one is awaited first and the older one after it. Without the second wait the
    // checks could run before the late answer had arrived and would prove nothing.
    test::awaitTask(std::move(newer));
    test::awaitTask(std::move(older));
    ASSERT_EQ(calls, 2);
    ASSERT_EQ(companies().filteredCompanies().size(), 1u);
    EXPECT_EQ(companies().filteredCompanies()[0].name(), std::optional<std::string>("Beta"));
}

TEST_F(CompanyStoreTest, LoadingACompanySavesItAndLoadsItsPeriodsAndRegistrations)
{
    answerCompanyLoads();
    answerCompanies({companyJson("c1", "Birinci", {"u1"}), companyJson("c2", "İkinci", {"u1"})});
    // The inactive period comes first, so "p2" below shows that the active one was looked for and
    // not just the first taken.
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p0","isActive":false},{"id":"p2","isActive":true}]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c2",
                   R"({"data":[{"id":"r1","activations":[{"type":10}]}]})");
    // The list is read before the signal is connected, so the counter covers loadCompanyData
    // alone.
    test::awaitTask(companies().getCompanies());
    int changed = 0;
    QObject::connect(&companies(), &CompanyStore::currentCompanyChanged, [&] { ++changed; });

    test::awaitTask(companies().loadCompanyData("c2"));

    EXPECT_EQ(readPreferenceString("selected_company_key"), "c2");
    EXPECT_EQ(companies().currentCompanyName(), "İkinci");
    EXPECT_EQ(companies().currentCompanyPeriodId(), "p2");
    EXPECT_TRUE(companies().hasInvoiceProviderRegistrationActivation());
    EXPECT_EQ(changed, 1);

    // Loading it again writes equal values, which notify nobody.
    int periodsChanged = 0;
    // Connected only now because the first load did change the periods; the counter is meant for
    // the second load.
    QObject::connect(&companies(), &CompanyStore::companyPeriodsChanged, [&] { ++periodsChanged; });
    test::awaitTask(companies().loadCompanyData("c2"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(periodsChanged, 0);
}

TEST_F(CompanyStoreTest, ACompanyWithoutRolesAsksForANewCompanyAndStillLoads)
{
    answerCompanyLoads();
    backend.onJson("GET", "/api/app/company/company-periods/*", R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                   R"({"data":[]})");
    // The company is built with an id and nothing else, so it has no role for anybody. That leads
    // to the hint to create a company, yet its data is still loaded.
    companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c9").build());
    test::awaitTask(companies().loadCompanyData("c9"));
    EXPECT_EQ(snackbars().message(), "T:create_a_company");
    // Once beside the registration status, and once more when the status has been answered.
    EXPECT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", "/api/app/invoice-svc-provider/company-registrations/c9")
                   .size()
            == 2u;
    }));
    EXPECT_EQ(
        backend
            .requestsTo("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/c9")
            .size(),
        1u);
}

// With no id the load ends before it touches the preference or the network; not even the company
// list is asked for.
TEST_F(CompanyStoreTest, WithoutACompanyIdNothingIsSavedOrLoaded)
{
    test::awaitTask(companies().loadCompanyData(std::nullopt));
    EXPECT_FALSE(readPreferenceString("selected_company_key"));
    EXPECT_TRUE(backend.requests().empty());
}

// An empty id is handled like a missing one. If it went through, paths that end in the company id
// would be asked for with nothing at their end.
TEST_F(CompanyStoreTest, ACompanyWithAnEmptyIdIsNoCompanyAndNothingIsAskedForIt)
{
    selectCompany("");
    EXPECT_FALSE(companies().currentCompanyId()) << "an empty id names no company";
    // These calls each depend on a company id. They run one after the other, and the requests are
    // looked at once for all of them at the end.
    test::awaitTask(companies().loadCompanyData(std::string()));
    test::awaitTask(companies().getCompanyPeriods());
    test::awaitTask(companies().getAndSetInvoiceSvcRegistrations());
    test::awaitTask(companies().initForInvoice());
    test::awaitTask(companies().getCompanyDocNoTemplates());
    test::awaitTask(companies().getDespatchRegistrationRequest());
    EXPECT_FALSE(test::awaitTask(companies().getCompany(std::string())));
    // The switch is the one call here that tells the user something, since it was asked for by
    // choosing a company.
    test::awaitTask(companies().switchToCompany(company("", {})));
    EXPECT_EQ(snackbars().message(), "T:company_not_found") << "a switch to it is refused";
    EXPECT_FALSE(readPreferenceString("selected_company_key"));
    // Going through the requests instead of checking that there are none names each one sent by
    // method and path, which shows which call let the empty id through.
    for (const auto &request : backend.requests())
        ADD_FAILURE() << "sent " << request.method.toStdString() << " "
                      << request.path.toStdString();
}

// selectSavedCompany joins the choice with the load: the chosen company becomes current and is
// also written back as the saved one.
TEST_F(CompanyStoreTest, AfterLoginTheSavedCompanyOrOneWithTheUsersRoleBecomesCurrent)
{
    answerCompanyLoads();
    struct Case
    {
        const char *name;
        std::optional<const char *> saved;
        std::optional<std::string> expected;
    };
    // c1 has a role only for "other", so it can become current only by being saved. Without a
    // saved id, or with "gone", the role of "u-1" leads to c2.
    const Case cases[] = {
        {"saved and listed, without a role", "c1", "c1"},
        {"nothing saved", std::nullopt, "c2"},
        {"saved but no longer listed", "gone", "c2"},
    };
    // The signed-in user of the fixture is "u-1".
    test::awaitTask(locator.get<UserStore>().getUserDetail());
    // The user's detail was read just before this, because the choice by role needs the id of the
    // signed-in user.
    answerCompanies(
        {companyJson("c1", "Birinci", {"other"}), companyJson("c2", "İkinci", {"u-1"})});
    backend.onJson("GET", "/api/app/company/company-periods/*", R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                   R"({"data":[]})");
    for (const auto &c : cases) {
        // Each round ends with the chosen company saved, so the preference has to be set or
        // removed anew; otherwise "nothing saved" would start with the c1 of the case before.
        if (c.saved)
            savePreferenceString("selected_company_key", *c.saved);
        else
            removePreference("selected_company_key");
        test::awaitTask(companies().selectSavedCompany());
        EXPECT_EQ(companies().currentCompanyId(), c.expected) << c.name;
        // In the last two cases this shows that the saved id is replaced by c2. The expected id is
        // taken without a check, so every case in this table has to name a company.
        EXPECT_EQ(readPreferenceString("selected_company_key"), QString::fromStdString(*c.expected))
            << c.name;
    }
}

TEST_F(CompanyStoreTest, AfterLoginWithoutAUsableCompanyNothingIsSavedOrLoaded)
{
    test::awaitTask(locator.get<UserStore>().getUserDetail());
    // Neither company can be chosen: c1 has a role for somebody else only and c3 has no roles.
    answerCompanies(
        {companyJson("c1", "Birinci", {"other"}), companyJson("c3", "Üçüncü", {}, false)});
    test::awaitTask(companies().selectSavedCompany());
    // The current company becomes none here, unlike the empty record the store starts with.
    EXPECT_FALSE(companies().currentCompany());
    EXPECT_FALSE(companies().currentCompanyId());
    EXPECT_FALSE(readPreferenceString("selected_company_key"));
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/company/company-periods/c1").empty());
}

TEST_F(CompanyStoreTest, PeriodsAreAskedUpToThreeTimesAndEmptyAfterThat)
{
    struct Case
    {
        const char *name;
        int failures;
        std::size_t periods;
        std::size_t requests;
        CompanyStore::PeriodsState state;
    };
    // The answered period is not active: read, without an active period. A read that failed
    // tells nothing of the company's periods and says so.
    const Case cases[] = {
        {"third attempt answers", 2, 1, 3, CompanyStore::PeriodsState::NoActivePeriod},
        {"every attempt fails", 3, 0, 3, CompanyStore::PeriodsState::ReadFailed},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        int calls = 0;
        backend.on("GET", "/api/app/company/company-periods/c1",
                   [&calls, c](const test::FakeBackend::Request &) {
                       // The counter goes up before the comparison, so exactly the first
                       // c.failures calls fail.
                       return ++calls <= c.failures
                           ? test::FakeBackend::json(R"({"error":{"message":"x"}})", 500)
                           : test::FakeBackend::json(R"({"data":[{"id":"p1"}]})");
                   });
        companies().setCurrentCompany(company("c1", {}));
        // Two old periods are put in first. Neither expected size, 1 or 0, can then come from a
        // list that was merely left as it was.
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {period("old", true), period("older", true)}));
        test::awaitTask(companies().getCompanyPeriods(), std::chrono::seconds(20));
        EXPECT_EQ(companies().companyPeriods().size(), c.periods) << c.name;
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/company/company-periods/c1").size(),
                  c.requests)
            << c.name;
        EXPECT_EQ(companies().periodsState(), c.state) << c.name;
        EXPECT_FALSE(snackbars().isVisible()) << c.name << ": nothing is shown";
    }
}

// Where the periods stand follows the company and its reads: none read for a company just made
// current, a read under way, read with or without an active period, failed.
TEST_F(CompanyStoreTest, ThePeriodsStateTellsNotReadLoadingReadAndFailedApart)
{
    using State = CompanyStore::PeriodsState;
    // Without a company there is nothing to read, so the state is NoActivePeriod and not
    // NotLoaded, which would announce a read still to come.
    EXPECT_EQ(companies().periodsState(), State::NoActivePeriod) << "no company";
    companies().setCurrentCompany(company("c1", {}));
    EXPECT_EQ(companies().periodsState(), State::NotLoaded);
    EXPECT_FALSE(companies().companyPeriodsLoaded());
    backend.onJson("GET", "/api/app/company/company-periods/c1",
                   R"({"data":[{"id":"p1","isActive":true}]})");
    // The task is kept and not awaited, because Loading can be seen only between the start of the
    // read and its answer.
    auto read = companies().getCompanyPeriods();
    EXPECT_EQ(companies().periodsState(), State::Loading);
    test::awaitTask(std::move(read));
    EXPECT_EQ(companies().periodsState(), State::Active);
    EXPECT_TRUE(companies().companyPeriodsLoaded());

    // The answer has to fail on every attempt; a single failure would be made good by the next
    // try.
    backend.failAnswer("GET", "/api/app/company/company-periods/c1", 1,
                       test::FakeBackend::dropped(), true);
    test::awaitTask(companies().getCompanyPeriods(), 20s);
    EXPECT_EQ(companies().periodsState(), State::ReadFailed);
    EXPECT_TRUE(companies().companyPeriodsLoaded()) << "answered, by a failure";
    // The "p1" of the successful read before is gone too: a failed read leaves no older period
    // that a write might go out with.
    EXPECT_FALSE(companies().currentCompanyPeriodId());

    companies().setCurrentCompany(company("c2", {}));
    EXPECT_EQ(companies().periodsState(), State::NotLoaded) << "the last company's failure goes";
    // The period read is there but not active, which gives NoActivePeriod with a list that is not
    // empty.
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p9","isActive":false}]})");
    test::awaitTask(companies().getCompanyPeriods());
    EXPECT_EQ(companies().periodsState(), State::NoActivePeriod);
}

// A write waiting for the period belongs to the session it began in: a logout meanwhile ends it
// with no period and nothing shown, whatever the read answers later.
TEST_F(CompanyStoreTest, AWriteWaitingForThePeriodEndsQuietlyWithItsSession)
{
    companies().setCurrentCompany(company("c1", {}));
    test::FakeBackend::Reply held;
    // The answer is withheld for good, so the waiting write can end only through forgetSession()
    // and not by the read finishing.
    held.noAnswer = true;
    backend.on("GET", "/api/app/company/company-periods/c1", held);
    runInBackground(companies().getCompanyPeriods());
    // The outer optional tells whether the coroutine has ended, the inner one is the period it
    // got. An ended wait without a period is thus different from one still waiting.
    std::optional<std::optional<std::string>> taken;
    // The lambda captures nothing and gets its references as parameters. Parameters are kept in
    // the coroutine's frame, whereas captures would live in the temporary lambda, which is gone
    // after the first suspension.
    runInBackground(
        [](CompanyStore &store, std::optional<std::optional<std::string>> &out) -> QCoro::Task<> {
            const auto period = co_await store.periodForWrite();
            out = period;
        }(companies(), taken));
    EXPECT_FALSE(taken) << "it waits for the read under way";
    companies().forgetSession();
    ASSERT_TRUE(test::waitUntil([&] { return taken.has_value(); }));
    EXPECT_FALSE(*taken);
    // Gives a message posted a little later the time to show up before the test states that there
    // is none.
    test::spinFor(50ms);
    EXPECT_FALSE(snackbars().isVisible()) << "it ends quietly";
}

// A read that needs the period takes it as a write does, and tells what it found its own way: a
// company without an active period is none (nothing shown), a read that fails again passes its
// failure on (never "none"), and a read under way that fails is that failure, not read again. A
// switch or a gone waiter ends it with WorkEndedError.
TEST_F(CompanyStoreTest, AReadTakesThePeriodAsAWriteDoesAndPassesAFailedReadOn)
{
    using State = CompanyStore::PeriodsState;
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    const QByteArray active = R"({"data":[{"id":"p1","isActive":true}]})";
    // Each value is a way to bring the store into a state before, or during, the wait of
    // periodForRead.
    enum class Road { NotRead, Failed, FailsAgain, LoadFails, NoActive, Switch, WaiterGone };
    struct Case
    {
        const char *name;
        Road road;
        std::optional<std::string> period; // what the read goes out with
        const char *failure; // the failure passed on; empty: none
        bool ended; // ended with its company or waiter
        std::size_t periodReads; // reads of the periods the read made or waited for
    };
    // The last number counts the requests that belong to the read under test. One good answer
    // makes 1, a read failing on all its tries makes 3, and a period list already in the store
    // makes 0. In the last two cases the hanging request was made earlier and is not counted.
    const Case cases[] = {
        {"not read yet", Road::NotRead, "p1", "", false, 1},
        {"failed once", Road::Failed, "p1", "", false, 1},
        {"fails again", Road::FailsAgain, std::nullopt, "Dönemler okunamadı", false, 3},
        {"a read under way fails", Road::LoadFails, std::nullopt, "Dönemler okunamadı", false, 3},
        {"no active period", Road::NoActive, std::nullopt, "", false, 0},
        {"a switch while it waits", Road::Switch, std::nullopt, "", true, 0},
        {"its waiter goes", Road::WaiterGone, std::nullopt, "", true, 0},
    };
    shortenTimeOuts();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFailures();
        backend.onJson("GET", periodsPath, active);
        // Most rounds leave c1 current. Going by c0 makes c1 a newly chosen company again, so its
        // periods start as not loaded in each round.
        companies().setCurrentCompany(company("c0", {}));
        companies().setCurrentCompany(company("c1", {}));
        ASSERT_EQ(companies().periodsState(), State::NotLoaded);
        backend.clearRequests();
        const auto failReads = [&] {
            backend.failAnswer("GET", periodsPath, 1,
                               test::FakeBackend::refused("Dönemler okunamadı"), true);
        };
        test::FakeBackend::Reply held;
        held.noAnswer = true;
        // Both roads begin with a read that fails completely. Failed then gets a good answer, so
        // the next read brings "p1"; FailsAgain keeps the failure, so the next read uses up its
        // tries as well.
        if (c.road == Road::Failed || c.road == Road::FailsAgain) {
            failReads();
            test::awaitTask(companies().getCompanyPeriods(), 20s);
            ASSERT_EQ(companies().periodsState(), State::ReadFailed);
            if (c.road == Road::Failed) {
                backend.clearFailures();
                backend.onJson("GET", periodsPath, active);
            }
        } else if (c.road == Road::LoadFails) {
            failReads();
            runInBackground(companies().getCompanyPeriods());
        } else if (c.road == Road::NoActive) {
            // The periods are set directly, without a request, so the state is already known and
            // periodForRead has no reason to ask.
            companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(std::vector {
                api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
        } else if (c.road == Road::Switch || c.road == Road::WaiterGone) {
            backend.on("GET", periodsPath, held);
            runInBackground(companies().getCompanyPeriods());
            // The read under way is the one the read waits for: counted before it, once it came.
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("GET", periodsPath).size() == 1; }));
        }
        // A read under way is counted whole: the read waits for it and makes none of its own.
        const std::size_t before
            = c.road == Road::LoadFails ? 0 : backend.requestsTo("GET", periodsPath).size();
        messages().reset();
        // Held by a pointer so that the test can destroy the waiter while the read is still
        // waiting.
        auto waiter = std::make_unique<QObject>();
        struct Outcome
        {
            bool done = false;
            std::optional<std::string> period;
            QString failure;
            bool ended = false;
        } outcome;
        // Runs the wait in the background, since the switch or the end of the waiter has to happen
        // while it is suspended. The outcome is written through a reference, so it must stay alive
        // until done is set.
        runInBackground(
            [](const CompanyStore &store, const QObject *waiter, Outcome &out) -> QCoro::Task<> {
                try {
                    out.period = co_await store.periodForRead(waiter);
                } catch (const WorkEndedError &) {
                    out.ended = true;
                } catch (...) {
                    out.failure = failureText(std::current_exception());
                }
                // Set last, after whichever result was recorded, because the test reads the other
                // fields as soon as it sees this one.
                out.done = true;
            }(companies(), waiter.get(), outcome));
        if (c.road == Road::Switch)
            companies().setCurrentCompany(company("c2", {}));
        if (c.road == Road::WaiterGone)
            waiter.reset();
        ASSERT_TRUE(test::waitUntil([&] { return outcome.done; }, 20s));
        EXPECT_EQ(outcome.period, c.period);
        EXPECT_EQ(outcome.ended, c.ended);
        // Only a part of the text is compared, because the failure after several attempts carries
        // more than the server's message.
        if (*c.failure)
            EXPECT_TRUE(outcome.failure.contains(QString::fromUtf8(c.failure)))
                << outcome.failure.toStdString();
        else
            EXPECT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();
        EXPECT_EQ(backend.requestsTo("GET", periodsPath).size() - before, c.periodReads);
        test::spinFor(30ms);
        EXPECT_TRUE(messages().message().isEmpty()) << "a read shows nothing itself";
        backend.clearFailures();
    }
}

TEST_F(CompanyStoreTest, RegistrationsAnswerWithoutDataOrFailingEmptiesTheList)
{
    companies().setCurrentCompany(company("c1", {}));
    for (const auto &reply : {test::FakeBackend::json(R"({"status":{"success":true}})"),
                              test::FakeBackend::json(R"({"error":{"message":"x"}})", 500)}) {
        // Filled again for each reply, so that an empty list afterwards is the work of this reply
        // and not of the one before.
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(std::vector {
                registration(std::vector {InvoiceSvcProviderActivationTypes::Invoice})}));
        backend.on("GET", "/api/app/invoice-svc-provider/company-registrations/c1", reply);
        test::awaitTask(companies().getAndSetInvoiceSvcRegistrations());
        EXPECT_FALSE(companies().hasInvoiceProviderRegistration()) << reply.status;
    }
}

TEST_F(CompanyStoreTest, AFailedListRefreshIsShownAndKeepsTheList)
{
    answerCompanies({companyJson("c1", "Birinci")});
    test::awaitTask(companies().getCompanies());
    // Needed for the case that hangs: it runs into the time-out on each of its attempts before
    // anything is shown.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        test::FakeBackend::Reply reply;
        QString lastFailure;
    };
    // The three ways to fail differ in the text of the last attempt: a refusal keeps the server's
    // own message, while a time-out and an unreadable answer get a general text of the app.
    const Case cases[] = {
        {"refused", test::FakeBackend::json(R"({"error":{"message":"Sunucu meşgul"}})", 503),
         "Sunucu meşgul"},
        {"time-out", test::FakeBackend::faulty(test::FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"malformed", test::FakeBackend::json("{\"data\":[{"), "T:generic_network_error"},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        backend.on("GET", "/api/app/user-profile/my-companies", c.reply);
        messages().reset();
        companies().refreshCompanies();
        // refreshCompanies() returns no task, so the shown message is the sign that all attempts
        // are over.
        ASSERT_TRUE(test::waitUntil([&] { return !messages().message().isEmpty(); }, 20s))
            << c.name << ": nothing shown";
        EXPECT_EQ(messages().type(), MessageType::Error);
        EXPECT_EQ(messages().message(),
                  "Exception: Request Failed after 3 attempts!\n" + c.lastFailure)
            << c.name;
        // One message for three requests: the attempts in between are not reported on their own.
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/user-profile/my-companies").size(), 3u)
            << c.name;
        EXPECT_EQ(companies().companyCount(), 1) << c.name << ": the list stays";
        EXPECT_EQ(companies().filteredCompanies().size(), 1u) << c.name;
    }
}

// Home re-selects the saved company, else the first, without saving it; a company that becomes
// current there has what its writes need: its data loads as at a switch.
TEST_F(CompanyStoreTest, HomeReselectsTheSavedCompanyElseTheFirstAndLoadsOneThatBecomesCurrent)
{
    answerCompanyLoads();
    answerTwoCompanies();
    int homeLoads = 0;
    int notificationStarts = 0;
    // The store gets the dashboard's load as a function. This one only counts its calls, so the
    // test needs no real home page.
    companies().setHomeDashboard(
        [&]() -> QCoro::Task<> {
            ++homeLoads;
            co_return;
        },
        {});
    companies().setNotificationRegistration([&] { ++notificationStarts; });
    struct Case
    {
        const char *name;
        std::optional<const char *> saved;
        std::string expected;
    };
    // A saved id that is no longer listed is treated like none at all, and the first of the list,
    // c1, is taken.
    const Case cases[] = {
        {"saved and listed", "c2", "c2"},
        {"saved but gone", "gone", "c1"},
        {"nothing saved", std::nullopt, "c1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves no company current, since the case before may have ended with the very company
        // expected next; the data loads only for a company that becomes current.
        companies().setCurrentCompany(std::nullopt);
        if (c.saved)
            savePreferenceString("selected_company_key", *c.saved);
        else
            removePreference("selected_company_key");
        backend.clearRequests();
        homeLoads = 0;
        notificationStarts = 0;
        test::awaitTask(companies().selectCompanyOnHome());
        EXPECT_EQ(companies().currentCompanyId(), c.expected);
        // For "gone" the old id has to be still there afterwards, and without a saved id there has
        // to be none. Here home differs from selectSavedCompany(), which writes its choice back.
        EXPECT_EQ(readPreferenceString("selected_company_key"),
                  c.saved ? std::optional<QString>(*c.saved) : std::nullopt)
            << "not saved";
        EXPECT_EQ(companies().currentCompanyPeriodId(), "p-" + c.expected);
        const QString id = QString::fromStdString(c.expected);
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/company/company-periods/" + id).size(), 1u);
        EXPECT_FALSE(
            backend.requestsTo("GET", "/api/app/invoice-svc-provider/company-registrations/" + id)
                .empty());
        EXPECT_EQ(backend.requestsTo("POST", "/api/app/company/get-company-balance").size(), 1u);
        EXPECT_EQ(homeLoads, 1) << "home shows the company's own dashboard";
        EXPECT_EQ(notificationStarts, 1) << "the device registers for it";

        // The company already current is only re-selected.
        backend.clearRequests();
        // The second call finds the same company current. It asks for the list once more but loads
        // neither the company's data nor the dashboard, so the load count stays at 1.
        test::awaitTask(companies().selectCompanyOnHome());
        EXPECT_EQ(backend.requests().size(), 1u) << "only the list";
        EXPECT_EQ(homeLoads, 1);
    }
    // An empty list changes nothing.
    answerCompanies({});
    test::awaitTask(companies().selectCompanyOnHome());
    // c1 is what the last case left behind; an empty answer neither clears it nor starts a load.
    EXPECT_EQ(companies().currentCompanyId(), "c1");
}

TEST_F(CompanyStoreTest, ASwitchLoadsTheCompanyThenReloadsHomeAndTheSettings)
{
    answerCompanyLoads();
    test::awaitTask(locator.get<UserStore>().getUserDetail());
    answerCompanies({companyJson("c1", "Birinci", {"u-1"}), companyJson("c2", "İkinci", {"u-1"})});
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p2","isActive":true}]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                   R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                   R"({"data":{"status":30,"creationTime":"2026-01-02T03:04:05Z"}})");
    backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":{"actDebit":3}})");
    // The key begins with the company's id, so the value can be found only by settings read for
    // c2.
    savePreferenceInt("c2_default_currency_id", 840);
    // Records the period the store has at each reload of home. One comparison with {"p2"} then
    // shows both that there was a single reload and that the periods were already in place.
    std::vector<std::optional<std::string>> homePeriods;
    int notificationStarts = 0;
    companies().setHomeDashboard(
        [&]() -> QCoro::Task<> {
            homePeriods.push_back(companies().currentCompanyPeriodId());
            co_return;
        },
        {});
    companies().setNotificationRegistration([&] { ++notificationStarts; });
    // The switch by id looks the company up in the list, so the list has to be there first.
    test::awaitTask(companies().getCompanies());
    int switched = 0;
    QObject::connect(&companies(), &CompanyStore::companySwitched, [&] { ++switched; });

    companies().switchToCompanyId("c2");
    // The call returns nothing to await; companySwitched marks the end of the switch.
    ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }));
    EXPECT_EQ(homePeriods, (std::vector<std::optional<std::string>> {"p2"}))
        << "home reloads once, after the company's data";
    EXPECT_EQ(notificationStarts, 1);
    EXPECT_EQ(readPreferenceString("selected_company_key"), "c2");
    // The settings may still be on their way when the switch has been announced, so this is waited
    // for as well.
    ASSERT_TRUE(test::waitUntil([&] {
        return locator.get<AppSettingsStore>().defaultCurrencyId() == 840;
    })) << "the new company's settings";
    EXPECT_FALSE(snackbars().isVisible()) << "nothing failed, nothing shown";

    // A company that is not listed switches nothing.
    companies().switchToCompanyId("gone");
    // There is no signal for a switch that does not take place, so the test waits a fixed time and
    // checks that the count has not moved.
    test::spinFor(300ms);
    EXPECT_EQ(switched, 1);
}

// A list handed to the switch is read for the new company inside the switch, beside the
// dashboard: a read of it that needs the period goes by the switch's one read of the periods,
// whose failure it passes on for the switch to show once; a list whose owner has gone is not read.
TEST_F(CompanyStoreTest, AListHandedToTheSwitchReadsInItsRound)
{
    struct Case
    {
        const char *name;
        const char *company;
        bool periodsFail;
        bool ownerLives;
    };
    // The companies alternate between c2 and c1, so every round is a real switch. In the last case
    // the periods fail, but with the list's owner gone nobody asks for the period, and no failure
    // is shown.
    const Case cases[] = {
        {"periods answering", "c2", false, true},
        {"periods failing on every try", "c1", true, true},
        {"a second switch, periods failing again", "c2", true, true},
        {"the list's owner gone", "c1", true, false},
    };
    answerCompanyLoads();
    test::awaitTask(locator.get<UserStore>().getUserDetail());
    answerTwoCompanies();
    int homeLoads = 0;
    companies().setHomeDashboard(
        [&]() -> QCoro::Task<> {
            ++homeLoads;
            co_return;
        },
        {});
    test::awaitTask(companies().getCompanies());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString periodsPath = QStringLiteral("/api/app/company/company-periods/") + c.company;
        backend.clearFailures();
        if (c.periodsFail)
            backend.failAnswer("GET", periodsPath, 1, test::FakeBackend::refused("Dönemler yok"),
                               true);
        backend.clearRequests();
        shownTexts.clear();
        homeLoads = 0;
        int switched = 0;
        int listReads = 0;
        std::optional<std::string> periodTaken;
        // Declared after the values the reload function refers to, so it is destroyed before them
        // at the end of the round. A list without an owner is not read, so a later switch does not
        // reach those values.
        auto owner = std::make_unique<QObject>();
        companies().addRoundReload(owner.get(),
                                   [&](CompanyStore::RoundStart start) -> QCoro::Task<> {
                                       // Read in the switch, before it ends.
                                       EXPECT_EQ(switched, 0);
                                       EXPECT_EQ(start, CompanyStore::RoundStart::Switch);
                                       ++listReads;
                                       // If the periods cannot be read this throws, periodTaken
                                       // stays empty, and the failure leaves the function for the
                                       // switch to show.
                                       periodTaken = co_await companies().periodForRead();
                                   });
        if (!c.ownerLives)
            owner.reset();
        // The connection is kept so that it can be cut below: the lambda refers to a counter of
        // this round only.
        const auto connection = QObject::connect(&companies(), &CompanyStore::companySwitched,
                                                 &companies(), [&switched] { ++switched; });
        companies().switchToCompanyId(QString::fromLatin1(c.company));
        ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }, 20s));
        QObject::disconnect(connection);
        // A second message or another reload would come late, so the loop runs on for a moment
        // before the counts are compared.
        test::spinFor(300ms);

        EXPECT_EQ(homeLoads, 1);
        // The list needs the period in the same switch, yet the requests are those of a single
        // read: 1 when it answers and retryAttempts when it fails. A read of its own by the list
        // would add to this.
        EXPECT_EQ(backend.requestsTo("GET", periodsPath).size(),
                  c.periodsFail ? std::size_t(retryAttempts) : 1u);
        EXPECT_EQ(listReads, c.ownerLives ? 1 : 0);
        // Only a living list and periods that answer give a period, for example "p-c2" in the
        // first case.
        EXPECT_EQ(periodTaken,
                  c.ownerLives && !c.periodsFail ? std::optional(std::string("p-") + c.company)
                                                 : std::nullopt);
        // The list's read failed with the periods' failure, which the switch shows once.
        const bool shown = c.periodsFail && c.ownerLives;
        EXPECT_EQ(shownTexts.size(), shown ? 1 : 0) << shownTexts.join(" | ").toStdString();
        if (shown) {
            EXPECT_TRUE(shownTexts[0].contains("Dönemler yok")) << shownTexts[0].toStdString();
        }
    }
}

TEST_F(CompanyStoreTest, TextFormListsTheMembersInDeclaredOrder)
{
    const QString text = companies().toString();
    // The text closes with a line break and four spaces after the last member, not with ",\n", so
    // the split below yields no extra entry at the end.
    EXPECT_TRUE(text.endsWith("\n    ")) << text.toStdString();
    QStringList names;
    // Members are parted by ",\n" and the name is what stands before the first ": ". This works as
    // long as no value contains ",\n" itself, which holds for the store before anything is loaded.
    for (const auto &line : text.split(",\n"))
        names << line.section(": ", 0, 0);
    EXPECT_EQ(names,
              (QStringList {"currentCompany",
                            "companies",
                            "filteredCompanies",
                            "companyPeriods",
                            "companyInvoiceAddresses",
                            "companyContactAddresses",
                            "invoiceSvcProviderRegistrationWithActivations",
                            "companyDocNoTemplates",
                            "companyBalance",
                            "despatchSvcRegistrationRequest",
                            "currentCompanyName",
                            "companyEArchiveDocNoTemplates",
                            "companyEInvoiceDocNoTemplates",
                            "companyEDespatchDocNoTemplates",
                            "currentCompanyId",
                            "currentCompanyPeriodId",
                            "currentCompanyInvoiceAddressId",
                            "currentCompanyContactAddressId",
                            "currentCompanyCityId",
                            "svcRegistration",
                            "contactAddressesLength",
                            "invoiceAddressesLength",
                            "companyCount",
                            "currentUserRole",
                            "canAccessDespatchModule",
                            "hasInvoiceProviderRegistration",
                            "hasInvoiceProviderRegistrationActivation",
                            "hasArchiveInvoiceProviderRegistrationActivation",
                            "hasDespatchProviderRegistrationActivation",
                            "hasProdReceiptProviderRegistrationActivation",
                            "hasLedgerArchivProviderRegistrationActivation"}));
    // The line breaks on both sides pin down a whole line, so a longer name ending in the same
    // word cannot match. A missing id is written as null.
    EXPECT_TRUE(text.contains("\ncurrentCompanyId: null,\n"));
    EXPECT_TRUE(text.contains("\ncompanyCount: 0,\n"));
}
