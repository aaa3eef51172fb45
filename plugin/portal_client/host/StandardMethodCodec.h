#pragma once

#include "host/EncodableValue.h"
#include "host/MethodCall.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace portal_client::host {

// The host's standard encoding of method calls and their answers.
//
// A value is one tag byte and its payload; numbers are little-endian:
//   0 null, 1 true, 2 false, 3 int64 (8 bytes), 4 double (8 bytes, IEEE 754),
//   5 text (uint32 byte count, UTF-8), 6 list (uint32 count, values),
//   7 map (uint32 count, key and value of each entry).
// A method call is a text value (the method name) followed by one value (its arguments) and
// nothing after. A success answer is the byte 0 followed by its value; the not-implemented
// answer is an empty reply.
class StandardMethodCodec
{
public:
    static const StandardMethodCodec &instance();

    // Nothing for bytes that are not exactly one method call.
    std::optional<MethodCall> decodeMethodCall(std::span<const std::uint8_t> message) const;
    std::vector<std::uint8_t> encodeSuccessEnvelope(const EncodableValue &value) const;
};

} // namespace portal_client::host
