#pragma once

namespace brantel::api {

class RegistryBuilder;

// The serializers every registry starts from: bool, int, double, String, Json (raw JSON value),
// DateTime as microseconds since the epoch, and the List, Set and Map readers and writers that
// take their builders from the registry's factory table; then BigInt, Duration (microseconds),
// Uri, RegExp, UInt8List (base64), Int32, Int64, Null and num (any number), and the factories
// of List and Map without type parameters, whose elements are raw JSON values.
void addBaseSet(RegistryBuilder &builder);

} // namespace brantel::api
