/*
 * Resets the logger around its redirection to a temporary file, which text() rereads on each call.
 */
#pragma once

#include "platform/Logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brantel::test {

// Sends the process logger to a fresh file for one test.
class LogCapture
{
public:
    LogCapture()
    {
        resetLoggingForTesting();
        setLogFilePath(m_dir.filePath(QStringLiteral("test_logs.txt")));
    }
    // Members go after this body, so the reset precedes the directory's removal.
    ~LogCapture() { resetLoggingForTesting(); }

    QString path() const { return m_dir.filePath(QStringLiteral("test_logs.txt")); }

    QString text() const
    {
        QFile file(path());
        // A file not yet created also gives empty text.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace brantel::test
