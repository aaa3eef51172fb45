#pragma once

#include <functional>

namespace brantel {

class FeatureRegistry;
class SessionResume;

// The app-wide stores of the shell, the splash service over the session it is handed, and
// the shell's QML types of "Brantel.Shell".
void registerShellFeature(FeatureRegistry &registry, std::function<SessionResume &()> session);

} // namespace brantel
