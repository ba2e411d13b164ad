#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/image/Picture.h"
#include "engine/ui/Text.h"

namespace engine {
class Engine;
class Image;
class SceneObject;
}  // namespace engine

// Small helpers for building scene content in code: an object with its
// rectangle, an image, a text, a button.
namespace app {

// A new object under parent (a scene root object when parent is null) at pos with a rectangle of size.
engine::SceneObject* makeObject(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                engine::Vec2 pos, engine::Vec2 size = {100, 100});

// A picture by its resource name; null (drawn as a plain rectangle) while the art is missing.
engine::PicturePtr picture(engine::Engine& engine, const char* name);

// Adds an image showing sprite in color. raycast false lets presses through.
engine::Image* addImage(engine::SceneObject* obj, engine::PicturePtr sprite, engine::Color color,
                        bool raycast = false);

// Style of a text element.
struct TextStyle {
    float fontSize = 40;
    engine::Color color = engine::Color::black();
    engine::TextAlign align = engine::TextAlign::Center;
};

// A new object carrying a text.
engine::Text* makeText(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& text, TextStyle style = {});

// A small caption over a large value (style), centred at pos and width wide; the
// caption object is named name + "Caption". Returns the value's text.
engine::Text* makeCaptionedValue(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                 engine::Vec2 pos, float width, const std::string& caption, TextStyle style);

// A new object with an image and a button that calls onClick.
engine::SceneObject* makeButton(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                engine::Vec2 pos, engine::Vec2 size, engine::PicturePtr sprite,
                                engine::Color color, std::function<void()> onClick);

// A picture on top of a button (not catching presses), named after the button.
engine::Image* addIcon(engine::Engine& engine, engine::SceneObject* button, const char* pictureName,
                       engine::Vec2 size, engine::Color color);

// Colours of the game.
namespace colors {
inline constexpr engine::Color kHot{0.96f, 0.42f, 0.19f, 1};
inline constexpr engine::Color kCold{0.25f, 0.6f, 0.95f, 1};
inline constexpr engine::Color kInk{0.17f, 0.17f, 0.22f, 1};
inline constexpr engine::Color kButton{1.0f, 0.62f, 0.2f, 1};
inline constexpr engine::Color kPanel{1, 1, 1, 0.92f};
inline constexpr engine::Color kGlass{1, 1, 1, 0.95f};
}  // namespace colors

}  // namespace app
