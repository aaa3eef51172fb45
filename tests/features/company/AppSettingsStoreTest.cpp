/*
 * Runs AppSettingsStore against a fake backend and stored preferences, checking its defaults,
 * loading per company, saving, change signals and text form. The usual path is to select a
 * company, await load(), make a change and then read the raw preference key, which begins with the
 * company's id. Load has to come before a change, because a change made earlier is held in memory
 * and saved nowhere. The company-name flag takes a longer road: a PATCH must succeed before the
 * flag flips and is saved, so its tests script answers, delays and failures and compare the store,
 * the preferences and the requests.
 */
#include "features/company/AppSettingsStore.h"
#include "tests/features/company/CompanyFixture.h"

#include <QProperty>

using namespace brantel;
using namespace std::chrono_literals;
using api::InvoiceStatuses;

namespace {

class AppSettingsStoreTest : public test::CompanyFixture
{
protected:
    // The tests call this again for each step and count on getting the same store back, with the
    // state the step before left in it.
    AppSettingsStore &settings() { return locator.get<AppSettingsStore>(); }

    // The path ends in c1, so the switch reaches this answer only if c1 is the current company
    // when it starts.
    const QString switchPath
        = QStringLiteral("/api/app/company/set-use-company-name-on-invoice/c1");
    // Company c1 current and loaded; its company-name switch answers success after a while.
    void answerCompanyNameSwitchSlowly(std::chrono::milliseconds delay)
    {
        auto slow = test::FakeBackend::json(R"({"status":{"success":true}})");
        // Holding the answer back leaves time to act while the request runs, such as a second tap
        // within 200 ms or a change of company within 500 ms.
        slow.delay = delay;
        backend.on("PATCH", switchPath, slow);
        selectCompany("c1");
        // Awaited so that c1's keys are in place before the caller starts the switch.
        test::awaitTask(settings().load());
    }
};

} // namespace

TEST_F(AppSettingsStoreTest, StartsWithTheDefaultsBeforeAnyLoad)
{
    // load() has not run, so these values come from the store itself and not from stored
    // preferences.
    EXPECT_EQ(settings().defaultCurrencyId(), 949);
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.2);
    EXPECT_EQ(settings().defaultInvoiceTypeValue(), 10);
    EXPECT_TRUE(settings().showInvoiceNumbersWithText());
    EXPECT_TRUE(settings().showCompanyBalance());
    EXPECT_FALSE(settings().isCancelledInvoicesHidden());
    // The key map is filled by load(), so it is still empty here.
    EXPECT_TRUE(settings().preferenceKeys().isEmpty());
}

TEST_F(AppSettingsStoreTest, LoadReadsTheCurrentCompanysKeys)
{
    // Just three of c1's settings are stored. The currency is left out on purpose, to see it fall
    // back to 949 after the load.
    savePreferenceDouble("c1_default_vat_percent", 0.1);
    savePreferenceBool("c1_is_cancelled_invoices_hidden", true);
    savePreferenceInt("c1_default_tevkifat_ratio", 602);
    selectCompany("c1");
    test::awaitTask(settings().load());
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.1);
    EXPECT_TRUE(settings().isCancelledInvoicesHidden());
    EXPECT_EQ(settings().defaultTevkifatRatioId(), 602);
    EXPECT_EQ(settings().defaultCurrencyId(), 949) << "nothing stored: the default";

    // Nothing is stored for c2, so each value read for c1 has to go back: 0.1 to 0.2, true to
    // false, 602 to none. A load that only wrote the values it found would leave c1's behind.
    selectCompany("c2");
    test::awaitTask(settings().load());
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.2);
    EXPECT_FALSE(settings().isCancelledInvoicesHidden());
    EXPECT_FALSE(settings().defaultTevkifatRatioId()) << "nothing of the other company stays";
    // The map leads from a fixed name to the current company's key: the name stays the same while
    // the prefix moves from c1 to c2.
    EXPECT_EQ(settings().preferenceKeys().value("defaultVatPercentKey"), "c2_default_vat_percent");
}

