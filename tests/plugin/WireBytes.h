#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// Messages of the host's standard codec, spelled out byte by byte so that the tests pin the wire
// format instead of trusting the library's own encoder.
namespace wire {

using Bytes = std::vector<std::uint8_t>;

Bytes null();
Bytes boolean(bool value);
Bytes int64(std::int64_t value);
Bytes float64(double value);
Bytes text(std::string_view value);
Bytes list(std::initializer_list<Bytes> elements);
Bytes map(std::initializer_list<std::pair<Bytes, Bytes>> entries);

Bytes methodCall(std::string_view name, const Bytes &arguments = null());
Bytes success(const Bytes &value);

} // namespace wire
