/*
 * Covers the text frame of a log entry, the logger's output file and the masking of secrets. The
 * logger is state shared by the process: it takes its output at first use and keeps it until
 * resetLoggingForTesting, so the order of setting a path, logging and resetting matters. Masking
 * is checked both on redactSecrets alone and on what logError leaves in the file.
 */
#include "platform/Logger.h"
#include "tests/support/LogCapture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brantel;

TEST(LogEntry, IsFramedAt120Characters)
{
    const QString entry = formatLogEntry(LogLevel::Error, QDateTime(QDate(2026, 1, 1), QTime(9, 5)),
                                         "Caught an error", QString("boom\nsecond line"));
    const QStringList lines = entry.split('\n', Qt::SkipEmptyParts);
    // Stops the test before lines[1] is read from a list too short to hold it.
    ASSERT_GE(lines.size(), 6);
    // One corner and 119 dashes make up the 120 characters.
    EXPECT_EQ(lines.first(), QString(u'┌') + QString(119, u'─'));
    EXPECT_EQ(lines.last(), QString(u'└') + QString(119, u'─'));
    EXPECT_EQ(lines.count(QString(u'├') + QString(119, u'┄')), 2);
    EXPECT_TRUE(lines[1].contains("ERROR"));
    EXPECT_TRUE(lines[1].contains("2026-01-01 09:05:00.000"));
    EXPECT_TRUE(entry.contains("│ boom\n│ second line\n"));
}

TEST(LogEntry, WithoutErrorHasNoErrorSection)
{
    const QString entry = formatLogEntry(LogLevel::Error, QDateTime::currentDateTime(),
                                         "Caught an error", std::nullopt);
    EXPECT_EQ(entry.count(QString(u'├') + QString(119, u'┄')), 1);
}

TEST(Logger, WritesToTheDayFileAndAppendsAcrossStarts)
{
    test::LogCapture capture;
    logError(QString("first start"));
    // A second start of the same day opens the same file again.
    resetLoggingForTesting();
    // The path has to be set before the next logError, which fixes the output.
    setLogFilePath(capture.path());
    logError(QString("second start"));

    const QString text = capture.text();
    EXPECT_LT(text.indexOf("first start"), text.indexOf("second start"));
    // indexOf gives -1 for a missing text, which would pass the comparison above, so the first
    // entry must also be found.
    EXPECT_GE(text.indexOf("first start"), 0);
}

TEST(Logger, OutputIsFixedAtFirstUse)
{
    resetLoggingForTesting();
    EXPECT_FALSE(logger().outputPath().has_value()) << "no path yet: console";
    setLogFilePath("/tmp/never-used_logs.txt");
    EXPECT_FALSE(logger().outputPath().has_value()) << "a later path does not move the logger";
    // Leaves no console logger behind for a test that runs later in this process.
    resetLoggingForTesting();
}

TEST(Logger, SecretsAreMasked)
{
    struct Case
    {
        const char *text;
        const char *secret;
    };
    const Case cases[] = {
        {"Authorization: Bearer eyJhbGciOi.abc.def", "eyJhbGciOi.abc.def"},
        {R"({"access_token":"tok123","expires_in":3600})", "tok123"},
        {R"({"refresh_token": "ref456"})", "ref456"},
        {"grant_type=password&username=a&password=hunter2&scope=x", "hunter2"},
        {"client_secret=s3cr3t", "s3cr3t"},
        {R"({"appKey":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
         "0f8fad5b-d9cb-469f-a165-70867728950e"},
    };
    for (const auto &c : cases) {
        const QString masked = redactSecrets(c.text);
        EXPECT_FALSE(masked.contains(c.secret)) << masked.toStdString();
        EXPECT_TRUE(masked.contains("***")) << masked.toStdString();
    }
    // Text that holds no secret must come back unchanged.
    EXPECT_EQ(redactSecrets("GET /api/app/act 401").toStdString(), "GET /api/app/act 401");
}

TEST(Logger, LoggedErrorsCarryNoSecret)
{
    test::LogCapture capture;
    logError(QString("refresh failed: {\"refresh_token\":\"abc-secret\"}"));
    EXPECT_FALSE(capture.text().contains("abc-secret"));
}
