/*
 * Runs the consent view model and its JSON records against a fake backend and checks both what
 * goes out and what state stays behind. A load asks for a token, then for the app's consents; a
 * check posts one question for each loaded consent and collects those answered with a plain false;
 * an acceptance posts one consent and drops it from that collection. Check and acceptance both
 * load the consents first when none are there. The stored mail is shared state: it has to be saved
 * before the call that is meant to send it.
 */
#include "tests/features/session/KvkkFixture.h"

#include "BuildSettings.h"
#include "features/session/KvkkRecords.h"
#include "net/TransportError.h"

#include <chrono>
#include <cstring>
#include <map>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

class KvkkViewModelTest : public test::KvkkFixture
{
protected:
    // Sent as user_handler. Without it a check still goes out, with null in that place, while an
    // acceptance sends nothing.
    void saveMail() { savePreferenceString("user_mail", "ayse@example.test"); }
};

// Keeps the order of the list, so comparing the result with expected ids checks the order too.
std::vector<std::int64_t> idsOf(const std::vector<KvkkConsent> &consents)
{
    std::vector<std::int64_t> ids;
    for (const auto &consent : consents)
        ids.push_back(consent.consent_id);
    return ids;
}

} // namespace

// The record is compared as text, not as a JSON value, because value comparison would accept keys
// in another order. The helper derives the type's id from the consent's: 6 gives 1006.
TEST(KvkkRecords, ReadAndWriteTheirKeysInOrder)
{
    const std::string text = test::KvkkFixture::consentJson(6, "Metin", "TR");
    const KvkkConsent consent = KvkkConsent::fromJson(boost::json::parse(text));
    EXPECT_EQ(consent.consent_id, 6);
    EXPECT_EQ(consent.type.type_id, 1006);
    ASSERT_EQ(consent.contents.size(), 1u);
    EXPECT_EQ(consent.contents[0].text, "<p>TR text of Metin</p>");
    EXPECT_EQ(boost::json::serialize(consent.toJson()), text) << "same keys, same order";
}

TEST(KvkkRecords, RefuseMissingKeysNullsAndWrongTypes)
{
    const std::string good = test::KvkkFixture::consentJson(6, "Metin", "TR");
    // Paired by index with the replacements below: a number becomes a string, a string becomes
    // null, an integer becomes a fraction, and "lang" is renamed so that the key is missing.
    const char *broken[]
        = {R"("consent_id":6)", R"("title":"Metin")", R"("type_id":1006)", R"("lang":"TR")"};
    const char *replacements[]
        = {R"("consent_id":"6")", R"("title":null)", R"("type_id":1.5)", R"("language":"TR")"};
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        // A fresh copy each round, so every text carries just one defect.
        std::string text = good;
        const auto at = text.find(broken[i]);
        // Stops here if the helper's JSON no longer has this fragment; replacing at npos would
        // throw std::out_of_range instead of naming it.
        ASSERT_NE(at, std::string::npos) << broken[i];
        text.replace(at, std::strlen(broken[i]), replacements[i]);
        EXPECT_THROW(KvkkConsent::fromJson(boost::json::parse(text)), KvkkFormatError)
            << replacements[i];
    }
}

