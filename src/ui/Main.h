#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Picture.h"

// Developer test overlay: two buttons at the top left that ask for the
// native rate-this-app pop-up and a two-button sample dialog (iOS only; on
// this platform they show nothing).
class Main : public engine::Component {
public:
    // Faces of the two buttons; their names label the buttons.
    engine::PicturePtr Button0;
    engine::PicturePtr Button1;

    std::string typeName() const override { return "Main"; }

protected:
    void onGui() override;

private:
    static std::string face(const engine::PicturePtr& picture, const char* fallback);
};
