/*
 * Plays a looping stream of frames and stretches it to reach the bottom of the current glass's
 * liquid space. The repeated call keeps ticking from start on and does nothing until
 * StartAnimation sets isRunning, so a frame first appears at the next step.
 */
#include "gameplay/FallAnimation.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "gameplay/GameManager.h"

void FallAnimation::start() {
    // Given in double so that the frames keep an exact 100-ms pace.
    invokeRepeating("MyUpdate", 0.1, 0.1, [this] { MyUpdate(); });
    counter = 0;
}

void FallAnimation::MyUpdate() {
    if (!isRunning || animImages.empty()) return;
    const int last = static_cast<int>(animImages.size()) - 1;
    counter = counter == last ? 0 : counter + 1;
    for (int i = 0; i <= last; ++i)
        if (animImages[static_cast<std::size_t>(i)]) animImages[static_cast<std::size_t>(i)]->setActive(i == counter);
}

void FallAnimation::StartAnimation() {
    // The scale goes back to 1 before CalibrateHeight measures frame 0; otherwise the last stretch
    // would distort the new one.
    for (engine::SceneObject* frame : animImages)
        if (frame) frame->localScale = {1, 1, 1};
    CalibrateHeight();
    isRunning = true;
}

void FallAnimation::StopAnimation() {
    for (engine::SceneObject* frame : animImages)
        if (frame) frame->setActive(false);
    isRunning = false;
}

void FallAnimation::CalibrateHeight() {
    GameManager* gm = GameManager::Instance();
    if (animImages.empty() || !animImages[0] || !gm || !gm->currentContainer || !gm->currentContainer->glassObject)
        return;
    engine::SceneObject* frame = animImages[0];
    const float pivotY = frame->worldPosition().y;
    const float bottomY = frame->worldCorners()[3].y;

    const Container& glass = *gm->currentContainer;
    const auto corners = glass.glassObject->worldCorners();
    const float glassBottom = corners[0].y;
    const float glassTop = corners[2].y;
    const float end = glassBottom + std::fabs(glassBottom - glassTop) * (1.0f - glass.actualHeightRatio);

    // With the glass from 100 to 300 and a ratio of 0.812, end is 137.6; a frame from 500 down to
    // 300 then needs 362.4 / 200 = 1.812.
    const float stretch = (pivotY - end) / (pivotY - bottomY);
    for (engine::SceneObject* f : animImages)
        if (f) f->localScale = {1, stretch, 1};
}
