/*
 * Describes the scene and the settings store as JSON. describeTree visits the objects and
 * describeObject adds a key just for the components an object has, so a reader must expect absent
 * keys. Floats go through jsonNumber to keep their output short.
 */
#include "platform/headless/SceneReport.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/DecimalText.h"
#include "engine/sound/SoundSource.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace headless {

double jsonNumber(float value) {
    // Infinity and NaN skip the text conversion; the JSON library writes them as null.
    if (!std::isfinite(value)) return value;
    char buf[32];
    // Widening 0.1f directly would expose its binary error, so the shortest float text "0.1" is
    // parsed again as a double. The shortest form of a float fits the buffer easily.
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return engine::parseDouble(std::string_view(buf, static_cast<std::size_t>(end - buf))).value_or(0);
}

namespace {

nlohmann::json vec3(const engine::Vec3& v) { return {jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z)}; }

nlohmann::json color(const engine::Color& c) {
    return {jsonNumber(c.r), jsonNumber(c.g), jsonNumber(c.b), jsonNumber(c.a)};
}

nlohmann::json image(const engine::Image& img) {
    return {{"sprite", img.sprite ? nlohmann::json(img.sprite->name) : nlohmann::json(nullptr)},
            {"color", color(img.color)},
            {"fill", jsonNumber(img.fillAmount())},
            {"drawn", img.enabled()}};
}

nlohmann::json describeObject(engine::SceneObject& obj) {
    nlohmann::json o{{"path", obj.path()}, {"active", obj.activeInHierarchy()}, {"self", obj.activeSelf()}};
    // If an object has both components, the Text wins.
    if (auto* t = obj.getComponent<engine::Text>())
        o["text"] = t->text;
    else if (auto* f = obj.getComponent<engine::InputField>())
        o["text"] = f->text;
    if (auto* img = obj.getComponent<engine::Image>()) o["image"] = image(*img);
    if (auto* g = obj.getComponent<engine::GroupFader>()) o["alpha"] = jsonNumber(g->alpha);
    if (auto* s = obj.getComponent<engine::SoundSource>()) {
        o["volume"] = jsonNumber(s->volume());
        o["playing"] = s->isPlaying();
    }
    o["pos"] = vec3(obj.localPosition);
    o["scale"] = vec3(obj.localScale);
    o["rot"] = jsonNumber(obj.localRotation.z);
    return o;
}

}  // namespace

nlohmann::json describeTree(engine::Engine& engine) {
    // Starting from an array makes a scene without objects read [] and not null.
    nlohmann::json objects = nlohmann::json::array();
    engine.forEachObject([&](engine::SceneObject& obj) { objects.push_back(describeObject(obj)); });
    return objects;
}

nlohmann::json describeStore(engine::Engine& engine) {
    // An empty store likewise reads {}.
    nlohmann::json store = nlohmann::json::object();
    // The lambda captures the key under a new name because C++17 does not allow capturing a
    // structured binding directly.
    for (auto& [key, value] : engine.store().entries())
        std::visit([&, &k = key](const auto& v) { store[k] = v; }, value);
    return store;
}

}  // namespace headless
