#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

// One row of the leaderboard list (and its template): the name and the score.
class cellScript : public engine::Component {
public:
    // The player's name.
    engine::Text* playerNameText = nullptr;
    // The score in decimal.
    engine::Text* playerScoreText = nullptr;

    std::string typeName() const override { return "cellScript"; }
    // Rows are copies of the template: the copy keeps both references...
    std::unique_ptr<engine::Component> clone() const override;
    // ...and points them at the texts of its own row.
    void remapReferences(const engine::CloneMap& map) override;
};
