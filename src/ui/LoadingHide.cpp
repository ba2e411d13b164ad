#include "ui/LoadingHide.h"

#include "engine/Engine.h"
#include "services/TavroHelper.h"

void LoadingHide::update() {
    if (!fakeLoadingHided && engine().clock().frameCount() > 20) {
        fakeLoadingHided = true;
        TavroHelper::NativeCallFunc(TavroHelper::FuncHideLogoScene);
    }
    const engine::Input& in = engine().input();
    // Both back keys let go in the same frame are one release.
    if (in.keyUp(engine::Key::Escape) || in.keyUp(engine::Key::Backspace))
        TavroHelper::NativeCallFunc("backKeyPressed");
}
