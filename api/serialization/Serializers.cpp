#include "api/serialization/Serializers.h"

#include "api/serialization/BaseSet.h"
#include "api/serialization/DateSerializer.h"
#include "api/serialization/Iso8601DateTimeSerializer.h"
#include "api/serialization/RegistryBuilder.h"

namespace brantel::api {

const Registry &generatedSerializers()
{
    static const Registry registry = [] {
        RegistryBuilder builder;
        addBaseSet(builder);
        addGeneratedSerializers(builder);
        return builder.build();
    }();
    return registry;
}

const Registry &serializers()
{
    static const Registry registry = [] {
        RegistryBuilder builder(generatedSerializers());
        addRestBuilderFactories(builder);
        builder.add(DateSerializer::instance());
        builder.add(Iso8601DateTimeSerializer::instance());
        return builder.build();
    }();
    return registry;
}

} // namespace brantel::api
