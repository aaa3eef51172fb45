#pragma once

#include "platform/FeatureRegistry.h"

namespace brantel {

class ServiceLocator;

// Every layer's and feature's offers, wired to each other where one feature hands another
// what it needs; the getters look up the locator's objects when they are first made.
FeatureRegistry appFeatures(ServiceLocator &locator);

// The QML types of the whole app, once per process.
void registerAppQmlTypes();

} // namespace brantel
