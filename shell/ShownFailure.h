#pragma once

#include "net/TransportError.h"
#include "net/UsableId.h"
#include "shell/MessageStore.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace brantel {

// A failed request whose text the user has already seen: it still ends what the caller was
// doing, but whoever receives it shows nothing more (an action started without waiting only
// logs it).
class ShownFailure final : public std::runtime_error
{
public:
    explicit ShownFailure(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// Awaits a request; a failure shows its text and then ends the caller as a ShownFailure.
template<typename T> QCoro::Task<T> showingFailure(MessageStore &messages, QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const TransportError &failure) {
        messages.showError(failure.text());
        throw ShownFailure(failure.text());
    }
}

} // namespace brantel
