#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scoreserver/Board.h"
#include "scoreserver/ScoreStore.h"
#include "scoreserver/ScoreRequest.h"
#include "scoreserver/TopListCache.h"

namespace scoreserver {

// What the service answers to one request. Errors carry a one-line reason as body.
struct Reply {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    Reply() = default;
    Reply(int code, std::string text, Headers extra = {})
        : status(code), body(std::move(text)), headers(std::move(extra)) {}

    int status = 200;
    std::string body;
    Headers headers;  // extra header lines, such as Retry-After
};

// The leaderboard requests, apart from HTTP: checks the path and the board's code,
// stores or reads rows. Safe to call from several threads.
class ScoreHandler {
public:
    // Lists read are kept for listLifetime (none by default); see TopListCache.
    ScoreHandler(BoardList boards, ScoreStore& store, RequestLimits limits = {},
                 std::chrono::milliseconds listLifetime = {});

    // Answers a GET of target (the raw path and query of the request line).
    Reply handle(std::string_view target) const;
    // The reply to a list request that memory holds, without asking the storage; none for
    // any other target (adds, errors, lists not kept).
    std::optional<Reply> fromMemory(std::string_view target) const;
    // Answers GET /healthz: 200 while the storage answers, else 503, for load balancers.
    Reply health() const;
    // target as it may be logged: the code of a leaderboard path is shown only when it is a
    // known public code, a write code anywhere else is masked too, bytes below 0x20 or 0x7F
    // become '?', and it is cut at the length limit.
    std::string loggable(std::string_view target) const;

private:
    Reply add(const AddRequest& request) const;
    Reply pipe(const PipeRequest& request) const;

    BoardList boards_;
    ScoreStore& store_;
    RequestLimits limits_;
    mutable TopListCache lists_;  // reads fill it, adds empty it
};

// The reply text of rows: "name|score" lines, each ended by a line feed.
std::string pipeReply(const std::vector<ScoreRow>& rows);

}  // namespace scoreserver
