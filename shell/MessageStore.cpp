/*
 * Turns a message into a snackbar and keeps its type and text as observable properties. The
 * showError, showSuccess and showInfo forms add a translated title and end in show(), which sets
 * the properties, builds the bar for the type and hands it to the queue. A change of the text also
 * notifies a delayed reaction that calls reset().
 */
#include "shell/MessageStore.h"

#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "platform/UrlLauncher.h"
#include "shell/Snackbars.h"

#include <QMetaEnum>

namespace brantel {

using namespace std::chrono_literals;

QString messageTypeText(MessageType type)
{
    // MessageType::Info gives "MessageType.Info"; a value outside the enum has no key, which
    // leaves "MessageType." alone.
    return QStringLiteral("MessageType.")
        + QLatin1String(QMetaEnum::fromType<MessageType>().valueToKey(int(type)));
}

MessageStore::MessageStore(SnackbarQueue &snackbars, QObject *parent)
    : QObject(parent)
    , m_snackbars(snackbars)
    , m_resetReaction([this] { return m_message.value(); }, 200ms,
                      [this](const QString &) { reset(); })
{
    connect(this, &MessageStore::messageChanged, this, [this] { m_resetReaction.changed(); });
    // A link the desktop could not open (no browser, no mail program) is named to the user.
    setLinkFailureReporter([this](const QUrl &url) {
        showError(KitLocale::translate(QStringLiteral("link_not_opened"))
                      .replace(QStringLiteral("@LINK"), url.toDisplayString()));
    });
}

MessageStore::~MessageStore()
{
    // The reporter captures this store, so it is taken out here; a link failing later would
    // otherwise call into a destroyed object.
    setLinkFailureReporter({});
}

void MessageStore::show(const QString &message, Duration duration, MessageType type,
                        std::function<void()> onTap, const QString &title)
{
    // The type is set before the text, so that a handler of messageChanged already reads the type
    // that belongs to the new message.
    m_type = type;
    m_message = message;
    Snackbar snackbar;
    switch (type) {
    case MessageType::Error:
        snackbar = buildErrorSnackbar(duration, message, std::move(onTap), title);
        break;
    case MessageType::Success:
        snackbar = buildSuccessSnackbar(duration, message, std::move(onTap), title);
        break;
    case MessageType::Info:
        snackbar = buildInfoSnackbar(duration, message, std::move(onTap), title);
        break;
    }
    m_snackbars.closeAll();
    m_snackbars.show(std::move(snackbar));
}

void MessageStore::showError(const std::optional<QString> &message, Duration duration)
{
    // Only a missing text is replaced by the general one; an empty text that is present goes
    // through as it is.
    show(message.value_or(KitLocale::translate(QStringLiteral("error_message"))), duration,
         MessageType::Error, {}, KitLocale::translate(QStringLiteral("error_title")));
}

void MessageStore::showSuccess(const QString &message, Duration duration,
                               std::function<void()> onTap)
{
    show(message, duration, MessageType::Success, std::move(onTap),
         KitLocale::translate(QStringLiteral("success_title")));
}

void MessageStore::showInfo(const QString &message, Duration duration)
{
    show(message, duration, MessageType::Info, {},
         KitLocale::translate(QStringLiteral("info_title")));
}

void MessageStore::reset()
{
    // With the text empty again, the same message shown a second time counts as a change and emits
    // messageChanged once more.
    m_message = QString();
}

} // namespace brantel
