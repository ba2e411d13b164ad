#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Sequence.h"
#include "foundation/SingletonOrvex.h"
#include "scores/Highscore.h"

// The client of the web leaderboard service: uploads a name and score by HTTP
// GET and, after each good upload, downloads the board's list and hands it to
// the one registered receiver. No retry, no cache; every request runs through
// the engine's web requests, so no frame waits for the network. Several
// uploads may be under way at once; each good download replaces the list and
// calls the receiver again.
class HighScores : public SingletonOrvex<HighScores> {
public:
    static constexpr const char* kTypeName = "HighScores";
    // Names longer than this (UTF-16 code units) are cut before the upload.
    static constexpr std::size_t kMaxNameUnits = 20;
    // A longer download reply is refused: ten rows take a few hundred bytes,
    // and a runaway reply must not turn into thousands of rows on the screen.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    // Rows kept from one reply; a board shows ten, and 64 KiB of short lines would
    // otherwise build twenty thousand rows in one frame.
    static constexpr std::size_t kMaxRows = 1000;

    // The last downloaded list; none until the first good download.
    std::optional<std::vector<Highscore>> highscoresList;

    // Stores the receiver, replacing any earlier one.
    void SetOnHighScoresDownloadCallBack(OnHighscoresDownloaded callback);
    // Starts an upload of username and score (then a download) and returns at once.
    void addNewHighScore(const std::string& username, int score);
    // Starts a download of the list and returns at once.
    void downloadHighscores();

    // The addresses the two requests use, from the current settings. Without pathAsWritten
    // (a network that tidies paths) a name of "." or ".." goes in the query.
    static std::string uploadUrl(const std::string& username, int score, bool pathAsWritten = true);
    static std::string downloadUrl();

private:
    engine::Sequence uploadNewHighScore(std::string username, int score);
    engine::Sequence downloadHighscoresFromDatabase();
    // Reads the reply into rows; none (with an error line) at a line that is not name|score.
    std::optional<std::vector<Highscore>> FormatHighscores(const std::string& textStream) const;

    OnHighscoresDownloaded onHighscoresDownloadCallBack;
};
