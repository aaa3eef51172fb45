#pragma once

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

namespace brantel {

// Opens web pages and mail addresses in the user's default programs.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    // Whether the link was handed on. Only web pages (http, https) and mail
    // addresses are opened: a link from outside must not start a local file
    // or another program's handler.
    virtual bool openUrl(const QUrl &url) = 0;

    static bool isOpenable(const QUrl &url);
};

// The desktop's browser and mail program.
class SystemUrlLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override;
};

// Keeps the links it was asked to open, in order.
class FakeUrlLauncher final : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override;

    const QList<QUrl> &openedUrls() const { return m_openedUrls; }
    // As a desktop without a browser: nothing opens.
    bool failing = false;

private:
    QList<QUrl> m_openedUrls;
};

// The process's launcher: the system one unless another was put in place.
UrlLauncher &urlLauncher();
void useUrlLauncher(std::unique_ptr<UrlLauncher> replacement);

// Opens the link with the process's launcher; a link that could not be opened (none to open
// it with, or one that is not opened) goes to the reporter, which tells the user.
bool openLink(const QUrl &url);
// The reporter of links that could not be opened; the app's messages set theirs.
void setLinkFailureReporter(std::function<void(const QUrl &)> reporter);

} // namespace brantel
