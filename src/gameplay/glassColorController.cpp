/*
 * Paints one glass's liquid by keeping hue, saturation and value apart and rebuilding an opaque
 * colour at each step. The image is looked up once at start; GetHotting rearms the fall in
 * saturation, and each MoheRangDe call then moves it by 0.01 in the current direction.
 */
#include "gameplay/glassColorController.h"

#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
engine::Color opaque(float h, float s, float v) {
    engine::Color c = engine::hsvToRgb(h, s, v);
    c.a = 1;
    return c;
}
}  // namespace

void glassColorController::start() {
    h_Val_Blue = 0.55f;
    backgroundPanelImage = object().getComponent<engine::Image>();
    if (!backgroundPanelImage) return;
    engine::rgbToHsv(backgroundPanelImage->color, m_Hue, m_Saturation, m_Value);
    direction = -1;
    directionChanged = false;
    backgroundPanelImage->color = opaque(m_Hue, m_Saturation, m_Value);
}

void glassColorController::GetHotting(float val) {
    hotVal = val;
    direction = -1;
    cur_Hue = m_Hue;
    directionChanged = false;
}

void glassColorController::MoheRangDe(float /*val*/) {
    m_Saturation += static_cast<float>(direction) * 0.01f;
    // The flag lets the turn happen once per GetHotting: after a turn at 0.085 the next step gives
    // 0.095, still under 0.1, and would otherwise turn back down.
    if (m_Saturation < 0.1f && !directionChanged) {
        direction = -direction;
        directionChanged = true;
        cur_Hue = h_Val_Blue;
    }
    if (backgroundPanelImage) backgroundPanelImage->color = opaque(cur_Hue, m_Saturation, m_Value);
}
