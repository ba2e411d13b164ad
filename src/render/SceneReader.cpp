#include "render/SceneReader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GroupFader.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "render/Letterbox.h"

namespace render {

namespace {

constexpr float kFieldPadding = 12;
constexpr std::int64_t kCaretBlinkNs = 500'000'000;
const engine::Color kPlaceholderColor{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kGuiButtonColor{0.15f, 0.15f, 0.15f, 0.85f};

LocalRect localRectOf(const engine::SceneObject& obj) {
    float x0 = -obj.pivot.x * obj.size.x, y0 = -obj.pivot.y * obj.size.y;
    return {x0, y0, x0 + obj.size.x, y0 + obj.size.y};
}

void addPlain(DisplayList& out, const Affine& t, const LocalRect& r, engine::Color c, float alpha) {
    DrawItem& item = out.items.emplace_back();
    item.toCanvas = t;
    item.rect = r;
    item.color = c;
    item.alpha = alpha;
}

DrawItem& addText(DisplayList& out, std::string_view text, const Affine& t, const LocalRect& r, engine::Color c,
                  float fontSize, engine::TextAlign align, float alpha) {
    DrawItem& item = out.addText(text);
    item.toCanvas = t;
    item.rect = r;
    item.color = c;
    item.fontSize = fontSize;
    item.align = align;
    item.alpha = alpha;
    return item;
}

struct Reader {
    engine::Engine& engine;
    DisplayList& out;
    bool caretOn;

    void field(const engine::InputField& f, const LocalRect& r, const Affine& t, float alpha) {
        LocalRect inner{r.x0 + kFieldPadding, r.y0, r.x1 - kFieldPadding, r.y1};
        bool empty = f.text.empty();
        DrawItem& item = addText(out, empty ? f.placeholder : f.text, t, inner,
                                 empty ? kPlaceholderColor : engine::Color::black(), (r.y1 - r.y0) * 0.5f,
                                 engine::TextAlign::Left, alpha);
        item.role = empty ? TextRole::Placeholder : TextRole::Field;
        item.caret = f.focused && caretOn;
    }

    void components(const engine::SceneObject& obj, const Affine& t, float alpha) {
        LocalRect r = localRectOf(obj);
        for (const auto& c : obj.components()) {
            if (!c->alive() || !c->enabled()) continue;
            if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
                DrawItem& item = out.items.emplace_back();
                item.toCanvas = t;
                item.rect = r;
                item.color = img->color;
                item.alpha = alpha;
                item.picture = img->sprite;
                item.fill = img->fillMethod;
                item.amount = img->fillAmount();
                item.clockwise = img->fillClockwise;
            } else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
                addText(out, text->text, t, r, text->color, text->fontSize, text->align, alpha).richText =
                    text->richText;
            } else if (auto* f = dynamic_cast<const engine::InputField*>(c.get())) {
                field(*f, r, t, alpha);
            }
        }
    }

    void tree(const engine::SceneObject& obj, const Affine& parent, float parentAlpha) {
        if (!obj.activeSelf() || obj.destroyed()) return;
        float alpha = parentAlpha;
        if (auto* fader = obj.getComponent<engine::GroupFader>(); fader && fader->enabled())
            alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
        if (alpha <= 0) return;  // a faded-out group hides its whole subtree
        Affine t = parent.then(localTransform(obj));
        components(obj, t, alpha);
        for (const auto& child : obj.children()) tree(*child, t, alpha);
    }

    // Immediate-mode items are placed in screen pixels of the device's screen size.
    void gui() {
        engine::Vec2 screen = engine.device().screenSize;
        if (screen.x <= 0 || screen.y <= 0) return;
        float kx = kCanvasWidth / screen.x, ky = kCanvasHeight / screen.y;
        for (const auto& item : engine.gui().items()) {
            float x0 = item.rect.x * kx - kCanvasWidth / 2, top = kCanvasHeight / 2 - item.rect.y * ky;
            LocalRect r{x0, top - item.rect.height * ky, x0 + item.rect.width * kx, top};
            if (item.isButton) addPlain(out, {}, r, kGuiButtonColor, 1);
            addText(out, item.label, {}, r, engine::Color::white(), std::min((r.y1 - r.y0) * 0.5f, 32.0f),
                    item.isButton ? engine::TextAlign::Center : engine::TextAlign::Left, 1);
        }
    }

    void overlays() {
        for (const auto& [id, layer] : engine.overlays().layers())
            for (const auto& item : layer.items) {
                LocalRect r{item.rect.x, item.rect.y, item.rect.x + item.rect.width, item.rect.y + item.rect.height};
                if (item.text.empty()) {
                    addPlain(out, {}, r, item.fill, 1);
                    continue;
                }
                // The box is drawn with its caption, so that it can grow to hold it.
                DrawItem& caption =
                    addText(out, item.text, {}, r, item.textColor, item.fontSize, engine::TextAlign::Center, 1);
                caption.role = TextRole::Caption;
                caption.boxColor = item.fill;
            }
    }
};

}  // namespace

void readFrame(engine::Engine& engine, DisplayList& out) {
    out.clear();
    // The caret blinks twice a second, on unscaled time so that a paused game still shows it.
    Reader reader{engine, out, (engine.clock().unscaledNs() / kCaretBlinkNs) % 2 == 0};
    if (engine::Scene* active = engine.activeScene()) reader.tree(active->root(), {}, 1.0f);
    reader.tree(engine.keptScene().root(), {}, 1.0f);
    reader.gui();
    reader.overlays();
}

}  // namespace render
