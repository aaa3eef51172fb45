/*
 * Drives the quick act picker and the quick act form against a fake backend, then checks the
 * requests sent, the rows and texts shown, and the page or sheet left open. The picker tests
 * script the act list and balance answers, open the picker and read the rows back from the view
 * model. The form tests start on an already open form and go on through the duplicate check to the
 * save. An answer has to be registered before the call that asks for it. Recorded requests pile up
 * until clearRequests, so the counts and indexes depend on where that was last called.
 */
#include "tests/features/acts/ActsFixture.h"

#include "features/acts/QuickActViewModel.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/Settled.h"

#include <QTest>
#include <QUrlQuery>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The view model comes from the locator at each use. It is the one the free function
// openQuickActPicker fills, which is why a test can open the picker there and read the result
// here.
class QuickActViewModelTest : public test::ActsFixture
{
protected:
    QuickActViewModel &quick() { return locator.get<QuickActViewModel>(); }
    // Counts act list requests from 0 since the last clearRequests. An index beyond them gives an
    // empty string, so a request that was not made shows as a failed comparison instead of a read
    // past the end.
    QString pageQuery(std::size_t index)
    {
        const auto pages = backend.requestsTo("GET", test::actQueryPath);
        return pages.size() > index ? pages[index].query.toString() : QString();
    }
};

} // namespace

