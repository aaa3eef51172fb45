/*
 * Checks how a token answer is read, kept as text and printed, and how the two token requests
 * become form fields. It works on plain values, with no backend and no session.
 */
#include "features/session/TokenRecords.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;

namespace {
// Malformed text makes the parser itself throw, so the "not json" case below goes through
// fromJsonText instead.
boost::json::object object(const char *text)
{
    return boost::json::parse(text).as_object();
}
} // namespace

TEST(TokenResponse, ExpiryIsTakenWhenTheAnswerIsRead)
{
    // The moment of reading is not known exactly, so the expiry is held between two clock
    // readings, each moved on by 3600 seconds.
    const QDateTime before = QDateTime::currentDateTime();
    const TokenResponse token = TokenResponse::fromJson(object(
        R"({"access_token":"a","token_type":"Bearer","expires_in":3600,"refresh_token":"r"})"));
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_GE(token.expireAt(), before.addSecs(3600));
    EXPECT_LE(token.expireAt(), after.addSecs(3600));

    // Reading the stored text has to take the expiry written in it. Counting 3600 seconds again
    // from now would lengthen the token's life with each reading.
    const TokenResponse stored = TokenResponse::fromJsonText(token.toJsonText());
    EXPECT_EQ(stored.expireAt(), token.expireAt()) << "the stored text keeps the expiry";
    EXPECT_TRUE(token.toJson().contains("expire_at"));
}

TEST(TokenResponse, KeysAreWrittenInOrder)
{
    const TokenResponse token("a", "Bearer", 60, "r", QDateTime(QDate(2026, 1, 1), QTime(11, 0)));
    EXPECT_EQ(token.toJsonText().toStdString(),
              R"({"access_token":"a","token_type":"Bearer","expires_in":60,"refresh_token":"r",)"
              R"("expire_at":"2026-01-01T11:00:00.000"})");
}

// The expiry moment itself still counts as valid; one millisecond later the token is expired.
TEST(TokenResponse, ZeroLifetimeExpiresRightAfterReading)
{
    const TokenResponse token("a", "Bearer", 0, "r");
    EXPECT_FALSE(token.isExpiredAt(token.expireAt()));
    EXPECT_TRUE(token.isExpiredAt(token.expireAt().addMSecs(1)));
}

TEST(TokenResponse, AnswersThatAreNoTokenFailToRead)
{
    // A missing access token, a lifetime that is text or a fraction, and an expiry that is a
    // number or no date are each refused. The expiry may be absent, as in the first test, but not
    // wrong.
    const char *cases[] = {
        R"({"token_type":"Bearer","expires_in":3600,"refresh_token":"r"})",
        R"({"access_token":"a","token_type":"Bearer","expires_in":"3600","refresh_token":"r"})",
        R"({"access_token":"a","token_type":"Bearer","expires_in":3600.5,"refresh_token":"r"})",
        R"({"access_token":"a","token_type":"Bearer","expires_in":1,"refresh_token":"r","expire_at":5})",
        R"({"access_token":"a","token_type":"Bearer","expires_in":1,"refresh_token":"r","expire_at":"soon"})",
    };
    for (const char *text : cases)
        EXPECT_THROW(TokenResponse::fromJson(object(text)), TokenFormatError) << text;
    EXPECT_THROW(TokenResponse::fromJsonText("not json"), TokenFormatError);
}

TEST(TokenResponse, TextFormMasksTheTokens)
{
    const QString text = TokenResponse("secret-access", "Bearer", 60, "secret-refresh").toString();
    EXPECT_FALSE(text.contains("secret-access"));
    EXPECT_FALSE(text.contains("secret-refresh"));
}

TEST(TokenForms, CarryTheirGrantAndScope)
{
    const FormFields password = TokenRequest("ayse@example.com", "p@ss w").toMap();
    ASSERT_EQ(password.size(), 6);
    // Fields are checked by position, so their order is part of what is tested.
    EXPECT_EQ(password[0], qMakePair(QString("grant_type"), QString("password")));
    EXPECT_EQ(password[3].second, "ayse@example.com");
    EXPECT_EQ(password[5].second, "address email phone profile roles offline_access Brantel");

    const FormFields refresh = RefreshTokenRequest("r1").toMap();
    QStringList keys;
    for (const auto &field : refresh)
        keys << field.first;
    EXPECT_EQ(keys,
              (QStringList {"grant_type", "client_id", "client_secret", "scope", "refresh_token"}));
    EXPECT_EQ(refresh[3].second, "offline_access");
    // A space becomes %20 and not a plus sign, and "&" and "=" inside a value are escaped, as they
    // would otherwise split the field.
    EXPECT_EQ(encodeForm({{"a b", "x&y=z"}}), "a%20b=x%26y%3Dz");
}