TEST_F(AppSettingsStoreTest, WithoutACompanyTheKeysBeginWithNull)
{
    // Without an id the prefix is the text "null", and load still builds the full set of 12 keys.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(settings().load());
    EXPECT_EQ(settings().preferenceKeys().value("defaultVatPercentKey"),
              "null_default_vat_percent");
    EXPECT_EQ(settings().preferenceKeys().size(), 12);
}

TEST_F(AppSettingsStoreTest, PreferredStatusesFollowTheCancelledFlagForEveryReader)
{
    QProperty<std::size_t> count;
    // A Qt binding runs again only when a property it read reports a change. The count going from
    // 10 to 9 without being set therefore shows that the status list depends on the flag in a way
    // bindings can follow.
    count.setBinding([this] { return settings().preferredInvoiceStatuses().size(); });
    EXPECT_EQ(count.value(), 10u);
    EXPECT_EQ(settings().preferredInvoiceStatuses().back(), InvoiceStatuses::Cancelled);

    settings().setIsCancelledInvoicesHidden(true);
    EXPECT_EQ(count.value(), 9u);
    // Only the last of the ten statuses, Cancelled, is taken off, so Draft stays in front and
    // Discarded moves to the end.
    const auto statuses = settings().preferredInvoiceStatuses();
    EXPECT_EQ(statuses.front(), InvoiceStatuses::Draft);
    EXPECT_EQ(statuses.back(), InvoiceStatuses::Discarded);
}

TEST_F(AppSettingsStoreTest, EveryChangeIsSavedUnderTheCurrentCompanysKey)
{
    selectCompany("c1");
    test::awaitTask(settings().load());
    // The change and toggle methods set a value and save it, while a plain setter such as
    // setDefaultVatPercent only holds it in memory.
    settings().changeIsCancelledInvoicesHidden(true);
    settings().changeDefaultVatPercent(0.1);
    settings().changeDefaultInvoiceTypeValue(20);
    settings().changeDefaultTevkifatRatioId(602);
    settings().changeDefaultIstisnaReasonCode(QStringLiteral("301"));
    settings().changeDefaultOzelMatrahReasonCode(QStringLiteral("801"));
    settings().toggleShowCompanyBalance();
    settings().toggleCollapseInvoiceDetails();

    EXPECT_EQ(readPreferenceBool("c1_is_cancelled_invoices_hidden"), true);
    EXPECT_EQ(readPreferenceDouble("c1_default_vat_percent"), 0.1);
    EXPECT_EQ(readPreferenceInt("c1_default_invoice_type"), 20);
    EXPECT_EQ(readPreferenceInt("c1_default_tevkifat_ratio"), 602);
    EXPECT_EQ(readPreferenceString("c1_default_istisna_reason"), "301");
    EXPECT_EQ(readPreferenceString("c1_default_ozel_matrah_reason"), "801");
    // Both toggles start from their defaults: the balance goes from true to false, the collapsed
    // details from false to true.
    EXPECT_EQ(readPreferenceBool("c1_user_show_company_balance"), false);
    EXPECT_EQ(readPreferenceBool("c1_user_collapse_invoice_details"), true);
    EXPECT_FALSE(settings().showCompanyBalance());
    EXPECT_EQ(settings().preferredInvoiceStatuses().size(), 9u);

    // Cleared defaults are stored as nothing, so the next load reads them as none.
    settings().changeDefaultTevkifatRatioId(std::nullopt);
    settings().changeDefaultIstisnaReasonCode(std::nullopt);
    // The read gives an empty optional when nothing is stored, so a cleared ratio differs from a
    // stored 0.
    EXPECT_FALSE(readPreferenceInt("c1_default_tevkifat_ratio"));
    EXPECT_FALSE(readPreferenceString("c1_default_istisna_reason"));

    // A reload of the same company gives back what was saved.
    settings().setDefaultVatPercent(0.18);
    // The 0.18 was only set in memory, so the load must bring back the saved 0.1.
    test::awaitTask(settings().load());
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.1);
    EXPECT_TRUE(settings().collapseInvoiceDetails());
    EXPECT_FALSE(settings().defaultTevkifatRatioId());
    EXPECT_EQ(settings().defaultOzelMatrahReasonCode(), "801");

    // Another company's keys are untouched.
    EXPECT_FALSE(readPreferenceDouble("c2_default_vat_percent"));
}