// Three acts are answered, one open, one locked and one without the lock field, and just the open
// one becomes a row. The balance request still names all three, so the lock filter works on the
// rows and not on the ids asked for. The length of 41 is the answer's total, not the number of
// rows.
TEST_F(QuickActViewModelTest, ThePickerListsTheTypesWithTheirBalancesAndHandsTheChoiceBack)
{
    backend.onJson(
        "GET", test::actQueryPath,
        test::pagedJson({test::actJson("a1", "Ege Ltd", "1234567890", R"("isLocked":false)"),
                         test::actJson("a2", "Kilitli AŞ", "2", R"("isLocked":true)"),
                         test::actJson("a3", "Bilinmez AŞ", "3")},
                        41));
    // One balance above zero, one below and one at zero, all of a1. The sign picks the wording and
    // is then dropped: -250.5 reads as 250.5 with the debt text.
    backend.onJson("POST", test::balancesPath,
                   test::listJson({test::balanceJson("a1", 949, "TRY", 1500),
                                   test::balanceJson("a1", 840, "USD", -250.5),
                                   test::balanceJson("a1", 978, "EUR", 0)}));
    // Stays empty until the callback runs, which tells a choice that was not handed back from an
    // act with empty fields.
    std::optional<api::ActDto> chosen;
    // The types go out as a repeated key in the order given, 10 then 30. The last argument becomes
    // both the CriteriaStr of the first request and the search text the picker shows.
    test::awaitTask(
        openQuickActPicker([&](api::ActDto act) { chosen = act; },
                           {api::ActTypes::Customer, api::ActTypes::CustomerAndSupplier}, false,
                           std::nullopt, QStringLiteral("ege")));
    EXPECT_EQ(pageQuery(0),
              "Types=10&Types=30&CompanyId=c1&CriteriaStr=ege&Sorting=legalName&"
              "SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(boost::json::serialize(onlyBody("POST", test::balancesPath)),
              R"({"actIds":["a1","a2","a3"],"companyPeriodId":"p1"})")
        << "one balance request for the page";
    EXPECT_EQ(quick().actListLength(), 41);
    EXPECT_EQ(quick().searchText(), "ege");
    EXPECT_EQ(modals().count(), 1) << "the sheet";
    ASSERT_EQ(quick().rows()->count(), 1) << "locked and lock-unknown acts are left out";
    const QVariantList chips = quick().rows()->get(0).value("chips").toList();
    ASSERT_EQ(chips.size(), 2) << "a balance of 0 gives no chip";
    EXPECT_EQ(chips[0].toMap().value("text"), "1500.0 TRY T:need_payment");
    EXPECT_TRUE(chips[0].toMap().value("paymentDue").toBool());
    EXPECT_EQ(chips[1].toMap().value("text"), "250.5 USD T:debt");
    EXPECT_FALSE(chips[1].toMap().value("paymentDue").toBool());

    // A message shown meanwhile neither keeps the sheet open nor is closed by the choice.
    messages().showError(QStringLiteral("Bağlantı yavaş"));
    // The choice is made by act id, and the callback has run by the time this returns: the next
    // line checks it without waiting.
    quick().choose(QStringLiteral("a1"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->legalName(), "Ege Ltd");
    EXPECT_EQ(modals().count(), 0) << "the sheet closes after the choice";
    EXPECT_TRUE(snackbars().isVisible());
}

// A chip reads the balance left as the plain shortest number that reads back as it, never the
// locale's money text: its size with at least one decimal, the currency's code, and which way
// it is owed.
TEST_F(QuickActViewModelTest, ABalanceChipReadsThePlainAmountItsCodeAndWhichWayItIsOwed)
{
    // Amounts are held as text and put into the JSON unquoted, so the exact digits the parser
    // meets are under the test's control. 0.30000000000000004 would shrink to 0.3 under a shorter
    // precision, -1e21 must be written out without an exponent, and -0.0 has to count as zero in
    // spite of its sign.
    const struct
    {
        const char *rem; // as the answer writes it, none when it has no rem
        const char *code;
        const char *chip; // none when the balance gives no chip
        bool paymentDue = false;
    } cases[] = {
        {"4300", "EUR", "4300.0 EUR T:need_payment", true},
        {"-250.5", "USD", "250.5 USD T:debt"},
        {"12.5", "TRY", "12.5 TRY T:need_payment", true},
        {"0.30000000000000004", "TRY", "0.30000000000000004 TRY T:need_payment", true},
        {"-0.1", "GBP", "0.1 GBP T:debt"},
        {"12345678901234.56", "TRY", "12345678901234.56 TRY T:need_payment", true},
        {"-1e21", "TRY", "1000000000000000000000.0 TRY T:debt"},
        {"0", "TRY", nullptr},
        {"-0.0", "TRY", nullptr},
        {nullptr, "TRY", nullptr},
    };
    // The ten balances all belong to a1, so its one row carries the seven chips expected, in the
    // order of the answer. That order lets one index walk both lists below.
    QStringList balances;
    QVariantList expected;
    for (const auto &c : cases) {
        // A null leaves the whole key out of the balance, which is a different input from a rem of
        // 0. Neither gives a chip.
        const QString rem
            = c.rem ? QStringLiteral(R"("rem":%1,)").arg(QString::fromLatin1(c.rem)) : QString();
        // The currency id is 1 for every case while the codes differ, so a chip that took its
        // currency from the id would fail here.
        balances << QStringLiteral(R"({"actId":"a1","currencyId":1,"currencyCode":"%1",%2)"
                                   R"("companyPeriodId":"p1"})")
                        .arg(QString::fromLatin1(c.code), rem);
        if (c.chip)
            expected << QVariantMap {{"text", QString::fromUtf8(c.chip)},
                                     {"paymentDue", c.paymentDue}};
    }
    backend.onJson("GET", test::actQueryPath,
                   test::pagedJson({test::actJson("a1", "Ege Ltd", "1", R"("isLocked":false)")}));
    backend.onJson("POST", test::balancesPath, test::listJson(balances));
    test::awaitTask(openQuickActPicker([](api::ActDto) {}, {api::ActTypes::Customer}));
    ASSERT_EQ(quick().rows()->count(), 1);
    const QVariantList chips = quick().rows()->get(0).value("chips").toList();
    // Has to stop the test on a mismatch, since the loop reads the expected list by the chips'
    // index.
    ASSERT_EQ(chips.size(), expected.size());
    for (qsizetype i = 0; i < chips.size(); ++i)
        EXPECT_EQ(chips[i].toMap(), expected[i].toMap())
            << chips[i].toMap().value("text").toString().toStdString();
}

// Act list requests are counted through the whole test without clearing: 0 is the opening, 1 the
// search, 2 the next page, 3 the empty page and 4 the repeat after it.
TEST_F(QuickActViewModelTest, PagingKeepsTheSearchAndTheTypes)
{
    backend.onJson("GET", test::actQueryPath,
                   test::pagedJson({test::actJson("a1", "Ege Ltd")}, 60));
    test::awaitTask(openQuickActPicker([](api::ActDto) {}, {api::ActTypes::Supplier}));
    quick().search(QStringLiteral("ana"));
    // The balances are asked for once a page of acts is in, so the second such request shows that
    // the search was answered. Settling then lets its rows land before the act list answer is
    // replaced, or the search could take the answer meant for the next page.
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", test::balancesPath) == 2; }));
    ASSERT_TRUE(test::waitUntilSettled());
    backend.onJson("GET", test::actQueryPath,
                   test::pagedJson({test::actJson("a2", "Anadolu Un")}, 60));
    quick().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return quick().rows()->count() == 2; }));
    // The offset is 20 although the picker holds a single row: it moves by the page size asked
    // for, not by the acts received.
    EXPECT_EQ(pageQuery(2).toStdString(),
              "Types=20&CompanyId=c1&CriteriaStr=ana&Sorting=legalName&"
              "SkipCount=20&MaxResultCount=20");
    // An empty last page asks for the same rows next time and changes nothing.
    backend.onJson("GET", test::actQueryPath, test::pagedJson({}, 60));
    quick().loadMore();
    // Even an empty page is followed by a balance request, the fourth after those of the opening,
    // the search and the second page.
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", test::balancesPath) == 4; }));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(sent("GET", test::actQueryPath), 4u);
    // The offsets so far were 0 for the opening and the search, then 20, then 40 for the empty
    // page. The empty page did not move it on, so this request asks for 40 again and not for 60.
    quick().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 5; }));
    EXPECT_TRUE(pageQuery(4).contains("SkipCount=40"));
    EXPECT_EQ(quick().rows()->count(), 2);
}