TEST_F(KvkkViewModelTest, LoadsTheAppsConsentsWithTheirTurkishTextsOnly)
{
    // One consent with a Turkish text beside an English one, and one with English only: the first
    // must keep a single text, the second stays in the list with none.
    serveConsents({consentJson(6, "Aydınlatma", "EN,TR"), consentJson(11, "Beyan", "EN")});
    test::awaitTask(kvkk().getAppConsents());

    const auto tokens = consentPosts("/getToken");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_FALSE(tokens[0].header("Authorization").has_value());
    EXPECT_EQ(tokens[0].header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(bodyOf(tokens[0]), boost::json::value({{"appKey", settings::consentAppKey}}));
    const auto apps = consentPosts("/getApp");
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].header("Authorization"), QByteArray("VRMO consent-token"));
    EXPECT_EQ(apps[0].header("Content-Type"), QByteArray("application/json"));

    // Fatal on a mismatch, since the lines below index both entries.
    ASSERT_EQ(idsOf(kvkk().kvkkConsents()), (std::vector<std::int64_t> {6, 11}));
    const KvkkConsent &first = kvkk().kvkkConsents()[0];
    ASSERT_EQ(first.contents.size(), 1u);
    EXPECT_EQ(first.contents[0].lang, "TR");
    ASSERT_EQ(first.type.type_contents.size(), 1u);
    EXPECT_EQ(first.type.type_contents[0].lang, "TR");
    EXPECT_TRUE(kvkk().kvkkConsents()[1].contents.empty()) << "no Turkish text, none kept";
    EXPECT_FALSE(kvkk().toString().contains("consent-token"));
}

TEST_F(KvkkViewModelTest, ReloadClearsTheTicksAndTheUnapprovedList)
{
    saveMail();
    test::awaitTask(kvkk().checkUserConsent());
    // Makes sure there is something to clear; otherwise the empty list at the end would prove
    // nothing.
    ASSERT_EQ(kvkk().unApprovedConsents().size(), 2u);
    kvkk().setKvkkApproved(true);
    kvkk().setResponsibilityApproved(true);

    test::awaitTask(kvkk().getAppConsents());
    EXPECT_FALSE(kvkk().isKvkkApproved());
    EXPECT_FALSE(kvkk().isResponsibilityApproved());
    EXPECT_TRUE(kvkk().unApprovedConsents().empty());
}

TEST_F(KvkkViewModelTest, NoTokenStopsTheLoadQuietly)
{
    // A successful load first, so the rounds below can show that its two consents survive and its
    // token does not.
    test::awaitTask(kvkk().getAppConsents());
    ASSERT_EQ(kvkk().kvkkConsents().size(), 2u);
    for (const char *answer : {R"({})", R"({"token":null})"}) {
        backend.onJson("POST", consentPath + "/getToken", answer);
        serveConsents({});
        backend.clearRequests();
        test::awaitTask(kvkk().getAppConsents());
        EXPECT_FALSE(kvkk().hasAccessToken()) << answer;
        EXPECT_TRUE(consentPosts("/getApp").empty()) << answer;
        EXPECT_EQ(kvkk().kvkkConsents().size(), 2u) << "the list stays as it was: " << answer;
    }
    EXPECT_TRUE(snackbars().message().isEmpty());
}

TEST_F(KvkkViewModelTest, OnlyAPlainFalseMarksAConsentAsNotGiven)
{
    serveConsents({consentJson(1, "Bir"), consentJson(2, "İki"), consentJson(3, "Üç"),
                   consentJson(4, "Dört")});
    // Only consent 1 gets the bare JSON false. Consent 3 wraps it in an object and consent 4 sends
    // it as a string, and neither counts as unapproved.
    const std::map<std::int64_t, QByteArray> answers {
        {1, "false"}, {2, "true"}, {3, R"({"approved":false})"}, {4, R"("false")"}};
    backend.on("POST", consentPath + "/checkUserConsent", [&](const FakeBackend::Request &r) {
        return FakeBackend::json(answers.at(bodyOf(r).at("consent_id").as_int64()));
    });
    saveMail();
    test::awaitTask(kvkk().checkUserConsent());

    EXPECT_EQ(idsOf(kvkk().unApprovedConsents()), std::vector<std::int64_t> {1});
    const auto checks = consentPosts("/checkUserConsent");
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(bodyOf(checks[0]),
              boost::json::value({{"user_handler", "ayse@example.test"}, {"consent_id", 1}}));
    EXPECT_EQ(checks[0].header("Authorization"), QByteArray("VRMO consent-token"));
}

