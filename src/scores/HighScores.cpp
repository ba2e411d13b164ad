#include "scores/HighScores.h"

#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Utf16Units.h"
#include "engine/WebRequest.h"
#include "scores/WebLeaderboardSettings.h"

namespace {

constexpr const char* kRequestFailed = "There was an error with the Upload";

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A signed 32-bit decimal number with optional white space around it and an optional sign.
std::optional<int> parseScore(std::string_view field) {
    while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
    while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// A name|score line; further fields are ignored.
std::optional<Highscore> parseRow(std::string_view line) {
    auto bar = line.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(bar + 1);
    auto score = parseScore(rest.substr(0, rest.find('|')));
    if (!score) return std::nullopt;
    return Highscore(std::string(line.substr(0, bar)), *score);
}

}  // namespace

void HighScores::SetOnHighScoresDownloadCallBack(OnHighscoresDownloaded callback) {
    onHighscoresDownloadCallBack = std::move(callback);
}

void HighScores::addNewHighScore(const std::string& username, int score) {
    startSequence(uploadNewHighScore(username, score));
}

void HighScores::downloadHighscores() { startSequence(downloadHighscoresFromDatabase()); }

std::string HighScores::uploadUrl(const std::string& username, int score) {
    const std::string name = engine::cutToUtf16Units(username, kMaxNameUnits);
    return WebLeaderboardSettings::webURL() + WebLeaderboardSettings::privateCode() + "/add/" +
           engine::WebRequests::escapeUrl(name) + "/" + std::to_string(score);
}

std::string HighScores::downloadUrl() {
    return WebLeaderboardSettings::webURL() + WebLeaderboardSettings::publicCode() + "/pipe/10";
}

engine::Sequence HighScores::uploadNewHighScore(std::string username, int score) {
    auto request = engine().web().get(uploadUrl(username, score));
    co_await engine::WaitRequest(request);
    if (!request->error.empty()) {
        engine::Log::warning(kRequestFailed);
        co_return;
    }
    engine::Log::info("Upload Good!");
    downloadHighscores();
}

engine::Sequence HighScores::downloadHighscoresFromDatabase() {
    auto request = engine().web().get(downloadUrl(), kMaxReplyBytes);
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
    std::vector<Highscore> rows;
    std::string_view rest = textStream;
    int lineNo = 0;
    while (!rest.empty()) {
        auto lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view{} : rest.substr(lf + 1);
        ++lineNo;
        if (line.empty()) continue;
        engine::Log::info("=== " + std::string(line));
        auto row = parseRow(line);
        if (!row) {
            // A half-read list is worse than the old one: keep that and call no one.
            engine::Log::error("Leaderboard reply line " + std::to_string(lineNo) +
                               " is not name|score; the reply is ignored");
            return std::nullopt;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}