TEST_F(QuickActViewModelTest, AnotherLoadMoreWhileAPageLoadsTakesNothingAndTheCountStopsNothing)
{
    // Builds a full page of twenty unlocked acts under a total of 40: page(0) holds a0 to a19 and
    // page(20) holds a20 to a39.
    const auto page = [](int first) {
        QStringList acts;
        // The temporary byte array lives to the end of this statement, so the pointer taken from
        // it is valid while actJson reads it.
        for (int i = first; i < first + 20; ++i)
            acts << test::actJson(QByteArray("a" + QByteArray::number(i)).constData(), "Ege", "1",
                                  R"("isLocked":false)");
        return test::pagedJson(acts, 40);
    };
    backend.onJson("GET", test::actQueryPath, page(0));
    test::awaitTask(openQuickActPicker([](api::ActDto) {}, {api::ActTypes::Supplier}));
    ASSERT_EQ(quick().rows()->count(), 20);
    backend.onJson("GET", test::actQueryPath, page(20));
    quick().loadMore();
    // Called with no event loop turn in between, so the first load is still waiting for its
    // answer. If it started a load of its own, the same twenty acts would arrive again and make 60
    // rows.
    quick().loadMore();
    // Waits for at least 40 instead of exactly 40, so that a page taken twice reaches the exact
    // check below and fails there, not as a timeout.
    ASSERT_TRUE(test::waitUntil([&] { return quick().rows()->count() >= 40; }));
    // Both pages' loads over, a second one too had it started.
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(quick().rows()->count(), 40) << "the second page is taken once";
    EXPECT_EQ(sent("GET", test::actQueryPath), 2u);
    // All 40 are loaded; the end reached again still asks, and an empty page keeps the rows.
    backend.onJson("GET", test::actQueryPath, test::pagedJson({}, 40));
    // Drops the two requests made so far, so that the count of 1 below can only be the load asked
    // for at the end of the list.
    backend.clearRequests();
    quick().loadMore();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", test::actQueryPath) == 1u; }));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_EQ(
        backend.requestsTo("GET", test::actQueryPath).back().query.queryItemValue("SkipCount"),
        "40");
    EXPECT_EQ(quick().rows()->count(), 40);
}

TEST_F(QuickActViewModelTest, AFailedFirstPageSaysWhyAndShowsNoSheet)
{
    // One failure is an answer the backend gives, the other a connection lost partway through the
    // body. Both have to reach the caller as an exception and the user as a message.
    for (const auto &reply : {FakeBackend::json(test::refusedJson, 400),
                              FakeBackend::faulty(FakeBackend::Fault::DropMidBody)}) {
        // Without this the message of the first round would still be up and would satisfy the
        // second round's check.
        snackbars().closeAll();
        backend.on("GET", test::actQueryPath, reply);
        bool thrown = false;
        try {
            test::awaitTask(openQuickActPicker([](api::ActDto) {}, {}));
        } catch (const std::exception &) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_FALSE(shownMessage().isEmpty());
        // The first page is read before the sheet is shown, so a failure leaves no empty sheet to
        // close.
        EXPECT_EQ(modals().count(), 0);
    }
}

