#pragma once

#include "engine/scene/Component.h"

// Tells the host once per app run, after frame 20, to take its start-up cover
// away, and passes each release of the back key (Escape or Backspace) on to
// it: one call per frame in which a back key was released.
class LoadingHide : public engine::Component {
public:
    // True once the host has been told to hide its cover; lives across scene loads.
    static inline bool fakeLoadingHided = false;

    std::string typeName() const override { return "LoadingHide"; }

protected:
    void update() override;
};
