/*
 * Drives the act list, the tax payer look-up, the act's address and contacts and the balance
 * refresh against a fake backend, then checks the requests sent and what the stores and the list
 * screen hold afterwards. A list read takes two steps, a GET of the acts and a POST asking the
 * balances of the ids that came back, and several cases refuse, hold or slow one of the two. Steps
 * inside a case build on each other: a reply set for a route stays until it is replaced, and a
 * request count is read from the last clearing on.
 */
#include "api/rest/ActContactApi.h"
#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/acts/ActsFixture.h"

#include <QScopeGuard>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

class ActStoresTest : public test::ActsFixture
{
};

} // namespace

TEST_F(ActStoresTest, ActListAsksWithTheFilterAndPairsEachActWithItsBalances)
{
    // Taken by reference, so the balance choice made near the end of the case changes the store's
    // own filter and the next read sends it without a further call.
    ActListFilter &filter = query().actListFilter();
    filter.types = {api::ActTypes::Customer, api::ActTypes::Carrier};
    filter.criteriaStr = QString();
    backend.onJson(
        "GET", test::actQueryPath,
        test::pagedJson({test::actJson("a1", "Ege Market"), test::actJson("a2", "Anadolu Un")}));
    // The dollar balance comes first and the lira one second, so a store that simply took an act's
    // first balance would give 840 and fail below. The second act gets no balance, which covers
    // the empty side of the pairing.
    backend.onJson("POST", test::balancesPath,
                   test::listJson({test::balanceJson("a1", 840, "USD", 10),
                                   test::balanceJson("a1", 949, "TRY", -250.5)}));
    test::awaitTask(query().getActQueryBalanceList());

    const auto asked = backend.requestsTo("GET", test::actQueryPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().query.toString(),
              "Types=10&Types=40&CompanyId=c1&CriteriaStr=&HasDebit=false&HasCredit=false"
              "&IsDisabled=false&Sorting=legalName&SkipCount=0&MaxResultCount=20")
        << "an empty search text is still a filter; VknTckn is never sent";
    // The ids asked for are those of the acts just answered, in the same order, so the balances
    // cannot be requested before the GET has come back.
    const auto body = onlyBody("POST", test::balancesPath);
    EXPECT_EQ(boost::json::serialize(body), R"({"actIds":["a1","a2"],"companyPeriodId":"p1"})");

    const auto &rows = query().actQueryBalanceList();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_TRUE(rows[0].balance());
    EXPECT_EQ(rows[0].balance()->currencyId(), 949) << "the balance in the act's main currency";
    EXPECT_EQ(actBalanceCaption(rows[0]), "TRY T:debt");
    EXPECT_FALSE(rows[1].balance());
    EXPECT_EQ(actBalanceCaption(rows[1]), "TRY") << "no balance shows the main currency code";
    EXPECT_TRUE(filter.isActive());

    // A balance choice leaves out the acts without any balance.
    filter.balanceType = ActCreditBalanceType::debtor;
    // The backend still answers with both acts, whatever the query says. The drop from two rows to
    // one therefore happens in the store, which leaves out a2 because it has no balance to pair.
    test::awaitTask(query().getActQueryBalanceList());
    ASSERT_EQ(query().actQueryBalanceList().size(), 1);
    EXPECT_TRUE(backend.requestsTo("GET", test::actQueryPath)
                    .back()
                    .query.toString()
                    .contains("HasDebit=true&HasCredit=false"));
}