TEST_F(AppSettingsStoreTest, BeforeTheFirstLoadAChangeIsNotSavedAnywhere)
{
    // c1 is current but not loaded, so the store has no key for it yet.
    selectCompany("c1");
    settings().changeDefaultVatPercent(0.1);
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.1);
    EXPECT_FALSE(readPreferenceDouble("c1_default_vat_percent"));
    // A save that joined an empty prefix to the setting's name would end up under this key.
    EXPECT_FALSE(readPreferenceDouble("_default_vat_percent"));
}

TEST_F(AppSettingsStoreTest, WritingTheHeldValueNotifiesNobody)
{
    // One counter serves both signals: writing the held values adds nothing, then one real change
    // of each makes 2.
    int changes = 0;
    QObject::connect(&settings(), &AppSettingsStore::showCompanyBalanceChanged, [&] { ++changes; });
    QObject::connect(&settings(), &AppSettingsStore::defaultTevkifatRatioIdChanged,
                     [&] { ++changes; });
    // True and none are the defaults, so both are already held without a load.
    settings().setShowCompanyBalance(true);
    settings().setDefaultTevkifatRatioId(std::nullopt);
    EXPECT_EQ(changes, 0);
    settings().setShowCompanyBalance(false);
    settings().setDefaultTevkifatRatioId(5);
    EXPECT_EQ(changes, 2);
}

TEST_F(AppSettingsStoreTest, TheCompanyNameSwitchAsksTheBackendThenFlipsAndSaves)
{
    const QString path = QStringLiteral("/api/app/company/set-use-company-name-on-invoice/c1");
    selectCompany("c1");
    test::awaitTask(settings().load());
    struct Case
    {
        const char *name;
        QByteArray answer;
        QString sent;
        bool after;
    };
    const Case cases[] = {
        {"off to on", R"({"status":{"success":true}})", "value=true", true},
        {"on to off", R"({"status":{"success":true}})", "value=false", false},
    };
    // The order matters, as both cases use one store: the first starts from the default false and
    // leaves true, which the second turns off.
    for (const auto &c : cases) {
        backend.clearRequests();
        backend.onJson("PATCH", path, c.answer);
        settings().toggleUseCompanyNameOnInvoice();
        // The toggle is not awaited, so the flag is polled until the answer has come and flipped
        // it.
        ASSERT_TRUE(test::waitUntil([&] {
            return settings().useCompanyNameOnInvoiceTitle() == c.after;
        })) << c.name;
        const auto sent = backend.requestsTo("PATCH", path);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // The value sent is the one wanted, not the one held: while the flag is false the query
        // says value=true. It travels in the query and the body stays empty.
        EXPECT_EQ(sent[0].query.toString(), c.sent) << c.name;
        EXPECT_TRUE(sent[0].body.isEmpty()) << c.name;
        EXPECT_EQ(readPreferenceBool("c1_use_company_name_on_invoice_title"), c.after) << c.name;
        EXPECT_FALSE(snackbars().isVisible()) << c.name;
    }
}

