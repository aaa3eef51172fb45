#include "api/serialization/Serializers.h"

#include "api/serialization/BaseSet.h"
#include "api/serialization/DateSerializer.h"
#include "api/serialization/Iso8601DateTimeSerializer.h"
#include "api/serialization/RegistryBuilder.h"

namespace brantel::api {

namespace {

void addBaseAndGenerated(RegistryBuilder &builder)
{
    addBaseSet(builder);
    addGeneratedSerializers(builder);
}

} // namespace

const Registry &generatedSerializers()
{
    static const Registry registry = [] {
        RegistryBuilder builder;
        addBaseAndGenerated(builder);
        return builder.build();
    }();
    return registry;
}

const Registry &serializers()
{
    // Filled as generatedSerializers is, not copied from it: the app asks for this registry
    // only, and a second set of tables would stay for nothing.
    static const Registry registry = [] {
        RegistryBuilder builder;
        addBaseAndGenerated(builder);
        addRestBuilderFactories(builder);
        builder.add(DateSerializer::instance());
        builder.add(Iso8601DateTimeSerializer::instance());
        return builder.build();
    }();
    return registry;
}

} // namespace brantel::api
