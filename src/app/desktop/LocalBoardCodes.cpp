/*
 * Keeps the local leaderboard on the same pair of codes from run to run. The file in the data
 * folder is tried first; if it yields nothing, a damaged file is set aside, a new pair is made and
 * written for next time. With an empty folder nothing is read or written, and the pair lasts only
 * as long as the caller holds it.
 */
#include "app/LocalBoardCodes.h"

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/base/KeepAside.h"
#include "engine/base/Log.h"
#include "scoreserver/Board.h"

namespace app {

namespace {

constexpr std::size_t kPublicCodeBytes = 12;
constexpr std::size_t kPrivateCodeBytes = 24;

// Only the first line counts. A missing, empty or unparsable file gives null alike, so the caller
// checks for existence itself to tell damaged from absent.
std::optional<LocalBoardCodes> readCodes(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    auto board = scoreserver::parseBoard(line);
    if (!board) return std::nullopt;
    return LocalBoardCodes{board->publicCode, board->privateCode};
}

bool writeCodes(const std::filesystem::path& file, const LocalBoardCodes& codes) {
    // Written beside the target and then renamed over it, so a failed write leaves the old file as
    // it was.
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        ::chmod(temporary.c_str(), 0600);  // the write code is a secret
        out << codes.publicCode << ':' << codes.privateCode << '\n';
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

std::string randomCode(std::size_t bytes) {
    // The operating system's generator, not the game's seeded one: these are secrets.
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string code;
    for (std::size_t i = 0; i < bytes; ++i) {
        // One byte becomes two digits, high half first: 0xA7 gives "a7", so 12 bytes make 24
        // characters.
        unsigned byte = device() & 0xFFu;
        code += kHex[byte >> 4];
        code += kHex[byte & 0xF];
    }
    return code;
}

LocalBoardCodes localBoardCodes(const std::filesystem::path& dataDir, const std::string& keptPublicCode,
                                bool boardFileExists) {
    std::filesystem::path file = dataDir / kLocalBoardCodesFile;
    if (!dataDir.empty()) {
        if (auto kept = readCodes(file)) return *kept;
        // A damaged file is kept for whoever wants its codes back; the board starts on new ones.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            auto aside = engine::keepAside(file);
            engine::Log::warning("Leaderboard: " + file.string() + " holds no board codes" +
                                 (aside ? "; kept it as " + aside->string() : std::string()) +
                                 " and made new ones");
        }
    }
    // With a board file already there, the caller's public code stays in use; the private code is
    // new either way.
    LocalBoardCodes made{boardFileExists ? keptPublicCode : randomCode(kPublicCodeBytes), randomCode(kPrivateCodeBytes)};
    if (!dataDir.empty() && !writeCodes(file, made))
        engine::Log::warning("Leaderboard: cannot keep the local board's codes in " + file.string() +
                             "; new ones are made next time");
    return made;
}

}  // namespace app