TEST_F(AppSettingsStoreTest, AFailedCompanyNameSwitchIsShownAndChangesNothing)
{
    const QString path = QStringLiteral("/api/app/company/set-use-company-name-on-invoice/c1");
    selectCompany("c1");
    test::awaitTask(settings().load());
    struct Case
    {
        const char *name;
        test::FakeBackend::Reply reply;
        QString shown;
    };
    // A refusal may come as an HTTP error or inside a 200 with success false, and both show the
    // backend's own text. Where no text comes, a translation key is shown.
    const Case cases[] = {
        {"refused", test::FakeBackend::json(R"({"error":{"message":"Yetkiniz yok"}})", 403),
         "Yetkiniz yok"},
        {"refused inside a 200",
         test::FakeBackend::json(R"({"status":{"success":false,"message":"Ayar kapalı"}})"),
         "Ayar kapalı"},
        {"not found without a message", test::FakeBackend::json("", 404),
         "T:not_found_exception_message"},
        {"time-out", test::FakeBackend::faulty(test::FakeBackend::Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"connection reset", test::FakeBackend::faulty(test::FakeBackend::Fault::Reset),
         "T:deadline_exceeded_exception_message"},
    };
    // Must come before the loop, or the Hang case would wait for the usual time limits.
    shortenTimeOuts();
    for (const auto &c : cases) {
        backend.on("PATCH", path, c.reply);
        // A text left from the case before would end the wait at once, and the last two cases
        // expect the same text.
        locator.get<MessageStore>().reset();
        settings().toggleUseCompanyNameOnInvoice();
        ASSERT_TRUE(
            test::waitUntil([&] { return !locator.get<MessageStore>().message().isEmpty(); }, 10s))
            << c.name;
        EXPECT_EQ(locator.get<MessageStore>().message(), c.shown) << c.name;
        // The flag and its stored key are touched only after a success, so both still read as
        // before the tap.
        EXPECT_FALSE(settings().useCompanyNameOnInvoiceTitle()) << c.name;
        EXPECT_FALSE(readPreferenceBool("c1_use_company_name_on_invoice_title")) << c.name;
    }
    // Without a company nothing is sent.
    companies().setCurrentCompany(std::nullopt);
    backend.clearRequests();
    // This form returns a task, so the empty request list is checked after the call has ended.
    test::awaitTask(settings().setUseCompanyNameOnInvoice());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(AppSettingsStoreTest, ASecondCompanyNameTapWhileTheFirstRunsSendsNothing)
{
    answerCompanyNameSwitchSlowly(200ms);
    // Kept and not awaited, so that the tap below falls while this request is running.
    auto first = settings().setUseCompanyNameOnInvoice();
    settings().toggleUseCompanyNameOnInvoice();
    test::awaitTask(std::move(first));
    // Gives a wrongly sent second request time to reach the backend before the count.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(backend.requestsTo("PATCH", switchPath).size(), 1u);
    // A second flip would have brought the flag back to false.
    EXPECT_TRUE(settings().useCompanyNameOnInvoiceTitle());
    EXPECT_EQ(readPreferenceBool("c1_use_company_name_on_invoice_title"), true);
}

TEST_F(AppSettingsStoreTest, ALateCompanyNameAnswerIsSavedForTheCompanyItWasFor)
{
    answerCompanyNameSwitchSlowly(500ms);
    auto pending = settings().setUseCompanyNameOnInvoice();
    // The company and the loaded keys both move to c2 within the 500 ms, so the answer for c1
    // arrives when c2's settings are held.
    selectCompany("c2");
    test::awaitTask(settings().load());
    test::awaitTask(std::move(pending));
    EXPECT_FALSE(settings().useCompanyNameOnInvoiceTitle()) << "c2's flag is not flipped";
    // The save goes by the company the request was made for, not by the one current when the
    // answer comes.
    EXPECT_EQ(readPreferenceBool("c1_use_company_name_on_invoice_title"), true);
    EXPECT_FALSE(readPreferenceBool("c2_use_company_name_on_invoice_title"));
}

TEST_F(AppSettingsStoreTest, TextFormListsTheSettingsThenThePreferredStatuses)
{
    // Compared character for character, including the final newline and four spaces. Settings
    // without a value print as null.
    EXPECT_EQ(settings().toString(),
              "isCancelledInvoicesHidden: false,\n"
              "useCompanyNameOnInvoiceTitle: false,\n"
              "showInvoiceNumbersWithText: true,\n"
              "showCompanyBalance: true,\n"
              "collapseInvoiceDetails: false,\n"
              "collapseStockReceiptDetails: false,\n"
              "defaultVatPercent: 0.2,\n"
              "defaultCurrencyId: 949,\n"
              "defaultInvoiceTypeValue: 10,\n"
              "defaultTevkifatRatioId: null,\n"
              "defaultIstisnaReasonCode: null,\n"
              "defaultOzelMatrahReasonCode: null,\n"
              "preferredInvoiceStatuses: [InvoiceStatuses.Draft, InvoiceStatuses.Sent, "
              "InvoiceStatuses.Saved, InvoiceStatuses.WaitingConfirmation, "
              "InvoiceStatuses.Accepted, InvoiceStatuses.Rejected, InvoiceStatuses.WaitingImport, "
              "InvoiceStatuses.Imported, InvoiceStatuses.Discarded, InvoiceStatuses.Cancelled]\n"
              "    ");
}
