#pragma once

#include "net/TransportError.h"
#include "platform/Navigator.h"
#include "platform/PlatformServices.h"
#include "platform/ServiceLocator.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"

#include <qcoro/qcorotask.h>

namespace brantel {

// Leaves the current page after a completed action. The kit's back step would only close a
// message bar that happens to show, and leave the page open.
inline void leavePage()
{
    if (navigator().canPop())
        navigator().pop();
}

// Closes the sheet or dialog on top, whatever message bar shows.
inline void closeTopModal()
{
    if (ModalStack::instance().count() > 0)
        ModalStack::instance().closeTop();
}

// One account request under the loading overlay: a failure shows its text and goes on to the
// caller.
template<typename T> QCoro::Task<T> sendShowingFailure(QCoro::Task<T> request)
{
    try {
        co_return co_await withLoading(std::move(request));
    } catch (const TransportError &failure) {
        serviceLocator().get<MessageStore>().showError(failure.text());
        throw;
    }
}

} // namespace brantel
