#include "scores/leaderBoardUIControl.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "foundation/StoreKeys.h"
#include "gameplay/GameManager.h"
#include "scores/HighScores.h"
#include "scores/cellScript.h"

namespace {
// Uploaded when no name is stored.
constexpr const char* kNoName = "22";
}  // namespace

void leaderBoardUIControl::Init() {
    if (GameManager* gm = GameManager::Instance()) parseHighScore = gm->highestScoreReached;
    if (HUD) HUD->setActive(true);
    HighScores* scores = HighScores::Instance();
    if (!scores) return;
    // Weak: a list that is gone by the time rows arrive is simply skipped.
    engine::Ref<leaderBoardUIControl> self(this);
    // Registered before the upload starts, so that the receiver is in place when the rows arrive.
    scores->SetOnHighScoresDownloadCallBack([self](const std::vector<Highscore>& rows) {
        if (leaderBoardUIControl* list = self.get()) list->updateLeader(rows);
    });
    const std::string name = engine().store().getString(StoreKeys::PLAYER_NAME, kNoName);
    scores->addNewHighScore(name, parseHighScore);
}

void leaderBoardUIControl::update() {
    if (!scoreText) return;
    // A 32-bit number takes at most 11 characters with its sign, so to_chars cannot run out of
    // room.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, parseHighScore).ptr;
    label_.assign("Your high scores : ").append(digits, end);
    // Written only on a change, which spares a string copy on the other calls.
    if (scoreText->text != label_) scoreText->text = label_;
}

void leaderBoardUIControl::updateLeader(const std::vector<Highscore>& scoreList) {
    if (HUD) HUD->setActive(false);
    engine::SceneObject& list = object();
    list.size = {0, 0};
    while (list.childCount() > 0) engine().destroyImmediate(list.child(0));
    if (!cell) return;
    for (const Highscore& entry : scoreList) {
        engine::SceneObject* row = engine::instantiate(*cell, &list);
        row->localScale = {1, 1, 1};
        row->localPosition = {0, 0, 0};
        if (auto* texts = row->getComponent<cellScript>()) {
            if (texts->playerNameText) texts->playerNameText->text = entry.username;
            if (texts->playerScoreText) texts->playerScoreText->text = std::to_string(entry.score);
        }
        list.size.y += cellHeight;
        engine::Log::info(entry.username);
    }
    // A new list is read from its first row.
    if (auto* scroll = list.parent() ? list.parent()->getComponent<engine::ScrollArea>() : nullptr) scroll->scrollTo(0);
}
