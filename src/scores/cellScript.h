#pragma once

#include <memory>

#include "engine/Component.h"

namespace engine {
class Text;
}

// One row of the leaderboard list (and its template): the name and the score.
class cellScript : public engine::Component {
public:
    engine::Text* playerNameText = nullptr;
    engine::Text* playerScoreText = nullptr;

    std::string typeName() const override { return "cellScript"; }
    // Rows are copies of the template.
    std::unique_ptr<engine::Component> clone() const override;
    void remapReferences(const engine::CloneMap& map) override;
};
