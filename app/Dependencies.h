#pragma once

namespace brantel {

class ServiceLocator;

// Fills the locator once at start-up, in the app's fixed registration order:
// the eager stores are made and registered on the spot, every other store,
// view model and service gets a lazy factory.
void registerDependencies(ServiceLocator &locator);

} // namespace brantel
