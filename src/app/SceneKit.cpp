/*
 * Builds scene objects by stacking small steps: makeObject creates the object and its rectangle,
 * and the other helpers add an image, a text or a button to such an object. They return raw
 * pointers to what was added, so that the caller can go on setting fields such as a pivot or a
 * fill method.
 */
#include "app/SceneKit.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

engine::SceneObject* makeObject(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                engine::Vec2 pos, engine::Vec2 size) {
    auto* obj = engine.createObject(name, parent);
    obj->localPosition = {pos.x, pos.y, 0};
    obj->size = size;
    return obj;
}

engine::PicturePtr picture(engine::Engine& engine, const char* name) { return engine.resources().picture(name); }

engine::Image* addImage(engine::SceneObject* obj, engine::PicturePtr sprite, engine::Color color, bool raycast) {
    auto* img = obj->addComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* makeText(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& text, TextStyle style) {
    auto* obj = makeObject(engine, name, parent, pos, size);
    auto* t = obj->addComponent<engine::Text>();
    t->text = text;
    t->fontSize = style.fontSize;
    t->color = style.color;
    t->align = style.align;
    return t;
}

engine::Text* makeCaptionedValue(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                 engine::Vec2 pos, float width, const std::string& caption, TextStyle style) {
    const float size = style.fontSize;
    TextStyle small = style;
    // With a font size of 40 at y = 100, the caption gets size 18 and sits at y = 122 in a box
    // 23.4 high, while the value sits at y = 92 in a box 48 high. An opaque style colour gives a
    // caption of alpha 0.75.
    small.fontSize = size * 0.45f;
    small.color.a *= 0.75f;
    makeText(engine, name + "Caption", parent, {pos.x, pos.y + size * 0.55f}, {width, small.fontSize * 1.3f}, caption,
             small);
    // The value starts empty; the caller writes it through the returned text.
    return makeText(engine, name, parent, {pos.x, pos.y - size * 0.2f}, {width, size * 1.2f}, "", style);
}

engine::SceneObject* makeButton(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                engine::Vec2 pos, engine::Vec2 size, engine::PicturePtr sprite,
                                engine::Color color, std::function<void()> onClick) {
    auto* obj = makeObject(engine, name, parent, pos, size);
    // The image has to be a raycast target here, unlike addImage's default, for the button to
    // receive presses.
    addImage(obj, std::move(sprite), color, true);
    obj->addComponent<engine::Button>()->addListener(std::move(onClick));
    return obj;
}

engine::Image* addIcon(engine::Engine& engine, engine::SceneObject* button, const char* pictureName,
                       engine::Vec2 size, engine::Color color) {
    auto* icon = makeObject(engine, button->name() + "Icon", button, {0, 0}, size);
    // Leaves raycast at its default of false, so a press on the icon reaches the button beneath
    // it.
    return addImage(icon, picture(engine, pictureName), color);
}

}  // namespace app
