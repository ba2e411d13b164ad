#pragma once

#include <functional>
#include <string>
#include <vector>

// One row of the web leaderboard.
struct Highscore {
    Highscore(std::string name, int value) : username(std::move(name)), score(value) {}

    // The player's name as the service returned it.
    std::string username;
    // The score.
    int score = 0;

    bool operator==(const Highscore&) const = default;
};

// The receiver of each downloaded list.
using OnHighscoresDownloaded = std::function<void(const std::vector<Highscore>& scoreList)>;
