#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace brantel {

// Demangled name of a type, for registration lists and lookup errors.
std::string demangledTypeName(const std::type_info &type);

class ServiceLocatorError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// One object per type for the life of the process. Eager singletons are handed
// over already made; lazy ones are made by their factory on the first lookup,
// depth first when that factory looks up further lazy types.
class ServiceLocator final
{
public:
    enum class Kind { Eager, Lazy };

    struct Registration
    {
        std::string typeName;
        Kind kind;
        bool operator==(const Registration &) const = default;
    };

    ServiceLocator() = default;
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    template<typename T> void registerSingleton(std::unique_ptr<T> object)
    {
        if (!object)
            throw ServiceLocatorError("Cannot register a null " + demangledTypeName(typeid(T)));
        add(typeid(T), Kind::Eager, std::shared_ptr<void>(std::move(object)), {});
    }

    template<typename T> void registerLazySingleton(std::function<std::unique_ptr<T>()> factory)
    {
        add(typeid(T), Kind::Lazy, {}, [factory = std::move(factory)]() -> std::shared_ptr<void> {
            return std::shared_ptr<T>(factory());
        });
    }

    template<typename T> void registerLazySingleton()
    {
        registerLazySingleton<T>([] { return std::make_unique<T>(); });
    }

    // An object the app's machinery stands on (the modal stack, the REST client), made on the
    // first lookup. It is kept out of registrations() and madeTypeNames(), which list the app's
    // ordered services only.
    template<typename T> void registerInfrastructure(std::function<std::unique_ptr<T>()> factory)
    {
        add(
            typeid(T), Kind::Lazy, {},
            [factory = std::move(factory)]() -> std::shared_ptr<void> {
                return std::shared_ptr<T>(factory());
            },
            true);
    }

    template<typename T> T &get() { return *static_cast<T *>(lookUp(typeid(T))); }

    template<typename T> bool isRegistered() const { return m_entries.contains(typeid(T)); }

    // True once the object exists: always for eager types, after the first
    // lookup for lazy ones.
    template<typename T> bool isMade() const
    {
        const auto it = m_entries.find(typeid(T));
        return it != m_entries.end() && it->second.object != nullptr;
    }

    const std::vector<Registration> &registrations() const { return m_registrations; }
    const std::vector<std::string> &infrastructureNames() const { return m_infrastructureNames; }

    // Types whose objects exist, in the order they were made.
    const std::vector<std::string> &madeTypeNames() const { return m_madeNames; }

    // Drops every object, newest first. Only the process end and tests call it.
    void clear();

private:
    struct Entry
    {
        Kind kind;
        std::shared_ptr<void> object;
        std::function<std::shared_ptr<void>()> factory;
        bool infrastructure = false;
        bool making = false;
    };

    void add(const std::type_info &type, Kind kind, std::shared_ptr<void> object,
             std::function<std::shared_ptr<void>()> factory, bool infrastructure = false);
    void *lookUp(const std::type_info &type);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<Registration> m_registrations;
    std::vector<std::string> m_infrastructureNames;
    // Objects in the order they were made, so that clear() can undo it.
    std::vector<std::shared_ptr<void>> m_made;
    std::vector<std::string> m_madeNames;
    bool m_clearing = false;
};

// The app-wide locator. Tests put a fresh one in place with ServiceLocatorScope.
ServiceLocator &serviceLocator();

class ServiceLocatorScope final
{
public:
    explicit ServiceLocatorScope(ServiceLocator &locator);
    ~ServiceLocatorScope();
    ServiceLocatorScope(const ServiceLocatorScope &) = delete;
    ServiceLocatorScope &operator=(const ServiceLocatorScope &) = delete;

private:
    ServiceLocator *m_previous;
};

} // namespace brantel
