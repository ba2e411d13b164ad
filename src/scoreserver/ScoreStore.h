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

    bool operator==(const ScoreRow&) const = default;
};

// What became of one add.
enum class AddResult {
    Stored,       // durable: the row holds the better of the old and the new score
    BoardFull,    // a new name on a board that already holds its cap of names; nothing stored
    Unavailable,  // the storage could not be reached (even after one retry); nothing stored, try later
    Failed,       // the storage refused the write; nothing stored
};

// Names a board keeps unless told otherwise: a few megabytes of rows, far more than players.
constexpr int kDefaultMaxNamesPerBoard = 100'000;

// How a store is opened: connections it keeps, and names a board may hold.
struct StoreOptions {
    int poolSize = 4;                                 // connections for reads (and, where they can, writes)
    int maxNamesPerBoard = kDefaultMaxNamesPerBoard;  // a new name past this is refused
};

// Where the service keeps its boards: one row per board and name, holding that name's best
// score. Implementations are safe to call from several threads at once.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    // Keeps score for (board, name) when it beats the stored one; durable before it returns
    // Stored. Any other result stored nothing, with the cause in error.
    virtual AddResult add(const std::string& board, const std::string& name, std::int32_t score,
                          std::string& error) = 0;
    // The best count rows of board, highest score first, ties by name; nullopt (cause in error) on failure.
    virtual std::optional<std::vector<ScoreRow>> top(const std::string& board, int count,
                                                     std::string& error) = 0;
    // Whether the storage answers right now: a cheap check for load balancers.
    virtual bool healthy() = 0;
};

}  // namespace scoreserver
