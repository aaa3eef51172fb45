/*
 * Checks the settings index, from its entries, search and "new" label to the routes its entries
 * open, and the address of the live chat page. The fixture stands on "/settings" above "/home", so
 * a test tells whether an entry opened by the current route. Most entries tried here open at once,
 * but the cash accounts first wait for a read of the currencies, which the tests answer, fail or
 * hold.
 */
#include "features/company/SettingsViewModel.h"
#include "features/company/LiveChat.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/HeldPageWrite.h"

#include "BuildSettings.h"

#include <QUrlQuery>

using namespace brantel;

namespace {

// Keeps the order of the items, so a comparison of keys checks their order as well as which are
// there.
QStringList keysOf(const std::vector<SettingsListItem> &items)
{
    QStringList keys;
    for (const auto &item : items)
        keys.append(item.titleKey);
    return keys;
}

// The settings index with the routes its entries open.
class SettingsViewModelTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/settings", {}}, {"/cash", {}}, {"/bank", {}}},
                              {"/error", {}});
        // "/home" lies below the settings, so the stack under an opened entry is "/home",
        // "/settings", and a pop from the entry comes back to the settings.
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/settings");
    }

    // Asks the locator on each call; the tests count on getting the same view model, since one
    // call fills or filters the lists and the next reads them.
    SettingsViewModel &vm() { return locator.get<SettingsViewModel>(); }
};

} // namespace

TEST_F(SettingsViewModelTest, StartsEmptyThenHoldsTheTwelveEntriesInTwoSections)
{
    // The filtered list is filled by initStore, not on construction: 5 module entries and 7
    // definitions make the 12.
    EXPECT_EQ(vm().filteredCount(), 0);
    vm().initStore();
    EXPECT_EQ(keysOf(vm().filteredModuleSettingsListItems()),
              (QStringList {"payment", "get_money", "invoice_archive", "marketplace", "divd"}));
    EXPECT_EQ(keysOf(vm().filteredDefinitionsSettingsListItems()),
              (QStringList {"cash_accounts", "bank_accounts", "banks", "measure_units",
                            "despatch_notes", "invoice_notes", "warehouses"}));
    EXPECT_EQ(vm().filteredCount(), 12);
    EXPECT_TRUE(vm().toString().startsWith("filteredSettingsListItems: [SettingsListItem("
                                           "ModuleType.definition, cash_accounts, null)"));
}

// The fixture shows a key as "T:" and the key: only the shown title holds "t:".
TEST_F(SettingsViewModelTest, SearchMatchesTheTitleKeysAndTheShownTitlesCaseAside)
{
    struct Case
    {
        const char *text;
        QStringList keys;
    };
    // "t:BANKS" can match only the shown title "T:banks", because no key holds "t:"; "Kasa" is in
    // neither keys nor shown titles; an empty text brings every entry back.
    const Case cases[] = {
        {"bank", {"bank_accounts", "banks"}},
        {"ACCOUNT", {"cash_accounts", "bank_accounts"}},
        {"notes", {"despatch_notes", "invoice_notes"}},
        {"t:BANKS", {"banks"}},
        {"Kasa", {}},
        {"", keysOf(vm().settingsListItems())},
    };
    // Each search starts from the full list, not from the last result: "ACCOUNT" finds
    // cash_accounts again although "bank" had just left it out. No initStore is needed before it.
    for (const auto &c : cases) {
        vm().filterSettings(c.text);
        EXPECT_EQ(keysOf(vm().filteredSettingsListItems()), c.keys) << c.text;
    }
    vm().filterSettings("notes");
    EXPECT_TRUE(vm().filteredModuleSettingsListItems().empty()) << "one section alone";
}

TEST(SettingsListItem, IsNewForThirtyDaysFromItsDate)
{
    // Thirty days from 19 September end at midnight on 19 October: 18 October 23:59 is still new,
    // and the first minute of the 19th is not.
    const SettingsListItem item {ModuleType::feature, 0, {}, "divd", QDate(2024, 9, 19), {}};
    const struct
    {
        QDateTime now;
        bool isNew;
    } cases[] = {
        {QDateTime(QDate(2024, 9, 19), QTime(0, 0)), true},
        {QDateTime(QDate(2024, 10, 18), QTime(23, 59)), true},
        {QDateTime(QDate(2024, 10, 19), QTime(0, 0)), false},
        {QDateTime(QDate(2025, 1, 1), QTime(12, 0)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(item.isNewAt(c.now), c.isNew) << c.now.toString().toStdString();
    // An item without a date is not new, whatever the time.
    EXPECT_FALSE(SettingsListItem {}.isNewAt(QDateTime::currentDateTime()));
}

TEST_F(SettingsViewModelTest, RowsCarryTheNewLabelByTheClock)
{
    // A fixed clock keeps the label from depending on the day the test runs; with the real one,
    // divd would stop being new.
    vm().setClock([] { return QDateTime(QDate(2024, 10, 1), QTime(9, 0)); });
    vm().initStore();
    const QVariantList modules = vm().property("filteredModuleItems").toList();
    // Fatal on a wrong size, since back() and front() below need a list that is not empty.
    ASSERT_EQ(modules.size(), 5);
    EXPECT_TRUE(modules.back().toMap().value("isNew").toBool()) << "divd";
    EXPECT_FALSE(modules.front().toMap().value("isNew").toBool()) << "payment";
    EXPECT_EQ(modules.back().toMap().value("iconSource").toUrl(),
              QUrl("qrc:/brantel/assets/images/ivd_icon.png"));
}

TEST_F(SettingsViewModelTest, EntriesOpenTheirRoutesTheCashAfterTheCurrencies)
{
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":949,"name":"TRY"}])");
    // Opens within the call, so the route is checked without waiting; the cash accounts below need
    // a wait for their read.
    vm().tapEntry("banks");
    EXPECT_EQ(navigator().currentRoute(), "/bank");
    navigator().pop();

    vm().tapEntry("cash_accounts");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/cash"; }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/currencies").size(), 1u);
    // Back on the settings, so that the failed load below can be told from one that opened
    // "/cash".
    navigator().pop();

    // The second tap reads the currencies again; had it used the first answer, this failure would
    // not show.
    backend.onJson("GET", "/api/app/definitions/currencies", R"({"error":{"message":"Yok"}})", 500);
    vm().tapEntry("cash_accounts");
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
    EXPECT_EQ(navigator().currentRoute(), "/settings") << "a failed load opens nothing";
}

