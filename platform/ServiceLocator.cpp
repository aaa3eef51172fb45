#include "platform/ServiceLocator.h"

#include <cxxabi.h>

namespace brantel {

std::string demangledTypeName(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

ServiceLocator::~ServiceLocator()
{
    clear();
}

void ServiceLocator::add(const std::type_info &type, Kind kind, std::shared_ptr<void> object,
                         std::function<std::shared_ptr<void>()> factory, bool infrastructure)
{
    if (m_entries.contains(type))
        throw ServiceLocatorError(demangledTypeName(type) + " is already registered");
    if (object) {
        m_made.push_back(object);
        m_madeNames.push_back(demangledTypeName(type));
    }
    m_entries.emplace(type, Entry {kind, std::move(object), std::move(factory), infrastructure});
    if (infrastructure)
        m_infrastructureNames.push_back(demangledTypeName(type));
    else
        m_registrations.push_back({demangledTypeName(type), kind});
}

void *ServiceLocator::lookUp(const std::type_info &type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw ServiceLocatorError(demangledTypeName(type) + " is not registered");
    if (m_clearing)
        throw ServiceLocatorError(demangledTypeName(type) + " looked up while the locator closes");
    if (it->second.object)
        return it->second.object.get();
    if (it->second.making)
        throw ServiceLocatorError("Cyclic lookup while making " + demangledTypeName(type));

    it->second.making = true;
    std::shared_ptr<void> made;
    try {
        // The factory may look up and so register-make other types: the map
        // can rehash, so the entry is found again afterwards.
        auto factory = it->second.factory;
        made = factory();
    } catch (...) {
        m_entries.at(type).making = false;
        throw;
    }
    Entry &entry = m_entries.at(type);
    entry.making = false;
    if (!made)
        throw ServiceLocatorError("The factory of " + demangledTypeName(type) + " made nothing");
    entry.object = made;
    m_made.push_back(std::move(made));
    if (!entry.infrastructure)
        m_madeNames.push_back(demangledTypeName(type));
    return entry.object.get();
}

void ServiceLocator::clear()
{
    m_clearing = true;
    for (auto &entry : m_entries)
        entry.second.object.reset();
    while (!m_made.empty())
        m_made.pop_back();
    m_entries.clear();
    m_registrations.clear();
    m_infrastructureNames.clear();
    m_madeNames.clear();
    m_clearing = false;
}

namespace {
ServiceLocator &processLocator()
{
    static ServiceLocator locator;
    return locator;
}
ServiceLocator *g_current = nullptr;
} // namespace

ServiceLocator &serviceLocator()
{
    return g_current ? *g_current : processLocator();
}

ServiceLocatorScope::ServiceLocatorScope(ServiceLocator &locator)
    : m_previous(g_current)
{
    g_current = &locator;
}

ServiceLocatorScope::~ServiceLocatorScope()
{
    g_current = m_previous;
}

} // namespace brantel
