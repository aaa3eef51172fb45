#pragma once

#include "api/serialization/CollectionBuilderFactory.h"
#include "api/serialization/JsonValue.h"
#include "api/serialization/ListBuilder.h"
#include "api/serialization/MapBuilder.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/SetBuilder.h"
#include "api/serialization/TypeError.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brantel::api {

// How one element type travels in std::any. A plain element refuses null.
template<class T> struct ElementCodec
{
    static T fromAny(std::any &&value)
    {
        if (!value.has_value())
            throw TypeError("A null element where a value is required");
        if (T *element = std::any_cast<T>(&value))
            return std::move(*element);
        throw TypeError("An element of an unexpected type");
    }
    static std::any toAny(const T &value) { return value; }
};

// A nullable element: null stays.
template<class T> struct ElementCodec<std::optional<T>>
{
    static std::optional<T> fromAny(std::any &&value)
    {
        if (!value.has_value())
            return std::nullopt;
        return ElementCodec<T>::fromAny(std::move(value));
    }
    static std::any toAny(const std::optional<T> &value)
    {
        return value ? std::any(*value) : std::any();
    }
};

// JSON values keep null as a value of their own.
template<> struct ElementCodec<JsonValue>
{
    static JsonValue fromAny(std::any &&value)
    {
        if (!value.has_value())
            return JsonValue();
        if (JsonValue *element = std::any_cast<JsonValue>(&value))
            return std::move(*element);
        throw TypeError("An element of an unexpected type");
    }
    static std::any toAny(const JsonValue &value) { return value; }
};

template<class C> const C &collectionFromAny(const std::any &value)
{
    if (const C *collection = std::any_cast<C>(&value))
        return *collection;
    throw TypeError("A value of an unexpected collection type");
}

// A list or a set: elements in order, no keys.
template<class T, class Collection, class Builder, CollectionBuilderFactory::Kind K>
class SequenceFactory final : public CollectionBuilderFactory
{
    class ErasedBuilder final : public ErasedCollectionBuilder
    {
    public:
        void add(std::any element) override
        {
            // The list's block grows by doubling, so an element may take two slots of it.
            ReadBudget::charge(2 * sizeof(T));
            m_builder.add(ElementCodec<T>::fromAny(std::move(element)));
        }
        void put(std::string, std::any) override { throw TypeError("A list or set has no keys"); }
        std::any build() override { return m_builder.build(); }

    private:
        Builder m_builder;
    };

public:
    Kind kind() const override { return K; }
    std::unique_ptr<ErasedCollectionBuilder> makeBuilder() const override
    {
        return std::make_unique<ErasedBuilder>();
    }
    void forEach(const std::any &collection, const Visitor &visit) const override
    {
        for (const T &item : collectionFromAny<Collection>(collection))
            visit(nullptr, ElementCodec<T>::toAny(item));
    }
};

template<class T>
using ListFactory
    = SequenceFactory<T, List<T>, ListBuilder<T>, CollectionBuilderFactory::Kind::List>;
template<class T>
using SetFactory = SequenceFactory<T, Set<T>, SetBuilder<T>, CollectionBuilderFactory::Kind::Set>;

template<class V> class MapFactory final : public CollectionBuilderFactory
{
    class Builder final : public ErasedCollectionBuilder
    {
    public:
        void add(std::any) override { throw TypeError("A map entry needs a key"); }
        void put(std::string key, std::any value) override
        {
            // An entry in the map's growing block and its index, each with the key.
            ReadBudget::charge(2 * sizeof(std::pair<std::string, V>) + heapBlockBytes(48)
                               + 2 * textHeapBytes(key.size()));
            m_builder.put(std::move(key), ElementCodec<V>::fromAny(std::move(value)));
        }
        std::any build() override { return m_builder.build(); }

    private:
        MapBuilder<V> m_builder;
    };

public:
    Kind kind() const override { return Kind::Map; }
    std::unique_ptr<ErasedCollectionBuilder> makeBuilder() const override
    {
        return std::make_unique<Builder>();
    }
    void forEach(const std::any &collection, const Visitor &visit) const override
    {
        for (const auto &entry : collectionFromAny<Map<V>>(collection))
            visit(&entry.first, ElementCodec<V>::toAny(entry.second));
    }
};

// A multimap: each key holds a list or set of values, kept as a map of those collections. The
// builder takes one (key, value) pair at a time; the walk visits each pair, keys in order.
template<class T, class Collection, class Builder>
class MultimapFactory final : public CollectionBuilderFactory
{
    class ErasedBuilder final : public ErasedCollectionBuilder
    {
    public:
        void add(std::any) override { throw TypeError("A multimap entry needs a key"); }
        void put(std::string key, std::any value) override
        {
            auto it = m_index.find(key);
            if (it == m_index.end()) {
                it = m_index.emplace(key, m_values.size()).first;
                m_values.emplace_back(std::move(key), Builder());
            }
            m_values[it->second].second.add(ElementCodec<T>::fromAny(std::move(value)));
        }
        std::any build() override
        {
            MapBuilder<Collection> map;
            for (auto &[key, builder] : m_values)
                map.put(key, builder.build());
            return map.build();
        }

    private:
        std::unordered_map<std::string, std::size_t> m_index;
        std::vector<std::pair<std::string, Builder>> m_values;
    };

public:
    Kind kind() const override { return Kind::Map; }
    std::unique_ptr<ErasedCollectionBuilder> makeBuilder() const override
    {
        return std::make_unique<ErasedBuilder>();
    }
    void forEach(const std::any &collection, const Visitor &visit) const override
    {
        for (const auto &entry : collectionFromAny<Map<Collection>>(collection)) {
            for (const T &item : entry.second)
                visit(&entry.first, ElementCodec<T>::toAny(item));
        }
    }
};

template<class T> using ListMultimapFactory = MultimapFactory<T, List<T>, ListBuilder<T>>;
template<class T> using SetMultimapFactory = MultimapFactory<T, Set<T>, SetBuilder<T>>;

// One factory of static lifetime, made on the first call: a registry's table holds this
// function, so a factory that is never looked up is never made.
template<class Factory> const CollectionBuilderFactory &factoryMadeOnFirstUse()
{
    static const Factory factory;
    return factory;
}

} // namespace brantel::api
