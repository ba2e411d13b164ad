#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

// The player-name panel of the web leaderboard. Init runs on each opening and,
// once, on the first frame the panel is active.
class parseLoginScript : public engine::Component {
public:
    // The name being entered.
    engine::InputField* nameInput = nullptr;
    // Hidden when the panel opens.
    engine::SceneObject* HUD = nullptr;
    engine::SceneObject* status = nullptr;
    // Shown when the panel opens.
    engine::SceneObject* button = nullptr;
    // The leaderboard panel and its list, opened after confirming.
    engine::SceneObject* leaderPanal = nullptr;
    engine::SceneObject* leaderContent = nullptr;

    // Prepares the panel: the stored name, or a proposed "PlayerNNNN" drawn afresh (a name
    // typed before the panel was put away by the back key comes back instead). The field
    // takes the focus with its text selected, so typing replaces it.
    void Init();
    // Confirm: stores the entered name (also an empty one) and writes the store
    // at once, hides this panel, opens the leaderboard panel and its list.
    void setFirstPlay();
    // The back key: hides the panel without storing anything; the typed name is kept
    // for the next opening in this run.
    void Dismiss();

    std::string typeName() const override { return "parseLoginScript"; }

protected:
    // The first frame the panel is active runs Init once more.
    void start() override { Init(); }

private:
    // Gives the field up: it no longer takes typing.
    void releaseField();

    std::optional<std::string> draft_;  // typed, not confirmed, put away by the back key
};