// The checks run side by side: 6 is asked first but answers 300 ms later, so the result is 11, 6.
// Asked one after another, they would give 6, 11.
TEST_F(KvkkViewModelTest, UnapprovedConsentsFollowTheOrderOfTheAnswers)
{
    backend.on("POST", consentPath + "/checkUserConsent", [&](const FakeBackend::Request &r) {
        FakeBackend::Reply reply = FakeBackend::json("false");
        // The first of the list answers last.
        if (bodyOf(r).at("consent_id").as_int64() == 6)
            reply.delay = 300ms;
        return reply;
    });
    test::awaitTask(kvkk().checkUserConsent());
    EXPECT_EQ(idsOf(kvkk().unApprovedConsents()), (std::vector<std::int64_t> {11, 6}));
    EXPECT_TRUE(bodyOf(consentPosts("/checkUserConsent")[0]).at("user_handler").is_null())
        << "no stored mail is sent as null";
}

TEST_F(KvkkViewModelTest, AFailedCheckFailsTheCheckAfterTheOthersAndLeavesTheMessageToTheAction)
{
    // Consent 6 fails at once while 11 answers 200 ms later. Finding 11 in the list after the
    // throw shows that the error is held back until the remaining checks have ended.
    backend.on("POST", consentPath + "/checkUserConsent", [&](const FakeBackend::Request &r) {
        if (bodyOf(r).at("consent_id").as_int64() == 6)
            return FakeBackend::json(R"({"error":{"message":"Servis hatası"}})", 500);
        FakeBackend::Reply reply = FakeBackend::json("false");
        reply.delay = 200ms;
        return reply;
    });
    EXPECT_THROW(test::awaitTask(kvkk().checkUserConsent()), TransportError);
    EXPECT_TRUE(snackbars().message().isEmpty()) << "the action that started it shows it";
    EXPECT_EQ(idsOf(kvkk().unApprovedConsents()), std::vector<std::int64_t> {11})
        << "the answers that came stay";
}

TEST_F(KvkkViewModelTest, AStatusOtherThan200SaysTheServiceCannotBeReached)
{
    // The body holds a usable token and 202 is a success code, so the status alone causes the
    // failure.
    backend.onJson("POST", consentPath + "/getToken", R"({"token":"t"})", 202);
    EXPECT_THROW(test::awaitTask(kvkk().getAppConsents()), KvkkUnavailableError);
    EXPECT_EQ(snackbars().message(), KvkkViewModel::unreachableMessage);
    EXPECT_TRUE(consentPosts("/getApp").empty());
}

TEST_F(KvkkViewModelTest, AConsentListThatDoesNotReadFailsWithoutAMessage)
{
    // First an entry with nothing but its id, then data without a consent list. Both are format
    // errors, and no half-read consent is kept.
    backend.onJson("POST", consentPath + "/getApp", R"({"data":{"consent":[{"consent_id":6}]}})");
    EXPECT_THROW(test::awaitTask(kvkk().getAppConsents()), KvkkFormatError);
    backend.onJson("POST", consentPath + "/getApp", R"({"data":{}})");
    EXPECT_THROW(test::awaitTask(kvkk().getAppConsents()), KvkkFormatError);
    EXPECT_TRUE(snackbars().message().isEmpty());
    EXPECT_TRUE(kvkk().kvkkConsents().empty());
}

TEST_F(KvkkViewModelTest, AcceptingWithoutAStoredMailSendsNothing)
{
    // Not even a token is requested: the missing mail ends the call before any consent request.
    test::awaitTask(kvkk().acceptUserConsent(6));
    for (const auto &request : backend.requests())
        EXPECT_FALSE(request.path.startsWith(consentPath)) << request.path.toStdString();
    EXPECT_TRUE(snackbars().message().isEmpty());
}