namespace {

const QString quickActViewModelTaxPayerPath
    = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");
const QString quickActViewModelUsersPath = QStringLiteral("/api/app/gib-user/search-user");

// Starts each test on an open form with a backend where everything goes well: the registry knows
// the company, no act has its number yet, and both saves succeed. A test replaces just the answer
// whose failure or content it is about.
class QuickActFormTest : public QuickActViewModelTest
{
protected:
    void SetUp() override
    {
        // This override hides the base SetUp, which would not run at all without the explicit
        // call.
        QuickActViewModelTest::SetUp();
        backend.onJson("POST", quickActViewModelUsersPath, test::listJson({}));
        // The duplicate check reads this same list. Empty, it means that the number is free and no
        // dialog interrupts the form.
        backend.onJson("GET", test::actQueryPath, test::pagedJson({}));
        backend.onJson("GET", quickActViewModelTaxPayerPath,
                       R"({"status":{"success":true},"data":{"identityTitle":"EGE A.Ş.",)"
                       R"("taxOfficeName":"Karşıyaka","taxPayerAddress":[{"city":"Ankara",)"
                       R"("district":"Çankaya","street":"Atatürk Blv."}]}})");
        backend.onJson("POST", test::actPath, R"({"status":{"success":true},"data":{"id":"a9"}})");
        backend.onJson("POST", test::actAddressPath,
                       R"({"status":{"success":true},"data":{"id":"ad9"}})");
        test::awaitTask(quick().openForm());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // form that did not open.
        ASSERT_EQ(navigator().currentRoute(), "/quick-act-form");
        backend.clearRequests();
    }
};

} // namespace

// Follows one company from typed number to saved act. The registry's answer fills title, tax
// office and address, and the save sends the act first and its delivery address second.
TEST_F(QuickActFormTest, ACompanyNumberIsFilledFromTheRegistryAndSavedWithItsDeliveryAddress)
{
    EXPECT_EQ(quick().actBuilder().type(), api::ActTypes::CustomerAndSupplier);
    EXPECT_EQ(quick().actBuilder().countryId(), 1);
    EXPECT_EQ(quick().actBuilder().companyId(), "c1");
    EXPECT_FALSE(quick().editable()) << "the identity waits for the number";

    quick().form()->setVknTckn("4810022334");
    // Called directly, so that the test can await the check; the number set on the form the line
    // before is what the save will send.
    test::awaitTask(quick().quickActDuplicateCheck(QStringLiteral("4810022334")));
    EXPECT_EQ(quick().form()->title(), "EGE A.Ş.");
    EXPECT_FALSE(quick().editable()) << "a found title is not typed";
    EXPECT_EQ(quick().form()->taxOfficeName(), "Karşıyaka");
    // The registry gives place names. The district is kept as text, while the city is turned into
    // an id.
    EXPECT_EQ(quick().addressBuilder().districtOther(), "Çankaya");
    EXPECT_EQ(quick().addressBuilder().cityId(), 2171);
    quick().setEmail("muhasebe@ege.test");

    // The duplicate check has already queried the act list. Clearing here makes the first such
    // request after the save the picker's own reload.
    backend.clearRequests();
    test::awaitTask(quick().addAct());
    auto act = onlyBody("POST", test::actPath);
    EXPECT_EQ(act.at("vknTckn"), "4810022334");
    EXPECT_EQ(act.at("title"), "EGE A.Ş.");
    EXPECT_EQ(act.at("isAbroadCustomer"), false);
    EXPECT_EQ(act.at("address").at("type"), 10);
    EXPECT_TRUE(
        std::string(act.at("address").at("street").as_string()).starts_with(" Atatürk Blv."));
    EXPECT_FALSE(act.contains("actContact")) << "no first and last name, no contact";
    EXPECT_FALSE(act.contains("name"));
    // The a9 here is the id answered to the act's own request, so this address cannot be sent
    // until the act exists. The act carries its address with type 10, the delivery address goes
    // separately with type 20.
    const auto delivery = onlyBody("POST", test::actAddressPath);
    EXPECT_EQ(delivery.at("actId"), "a9");
    EXPECT_EQ(delivery.at("address").at("type"), 20);
    EXPECT_FALSE(delivery.contains("contact"));
    // Holds the number and not the backend's id a9, because the picker finds the new act by
    // searching for it.
    EXPECT_EQ(quick().savedAct(), "4810022334");
    EXPECT_TRUE(QUrlQuery(backend.requestsTo("GET", test::actQueryPath).front().query)
                    .queryItemValue("CriteriaStr")
                == "4810022334")
        << "the picker lists the new act";
    EXPECT_EQ(quick().searchText(), "4810022334");
    EXPECT_EQ(shownMessage(), "T:act_add_success");
}

