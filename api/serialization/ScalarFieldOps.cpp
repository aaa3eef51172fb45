/*
 * Defines one named constant per scalar field type, each initialized from the ops that FieldOpsOf
 * supplies for that type.
 */
#include "api/serialization/Date.h"
#include "api/serialization/RecordSupport.h"

namespace brantel::api::fieldops {

const FieldOps optionalBool = FieldOpsOf<std::optional<bool>>::ops;
const FieldOps optionalInt = FieldOpsOf<std::optional<std::int64_t>>::ops;
const FieldOps optionalDouble = FieldOpsOf<std::optional<double>>::ops;
const FieldOps optionalString = FieldOpsOf<std::optional<std::string>>::ops;
// Instantiated for the plain type, which has no absent state, unlike the std::optional types
// around it.
const FieldOps requiredString = FieldOpsOf<std::string>::ops;
const FieldOps optionalDateTime = FieldOpsOf<std::optional<DateTime>>::ops;
const FieldOps optionalDate = FieldOpsOf<std::optional<Date>>::ops;
const FieldOps optionalJson = FieldOpsOf<std::optional<JsonValue>>::ops;

} // namespace brantel::api::fieldops
