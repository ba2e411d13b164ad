#include "scores/HighScores.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16Units.h"
#include "engine/net/HttpRequest.h"
#include "scores/HighscoreReply.h"
#include "scores/WebLeaderboardSettings.h"

namespace {

constexpr const char* kRequestFailed = "There was an error with the Upload";

}  // namespace

void HighScores::SetOnHighScoresDownloadCallBack(OnHighscoresDownloaded callback) {
    onHighscoresDownloadCallBack = std::move(callback);
}

void HighScores::addNewHighScore(const std::string& username, int score) {
    startSequence(uploadNewHighScore(username, score));
}

void HighScores::downloadHighscores() { startSequence(downloadHighscoresFromDatabase()); }

std::string HighScores::uploadUrl(const std::string& username, int score, bool pathAsWritten) {
    const std::string name = engine::HttpRequests::escapeUrl(engine::cutToUtf16Units(username, kMaxNameUnits));
    const std::string add = WebLeaderboardSettings::webURL() + WebLeaderboardSettings::privateCode() + "/add/";
    // A name of "." or ".." would be taken out of the path by a network that tidies it (the
    // browser's): the service also reads the name from the query.
    if (!pathAsWritten && (name == "." || name == ".."))
        return add + std::to_string(score) + "?name=" + name;
    return add + name + "/" + std::to_string(score);
}

std::string HighScores::downloadUrl() {
    return WebLeaderboardSettings::webURL() + WebLeaderboardSettings::publicCode() + "/pipe/10";
}

engine::Sequence HighScores::uploadNewHighScore(std::string username, int score) {
    // The reply body of an upload is not read: only whether the request ended with an error counts.
    auto request = engine().http().getStatus(uploadUrl(username, score, engine().http().sendsPathAsWritten()));
    co_await engine::WaitRequest(request);
    if (!request->error.empty()) {
        engine::Log::warning(kRequestFailed);
        co_return;
    }
    engine::Log::info("Upload Good!");
    downloadHighscores();
}

engine::Sequence HighScores::downloadHighscoresFromDatabase() {
    auto request = engine().http().get(downloadUrl(), kMaxReplyBytes);
    co_await engine::WaitRequest(request);
    if (!request->error.empty()) {
        engine::Log::warning(kRequestFailed);
        co_return;
    }
    auto rows = FormatHighscores(request->text());
    if (!rows) co_return;
    highscoresList = std::move(*rows);
    if (!onHighscoresDownloadCallBack) {
        engine::Log::error("ERROR: null callback script");
        co_return;
    }
    // A copy: the receiver may register another one while it runs.
    OnHighscoresDownloaded receiver = onHighscoresDownloadCallBack;
    receiver(*highscoresList);
}

std::optional<std::vector<Highscore>> HighScores::FormatHighscores(const std::string& textStream) const {
    return parseHighscoreReply(textStream, kMaxRows);
}
