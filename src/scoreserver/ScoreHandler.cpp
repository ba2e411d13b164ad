#include "scoreserver/ScoreHandler.h"

#include "scoreserver/PrintableText.h"

namespace scoreserver {

namespace {

constexpr std::string_view kLeaderboardPrefix = "/lb/";
// A valid code cannot contain '*', so masking never creates a new match and the replacement loop
// in loggable() comes to an end.
constexpr std::string_view kMaskedCode = "****";

const Reply kUnknownBoard{404, "no such board\n"};
// Seconds a client is asked to wait before it tries again while the storage is away.
constexpr const char* kRetryAfterSeconds = "1";

// The storage could not be reached: nothing was stored or read, and trying again later is right.
Reply unavailable(const std::string& error) { return {503, error + "\n", {{"Retry-After", kRetryAfterSeconds}}}; }

}  // namespace

// Joins without escaping, so it relies on names having lost '|' and control bytes when the request
// was parsed.
std::string pipeReply(const std::vector<ScoreRow>& rows) {
    std::string text;
    for (const ScoreRow& row : rows) {
        text += row.name;
        text += '|';
        text += std::to_string(row.score);
        text += '\n';
    }
    return text;
}

ScoreHandler::ScoreHandler(BoardList boards, ScoreStore& store, RequestLimits limits,
                           std::chrono::milliseconds listLifetime)
    : boards_(std::move(boards)), store_(store), limits_(limits), lists_(listLifetime) {}

Reply ScoreHandler::handle(std::string_view target) const {
    ScoreRequest request = parseScoreRequest(target, limits_);
    if (const auto* bad = std::get_if<BadRequest>(&request)) return {bad->status, bad->reason + "\n"};
    if (const auto* a = std::get_if<AddRequest>(&request)) return add(*a);
    return pipe(std::get<PipeRequest>(request));
}

std::optional<Reply> ScoreHandler::fromMemory(std::string_view target) const {
    ScoreRequest request = parseScoreRequest(target, limits_);
    const auto* pipe = std::get_if<PipeRequest>(&request);
    const Board* board = pipe ? boards_.byPublicCode(pipe->code) : nullptr;
    if (!board) return std::nullopt;
    auto kept = lists_.find(board->publicCode, pipe->count, TopListCache::Clock::now());
    if (!kept) return std::nullopt;
    return Reply{200, std::move(*kept)};
}

Reply ScoreHandler::health() const {
    if (store_.healthy()) return {200, "ok\n"};
    return unavailable("storage unavailable");
}

Reply ScoreHandler::add(const AddRequest& request) const {
    const Board* board = boards_.byPrivateCode(request.code);
    if (!board) return kUnknownBoard;
    std::string error;
    AddResult result = store_.add(board->publicCode, request.name, request.score, error);
    // Dropped whatever the outcome: a failed commit may still have reached the disk.
    lists_.invalidate(board->publicCode);
    switch (result) {
        case AddResult::Stored: return {200, "OK\n"};
        case AddResult::BoardFull: return {507, error + "\n"};
        case AddResult::Unavailable: return unavailable(error);
        case AddResult::Failed: break;
    }
    return {500, error + "\n"};
}

Reply ScoreHandler::pipe(const PipeRequest& request) const {
    const Board* board = boards_.byPublicCode(request.code);
    if (!board) return kUnknownBoard;
    std::string error;
    const std::uint64_t version = lists_.version(board->publicCode);
    auto rows = store_.top(board->publicCode, request.count, error);
    // A read changes nothing, so whatever failed, the client may simply ask again.
    if (!rows) return unavailable(error);
    std::string reply = pipeReply(*rows);
    lists_.store(board->publicCode, request.count, reply, version, TopListCache::Clock::now());
    return {200, std::move(reply)};
}

std::string ScoreHandler::loggable(std::string_view target) const {
    std::string shown;
    if (target.starts_with(kLeaderboardPrefix)) {
        std::string_view rest = target.substr(kLeaderboardPrefix.size());
        std::size_t end = rest.find_first_of("/?");
        std::string_view code = rest.substr(0, end);
        shown = std::string(kLeaderboardPrefix) + std::string(boards_.byPublicCode(code) ? code : kMaskedCode) +
                printableText(end == std::string_view::npos ? std::string_view() : rest.substr(end), limits_.maxTargetBytes);
    } else {
        shown = printableText(target, limits_.maxTargetBytes);
    }
    // A write code sent to a wrong path (a mistyped webURL) or in a query is still a secret.
    for (const Board& board : boards_.all())
        for (auto at = shown.find(board.privateCode); at != std::string::npos; at = shown.find(board.privateCode))
            shown.replace(at, board.privateCode.size(), kMaskedCode);
    return shown;
}

}  // namespace scoreserver
