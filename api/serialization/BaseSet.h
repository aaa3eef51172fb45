#pragma once

namespace brantel::api {

class RegistryBuilder;

// The serializers every registry starts from: bool, int, double, String, Json (raw JSON value),
// DateTime as microseconds since the epoch, and the List, Set and Map readers and writers that
// take their builders from the registry's factory table.
void addBaseSet(RegistryBuilder &builder);

} // namespace brantel::api