// First and last name together bring in the contact, which is sent in three places: with the act,
// with its address and with the delivery address.
TEST_F(QuickActFormTest, APersonIsSavedWithItsContactAndAFailedDeliveryAddressIsSaid)
{
    // Replaces the company that SetUp registered, so no title is found and the identity fields
    // open for typing.
    backend.onJson("GET", quickActViewModelTaxPayerPath, R"({"error":{"message":"Kayıt yok"}})",
                   404);
    quick().form()->setVknTckn("12345678901");
    test::awaitTask(quick().quickActDuplicateCheck(QStringLiteral("12345678901")));
    EXPECT_TRUE(quick().editable()) << "a number found nowhere is typed by hand";
    quick().form()->setName("Selin");
    quick().form()->setSurname("Kara");
    quick().setMainCellPhone("05321234567");
    backend.onJson("POST", test::actAddressPath, test::refusedJson, 400);
    test::awaitTask(quick().addAct());
    const auto act = onlyBody("POST", test::actPath);
    EXPECT_EQ(act.at("name"), "Selin");
    EXPECT_EQ(act.at("actContact").at("firstName"), "Selin");
    EXPECT_EQ(act.at("actContact").at("cellPhone"), "05321234567");
    EXPECT_EQ(act.at("addressContact").at("lastName"), "Kara");
    EXPECT_EQ(onlyBody("POST", test::actAddressPath).at("contact").at("lastName"), "Kara");
    EXPECT_EQ(quick().savedAct(), "12345678901") << "the save went on";
    // The address failure is shown before the success, so the success text may take a moment to
    // replace it.
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "T:act_add_success"; }));
}

// The act is created and its delivery address fails: the failure is said and the save goes on
// to close the page, which never stays open on an act that exists for a second save to create
// it again.
TEST_F(QuickActFormTest, AnyFailedDeliveryAddressIsSaidAndTheSaveGoesOn)
{
    // A refusal, no answer at all, a success whose data is a list instead of an object, and an
    // answer that drips in. They fail at different stages and must all lead to the same course.
    const std::pair<const char *, FakeBackend::Reply> failures[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"dropped", FakeBackend::dropped()},
        {"an answer of another shape",
         FakeBackend::json(R"({"status":{"success":true},"data":[1]})")},
        {"a dripped answer", FakeBackend::faulty(FakeBackend::Fault::Drip)},
    };
    for (const auto &[name, failure] : failures) {
        SCOPED_TRACE(name);
        // The rounds share one view model and navigator. Going home and opening the form again
        // gives each round its own form, since the save before it has closed the last one.
        navigator().pushNamedAndRemoveAll("/home");
        test::awaitTask(quick().openForm());
        quick().form()->setVknTckn("4810022334");
        test::awaitTask(quick().quickActDuplicateCheck(QStringLiteral("4810022334")));
        // Just the address answer changes. The act itself is still accepted as SetUp registered
        // it, so each round fails after the act exists.
        backend.on("POST", test::actAddressPath, failure);
        backend.clearRequests();
        messages().reset();
        shownTexts.clear();
        const auto failed = failureOf(quick().addAct());
        EXPECT_FALSE(failed) << failed.value_or("").toStdString();
        EXPECT_EQ(sent("POST", test::actPath), 1u);
        EXPECT_EQ(quick().savedAct(), "4810022334") << "the save went on";
        EXPECT_TRUE(shownTexts.contains("T:act_add_success")) << shownTexts.join('|').toStdString();
        // Compares the first text shown. An empty list would pass this line alone, but the check
        // above requires the success text, so together they say that another message came before
        // it.
        EXPECT_NE(shownTexts.value(0), "T:act_add_success") << "the address failure is said";
        EXPECT_NE(navigator().currentRoute(), "/quick-act-form") << "the page stays open";
    }
}