TEST_F(ActStoresTest, LoadMoreAppendsTheNextPageAndAnEmptyPageChangesNothing)
{
    QStringList first;
    // Twenty acts, a0 to a19, fill one page exactly, as the list asks with MaxResultCount=20. The
    // temporary byte array lives to the end of the whole expression, so the pointer from
    // constData() is still valid while actJson reads it.
    for (int i = 0; i < 20; ++i)
        first << test::actJson(QByteArray("a" + QByteArray::number(i)).constData(), "Cari");
    showActs(first);
    ASSERT_EQ(query().acts().size(), 20);
    // The screen's rows are counted before the next page is read, so the 21 further down shows
    // that the page reached rows already on display.
    ASSERT_EQ(listScreen().rows()->count(), 20);

    backend.onJson("GET", test::actQueryPath, test::pagedJson({test::actJson("b1", "Son")}, 21));
    test::awaitTask(query().getActQueryBalanceList(true));
    EXPECT_TRUE(backend.requestsTo("GET", test::actQueryPath)
                    .back()
                    .query.toString()
                    .contains("SkipCount=20"));
    EXPECT_EQ(query().acts().size(), 21);
    EXPECT_EQ(query().actQueryBalanceList().size(), 21);
    EXPECT_EQ(listScreen().rows()->count(), 21) << "the rows shown got the page appended";

    // The skip counts pages and not rows: with 21 acts held the next request asks for
    // SkipCount=40, not 21.
    backend.onJson("GET", test::actQueryPath, test::pagedJson({}, 21));
    test::awaitTask(query().getActQueryBalanceList(true));
    // Asked twice on purpose. Had the first empty page moved the position on, this second request
    // would carry SkipCount=60; it still carries 40.
    test::awaitTask(query().getActQueryBalanceList(true));
    EXPECT_TRUE(backend.requestsTo("GET", test::actQueryPath)
                    .back()
                    .query.toString()
                    .contains("SkipCount=40"))
        << "an empty page asks for the same rows again";
    EXPECT_EQ(query().acts().size(), 21);
}

TEST_F(ActStoresTest, WithoutACompanyTheListSendsNothingAndListsNoActOfTheLastCompany)
{
    showActs({test::actJson("a1", "Ege Market")});
    // The act of the former company is in the store at this point. The read that follows has to
    // empty both lists itself, since without a company no answer comes that could replace them.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(query().getActQueryBalanceList());
    EXPECT_EQ(sent("GET", test::actQueryPath), 0u);
    EXPECT_TRUE(query().acts().isEmpty());
    EXPECT_TRUE(query().actQueryBalanceList().isEmpty());
}

TEST_F(ActStoresTest, AMalformedOrRefusedListKeepsTheRowsAndReachesTheCaller)
{
    showActs({test::actJson("a1", "Ege Market")});
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    // Three ways for a read to go wrong: an HTTP refusal, valid JSON whose items is an object
    // instead of an array, and a body cut off midway. The cases share the one row listed above, so
    // a case that lost it would also fail those after it.
    const Case cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"items":{"x":1}})")},
        {"cut off", FakeBackend::faulty(FakeBackend::Fault::DropMidBody, test::pagedJson({}))},
    };
    for (const auto &c : cases) {
        backend.on("GET", test::actQueryPath, c.reply);
        // The failure has to come out of the task as well as leave the rows alone: a store that
        // swallowed it would keep the row and still fail here.
        EXPECT_TRUE(failureOf(query().getActQueryBalanceList())) << c.name;
        EXPECT_EQ(query().actQueryBalanceList().size(), 1) << c.name;
    }
}

// The e-invoice users are read by POST, by the read rules: an empty answer is no user.
TEST_F(ActStoresTest, AnEmptyUserSearchIsNoEInvoiceUser)
{
    const QString usersPath = QStringLiteral("/api/app/gib-user/search-user");
    backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
                   R"({"status":{"success":true},"data":{"identityTitle":"EGE A.Ş."}})");
    // A registered user is put in first. Without it the list would be empty anyway, and
    // isGibUser() being false would not show that the empty answer replaced what an earlier search
    // had left.
    acts().setGibUserList(api::List<api::GibUserDto>(
        std::vector {api::GibUserDtoBuilder().setIdentifier("9990001112").build()}));
    // The body has no bytes at all, not even an empty JSON array, and must still count as an
    // answer without users instead of a parse failure.
    backend.onJson("POST", usersPath, "");
    EXPECT_EQ(failureOf(acts().getTaxPayer(std::string("4810022334"))), std::nullopt);
    EXPECT_EQ(backend.requestsTo("POST", usersPath).size(), 1u);
    EXPECT_FALSE(acts().isGibUser());
    EXPECT_EQ(acts().taxPayerOrGibTitle(), "EGE A.Ş.");
    EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
}

