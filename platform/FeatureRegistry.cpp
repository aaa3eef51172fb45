/*
 * Collects what features offer as stored callbacks and plays them back on request. Offering only
 * appends to a list; nothing is built or registered until a register method runs. Services are
 * matched to the given order by class name without namespace and routes by name, so offers must be
 * made before the matching call.
 */
#include "platform/FeatureRegistry.h"

#include <algorithm>

namespace brantel {

void FeatureRegistry::offer(const std::type_info &type, ServiceLocator::Kind kind,
                            std::function<void(ServiceLocator &)> add)
{
    // The order lists bare class names, so all up to the last "::" is cut: "brantel::Clipboard"
    // becomes "Clipboard".
    std::string name = demangledTypeName(type);
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    m_services.push_back({std::move(name), kind, std::move(add)});
}

void FeatureRegistry::route(const QString &name, const QUrl &page)
{
    m_routes.push_back({name, page});
}

void FeatureRegistry::qmlTypes(std::function<void()> registration)
{
    m_qmlTypes.push_back(std::move(registration));
}

void FeatureRegistry::whenReady(std::function<void(ServiceLocator &)> wiring)
{
    m_wiring.push_back(std::move(wiring));
}

void FeatureRegistry::registerInfrastructure(ServiceLocator &locator) const
{
    for (const auto &add : m_infrastructure)
        add(locator);
}

void FeatureRegistry::registerServices(ServiceLocator &locator,
                                       const std::vector<ServiceLocator::Registration> &order) const
{
    // Every offer is checked before the first registration, so a mismatch throws while the locator
    // is still untouched.
    for (const Service &service : m_services) {
        const auto entry = std::find_if(order.begin(), order.end(), [&](const auto &e) {
            return e.typeName == service.typeName;
        });
        if (entry == order.end())
            throw ServiceLocatorError(service.typeName + " has no place in the registration order");
        if (entry->kind != service.kind)
            throw ServiceLocatorError(service.typeName + " is offered as another kind");
    }
    registerInfrastructure(locator);
    // An eager service is built as its callback runs, so this is also the construction order of
    // eager services. Of two offers with one name, the first is used.
    for (const auto &entry : order) {
        const auto offered = std::find_if(m_services.begin(), m_services.end(), [&](const auto &s) {
            return s.typeName == entry.typeName;
        });
        if (offered != m_services.end())
            offered->add(locator);
    }
    for (const auto &wiring : m_wiring)
        wiring(locator);
}

std::vector<Navigator::Route> FeatureRegistry::routes(const std::vector<QString> &order) const
{
    for (const auto &route : m_routes) {
        if (std::find(order.begin(), order.end(), route.name) == order.end())
            throw std::logic_error(route.name.toStdString() + " has no place in the route table");
    }
    std::vector<Navigator::Route> ordered;
    // With the names A, B, C and offers C then A, the result is A, C.
    for (const QString &name : order) {
        const auto offered
            = std::find_if(m_routes.begin(), m_routes.end(),
                           [&](const Navigator::Route &r) { return r.name == name; });
        if (offered != m_routes.end())
            ordered.push_back(*offered);
    }
    return ordered;
}

void FeatureRegistry::registerQmlTypes() const
{
    for (const auto &registration : m_qmlTypes)
        registration();
}

} // namespace brantel
