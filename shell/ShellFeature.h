#pragma once

#include <functional>

namespace brantel {

class FeatureRegistry;
class SessionResume;

// The objects under the app's services that the layers up to the shell hold: the navigator,
// the snackbar queue, the loading overlay and the shared REST client.
void registerShellInfrastructure(FeatureRegistry &registry);

// The shell's infrastructure, the app-wide stores of the shell, the splash service over the session
// it is handed, and the shell's QML types of "Brantel.Shell".
void registerShellFeature(FeatureRegistry &registry, std::function<SessionResume &()> session);

} // namespace brantel
