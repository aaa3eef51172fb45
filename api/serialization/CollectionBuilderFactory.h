#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace brantel::api {

// A list, set or map builder of one element type, seen through values in std::any: an empty
// std::any stands for a null element.
class ErasedCollectionBuilder
{
public:
    virtual ~ErasedCollectionBuilder() = default;
    virtual void add(std::any element) = 0;
    virtual void put(std::string key, std::any value) = 0;
    virtual std::any build() = 0;
};

// Entered in the registry under a collection's full type: makes empty builders of that type and
// walks built collections of it for the writer.
class CollectionBuilderFactory
{
public:
    enum class Kind { List, Set, Map };
    using Visitor = std::function<void(const std::string *key, std::any element)>;

    virtual ~CollectionBuilderFactory() = default;
    virtual Kind kind() const = 0;
    virtual std::unique_ptr<ErasedCollectionBuilder> makeBuilder() const = 0;
    // Fails with TypeError when the value is not a collection of this type.
    virtual void forEach(const std::any &collection, const Visitor &visit) const = 0;
};

} // namespace brantel::api