// The save is over once both requests have succeeded. The reload of the list behind it is a
// separate step, and its failure may add a message but not undo the save.
TEST_F(QuickActFormTest, ASavedActStaysSavedWhenThePickerReloadAfterItFails)
{
    quick().form()->setVknTckn("4810022334");
    test::awaitTask(quick().quickActDuplicateCheck(QStringLiteral("4810022334")));
    backend.clearRequests();
    shownTexts.clear();
    backend.failAnswer("GET", test::actQueryPath, 1, FakeBackend::refused("Liste okunamadı"));
    quick().save();
    // The second tap comes while the first save is still running, and must not send a second act.
    quick().save();
    // The reload is the last step of the save, so its message also marks that both posts have been
    // made and can be counted.
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
        << shownTexts.join(" | ").toStdString();
    EXPECT_EQ(sent("POST", test::actPath), 1u) << "two taps, one act";
    EXPECT_EQ(sent("POST", test::actAddressPath), 1u);
    // An index of 0 asks for two things at once: the text was shown, and nothing was shown before
    // it. A missing text would give -1.
    EXPECT_EQ(shownTexts.indexOf("T:act_add_success"), 0) << "the save's success comes first";
    EXPECT_EQ(quick().searchText(), "4810022334") << "the picker is on the new act";
}

// The form keeps the typed number apart from the one in the act builder. The export scenario
// overwrites just the builder's, which is how leaving it can bring 4810022334 back.
TEST_F(QuickActFormTest, TheExportScenarioUsesTheAbroadNumberAndLeavingItPutsTheTypedOneBack)
{
    quick().form()->setVknTckn("4810022334");
    quick().pickScenario(qint64(api::InvoiceScenarios::Ihracat));
    EXPECT_EQ(quick().actBuilder().vknTckn(), "2222222222");
    EXPECT_TRUE(quick().isAbroad());
    quick().pickScenario(qint64(api::InvoiceScenarios::Temel));
    EXPECT_EQ(quick().actBuilder().vknTckn(), "4810022334");
    EXPECT_FALSE(quick().isAbroad());

    // Nine digits start nothing; a refused save keeps the form.
    test::awaitTask(quick().quickActDuplicateCheck(QStringLiteral("123456789")));
    // Covers the two scenario changes as well, since nothing was cleared after SetUp: none of
    // these steps asks the backend for anything.
    EXPECT_TRUE(backend.requests().empty());
    backend.onJson("POST", test::actPath, test::refusedJson, 400);
    quick().save();
    EXPECT_EQ(shownMessage(), "Cari kaydedilemedi");
    EXPECT_EQ(navigator().currentRoute(), "/quick-act-form");
    EXPECT_EQ(quick().actBuilder().vknTckn(), "4810022334");
}

TEST_F(QuickActFormTest, AnExistingActIsOfferedAndYesReturnsToThePickerOnIt)
{
    backend.onJson("GET", test::actQueryPath,
                   test::pagedJson({test::actJson("a1", "Ege Market", "4810022334")}));
    quick().form()->setVknTckn("4810022334");
    // The check ends with the question still open. The dialog is therefore answered afterwards,
    // and the way back to the picker has to be waited for.
    test::awaitTask(quick().quickActDuplicateCheck(QStringLiteral("4810022334")));
    ASSERT_EQ(modals().count(), 1);
    answerTopDialog(true);
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
    // Saying yes leaves the picker in the state a save would, searching for the number, but
    // without an act having been posted.
    EXPECT_EQ(quick().savedAct(), "4810022334");
    EXPECT_EQ(quick().searchText(), "4810022334");
    EXPECT_EQ(sent("POST", test::actPath), 0u);
}

// The quick act form opens over the page it was asked from once its lists are in: a page the
// user opened meanwhile stays on top, and a failed read opens nothing.
TEST_F(QuickActViewModelTest, TheFormOpensOnlyOverThePageItWasAskedFrom)
{
    // The currencies request is the one this opening waits on, given with an answer that lets the
    // form open and one that fails it.
    const test::HeldOpening opening {[this] { return quick().openForm(); },
                                     "GET",
                                     "/api/app/definitions/currencies",
                                     "/quick-act-form",
                                     FakeBackend::json(R"([{"id":949,"name":"TRY"}])"),
                                     FakeBackend::json(R"({"error":{"message":"Yok"}})", 500)};
    const QStringList below {"/home", "/act-list"};
    for (const test::OpeningRoadCase &c : test::openingRoads(below))
        test::openAcrossRoad(backend, navigator(), opening, below, c);
}
