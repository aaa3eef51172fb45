#include "platform/UrlLauncher.h"

#include <gtest/gtest.h>

TEST(UrlLauncher, OpensOnlyWebPagesAndMailAddresses)
{
    struct Case
    {
        const char *url;
        bool openable;
    };
    const Case cases[] = {
        {"https://paylas.example.com/view/abc?token=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/x", true},
        {"mailto:destek@example.com", true},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"javascript:alert(1)", false},
        {"ms-settings:privacy", false},
        {"https://", false},
        {"mailto:", false},
        {"example.com/no-scheme", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brantel::UrlLauncher::isOpenable(QUrl(QString::fromUtf8(c.url))), c.openable)
            << c.url;
}

TEST(UrlLauncher, FakeKeepsWhatItOpenedAndRefusesTheRest)
{
    brantel::FakeUrlLauncher launcher;
    EXPECT_TRUE(launcher.openUrl(QUrl(QStringLiteral("https://example.com/a"))));
    EXPECT_FALSE(launcher.openUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    ASSERT_EQ(launcher.openedUrls().size(), 1);
    EXPECT_EQ(launcher.openedUrls().front().toString(), QStringLiteral("https://example.com/a"));
}
