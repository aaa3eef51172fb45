#pragma once

#include <QList>
#include <QUrl>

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

private:
    QList<QUrl> m_openedUrls;
};

// The process's launcher: the system one unless another was put in place.
UrlLauncher &urlLauncher();
void useUrlLauncher(std::unique_ptr<UrlLauncher> replacement);

} // namespace brantel
