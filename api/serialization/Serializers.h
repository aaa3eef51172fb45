#pragma once

#include "api/serialization/Registry.h"

namespace brantel::api {

class RegistryBuilder;

// The base set, every record and wire enum serializer in ascending byte order of wire name, then
// the builder factories of the records' collection fields. Made on first use.
const Registry &generatedSerializers();

// generatedSerializers, then the factories of the collections that REST calls use directly,
// DateSerializer and the ISO 8601 date-time serializer. Made on first use.
const Registry &serializers();

// Generated from the record schemas.
void addGeneratedSerializers(RegistryBuilder &builder);
void addRestBuilderFactories(RegistryBuilder &builder);

} // namespace brantel::api
