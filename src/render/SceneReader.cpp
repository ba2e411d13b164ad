/*
 * Flattens one frame's scenes, immediate-mode items and overlay layers into a list of draw items,
 * in the order they are met. A Reader lives for one readFrame call and appends to the caller's
 * list. Going down a tree, transform and alpha travel as arguments, while the current mask is
 * shared state in `clip`, set before a masked object's children and put back after them. Boxes are
 * in canvas units with the origin at the canvas centre and y pointing up.
 */
#include "render/SceneReader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "render/Letterbox.h"

namespace render {

namespace {

constexpr float kFieldPadding = 12;
// Length of one caret phase, shown or hidden: at 0.7 s the quotient is 1 (hidden), at 1.2 s it is
// 2 (shown).
constexpr std::int64_t kCaretBlinkNs = 500'000'000;
const engine::Color kPlaceholderColor{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kGuiButtonColor{0.15f, 0.15f, 0.15f, 0.85f};

// The pivot sits at the local origin: size 100 x 40 with pivot (0.5, 0.5) gives -50, -20 to 50,
// 20.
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

// Callers finish setting the returned item before adding another, as growth of the list may move
// its items.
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

// The canvas-unit box that an object's rectangle covers.
LocalRect canvasBox(const LocalRect& r, const Affine& t) {
    // Starts inside out, so that the first corner sets every side. All four corners are needed
    // because t may turn the rectangle: a 100 x 100 square turned by 45 degrees covers about 141 x
    // 141.
    LocalRect box{1e30f, 1e30f, -1e30f, -1e30f};
    for (engine::Vec2 c : {engine::Vec2{r.x0, r.y0}, engine::Vec2{r.x1, r.y0}, engine::Vec2{r.x0, r.y1},
                           engine::Vec2{r.x1, r.y1}}) {
        engine::Vec2 p = t.apply(c);
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
}

// Boxes that do not meet give x1 < x0 or y1 < y0, which tree() tests for.
LocalRect intersect(const LocalRect& a, const LocalRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const LocalRect& a, const LocalRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct Reader {
    engine::Engine& engine;
    DisplayList& out;
    bool caretOn;
    const LocalRect* clip = nullptr;  // the masks above the object being read, in canvas units

    // Marks the items added since `from` as cut to the current mask.
    void clipFrom(std::size_t from) {
        if (!clip) return;
        for (std::size_t i = from; i < out.items.size(); ++i) {
            out.items[i].clipped = true;
            // Copied, because clip points at a local of tree() that is gone by the time the list
            // is drawn.
            out.items[i].clipRect = *clip;
        }
    }

    // The font follows the field's height: 60 units high gives size 30, shrinking to 15 at the
    // least.
    void field(const engine::InputField& f, const LocalRect& r, const Affine& t, float alpha) {
        LocalRect inner{r.x0 + kFieldPadding, r.y0, r.x1 - kFieldPadding, r.y1};
        bool empty = f.text.empty();
        DrawItem& item = addText(out, empty ? f.placeholder : f.text, t, inner,
                                 empty ? kPlaceholderColor : engine::Color::black(), (r.y1 - r.y0) * 0.5f,
                                 engine::TextAlign::Left, alpha);
        item.role = empty ? TextRole::Placeholder : TextRole::Field;
        item.minFontSize = item.fontSize * 0.5f;  // a long entry stays on its one line
        // An empty focused field still gets its caret, but never a selection band.
        item.caret = f.focused && caretOn;
        item.selected = f.focused && f.selected && !empty;
    }

    void components(const engine::SceneObject& obj, const Affine& t, float alpha) {
        LocalRect r = localRectOf(obj);
        // Under a mask, what lies wholly outside it is not read at all (long scrolled lists stay cheap).
        if (clip && !overlaps(canvasBox(r, t), *clip)) return;
        // Remembered so that clipFrom marks this object's items and no earlier ones.
        const std::size_t from = out.items.size();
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
                DrawItem& item = addText(out, text->text, t, r, text->color, text->fontSize, text->align, alpha);
                item.richText = text->richText;
                item.minFontSize = text->minFontSize;
            } else if (auto* f = dynamic_cast<const engine::InputField*>(c.get())) {
                field(*f, r, t, alpha);
            }
        }
        clipFrom(from);
    }

    // Depth first, an object before its children, so children land later in the list. Alphas
    // multiply on the way down: a 0.5 group inside a 0.5 group gives 0.25.
    void tree(const engine::SceneObject& obj, const Affine& parent, float parentAlpha) {
        if (!obj.activeSelf() || obj.destroyed()) return;
        float alpha = parentAlpha;
        if (auto* fader = obj.getComponent<engine::GroupFader>(); fader && fader->enabled())
            alpha *= std::clamp(fader->alpha, 0.0f, 1.0f);
        if (alpha <= 0) return;  // a faded-out group hides its whole subtree
        Affine t = parent.then(localTransform(obj));
        // Read before clip changes: an object is cut by the masks above it, not by its own.
        // Children are visited even when their parent lies outside the mask, since they may reach
        // back into it.
        components(obj, t, alpha);
        if (!engine::masksChildren(obj)) {
            for (const auto& child : obj.children()) tree(*child, t, alpha);
            return;
        }
        const LocalRect* outer = clip;
        LocalRect inner = canvasBox(localRectOf(obj), t);
        if (outer) inner = intersect(inner, *outer);
        // Nothing can show through an empty mask. clip has not been touched yet, so there is
        // nothing to put back.
        if (inner.x1 <= inner.x0 || inner.y1 <= inner.y0) return;
        // inner lives in this call's stack frame, which outlasts the recursion below.
        clip = &inner;
        for (const auto& child : obj.children()) tree(*child, t, alpha);
        // Without this, later siblings would be cut by this mask, through a pointer to a dead
        // local.
        clip = outer;
    }

    // Immediate-mode items are placed in screen pixels of the device's screen size.
    void gui() {
        engine::Vec2 screen = engine.device().screenSize;
        // Guards the divisions below.
        if (screen.x <= 0 || screen.y <= 0) return;
        float kx = kCanvasWidth / screen.x, ky = kCanvasHeight / screen.y;
        for (const auto& item : engine.gui().items()) {
            // Screen y runs down from the top, canvas y up from the centre. On a screen half as
            // wide as the canvas kx is 2, so x = 100 lands 200 units right of the canvas's left
            // edge.
            float x0 = item.rect.x * kx - kCanvasWidth / 2, top = kCanvasHeight / 2 - item.rect.y * ky;
            LocalRect r{x0, top - item.rect.height * ky, x0 + item.rect.width * kx, top};
            // Added before the label, so that the label comes after its box.
            if (item.isButton) addPlain(out, {}, r, kGuiButtonColor, 1);
            // Half the item's height, at most 32: 40 high gives 20, 100 high gives 32.
            addText(out, item.label, {}, r, engine::Color::white(), std::min((r.y1 - r.y0) * 0.5f, 32.0f),
                    item.isButton ? engine::TextAlign::Center : engine::TextAlign::Left, 1);
        }
    }

    void overlays() {
        for (const auto& [id, layer] : engine.overlays().layers())
            for (const auto& item : layer.items) {
                // Overlay rectangles are taken as canvas units already, y being the bottom edge.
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
    // There may be no active scene; the kept scene is read either way, and after it.
    if (engine::Scene* active = engine.activeScene()) reader.tree(active->root(), {}, 1.0f);
    reader.tree(engine.keptScene().root(), {}, 1.0f);
    reader.gui();
    reader.overlays();
}

}  // namespace render
