#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scoreserver {

// One row of a board.
struct ScoreRow {
    std::string name;
    std::int32_t score = 0;
};

// Where the service keeps its boards: one row per board and name, holding that name's best
// score. Implementations are safe to call from several threads at once.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Keeps score for (board, name) when it beats the stored one; durable before it returns.
    // False, with the cause in error, when the write failed.
    virtual bool add(const std::string& board, const std::string& name, std::int32_t score, std::string& error) = 0;
    // The best count rows of board, highest score first, ties by name; nullopt (cause in error) on failure.
    virtual std::optional<std::vector<ScoreRow>> top(const std::string& board, int count, std::string& error) = 0;
    // Whether the storage answers right now: a cheap check for load balancers.
    virtual bool healthy() = 0;
};

}  // namespace scoreserver
