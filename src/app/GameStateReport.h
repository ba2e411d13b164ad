#pragma once

#include <nlohmann/json.hpp>

namespace app {

// The level controller's state as the driver's `state` reply shows it; null
// when no level controller is live (the logo scene).
nlohmann::json gameStateReport();

}  // namespace app
