/*
 * Runs the sandbox backend inside the test process and checks its HTTP answers, many of them by
 * reading the JSON through the app's own serializers, so that sample data and record types are
 * held together. Tests of a user's own data log in at the token endpoint, take the access token
 * from the answer and hand it on as a Bearer header. Each fixture test has a backend of its own,
 * so a changed password or a closed account does not reach the next test. Form decoding and the
 * refusal of bad start data are tested without the fixture.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "BuildSettings.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include "api/records/auth/ApiResultOfUserDetailsDto.h"
#include "api/records/auth/UserDetailsDto.h"
#include "api/records/company/ApiResultListOfCompanyAddressDto.h"
#include "api/records/company/ApiResultListOfCompanyPeriodDto.h"
#include "api/records/company/ApiResultListOfCompanyWithRolesDto.h"
#include "api/records/company/ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "api/records/company/ApiResultOfCompanyBalanceDto.h"
#include "api/records/company/ApiResultOfCompanyDto.h"
#include "api/records/company/ApiResultOfInvoiceSvcProviderRegistrationTranModel.h"
#include "api/records/company/ApiResultPagedOfCompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyBalanceDto.h"
#include "api/records/company/CompanyDto.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/company/CompanyRoleDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/company/InvoiceSvcProviderRegistrationTranModel.h"
#include "api/records/despatch/ApiResultOfDespatchSvcRegistrationRequestDto.h"
#include "api/records/despatch/DespatchSvcRegistrationRequestDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/CountryWithCitiesModel.h"
#include "api/records/framework/CurrencyModel.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/ApiResultListOfVatRateModel.h"
#include "api/records/invoice/ApiResultOfPublicLinkDto.h"
#include "api/records/invoice/PublicLinkDto.h"
#include "api/records/result/ApiResultListOfCurrencyRateModel.h"
#include "api/records/result/ApiResultOfDecimal.h"
#include "api/records/result/ApiResultOfString.h"
#include "api/serialization/Serializers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QVersionNumber>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// Reads JSON as a record of the app, with R::fullType() telling the serializers which type to
// build. Several tests drop the result, since the reading itself is what they check.
template<class R> R readRecord(const boost::json::value &value)
{
    return *brantel::api::serializers().readValue<R>(value, R::fullType());
}

// Reads each element as an R. An empty list counts as a failure, because the loop would then check
// nothing.
template<class R> void expectListOf(const boost::json::value &value)
{
    // A failed ASSERT ends this helper alone, not the test that called it. It has to come before
    // get_array, which does not check the kind of the value itself.
    ASSERT_TRUE(value.is_array());
    EXPECT_FALSE(value.get_array().empty());
    for (const auto &element : value.get_array())
        readRecord<R>(element);
}

// Gives an empty string for a missing key and for a value that is not text, so a test can compare
// the result without looking first. The answer itself must be an object, or as_object throws. The
// result is a copy, so it may be taken from a temporary answer.
std::string text(const boost::json::value &answer, const char *key)
{
    const auto *value = answer.as_object().if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

class SandboxBackendTest : public testing::Test
{
protected:
    // Expects a 200, so a bare call is in itself a check that a login or refresh works. Requests
    // that should be refused go through postForm or send directly.
    boost::json::value token(const QByteArray &form)
    {
        const Answer answer = client.postForm("/connect/token", form);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json();
    }

    // The backend's log callback writes here, so the vector is declared first: it exists before
    // the backend starts and is destroyed after the backend has gone.
    std::vector<QString> log;
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0,
                            [this](const QString &line) { log.push_back(line); }};
    SandboxClient client {backend.port()};
    // Sends requests without a login. The tests of guarded endpoints expect a 401 from it, and the
    // log test uses it for open ones.
    SandboxClient signedOut {backend.port(), SandboxClient::User::None};
};

} // namespace

TEST_F(SandboxBackendTest, StoredAnswersReadAsTheAppsRecords)
{
    const Answer ping = client.get("/api/app/definitions/ping");
    ASSERT_EQ(ping.status, 200);
    EXPECT_TRUE(ping.json().at("status").at("success").as_bool());

    const Answer version = client.get("/api/app/definitions/app-version");
    ASSERT_EQ(version.status, 200);
    const auto lowest = readRecord<brantel::api::ApiResultOfString>(version.json()).data();
    ASSERT_TRUE(lowest);
    // QVersionNumber compares part by part as numbers, so 1.10 counts as newer than 1.9; a text
    // comparison would say the opposite.
    EXPECT_LE(QVersionNumber::fromString(QString::fromStdString(*lowest)),
              QVersionNumber::fromString(QString::fromLatin1(brantel::settings::appVersion)))
        << "the app built from this tree must not be told to update";

    const Answer rates = client.get("/api/app/definitions/currency-rates");
    ASSERT_EQ(rates.status, 200);
    const auto rateList = readRecord<brantel::api::ApiResultListOfCurrencyRateModel>(rates.json());
    // data() may be unset, so an ASSERT stops the test before the next line dereferences it.
    ASSERT_TRUE(rateList.data());
    EXPECT_FALSE(rateList.data()->empty());
}

// What the registration page and the address forms load: the default country (id 1) with its
// cities, the details of every listed country, and the currencies by their ISO numeric codes,
// the default (949) among them.
TEST_F(SandboxBackendTest, ReferenceDataHoldsWhatTheFormsAskFor)
{
    const boost::json::value countries = client.get("/api/app/definitions/countries").json();
    // Also makes sure that the list is not empty, as the loop below would otherwise pass without
    // looking at a single country.
    expectListOf<brantel::api::CountryModel>(countries);
    std::vector<std::int64_t> countryIds;
    for (const auto &country : countries.as_array()) {
        const auto id = readRecord<brantel::api::CountryModel>(country).id();
        ASSERT_TRUE(id);
        countryIds.push_back(*id);
        // Asked for each listed country, so one that is added to the list without details of its
        // own fails here.
        const Answer answer
            = client.get(QStringLiteral("/api/app/definitions/country-details/%1").arg(*id));
        ASSERT_EQ(answer.status, 200) << "country " << *id;
        const auto details = readRecord<brantel::api::CountryWithCitiesModel>(answer.json());
        // Both sides are optional ids. An unset id in the details fails as well, since the id from
        // the list is known to be set.
        EXPECT_EQ(details.id(), id);
        ASSERT_TRUE(details.cities()) << "country " << *id;
        EXPECT_FALSE(details.cities()->empty()) << "country " << *id;
        for (const auto &city : *details.cities())
            EXPECT_EQ(city.countryId(), id) << "a city of country " << *id;
    }
    EXPECT_NE(std::find(countryIds.begin(), countryIds.end(), 1), countryIds.end())
        << "the default country";

    const boost::json::value currencies = client.get("/api/app/definitions/currencies").json();
    expectListOf<brantel::api::CurrencyModel>(currencies);
    // Collected for the checks by code below. Reading the map with a code it lacks yields 0, so a
    // missing TRY fails against 949 and does not throw.
    std::map<std::string, std::int64_t> idByCode;
    for (const auto &currency : currencies.as_array()) {
        const auto model = readRecord<brantel::api::CurrencyModel>(currency);
        ASSERT_TRUE(model.id() && model.code());
        idByCode[*model.code()] = *model.id();
    }
    EXPECT_EQ(idByCode["TRY"], 949);
    EXPECT_EQ(idByCode["USD"], 840);
    EXPECT_EQ(idByCode["EUR"], 978);
    const auto rates = readRecord<brantel::api::ApiResultListOfCurrencyRateModel>(
        client.get("/api/app/definitions/currency-rates").json());
    // Ties the two lists together: the id in a rate has to be the one that the currencies list
    // gives for the same code.
    for (const auto &rate : *rates.data()) {
        ASSERT_TRUE(rate.currencyCode());
        EXPECT_EQ(rate.currencyId(), idByCode[*rate.currencyCode()]) << *rate.currencyCode();
    }
}

TEST_F(SandboxBackendTest, UnknownEndpointsAndRecordsAnswer404)
{
    // The cases are a path that is not served, a served path with an unknown id, one with a
    // segment too many, and a served path asked with another method. The last is answered with 404
    // as well, not with 405.
    const struct
    {
        QByteArray method;
        QString path;
    } cases[] = {
        {"GET", "/api/app/nothing"},
        {"GET", "/api/app/definitions/country-details/999"},
        {"GET", "/api/app/definitions/country-details/1/cities"},
        {"DELETE", "/api/app/definitions/countries"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method.toStdString() + " " + c.path.toStdString());
        const Answer answer = client.send(c.method, c.path, {}, {});
        EXPECT_EQ(answer.status, 404);
        // A 404 still carries a JSON body, with the same status member that the ping answer has.
        EXPECT_FALSE(answer.json().at("status").at("success").as_bool());
    }
}

// The later of two routes for one method and path wins silently, so each is served once.
TEST_F(SandboxBackendTest, EveryMethodAndPathIsServedByOneRoute)
{
    // Counts how often each pair of method and path appears. A new key starts at 0, so a route
    // listed once ends at 1 and a second entry for the same pair makes it 2.
    std::map<std::pair<QString, QString>, int> served;
    for (const auto &route : backend.routeTable())
        ++served[route];
    for (const auto &[route, times] : served)
        EXPECT_EQ(times, 1) << route.first.toStdString() << " " << route.second.toStdString();
    EXPECT_GT(served.size(), 100u) << "the table holds the parts' routes too";
}

// Signing in guards the company-name setting: without a token it is refused.
TEST_F(SandboxBackendTest, TheCompanyNameSettingAsksForASignedInUser)
{
    const QString path = QStringLiteral("/api/app/company/set-use-company-name-on-invoice/"
                                        "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10?value=true");
    EXPECT_EQ(signedOut.send("PATCH", path, {}, {}).status, 401);
    // The token is copied into a byte array within this one expression, while the parsed answer
    // that it comes from still exists.
    const Answer signedIn
        = client.send("PATCH", path, {}, {},
                      "Bearer "
                          + QByteArray(token(passwordForm("demo@brantelone.test", "Demo1234!"))
                                           .at("access_token")
                                           .as_string()
                                           .c_str()));
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.toStdString();
}

TEST_F(SandboxBackendTest, PasswordGrantGivesTokensAndEachRefreshTokenWorksOnce)
{
    const auto first = token(passwordForm("demo@brantelone.test", "Demo1234!"));
    EXPECT_EQ(text(first, "token_type"), "Bearer");
    EXPECT_EQ(first.at("expires_in").as_int64(), 3600);
    EXPECT_FALSE(text(first, "access_token").empty());
    ASSERT_FALSE(text(first, "refresh_token").empty());

    // Trading in the refresh token gives a new pair of tokens, and from here on the first refresh
    // token is spent.
    const auto second = token(refreshForm(text(first, "refresh_token")));
    EXPECT_NE(text(second, "access_token"), text(first, "access_token"));
    EXPECT_NE(text(second, "refresh_token"), text(first, "refresh_token"));

    // Goes through postForm, because token() would report the expected 400 as a failure.
    const Answer reused
        = client.postForm("/connect/token", refreshForm(text(first, "refresh_token")));
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(text(reused.json(), "error"), "invalid_grant");

    // The refused second use has not harmed the newer refresh token, which still works.
    token(refreshForm(text(second, "refresh_token")));
    // The case of the letters in the user name does not matter here. In the password it does, as
    // one of the refused requests in the next test shows.
    token(passwordForm("Demo@BrantelOne.test", "Demo1234!"));
}

TEST_F(SandboxBackendTest, RefusedTokenRequestsAnswer400WithTheReason)
{
    // Each row carries its own content type because the last one sends JSON. An unknown user and a
    // wrong password get the same words, so the answer does not tell which of the two was wrong.
    // The optional third argument of passwordForm is the client's secret.
    const struct
    {
        const char *name;
        QByteArray form;
        QByteArray contentType;
        std::string error;
        std::string description;
    } cases[] = {
        {"wrong password", passwordForm("demo@brantelone.test", "Demo1234"),
         "application/x-www-form-urlencoded", "invalid_grant", "Invalid username or password!"},
        {"password of another case", passwordForm("demo@brantelone.test", "demo1234!"),
         "application/x-www-form-urlencoded", "invalid_grant", "Invalid username or password!"},
        {"unknown user", passwordForm("nobody@brantelone.test", "Demo1234!"),
         "application/x-www-form-urlencoded", "invalid_grant", "Invalid username or password!"},
        {"no password", passwordForm("demo@brantelone.test", ""),
         "application/x-www-form-urlencoded", "invalid_request",
         "The username and password are required."},
        {"wrong client secret", passwordForm("demo@brantelone.test", "Demo1234!", "other"),
         "application/x-www-form-urlencoded", "invalid_client",
         "The client is unknown or its secret is wrong."},
        {"unknown refresh token", refreshForm("0123abcd"), "application/x-www-form-urlencoded",
         "invalid_grant", "The refresh token is invalid or was used already."},
        {"unknown grant",
         "grant_type=client_credentials&client_id=Brantel_Mobile&client_secret=sandbox-client-"
         "secret",
         "application/x-www-form-urlencoded", "unsupported_grant_type", ""},
        {"JSON body", R"({"grant_type":"password"})", "application/json", "invalid_request",
         "The token request must be a form post."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Uses send and not postForm, since the content type comes from the row.
        const Answer answer = client.send("POST", "/connect/token", c.form, c.contentType);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(text(answer.json(), "error"), c.error);
        EXPECT_EQ(text(answer.json(), "error_description"), c.description);
    }
}

TEST_F(SandboxBackendTest, UserDetailsAreThoseOfTheTokensUser)
{
    // A request without a token and one with an unknown token are refused alike.
    EXPECT_EQ(signedOut.get("/api/app/user-profile/user-details").status, 401);
    EXPECT_EQ(client.get("/api/app/user-profile/user-details", "Bearer 0123abcd").status, 401);

    // The login is typed in mixed case, yet the details checked below hold the address in small
    // letters. They come from the stored user and not from what was typed.
    const auto issued = token(passwordForm("Demo@BrantelOne.test", "Demo1234!"));
    const Answer answer = client.get("/api/app/user-profile/user-details",
                                     QByteArray("Bearer ") + text(issued, "access_token").c_str());
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const auto details = readRecord<brantel::api::ApiResultOfUserDetailsDto>(answer.json()).data();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->email(), "demo@brantelone.test");
    EXPECT_TRUE(details->firstName() && details->lastName());
}

TEST_F(SandboxBackendTest, ConsentServiceRecordsTheConsentsEachUserGives)
{
    // The key the sandbox build of the app carries (scripts/run).
    const std::string appKey(SandboxData::load(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR))
                                 .at(QStringLiteral("consent"), QStringLiteral("appKey"))
                                 .as_string());
    // The key above is read from the same data folder that the backend loads, so the test follows
    // when the sample key changes. Any value that differs from it, such as this one, gets no
    // token.
    EXPECT_EQ(client.postJson("/consent/getToken", {{"appKey", "other"}}).status, 401);
    const Answer issued = client.postJson("/consent/getToken", {{"appKey", appKey}});
    ASSERT_EQ(issued.status, 200);
    // The consent service issues its own token and expects its own scheme word in front of it. A
    // login's Bearer token plays no part in this test.
    const QByteArray authorization = QByteArray("VRMO ") + text(issued.json(), "token").c_str();

    EXPECT_EQ(client.postJson("/consent/getApp", {{"appKey", appKey}}).status, 401) << "no token";
    const Answer app = client.postJson("/consent/getApp", {{"appKey", appKey}}, authorization);
    ASSERT_EQ(app.status, 200);
    const boost::json::value listed = app.json();
    std::vector<std::int64_t> ids;
    for (const auto &consent : listed.at("data").at("consent").as_array()) {
        ids.push_back(consent.at("consent_id").as_int64());
        bool turkish = false;
        for (const auto &content : consent.at("contents").as_array())
            turkish = turkish || content.at("lang") == "TR";
        EXPECT_TRUE(turkish) << "every sample consent has a Turkish text";
    }
    // Compared as a whole vector, so the order of the consents counts along with their ids.
    EXPECT_EQ(ids, (std::vector<std::int64_t> {6, 11}));

    // Asks whether a user has given a consent. The answer is a bare JSON true or false, which the
    // calls below compare directly.
    const auto check = [&](const char *user, std::int64_t id) {
        const Answer answer
            = client.postJson("/consent/checkUserConsent",
                              {{"user_handler", user}, {"consent_id", id}}, authorization);
        EXPECT_EQ(answer.status, 200);
        return answer.json();
    };
    EXPECT_EQ(check("demo@brantelone.test", 6), false);
    // Consent 6 goes with type 3, as the accepted request below shows, so the same request with
    // type 4 is refused.
    EXPECT_EQ(client
                  .postJson("/consent/setUserConsent",
                            {{"user_handler", "demo@brantelone.test"},
                             {"consent_id", 6},
                             {"type_id", 4},
                             {"ip", ""}},
                            authorization)
                  .status,
              400)
        << "the type of another consent";
    EXPECT_EQ(client
                  .postJson("/consent/setUserConsent",
                            {{"user_handler", "demo@brantelone.test"},
                             {"consent_id", 6},
                             {"type_id", 3},
                             {"ip", "203.0.113.7"}},
                            authorization)
                  .status,
              200);
    // The recorded consent is found whatever the case of the user's letters. It counts neither for
    // consent 11 nor for another user, so the record is kept by user and consent together.
    EXPECT_EQ(check("Demo@BrantelOne.test", 6), true);
    EXPECT_EQ(check("demo@brantelone.test", 11), false);
    EXPECT_EQ(check("other@brantelone.test", 6), false);
}

TEST_F(SandboxBackendTest, AnswersThePublicAddressAsPlainText)
{
    const Answer answer = client.get("/public-ip");
    EXPECT_EQ(answer.status, 200);
    // The body is compared as it stands, so JSON quotes or a line end around the address would
    // fail.
    EXPECT_EQ(answer.body, "127.0.0.1");
}

TEST_F(SandboxBackendTest, LogsMethodPathAndStatusOnly)
{
    const auto issued = token(passwordForm("demo@brantelone.test", "Demo1234!"));
    // The query holds a real access token, while the log line expected below ends at the path.
    // Neither the query nor the form body with the password may reach the log.
    signedOut.get("/api/app/definitions/countries?token="
                  + QString::fromStdString(text(issued, "access_token")));
    signedOut.get("/api/app/nothing");

    // The log is compared as a whole, so another request added to this test needs a line of its
    // own here.
    EXPECT_EQ(
        log,
        (std::vector<QString> {"POST /connect/token 200", "GET /api/app/definitions/countries 200",
                               "GET /api/app/nothing 404"}));
}

TEST(SandboxAuthForm, DecodesFormFields)
{
    // The plus sign has to become a space before the percent codes are decoded: x+y%2Bz%21 first
    // gives x y%2Bz%21 and then x y+z!. The other way round, the decoded plus would turn into a
    // space too. The name c without an equals sign counts as a field, and the empty part between
    // the two ampersands does not, which leaves the four names a, b, c and d.
    const auto fields = SandboxAuth::decodeForm("a=1&b=x+y%2Bz%21&a=2&c&&d=");
    EXPECT_EQ(fields.value("a"), "1") << "the first of repeated names counts";
    EXPECT_EQ(fields.value("b"), "x y+z!");
    EXPECT_TRUE(fields.contains("c"));
    EXPECT_EQ(fields.value("d"), "");
    EXPECT_EQ(fields.size(), 4);
}

TEST(SandboxBadData, FailsAtStartNamingTheFileAndMember)
{
    // Each row replaces one data file and names the words that the error must contain. The rows go
    // from text that is cut off, through valid JSON of the wrong kind, to an object that lacks a
    // member or holds one of the wrong type, as with a lifetime of "1h" where a whole number is
    // needed.
    const struct
    {
        const char *file;
        QByteArray content;
        std::string message;
    } cases[] = {
        {"auth.json", "{\"users\": [", "auth.json is not valid JSON"},
        {"auth.json", "[]", "auth.json does not hold a JSON object"},
        {"auth.json", R"({"clients":[],"accessTokenLifetimeSeconds":60})",
         "no \"users\" of auth.json"},
        {"auth.json",
         R"({"users":[{"username":"a"}],"clients":[],"accessTokenLifetimeSeconds":60})",
         "a user of auth.json has no text \"password\""},
        {"auth.json", R"({"users":[],"clients":[],"accessTokenLifetimeSeconds":"1h"})",
         "\"accessTokenLifetimeSeconds\" of auth.json is not a whole number above zero"},
        {"definitions.json", R"({"countries":[],"countryDetails":[],"currencies":[]})",
         "\"countryDetails\" of definitions.json is not an object keyed by id"},
        {"app.json", "{}", "no \"appVersion\" of app.json"},
    };
    for (const auto &c : cases) {
        // The brackets matter: they make a std::string first, since two plain character pointers
        // cannot be added.
        SCOPED_TRACE(c.file + (": " + c.content.toStdString()));
        // Made anew for each case and removed at the end of the round, so one case's bad file
        // cannot affect the next.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QDir source(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR));
        // All the sample files are copied first, so the one overwritten below is the only
        // difference from data that the backend accepts. Otherwise the start could fail over a
        // missing file instead.
        for (const QString &name : source.entryList({"*.json"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), folder.filePath(name)));
        QFile broken(folder.filePath(c.file));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(c.content);
        // Closing writes out what is still buffered. The backend reads the file next, so this
        // cannot wait for the destructor.
        broken.close();
        try {
            // The data is checked in the constructor, so the line after this one is reached when
            // bad data got through. An exception of another type is not caught here and fails the
            // test as well.
            SandboxBackend backend(folder.path(), 0, [](const QString &) {});
            ADD_FAILURE() << "started with bad data";
        } catch (const SandboxDataError &error) {
            // Looks for the words inside the error text, which may say more around them.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(SandboxBackendTest, TheDemoUsersCompaniesPeriodsAndRegistrationsReadAsRecords)
{
    EXPECT_EQ(signedOut.get("/api/app/user-profile/my-companies").status, 401);
    const auto issued = token(passwordForm("demo@brantelone.test", "Demo1234!"));
    const QByteArray bearer = QByteArray("Bearer ") + text(issued, "access_token").c_str();

    const Answer list = client.get("/api/app/user-profile/my-companies", bearer);
    ASSERT_EQ(list.status, 200) << list.body.toStdString();
    // The list is copied out of the record, which is a temporary and gone after this statement.
    const auto companies
        = readRecord<brantel::api::ApiResultListOfCompanyWithRolesDto>(list.json()).data();
    ASSERT_TRUE(companies);
    ASSERT_GE(companies->size(), 2u) << "two companies, so the company switch can be tried";
    // Asks for the periods and registrations of each company the user has, so a company added to
    // the sample data needs both.
    for (const auto &company : *companies) {
        ASSERT_TRUE(company.id());
        const QString id = QString::fromStdString(*company.id());
        const Answer periods = client.get("/api/app/company/company-periods/" + id, bearer);
        ASSERT_EQ(periods.status, 200) << *company.id();
        readRecord<brantel::api::ApiResultListOfCompanyPeriodDto>(periods.json());
        const Answer registrations
            = client.get("/api/app/invoice-svc-provider/company-registrations/" + id, bearer);
        ASSERT_EQ(registrations.status, 200) << *company.id();
        readRecord<brantel::api::ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto>(
            registrations.json());
    }
    readRecord<brantel::api::ApiResultPagedOfCompanyDocNoTemplateDto>(
        client.get("/api/app/company-invoice-template", bearer).json());
}

// Follows the requests that start from the company list. The company's id leads to its periods,
// and the id of the active period leads to the balance; the other requests need the company's id
// alone.
TEST_F(SandboxBackendTest, EachDemoCompanysDataLoadsReadAsRecords)
{
    namespace api = brantel::api;
    const auto issued = token(passwordForm("demo@brantelone.test", "Demo1234!"));
    const QByteArray bearer = QByteArray("Bearer ") + text(issued, "access_token").c_str();
    const auto companies = readRecord<api::ApiResultListOfCompanyWithRolesDto>(
                               client.get("/api/app/user-profile/my-companies", bearer).json())
                               .data();
    ASSERT_TRUE(companies);
    for (const auto &company : *companies) {
        const QString id = QString::fromStdString(company.id().value_or(""));
        const auto periods = readRecord<api::ApiResultListOfCompanyPeriodDto>(
            client.get("/api/app/company/company-periods/" + id, bearer).json());
        std::string activePeriod;
        // Takes the first active period, since later ones are passed over once activePeriod is
        // set. An answer without data counts as an empty list, which the ASSERT below then
        // reports.
        for (const auto &period : periods.data().value_or(api::List<api::CompanyPeriodDto>())) {
            if (period.isActive().value_or(false) && activePeriod.empty())
                activePeriod = period.id().value_or("");
        }
        ASSERT_FALSE(activePeriod.empty()) << id.toStdString() << ": an active period";
        // The balance is asked by period and not by company, which is why the test cannot go on
        // without an active period.
        const Answer balance = client.postJson("/api/app/company/get-company-balance",
                                               {{"companyPeriodId", activePeriod},
                                                {"startDate", "2026-01-01T00:00:00.000Z"},
                                                {"endDate", "2026-01-31T23:59:59.000Z"}},
                                               bearer);
        ASSERT_EQ(balance.status, 200) << id.toStdString();
        EXPECT_TRUE(readRecord<api::ApiResultOfCompanyBalanceDto>(balance.json()).data());
        readRecord<api::ApiResultOfInvoiceSvcProviderRegistrationTranModel>(
            client
                .get("/api/app/invoice-svc-provider-registration-tran/current-status/" + id, bearer)
                .json());
        for (const char *type : {"10", "30"}) {
            const Answer addresses
                = client.get("/api/app/company-address/" + id + "/addresses?type=" + type, bearer);
            ASSERT_EQ(addresses.status, 200) << id.toStdString() << " " << type;
            readRecord<api::ApiResultListOfCompanyAddressDto>(addresses.json());
        }
        readRecord<api::ApiResultOfDespatchSvcRegistrationRequestDto>(
            client
                .get("/api/app/despatch-svc-registration-request/registration-request/" + id,
                     bearer)
                .json());
        // The company asked for by id has to carry the same name as its entry in the list.
        const auto byId = readRecord<api::ApiResultOfCompanyDto>(
            client.get("/api/app/company/" + id + "/by-id", bearer).json());
        ASSERT_TRUE(byId.data());
        EXPECT_EQ(byId.data()->name(), company.name());
    }
    // With a valid token, an id that is not among the user's companies gives 403. Without a token
    // the answer is 401.
    EXPECT_EQ(client.get("/api/app/company/nobody/by-id", bearer).status, 403) << "not hers";
    EXPECT_EQ(signedOut.get("/api/app/company/some-id/by-id").status, 401);
}

TEST_F(SandboxBackendTest, ItemDefinitionsReadAsRecords)
{
    const auto vat = readRecord<brantel::api::ApiResultListOfVatRateModel>(
        client.get("/api/app/definitions/vat-rates").json());
    ASSERT_TRUE(vat.data());
    EXPECT_FALSE(vat.data()->empty());
    const auto limit = readRecord<brantel::api::ApiResultOfDecimal>(
        client.get("/api/app/definitions/withholding-limit-amount").json());
    EXPECT_TRUE(limit.data());
    for (const char *path :
         {"/api/app/definitions/measurement-units", "/api/app/definitions/packaging-type-codes",
          "/api/app/definitions/transport-mode-codes",
          "/api/app/definitions/invoice-delivery-terms"}) {
        const Answer answer = client.get(path);
        EXPECT_EQ(answer.status, 200) << path;
        const auto *data = answer.json().as_object().if_contains("data");
        ASSERT_TRUE(data && data->is_array()) << path;
        EXPECT_FALSE(data->get_array().empty()) << path;
    }
}

TEST_F(SandboxBackendTest, PublicLinksPointAtASandboxPage)
{
    const auto issued = token(passwordForm("demo@brantelone.test", "Demo1234!"));
    const QByteArray bearer = QByteArray("Bearer ") + text(issued, "access_token").c_str();
    // This body has no referenceId and is refused. The next one differs from it by that member
    // alone.
    const Answer refused = client.send("POST", "/api/app/public-link/public-link", R"({"type":2})",
                                       "application/json", bearer);
    EXPECT_EQ(refused.status, 400);

    // The id holds a space, so the test can see it encoded in the link and plain on the page.
    const Answer answer
        = client.send("POST", "/api/app/public-link/public-link",
                      R"({"type":2,"referenceId":"act 7"})", "application/json", bearer);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const auto link = readRecord<brantel::api::ApiResultOfPublicLinkDto>(answer.json()).data();
    ASSERT_TRUE(link && link->viewerLink());
    const QUrl viewer(QString::fromStdString(*link->viewerLink()));
    // The path ends in the type and the reference id. FullyEncoded keeps the %20, whereas path()
    // without an argument would give a plain space.
    EXPECT_EQ(viewer.path(QUrl::FullyEncoded), "/public/view/2/act%207");
    // Opens the path of the link on the running backend, still encoded, so the link is followed
    // and not just compared. No token is passed with the request.
    const Answer page = client.get(viewer.path(QUrl::FullyEncoded));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("act 7"));
}

TEST_F(SandboxBackendTest, TheLiveChatPageGreetsItsVisitorAsText)
{
    // Decoded, the name holds a Turkish ı, sent as the two UTF-8 bytes C4 B1, and an opening b
    // tag. The page must show that tag with its angle brackets escaped, so a name passed in the
    // query cannot add markup to the page.
    const Answer page = client.get("/live-chat?account=sandbox&name=Deniz%20G%C4%B1da%20%3Cb%3E"
                                   "%20-%2002125550000&email=info%40denizgida.test");
    EXPECT_EQ(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains("Deniz Gıda &lt;b&gt; - 02125550000")) << html.toStdString();
    EXPECT_TRUE(html.contains("info@denizgida.test"));
}

TEST_F(SandboxBackendTest, RegisteredUserLogsInAndResetsThePasswordWithTheMailedCode)
{
    const QString registration = "/api/app/user-registration";
    const QByteArray user = R"({"eMail":"yeni@example.com","password":"Ilk12345",)"
                            R"("passwordConfirm":"Ilk12345","firstName":"Yeni","lastName":"Kişi"})";
    EXPECT_EQ(client.send("POST", registration + "/register-user", user, "application/json").status,
              200);
    EXPECT_EQ(client.send("POST", registration + "/register-user", user, "application/json").status,
              400)
        << "an address registers once";
    // The login works right after the registration, with no confirmation of the address in
    // between.
    const QByteArray bearer = QByteArray("Bearer ")
        + text(token(passwordForm("yeni@example.com", "Ilk12345")), "access_token").c_str();
    const Answer details = client.get("/api/app/user-profile/user-details", bearer);
    ASSERT_EQ(details.status, 200) << "a registered user has details to load after the login";
    EXPECT_EQ(text(details.json().at("data"), "firstName"), "Yeni");

    const QString profile = "/api/app/user-profile";
    const QByteArray reset = R"({"email":"yeni@example.com","password":"Yeni12345",)"
                             R"("passwordConfirm":"Yeni12345","token":"246810"})";
    // The same body is accepted further down, so what makes the difference is that a code was
    // asked for in between.
    EXPECT_EQ(client.send("POST", profile + "/reset-password", reset, "application/json").status,
              400)
        << "no code was asked for the address yet";
    const Answer sent = client.send(
        "POST", profile + "/send-reset-password-token?email=yeni%40example.com", {}, {});
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(sent.json().at("data").at("nextTryInMinutes").as_int64(), 1);
    EXPECT_EQ(client.send("POST", profile + "/reset-password", reset, "application/json").status,
              200);
    // After the reset the new password logs in and the old one is refused, so it was replaced and
    // not added.
    token(passwordForm("yeni@example.com", "Yeni12345"));
    EXPECT_EQ(
        client.postForm("/connect/token", passwordForm("yeni@example.com", "Ilk12345")).status,
        400);

    // An address that nobody registered is refused and not silently accepted.
    EXPECT_EQ(
        client.send("POST", registration + "/resend-email-confirmation?email=nobody%40x.tr", {}, {})
            .status,
        400);
}

TEST_F(SandboxBackendTest, RegisteredUsersHaveTheirOwnCompanyOrNone)
{
    const QString registration = "/api/app/user-registration";
    // The user and the company travel in one request, each under its own key. mersisNo is given
    // the wrong type here; the registration still succeeds and the field is unset when the company
    // is read back.
    const QByteArray withCompany
        = R"({"userCreate":{"eMail":"firma@example.com","password":"Ilk12345",)"
          R"("passwordConfirm":"Ilk12345","firstName":"Ayşe","lastName":"Kaya"},)"
          R"("company":{"name":"Örnek A.Ş.","mainCurrencyId":949,"vknTckn":"1234567890",)"
          R"("mersisNo":12}})";
    const Answer answer = client.send("POST", registration + "/register-user-and-company",
                                      withCompany, "application/json");
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    EXPECT_EQ(text(answer.json().at("data").at("company"), "name"), "Örnek A.Ş.");
    // The second user registers without a company and without a last name.
    const QByteArray alone = R"({"eMail":"kisi@example.com","password":"Ilk12345",)"
                             R"("passwordConfirm":"Ilk12345","firstName":"Kişi"})";
    ASSERT_EQ(
        client.send("POST", registration + "/register-user", alone, "application/json").status,
        200);

    // Logs in anew on each call. Both users were registered with the same password, so the user
    // name is enough.
    const auto bearerOf = [&](const char *user) {
        return QByteArray("Bearer ")
            + text(token(passwordForm(user, "Ilk12345")), "access_token").c_str();
    };
    const QByteArray owner = bearerOf("firma@example.com");
    const Answer owned = client.get("/api/app/user-profile/my-companies", owner);
    ASSERT_EQ(owned.status, 200) << owned.body.toStdString();
    const auto companies
        = readRecord<brantel::api::ApiResultListOfCompanyWithRolesDto>(owned.json()).data();
    ASSERT_TRUE(companies);
    // Exactly one company is expected, so those of the demo user must not show up in a new user's
    // list.
    ASSERT_EQ(companies->size(), 1u);
    // Refers into companies and is used almost to the end of the test, so companies has to live
    // that long.
    const auto &company = (*companies)[0];
    EXPECT_EQ(company.name(), "Örnek A.Ş.");
    EXPECT_EQ(company.vknTckn(), "1234567890");
    EXPECT_FALSE(company.mersisNo()) << "a field of the wrong type stays out of the list";
    const auto details = client.get("/api/app/user-profile/user-details", owner).json();
    // The role is compared with the id in the user's own details, as the registration request did
    // not contain one.
    ASSERT_TRUE(company.roles() && company.roles()->size() == 1u);
    EXPECT_EQ((*company.roles())[0].userId(), text(details.at("data"), "id"))
        << "the new user owns the company";

    const QString id = QString::fromStdString(*company.id());
    const auto periods = readRecord<brantel::api::ApiResultListOfCompanyPeriodDto>(
        client.get("/api/app/company/company-periods/" + id, owner).json());
    // No request above created a period, so this one came with the company.
    ASSERT_TRUE(periods.data() && periods.data()->size() == 1u);
    EXPECT_TRUE((*periods.data())[0].isActive());
    const auto registrations
        = readRecord<brantel::api::ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto>(
            client.get("/api/app/invoice-svc-provider/company-registrations/" + id, owner).json());
    // The new company's registrations are a list that is present and empty, which is not the same
    // as an answer without data.
    ASSERT_TRUE(registrations.data());
    EXPECT_TRUE(registrations.data()->empty());

    const Answer none
        = client.get("/api/app/user-profile/my-companies", bearerOf("kisi@example.com"));
    ASSERT_EQ(none.status, 200) << "a user without a company has an empty list, not an error";
    const auto empty = readRecord<brantel::api::ApiResultListOfCompanyWithRolesDto>(none.json());
    ASSERT_TRUE(empty.data());
    EXPECT_TRUE(empty.data()->empty());

    // The company she then creates is hers, with its period; the demo user's list stays.
    const QByteArray created = R"({"name":"Kişi Yazılım","mainCurrencyId":949})";
    // The user whose list was empty a moment ago creates a company through the endpoint for
    // companies and not by registering.
    const Answer saved = client.send("POST", "/api/app/company/company", created,
                                     "application/json", bearerOf("kisi@example.com"));
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    const std::string createdId = text(saved.json().at("data"), "id");
    // Asks with a new login and expects the id that the creation returned, so the company belongs
    // to the user and not to one token.
    const auto hers = readRecord<brantel::api::ApiResultListOfCompanyWithRolesDto>(
        client.get("/api/app/user-profile/my-companies", bearerOf("kisi@example.com")).json());
    ASSERT_TRUE(hers.data() && hers.data()->size() == 1u);
    EXPECT_EQ((*hers.data())[0].id(), createdId);
    EXPECT_EQ((*hers.data())[0].name(), "Kişi Yazılım");
    ASSERT_TRUE((*hers.data())[0].roles() && (*hers.data())[0].roles()->size() == 1u);
    const auto herPeriods = readRecord<brantel::api::ApiResultListOfCompanyPeriodDto>(
        client
            .get("/api/app/company/company-periods/" + QString::fromStdString(createdId),
                 bearerOf("kisi@example.com"))
            .json());
    ASSERT_TRUE(herPeriods.data() && herPeriods.data()->size() == 1u);
    EXPECT_TRUE((*herPeriods.data())[0].isActive());
}

TEST_F(SandboxBackendTest, SignedInUserEditsDetailsChangesThePasswordAndClosesTheAccount)
{
    const QString profile = "/api/app/user-profile";
    // This one token serves to the end of the test. It was issued before the password change and
    // is still accepted after it.
    const QByteArray bearer = QByteArray("Bearer ")
        + text(token(passwordForm("demo@brantelone.test", "Demo1234!")), "access_token").c_str();
    EXPECT_EQ(signedOut.postJson(profile + "/change-password", {{"newPassword", "x"}}).status, 401);

    const boost::json::object details {{"firstName", "Deniz"},
                                       {"lastName", "Yıldız"},
                                       {"cellPhone", "05321234567"},
                                       {"email", "demo@brantelone.test"}};
    EXPECT_EQ(client.postJson(profile + "/change-user-details", details, bearer).status, 200);
    const Answer loaded = client.get(profile + "/user-details", bearer);
    EXPECT_EQ(text(loaded.json().at("data"), "lastName"), "Yıldız");
    // The id was not part of the change request and is the same as before, so the user was edited
    // in place.
    EXPECT_EQ(text(loaded.json().at("data"), "id"), "3a0f6c1e-8d2b-4f7a-9c51-2b7d4e8a1f60");

    const boost::json::object wrong {{"currentPassword", "Yanlis1"},
                                     {"newPassword", "Yeni12345"},
                                     {"newPasswordConfirm", "Yeni12345"}};
    EXPECT_EQ(client.postJson(profile + "/change-password", wrong, bearer).status, 400);
    // A copy of the refused request with the current password put right, so nothing else can
    // explain why this one is accepted.
    boost::json::object right = wrong;
    right["currentPassword"] = "Demo1234!";
    EXPECT_EQ(client.postJson(profile + "/change-password", right, bearer).status, 200);
    // Shows that the new password works. The last check of this test depends on it.
    token(passwordForm("demo@brantelone.test", "Yeni12345"));

    // The address belongs to someone else, so the request is refused with 403 although the token
    // is valid. A user can close no account but their own this way.
    EXPECT_EQ(
        client.send("POST", profile + "/set-user-is-passive?email=baska%40x.tr", {}, {}, bearer)
            .status,
        403);
    // Closing the account comes last, since the user cannot log in again afterwards.
    EXPECT_EQ(client
                  .send("POST", profile + "/set-user-is-passive?email=demo%40brantelone.test", {},
                        {}, bearer)
                  .status,
              200);
    // The password is the one that logged in above, so the 400 is due to the closed account and
    // not to a wrong password.
    EXPECT_EQ(
        client.postForm("/connect/token", passwordForm("demo@brantelone.test", "Yeni12345")).status,
        400)
        << "a passive account logs in no more";
}
