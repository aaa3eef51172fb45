#pragma once

#include "platform/FeatureRegistry.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"

#include <initializer_list>

namespace brantel::test {

// The app-wide state of one test in one place: a fresh service locator in place, with the
// infrastructure of the given layers registered (e.g. registerKitInfrastructure), cleared
// while it is still in place when the test ends. A test that registers the app's services
// (registerDependencies) passes no layers: they bring their infrastructure with them.
class AppStateScope final
{
public:
    using Layer = void (*)(FeatureRegistry &);

    explicit AppStateScope(std::initializer_list<Layer> layers = {})
    {
        FeatureRegistry registry;
        for (Layer layer : layers)
            layer(registry);
        registry.registerInfrastructure(m_locator);
    }
    ~AppStateScope() { m_locator.clear(); }
    AppStateScope(const AppStateScope &) = delete;
    AppStateScope &operator=(const AppStateScope &) = delete;

    ServiceLocator &locator() { return m_locator; }
    template<typename T> T &get() { return m_locator.get<T>(); }
    // The window's route stack and snackbars of this test's app (the shell's infrastructure).
    Navigator &navigator() { return m_locator.get<Navigator>(); }
    SnackbarQueue &snackbars() { return m_locator.get<SnackbarQueue>(); }

private:
    ServiceLocator m_locator;
    ServiceLocatorScope m_scope {m_locator};
};

} // namespace brantel::test