TEST_F(ActStoresTest, TaxPayerLookupFillsTheRegistryAnswerAndStaysQuietWhereItShould)
{
    const QString taxPayerPath = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");
    const QString usersPath = QStringLiteral("/api/app/gib-user/search-user");
    // With no registered user in the answer, the title checked below has to come from the
    // registry's record.
    backend.onJson("POST", usersPath, test::listJson({}));
    backend.onJson("GET", taxPayerPath,
                   R"({"status":{"success":true},"data":{"identityTitle":"EGE A.Ş.",)"
                   R"("taxOfficeName":"Karşıyaka","taxPayerAddress":[{"city":"İstanbul",)"
                   R"("district":"Kadıköy","street":"Moda Cad.","neighborhood":"Caferağa",)"
                   R"("buildingNumber":"5","doorNumber":"2"}]}})");
    // The registry names the city but sends no ids, so the 2170 and the 1 expected below come from
    // the definitions. They are loaded before the look-up for that reason.
    test::awaitTask(locator.get<DefinitionStore>().getCountries());
    test::awaitTask(locator.get<DefinitionStore>().getCountryDetail(1));
    test::awaitTask(acts().getTaxPayer(std::string("4810022334")));
    EXPECT_EQ(backend.requestsTo("GET", taxPayerPath).front().query.toString(),
              "vknTckn=4810022334");
    EXPECT_EQ(backend.requestsTo("POST", usersPath).front().query.toString(),
              "criteria=4810022334&isDisabled=false");
    EXPECT_EQ(acts().taxPayerOrGibTitle(), "EGE A.Ş.");
    // The parts are joined in a fixed order, neighbourhood, street, building, door, then district
    // / city, whatever their order in the JSON, where the city comes first and the neighbourhood
    // fourth.
    EXPECT_EQ(acts().taxPayerAddressString(), "Caferağa Moda Cad. 5 2 Kadıköy / İstanbul");
    ASSERT_TRUE(acts().taxPayerAddressCity()) << "the city matches whatever its case";
    EXPECT_EQ(acts().taxPayerAddressCity()->id(), 2170);
    EXPECT_EQ(acts().taxPayerAddressCountry()->id(), 1);

    struct Case
    {
        const char *name;
        const char *number;
        bool shown;
    };
    // Both numbers get the same 404 with the same message, so whether the snackbar shows depends
    // on the number alone.
    const Case cases[] = {
        {"a refusal is shown as info", "1112223334", true},
        {"the abroad number is silent", "2222222222", false},
    };
    for (const auto &c : cases) {
        // A snackbar left by the round before would make the silent case look as if it had spoken.
        snackbars().closeAll();
        backend.clearRequests();
        backend.onJson("GET", taxPayerPath, R"({"error":{"message":"Kayıt yok"}})", 404);
        test::awaitTask(acts().getTaxPayer(std::string(c.number)));
        // The first look-up left the EGE record in the store. A refused one has to drop it, or the
        // title of one number would stand beside another.
        EXPECT_FALSE(acts().taxPayer()) << c.name;
        EXPECT_EQ(snackbars().isVisible(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(snackbars().message(), "Kayıt yok") << c.name;
        }
        EXPECT_EQ(sent("POST", usersPath), 1u) << c.name << ": the users are still searched";
    }
}

TEST_F(ActStoresTest, ARegisteredUserNameSplitsAtItsLastBlank)
{
    struct Case
    {
        const char *name;
        const char *first;
        const char *last;
    };
    // "Ali Veli Yılmaz" is cut after its last blank, and the blank stays with the first part: "Ali
    // Veli " and "Yılmaz". A name without a blank goes whole into the surname and leaves the first
    // name empty.
    const Case cases[] = {
        {"Ali Veli Yılmaz", "Ali Veli ", "Yılmaz"},
        {"Yılmaz", "", "Yılmaz"},
    };
    for (const auto &c : cases) {
        // With no tax payer record set, the title and both name parts can come from nowhere but
        // the user list.
        acts().setTaxPayer(std::nullopt);
        acts().setGibUserList(
            api::List<api::GibUserDto>({api::GibUserDtoBuilder().setName(c.name).build()}));
        EXPECT_EQ(acts().taxPayerOrGibTitle(), QString::fromUtf8(c.name));
        EXPECT_EQ(acts().taxPayerOrGibName(), QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(acts().taxPayerOrGibSurname(), QString::fromUtf8(c.last)) << c.name;
    }
    acts().setGibUserList({});
    EXPECT_FALSE(acts().isEitherGibUserOrTaxPayer());
    EXPECT_FALSE(acts().taxPayerOrGibTitle());
}

TEST_F(ActStoresTest, AnExistingActIsOfferedUnlessLockedAbroadOrLeftOut)
{
    struct Case
    {
        const char *name;
        QString act;
        std::optional<std::string> excluded;
        bool offered;
    };
    // In the last case the backend returns an ordinary act that would be offered if its id were
    // not the excluded one. The query checked below is the same for the four cases, so the
    // exclusion and the locked and abroad checks are applied to the answer, not sent to the
    // server.
    const Case cases[] = {
        {"an ordinary act", test::actJson("a1", "Ege"), std::nullopt, true},
        {"a locked act", test::actJson("a1", "Ege", "1234567890", R"("isLocked":true)"),
         std::nullopt, false},
        {"an abroad customer",
         test::actJson("a1", "Ege", "1234567890", R"("isAbroadCustomer":true)"), std::nullopt,
         false},
        {"the act being edited", test::actJson("a1", "Ege"), std::string("a1"), false},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        backend.onJson("GET", test::actQueryPath, test::pagedJson({c.act}));
        const auto found
            = test::awaitTask(acts().findActByTaxNumber(std::string("1234567890"), c.excluded));
        EXPECT_EQ(found.has_value(), c.offered) << c.name;
        EXPECT_EQ(backend.requestsTo("GET", test::actQueryPath).front().query.toString(),
                  "VknTckn=1234567890&CompanyId=c1")
            << c.name;
    }
}

TEST_F(ActStoresTest, AnActWithoutInvoiceAddressAsksToAddOneAndFails)
{
    backend.onJson("GET", test::actAddressPath, test::listJson({}));
    // The act carries no free-text address, and the address list is empty, so neither source can
    // give an invoice address and the call ends in a failure beside the dialog.
    acts().setSelectedAct(api::ActDtoBuilder().setId("a1").setLegalName("Ege").build());
    EXPECT_TRUE(failureOf(acts().getActAddressDetail()));
    ASSERT_EQ(modals().count(), 1) << "the dialog offers to add the address";
    EXPECT_EQ(backend.requestsTo("GET", test::actAddressPath).front().query.toString(),
              "actId=a1&type=10&includeDisabled=false");
    answerTopDialog(true);
    // Accepting the dialog opens the form some time later, so the route is waited for. The
    // builder's type is read after that, when the form has been set to an invoice address that the
    // user cannot change to another type.
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/act-address-form"; }));
    EXPECT_TRUE(addresses().disableAddressTypes());
    EXPECT_EQ(addresses().actAddressDtoBuilder().type(), api::AddressTypes::Invoice);

    modals().closeAll();
    // The address route still answers with an empty list. The text on the act is the one thing
    // that differs from the first call, and it is enough to avoid both the failure and the dialog.
    acts().setSelectedAct(
        api::ActDtoBuilder().setId("a1").setActFullAddress("Moda Cad. 5").build());
    EXPECT_FALSE(failureOf(acts().getActAddressDetail())) << "a free-text address will do";
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(ActStoresTest, IdsInPathsArePercentEncoded)
{
    backend.on("GET", "/api/app/act-contact/*",
               [](const FakeBackend::Request &) { return FakeBackend::json(test::listJson({})); });
    ActContactApi group = locator.get<ApiClient>().group<ActContactApi>();
    // Put into the path as it is, this id would end the path at a/b and turn c/contacts into the
    // query. Encoded, it leaves the query empty, and the path, decoded again by the backend, holds
    // the id unchanged.
    test::awaitTask(group.getActContacts("a/b?c"));
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_TRUE(backend.requests().front().query.isEmpty()) << "the id cannot start a query";
    EXPECT_EQ(backend.requests().front().path, "/api/app/act-contact/a/b?c/contacts")
        << "the server reads the whole id back as one segment";
}

TEST_F(ActStoresTest, MoneyMovedForAnActReadsItsBalancesAgainIntoTheListShown)
{
    backend.onJson(
        "GET", test::actQueryPath,
        test::pagedJson({test::actJson("a1", "Ege Market"), test::actJson("a2", "Anadolu Un")}));
    backend.onJson("POST", test::balancesPath,
                   test::listJson({test::balanceJson("a1", 978, "EUR", 4501.80),
                                   test::balanceJson("a2", 949, "TRY", 75)}));
    test::awaitTask(query().getActQueryBalanceList());
    listScreen();
    // Gives -1 when the row has no balance, so a balance that went missing cannot pass for the 0.0
    // expected after the refresh. It looks at the first balance alone, which is enough because a1
    // is given just one.
    const auto euroOfFirstRow = [this] {
        const QVariantList details = listScreen().rows()->get(0).value("balances").toList();
        return details.isEmpty() ? -1.0 : details.at(0).toMap().value("amount").toDouble();
    };
    ASSERT_EQ(euroOfFirstRow(), 4501.80);

    // An act the list does not hold asks nothing.
    backend.clearRequests();
    // Neither an id outside the list nor a missing id has a row that could take a balance, so both
    // calls end without a request.
    test::awaitTask(query().refreshActBalances(std::string("a9")));
    test::awaitTask(query().refreshActBalances(std::nullopt));
    EXPECT_TRUE(backend.requestsTo("POST", test::balancesPath).empty());

    // The new answer holds a1 alone, as the request names a1 alone. Replacing the balances of the
    // whole list with it would take the 75 away from a2.
    backend.onJson("POST", test::balancesPath,
                   test::listJson({test::balanceJson("a1", 978, "EUR", 0)}));
    test::awaitTask(query().refreshActBalances(std::string("a1")));
    EXPECT_EQ(boost::json::serialize(onlyBody("POST", test::balancesPath)),
              R"({"actIds":["a1"],"companyPeriodId":"p1"})")
        << "one read, of that act alone";
    EXPECT_EQ(euroOfFirstRow(), 0.0) << "the row shown has the new balance";
    ASSERT_EQ(query().actQueryBalanceList().size(), 2);
    ASSERT_TRUE(query().actQueryBalanceList()[1].balance());
    EXPECT_EQ(query().actQueryBalanceList()[1].balance()->rem(), 75.0) << "the other act's stays";

    // A failed read reaches the caller and leaves the rows as they were.
    backend.failAnswer("POST", test::balancesPath, 1, FakeBackend::refused("Bakiye okunamadı"));
    EXPECT_TRUE(failureOf(query().refreshActBalances(std::string("a1"))));
    EXPECT_EQ(euroOfFirstRow(), 0.0);
}

// A list that trickles in, each piece well within the receive time-out, ends with the time-out's
// message within the limit of the whole answer, and the loading overlay it held goes with it.
TEST_F(ActStoresTest, AListThatTricklesInEndsWithTheTimeOutAndFreesTheOverlay)
{
    // Pieces arrive every 20 ms, far inside these 800 ms, so a limit that started afresh with each
    // piece would never end the read. It takes a limit on the whole answer to do so.
    locator.get<ApiClient>().httpClient().options().receiveTimeout = 800ms;
    LoadingOverlay &overlay = locator.get<LoadingOverlay>();
    overlay.attachHost();
    const auto detach = qScopeGuard([&overlay] { overlay.detachHost(); });
    int mostDepth = 0;
    // Declared after the guard and so destroyed before it: the connection is gone by the time
    // detachHost() runs, and a depth change made there no longer reaches the lambda.
    QObject watch;
    // The overlay is closed again once the read has ended, so its depth during the read has to be
    // recorded while it changes. The highest value, 1, also shows that the two-step read does not
    // stack a second overlay.
    QObject::connect(&overlay, &LoadingOverlay::depthChanged, &watch,
                     [&] { mostDepth = std::max(mostDepth, overlay.depth()); });
    // Four bytes at a time: the whole would take half a minute.
    FakeBackend::Reply trickle = FakeBackend::faulty(
        FakeBackend::Fault::Drip, R"({"items":[)" + QByteArray(6000, ' ') + "]}");
    // The body is 6012 bytes: at 4 bytes each 20 ms that makes 1503 pieces and about 30 seconds,
    // so the read has to be cut off for the case to end early.
    trickle.dripInterval = 20ms;
    backend.on("GET", test::actQueryPath, trickle);
    EXPECT_EQ(failureOf(query().getActQueryBalanceList()),
              KitLocale::translate(QStringLiteral("deadline_exceeded_exception_message")));
    EXPECT_EQ(mostDepth, 1) << "the overlay held the window while the list came";
    EXPECT_EQ(overlay.depth(), 0);
}

// A read of the list's first page that failed, its acts' or their balances' on every try, keeps
// the rows shown and marks the list as not read; a page more that failed leaves it read. A list
// whose read failed is read again once, however many ask while that read runs; one read is not.
TEST_F(ActStoresTest, AFailedFirstPageMarksTheListAndIsReadAgainOnceForAllWhoAsk)
{
    using ListRead = ActQueryStore::ListRead;
    struct Case
    {
        const char *name;
        const char *method;
        const QString &path; // empty: nothing fails
        bool loadMore;
        ListRead after;
    };
    // The path member is a reference, so the case without a failure needs a named empty string
    // that lives as long as the table.
    const QString nothing;
    const Case cases[] = {
        {"the acts refused", "GET", test::actQueryPath, false, ListRead::Failed},
        {"the balances refused on every try", "POST", test::balancesPath, false, ListRead::Failed},
        {"a page more refused", "GET", test::actQueryPath, true, ListRead::Read},
        {"answered", "GET", nothing, false, ListRead::Read},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal set below lasts over repeated tries. Left from the round before, it would
        // also hit showActs(), which has to succeed for the list to start as read with one row.
        backend.clearFailures();
        showActs({test::actJson("a1", "Ege Market")}, {test::balanceJson("a1", 949, "TRY", 10)});
        ASSERT_EQ(query().listRead(), ListRead::Read);
        if (!c.path.isEmpty())
            backend.failAnswer(c.method, c.path, 1, FakeBackend::refused("Okunamadı"), true);
        EXPECT_EQ(failureOf(query().getActQueryBalanceList(c.loadMore)).has_value(),
                  !c.path.isEmpty());
        EXPECT_EQ(query().listRead(), c.after);
        EXPECT_EQ(listScreen().readFailed(), c.after == ListRead::Failed);
        EXPECT_EQ(listScreen().answered(), c.after == ListRead::Read);
        EXPECT_EQ(listScreen().rows()->count(), 1) << "the rows shown stay";

        // Three ask at once, with the route answering again.
        backend.clearFailures();
        backend.clearRequests();
        // The three calls are begun before the first is awaited, so they overlap. After a failed
        // read they share a single one. After a good read the first two ask nothing and
        // readFirstPageOnce() makes the one request, so the counts below are 1 in either case.
        auto first = query().readAgainIfFailed();
        auto second = query().readAgainIfFailed();
        auto third = query().readFirstPageOnce();
        test::awaitTask(std::move(first));
        test::awaitTask(std::move(second));
        test::awaitTask(std::move(third));
        EXPECT_EQ(sent("GET", test::actQueryPath), 1u);
        EXPECT_EQ(sent("POST", test::balancesPath), 1u);
        EXPECT_EQ(query().listRead(), ListRead::Read);
        backend.clearRequests();
        test::awaitTask(query().readAgainIfFailed());
        EXPECT_EQ(sent("GET", test::actQueryPath), 0u) << "a list read is not read again";
    }
}

// A company left while its list's balances are on their way: the list is not read for the next
// one, and the late answer marks nothing, neither read nor failed, and lists none of its acts.
TEST_F(ActStoresTest, AListLeftWhileItsReadWaitsTakesNothingOfItsLateAnswer)
{
    using ListRead = ActQueryStore::ListRead;
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the late answer failing" : "the late answer answering");
        selectCompany("c1");
        // The balances request carries the id of a company period, so the period is set again in
        // each round after the company has been chosen.
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        showActs({test::actJson("a1", "Ege Market")});
        FakeBackend::Reply held = FakeBackend::json(test::listJson({}));
        held.noAnswer = true;
        backend.on("POST", test::balancesPath, held);
        auto read = query().getActQueryBalanceList();
        // Once the balances request is out, the acts have already been answered. The company is
        // thus left halfway through the read, with acts in hand that belong to c1.
        ASSERT_TRUE(test::waitUntil([&] { return sent("POST", test::balancesPath) == 1; }));
        selectCompany("c2");
        // Leaving the company resets the mark at once, before the late answer. The same check
        // after the answer then shows that it set neither Read nor Failed.
        EXPECT_EQ(query().listRead(), ListRead::NotRead);
        EXPECT_EQ(backend.answerHeld("POST", test::balancesPath,
                                     fails ? FakeBackend::refused("Geç kaldı")
                                           : FakeBackend::json(test::listJson(
                                               {test::balanceJson("a1", 949, "TRY", 10)}))),
                  1u);
        // Even the refusal ends without a failure here, because it concerns a company that is no
        // longer selected.
        EXPECT_EQ(failureOf(std::move(read)), std::nullopt) << "ended quietly";
        EXPECT_EQ(query().listRead(), ListRead::NotRead);
        EXPECT_TRUE(query().actQueryBalanceList().isEmpty());
        EXPECT_EQ(listScreen().rows()->count(), 0);
    }
}
