#pragma once

#include <filesystem>
#include <string>

namespace app {

// The file that keeps the codes of the game's own leaderboard, inside its data folder.
inline constexpr const char* kLocalBoardCodesFile = "leaderboard-codes";

// The read and write codes of the game's own leaderboard.
struct LocalBoardCodes {
    std::string publicCode;
    std::string privateCode;
};

// The codes kept in dataDir, made at random (and kept, readable by this user only) when
// there are none yet, so that no page on the web can guess them. With an empty dataDir,
// or one that cannot be written, new codes for this run only. keptPublicCode is the read
// code a board file made before the codes were random already holds its rows under:
// when that file exists, it stays the read code.
LocalBoardCodes localBoardCodes(const std::filesystem::path& dataDir, const std::string& keptPublicCode,
                                bool boardFileExists);

// A code of count random bytes as lower-case hex.
std::string randomCode(std::size_t bytes);

}  // namespace app
