#include "platform/UrlLauncher.h"

#include <QDesktopServices>

namespace brantel {

namespace {
std::unique_ptr<UrlLauncher> &launcherHolder()
{
    static std::unique_ptr<UrlLauncher> holder;
    return holder;
}
} // namespace

bool UrlLauncher::isOpenable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool SystemUrlLauncher::openUrl(const QUrl &url)
{
    return isOpenable(url) && QDesktopServices::openUrl(url);
}

bool FakeUrlLauncher::openUrl(const QUrl &url)
{
    if (!isOpenable(url) || failing)
        return false;
    m_openedUrls.append(url);
    return true;
}

std::function<void(const QUrl &)> &linkFailureReporter()
{
    static std::function<void(const QUrl &)> reporter;
    return reporter;
}

bool openLink(const QUrl &url)
{
    if (urlLauncher().openUrl(url))
        return true;
    if (linkFailureReporter())
        linkFailureReporter()(url);
    return false;
}

void setLinkFailureReporter(std::function<void(const QUrl &)> reporter)
{
    linkFailureReporter() = std::move(reporter);
}

UrlLauncher &urlLauncher()
{
    auto &holder = launcherHolder();
    if (!holder)
        holder = std::make_unique<SystemUrlLauncher>();
    return *holder;
}

void useUrlLauncher(std::unique_ptr<UrlLauncher> replacement)
{
    launcherHolder() = std::move(replacement);
}

} // namespace brantel
