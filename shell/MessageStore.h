/*
 * Declares the store through which C++ and QML show messages. C++ callers use the typed show
 * functions with an optional duration, QML calls the Text forms that take just a string, and both
 * paths meet in show(). Type and message stay readable and bindable besides the snackbar itself.
 */
#pragma once

#include "platform/DelayedReaction.h"
#include "shell/MessageType.h"

#include <QObject>
#include <QProperty>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace brantel {

class SnackbarQueue;

// Text form "MessageType.Error" and its like.
QString messageTypeText(MessageType type);

// The one channel of messages to the user: each shows a snackbar at the top
// of the window, the newest replacing any older one at once.
class MessageStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        brantel::messaging::MessageType type READ type NOTIFY typeChanged BINDABLE bindableType)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged BINDABLE bindableMessage)
public:
    using Duration = std::optional<std::chrono::milliseconds>;

    // The queue is kept by reference, so it has to outlive the store.
    explicit MessageStore(SnackbarQueue &snackbars, QObject *parent = nullptr);
    ~MessageStore() override;

    MessageType type() const { return m_type; }
    QBindable<MessageType> bindableType() { return &m_type; }
    QString message() const { return m_message; }
    QBindable<QString> bindableMessage() { return &m_message; }

    void show(const QString &message, Duration duration, MessageType type,
              std::function<void()> onTap, const QString &title);
    // A call without arguments shows the general error text; an empty duration leaves the choice
    // to the snackbar builders, which use their default.
    void showError(const std::optional<QString> &message = std::nullopt, Duration duration = {});
    void showSuccess(const QString &message, Duration duration = {},
                     std::function<void()> onTap = {});
    void showInfo(const QString &message, Duration duration = {});

    // A string from QML always fills the optional, so the general error text is not used on this
    // path, even for an empty message.
    Q_INVOKABLE void showErrorText(const QString &message) { showError(message); }
    Q_INVOKABLE void showSuccessText(const QString &message) { showSuccess(message); }
    Q_INVOKABLE void showInfoText(const QString &message) { showInfo(message); }

    Q_INVOKABLE void reset();

signals:
    void typeChanged();
    void messageChanged();

private:
    // Error is just the value before the first show(); reset() clears the text and leaves the type
    // as it was.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(MessageStore, MessageType, m_type, MessageType::Error,
                                         &MessageStore::typeChanged)
    Q_OBJECT_BINDABLE_PROPERTY(MessageStore, QString, m_message, &MessageStore::messageChanged)
    SnackbarQueue &m_snackbars;
    // Declared after m_message, which its callbacks read and clear, so it is built later and
    // destroyed earlier.
    DelayedReaction<QString> m_resetReaction;
};

} // namespace brantel
