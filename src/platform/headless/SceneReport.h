#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace headless {

// Every live object of the loaded scenes in tree order, as the driver's `tree`
// reply lists them: path, active, self and the state of the components it has.
nlohmann::json describeTree(engine::Engine& engine);

// Every key of the settings store with its integer or text value.
nlohmann::json describeStore(engine::Engine& engine);

// A float as JSON in its shortest text form (0.1f reads 0.1, not 0.10000000149).
double jsonNumber(float value);

}  // namespace headless
