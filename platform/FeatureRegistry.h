#pragma once

#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brantel {

// What each layer and feature offers the app: its services and how they are made, the routes
// of its pages, its QML types and what it wires once every service is in place. The app's
// composition puts the services and routes in place in its own order.
class FeatureRegistry final
{
public:
    template<typename T> void eager(std::function<std::unique_ptr<T>()> make)
    {
        offer(typeid(T), ServiceLocator::Kind::Eager,
              [make = std::move(make)](ServiceLocator &l) { l.registerSingleton(make()); });
    }
    template<typename T> void eager()
    {
        eager<T>([] { return std::make_unique<T>(); });
    }
    template<typename T> void lazy(std::function<std::unique_ptr<T>()> make)
    {
        offer(typeid(T), ServiceLocator::Kind::Lazy,
              [make = std::move(make)](ServiceLocator &l) { l.registerLazySingleton<T>(make); });
    }
    template<typename T> void lazy()
    {
        lazy<T>([] { return std::make_unique<T>(); });
    }

    // An object the app's machinery stands on rather than a service of the app (the modal
    // stack, the REST client): made on its first lookup, registered before every service and
    // outside the registration order.
    template<typename T> void infrastructure(std::function<std::unique_ptr<T>()> make)
    {
        m_infrastructure.push_back(
            [make = std::move(make)](ServiceLocator &l) { l.registerInfrastructure<T>(make); });
    }
    template<typename T> void infrastructure()
    {
        infrastructure<T>([] { return std::make_unique<T>(); });
    }

    void route(const QString &name, const QUrl &page);
    void qmlTypes(std::function<void()> registration);
    // Runs after every service is registered, in the order the offers were made.
    void whenReady(std::function<void(ServiceLocator &)> wiring);

    // Registers the offered infrastructure only, in the order of the offers.
    void registerInfrastructure(ServiceLocator &locator) const;
    // Registers the infrastructure, then the offered services in the order given by class name
    // without namespace (an entry without an offer is skipped), then runs the wiring. An offer
    // missing from the order or of another kind than its entry fails.
    void registerServices(ServiceLocator &locator,
                          const std::vector<ServiceLocator::Registration> &order) const;
    // The offered routes in the order of the names; an offer missing from it fails.
    std::vector<Navigator::Route> routes(const std::vector<QString> &order) const;
    void registerQmlTypes() const;

private:
    struct Service
    {
        std::string typeName;
        ServiceLocator::Kind kind;
        std::function<void(ServiceLocator &)> add;
    };

    void offer(const std::type_info &type, ServiceLocator::Kind kind,
               std::function<void(ServiceLocator &)> add);

    std::vector<std::function<void(ServiceLocator &)>> m_infrastructure;
    std::vector<Service> m_services;
    std::vector<Navigator::Route> m_routes;
    std::vector<std::function<void()>> m_qmlTypes;
    std::vector<std::function<void(ServiceLocator &)>> m_wiring;
};

} // namespace brantel
