#pragma once

#include <optional>
#include <type_traits>

namespace brantel {

// The `data` of a result wrapper answer, or an empty value when the answer has
// no body or the wrapper no data.
template<typename Wrapper>
auto dataOrEmpty(const std::optional<Wrapper> &answer) -> std::decay_t<decltype(*answer->data())>
{
    if (answer && answer->data())
        return *answer->data();
    return {};
}

} // namespace brantel