TEST_F(SettingsViewModelTest, AnEntryWithAFeaturesOpenerLeavesTheOpeningToIt)
{
    SettingsOpeners openers;
    int opened = 0;
    // Openers are found by the route of the entry, "/bank", not by its key "banks".
    openers.setOpener("/bank", [&] { ++opened; });
    vm().setOpeners(&openers);
    vm().tapEntry("banks");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(navigator().currentRoute(), "/settings") << "the opener decides when to go";

    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":949,"name":"TRY"}])");
    vm().tapEntry("cash_accounts");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/cash"; }))
        << "an entry without an opener still opens its route";
    // The openers are a local of this test and the view model was given their address, so it is
    // taken back before they go.
    vm().setOpeners(nullptr);
}

TEST_F(SettingsViewModelTest, LiveChatNamesTheCompanyAsTheVisitorOfItsPage)
{
    // One chat object serves the whole test: it follows the current company, so its name and
    // address change with each setCurrentCompany.
    LiveChat chat(companies());
    EXPECT_EQ(chat.visitorName(), "");
    EXPECT_EQ(chat.chatPageUrl(), chat.chatUrl()) << "no visitor without a company";
    companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder()
                                      .setId("c1")
                                      .setName("Deniz & Gıda+Ltd")
                                      .setCompanyPhone("0212 555 00 00")
                                      .setCompanyEmail("info@denizgida.test")
                                      .build());
    EXPECT_EQ(chat.visitorName(), "Deniz & Gıda+Ltd - 0212 555 00 00");
    EXPECT_EQ(chat.visitorEmail(), "info@denizgida.test");
    const QUrl page = chat.chatPageUrl();
    EXPECT_EQ(page.adjusted(QUrl::RemoveQuery), chat.chatUrl());
    const QUrlQuery query(page);
    // An "&" left bare in the address would end the value, and the name would read back as "Deniz
    // " alone.
    EXPECT_EQ(query.queryItemValue("name", QUrl::FullyDecoded), "Deniz & Gıda+Ltd - 0212 555 00 00")
        << "signs of the name stay in it: " << page.toString().toStdString();
    EXPECT_EQ(query.queryItemValue("email", QUrl::FullyDecoded), "info@denizgida.test");
    // The account comes from the build's settings and is left out when empty there, so the check
    // holds for either kind of build.
    EXPECT_EQ(query.hasQueryItem("account"), settings::liveChatAccount[0] != '\0');

    companies().setCurrentCompany(
        api::CompanyWithRolesDtoBuilder().setId("c2").setName("Yıldız").build());
    EXPECT_EQ(chat.visitorName(), "Yıldız") << "no dangling separator without a phone";
    // A missing email leaves the item out of the query altogether, not there with an empty value.
    EXPECT_FALSE(chat.visitorEmail());
    EXPECT_FALSE(QUrlQuery(chat.chatPageUrl()).hasQueryItem("email"));
}

// The cash accounts open over the settings once the currencies are in: a page the user opened
// meanwhile stays on top, and a failed read opens nothing.
TEST_F(SettingsViewModelTest, AnEntryOpensOnlyOverTheSettingsItWasTappedOn)
{
    // The fixture's routes lack the other page, which has to be there for the user to open while
    // the currencies are read.
    navigator().setRoutes(
        {{"/home", {}}, {"/settings", {}}, {"/cash", {}}, {test::otherPageRoute, {}}},
        {"/error", {}});
    // Holds what starts the opening, the request it waits for, the route it leads to, and the good
    // and the failed answer. The tap itself gives nothing to await; co_return is there to make the
    // lambda a coroutine.
    const test::HeldOpening opening {
        [this]() -> QCoro::Task<> {
            vm().tapEntry("cash_accounts");
            co_return;
        },
        "GET",
        "/api/app/definitions/currencies",
        "/cash",
        test::FakeBackend::json(R"([{"id":949,"name":"TRY"}])"),
        test::FakeBackend::json(R"({"error":{"message":"Yok"}})", 500)};
    const QStringList below {"/home", "/settings"};
    for (const test::OpeningRoadCase &c : test::openingRoads(below))
        test::openAcrossRoad(backend, navigator(), opening, below, c);
}
