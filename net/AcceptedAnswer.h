#pragma once

#include "api/records/result/ApiResultStatus.h"
#include "net/Failures.h"
#include "net/RestCall.h"
#include "platform/KitLocale.h"

#include <utility>

#include <qcoro/qcorotask.h>

namespace brantel {

// An answer whose envelope says the backend did not do it fails like a refused request, with
// the envelope's message, so that it is never taken for a success. A write is done only on a
// status whose success flag is set; a read without a body, a status or a flag gives no data.
template<typename Wrapper> void throwWhenRefused(const RestResponse<Wrapper> &answer)
{
    const bool hasStatus = answer.data && answer.data->status();
    if (answer.write && (!hasStatus || !answer.data->status()->success()))
        throw TransportError(TransportErrorKind::BadResponse, answer.response.request,
                             answer.response,
                             KitLocale::translate(QStringLiteral("generic_network_error")));
    if (!hasStatus)
        return;
    const auto &status = *answer.data->status();
    if (status.success().value_or(true))
        return;
    const auto &message = status.message();
    throw ApiException(message && !message->empty()
                           ? QString::fromStdString(*message)
                           : KitLocale::translate(QStringLiteral("error_message")),
                       answer.response.status, answer.response.request);
}

// The request's answer; one whose envelope says the backend did not do it fails there.
template<typename Wrapper>
QCoro::Task<RestResponse<Wrapper>> accepted(QCoro::Task<RestResponse<Wrapper>> request)
{
    RestResponse<Wrapper> answer = co_await std::move(request);
    throwWhenRefused(answer);
    co_return answer;
}

} // namespace brantel
