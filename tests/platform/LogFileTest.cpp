/*
 * Checks the name of a day's log file and the choice of the folder it goes in. The choice works on
 * the disk: it takes "logs" under the working directory, making it if needed, and turns to the
 * same subfolder of the fallback when that fails. The fixture therefore gives each test two fresh
 * temporary directories and a fixed day.
 */
#include "platform/LogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brantel;

TEST(LogFile, NameIsDayMonthYearWithoutLeadingZeros)
{
    struct Case
    {
        QDate date;
        const char *name;
    };
    const Case cases[] = {
        {QDate(2026, 1, 1), "1-1-2026_logs.txt"},
        {QDate(2025, 3, 5), "5-3-2025_logs.txt"},
        {QDate(2025, 11, 17), "17-11-2025_logs.txt"},
        {QDate(2024, 12, 31), "31-12-2024_logs.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(logFileName(c.date).toStdString(), c.name) << c.date.toString().toStdString();
}

class LogFolder : public testing::Test
{
protected:
    QTemporaryDir work;
    QTemporaryDir fallback;
    const QDate day {2026, 1, 1};
};

TEST_F(LogFolder, MissingFolderIsCreatedUnderTheWorkingDirectory)
{
    const QString path = chooseLogFilePath(work.path(), day, fallback.path());
    EXPECT_EQ(path, work.path() + "/logs/1-1-2026_logs.txt");
    EXPECT_TRUE(QFileInfo(work.path() + "/logs").isDir());
    EXPECT_FALSE(QFile::exists(path)) << "the file is made by the logger, not here";
}

TEST_F(LogFolder, ExistingFolderIsUsedAndKeepsItsFiles)
{
    ASSERT_TRUE(QDir(work.path()).mkdir("logs"));
    // Another day's log, which choosing today's path must leave in place.
    QFile older(work.path() + "/logs/31-12-2025_logs.txt");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("yesterday");
    older.close();

    EXPECT_EQ(chooseLogFilePath(work.path(), day, fallback.path()),
              work.path() + "/logs/1-1-2026_logs.txt");
    EXPECT_TRUE(QFile::exists(older.fileName()));
}

TEST_F(LogFolder, FolderThatCannotBeMadeFallsBackToAppData)
{
    // A file named "logs" stands where the folder would go.
    QFile blocker(work.path() + "/logs");
    // Opening for writing is what creates the file; without it the folder could be made and the
    // fallback would not be reached.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const QString path = chooseLogFilePath(work.path(), day, fallback.path());
    EXPECT_EQ(path, fallback.path() + "/logs/1-1-2026_logs.txt");
    EXPECT_TRUE(QFileInfo(fallback.path() + "/logs").isDir());
}