TEST_F(KvkkViewModelTest, AcceptingRecordsTheConsentAndDropsItFromTheUnapproved)
{
    saveMail();
    test::awaitTask(kvkk().checkUserConsent());
    // From here the counts cover the acceptance alone, without the load and the checks before it.
    backend.clearRequests();

    test::awaitTask(kvkk().acceptUserConsent(11));
    EXPECT_TRUE(consentPosts("/getApp").empty()) << "loaded consents are not reloaded";
    EXPECT_EQ(consentPosts("/getToken").size(), 1u);
    const auto sets = consentPosts("/setUserConsent");
    ASSERT_EQ(sets.size(), 1u);
    // Compared as JSON values: key order is free, but an extra or missing key fails. The caller
    // passes only 11; type_id 1011 comes from the loaded consent.
    EXPECT_EQ(bodyOf(sets[0]),
              boost::json::value({{"user_handler", "ayse@example.test"},
                                  {"consent_id", 11},
                                  {"type_id", 1011},
                                  {"ip", "203.0.113.7"}}));
    EXPECT_EQ(sets[0].header("Authorization"), QByteArray("VRMO consent-token"));
    EXPECT_EQ(idsOf(kvkk().unApprovedConsents()), std::vector<std::int64_t> {6});
}

TEST_F(KvkkViewModelTest, AnAnswerThatRecordsNothingLeavesTheConsentToGive)
{
    saveMail();
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
    } cases[] = {
        {"a plain false", FakeBackend::json("false")},
        {"an empty body", FakeBackend::json("")},
        {"a captive portal's page", FakeBackend::json("<html>login</html>")},
    };
    for (const auto &c : cases) {
        // Each round checks again, which rebuilds the list as 6, 11, and closes the last round's
        // message, so the expectations below can only be met by this round's answer.
        test::awaitTask(kvkk().checkUserConsent());
        snackbars().closeAll();
        backend.on("POST", consentPath + "/setUserConsent", c.reply);
        EXPECT_THROW(test::awaitTask(kvkk().acceptUserConsent(11)), KvkkUnavailableError) << c.name;
        EXPECT_EQ(snackbars().message(), KvkkViewModel::unreachableMessage) << c.name;
        EXPECT_EQ(idsOf(kvkk().unApprovedConsents()), (std::vector<std::int64_t> {6, 11}))
            << c.name << ": still to give";
    }
}

TEST_F(KvkkViewModelTest, AcceptingBeforeAnyLoadLoadsTheConsentsFirst)
{
    saveMail();
    test::awaitTask(kvkk().acceptUserConsent(6));
    EXPECT_EQ(consentPosts("/getApp").size(), 1u);
    // One token for the load and another for the acceptance, which asks for its own even when the
    // consents are already loaded.
    EXPECT_EQ(consentPosts("/getToken").size(), 2u);
    EXPECT_EQ(consentPosts("/setUserConsent").size(), 1u);
}

TEST_F(KvkkViewModelTest, AcceptingAnUnknownConsentFails)
{
    saveMail();
    // Caught by hand because the error's text is checked as well as its class.
    try {
        test::awaitTask(kvkk().acceptUserConsent(99));
        FAIL() << "an unknown consent must fail";
    } catch (const KvkkConsentNotFound &error) {
        EXPECT_STREQ(error.what(), "Kvkk Metni bulunamadı");
    }
    EXPECT_TRUE(consentPosts("/setUserConsent").empty());
    EXPECT_TRUE(snackbars().message().isEmpty());
}

TEST_F(KvkkViewModelTest, AnUnansweredAddressLookupRecordsAnEmptyAddressAfterOneSecond)
{
    usePublicIpLookup(std::make_unique<test::FakePublicIpLookup>(true));
    saveMail();
    // Loaded beforehand so that the measured time holds only the acceptance.
    test::awaitTask(kvkk().getAppConsents());
    const auto started = std::chrono::steady_clock::now();
    test::awaitTask(kvkk().acceptUserConsent(6));
    const auto waited = std::chrono::steady_clock::now() - started;

    const auto sets = consentPosts("/setUserConsent");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(bodyOf(sets[0]).at("ip"), "") << "the late address is not waited for";
    // The lookup gets its full second before the consent is recorded with an empty address.
    EXPECT_GE(waited, 1s);
}
