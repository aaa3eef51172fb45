#pragma once

#include "platform/Navigator.h"

#include <vector>

namespace brantel {

inline constexpr char initialRoute[] = "/splash";

// The named routes whose pages the app has, in the app's route order, and
// "/error" as the last entry.
std::vector<Navigator::Route> appRoutes();
Navigator::Route unknownRoute();

} // namespace brantel
