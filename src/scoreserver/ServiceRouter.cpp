/*
 * Chooses who answers each request and logs the result once. Workers come in through route, while
 * routeFromMemory tries a kept list first and gives nothing, unlogged, when it has none. Both send
 * leaderboard targets through the same origin rules and end in finish, so a reply from memory is
 * checked and logged like one from the storage.
 */
#include "scoreserver/ServiceRouter.h"

#include "scoreserver/CrossOrigin.h"
#include "scoreserver/WebFileReply.h"

namespace scoreserver {

namespace {

constexpr std::string_view kLeaderboardPrefix = "/lb/";
constexpr std::string_view kHealthPath = "/healthz";

bool readMethod(const HttpRequest& request) { return request.method == "GET" || request.method == "HEAD"; }

HttpResponse notAllowed(std::string reason, std::string allowed) {
    return HttpResponse::text(405, std::move(reason), {{"Allow", std::move(allowed)}});
}

// The board code of a leaderboard target: what follows "/lb/" up to the next '/' or '?'.
std::string_view boardCode(std::string_view target) {
    // Needs a target that starts with the prefix, as its callers have checked. "/lb/abc/pipe/10"
    // gives "abc"; with no further '/' or '?', the whole rest is the code.
    std::string_view rest = target.substr(kLeaderboardPrefix.size());
    return rest.substr(0, rest.find_first_of("/?"));
}

}  // namespace

HttpResponse toHttp(const Reply& reply) {
    HttpResponse response;
    response.status = reply.status;
    response.body = reply.body;
    response.headers = reply.headers;
    // For a refusal, the first line of the body becomes the reason that finish logs.
    if (reply.status >= 400) response.reason = reply.body.substr(0, reply.body.find('\n'));
    return response;
}

// The handler and the log are kept by reference and must outlive the router.
ServiceRouter::ServiceRouter(const ServiceConfig& config, const ScoreHandler& handler, std::optional<WebRoot> webRoot,
                             RequestLog& log)
    : handler_(handler),
      boards_(config.boards),
      webRoot_(std::move(webRoot)),
      log_(log),
      addLimiter_(config.abuse.addsPerSecond, config.abuse.addBurst),
      allowPrivateNetwork_(config.allowPrivateNetwork) {}

HttpResponse ServiceRouter::route(const HttpRequest& request) { return finish(request, answer(request)); }

std::optional<HttpResponse> ServiceRouter::routeFromMemory(const HttpRequest& request) {
    if (!request.target.starts_with(kLeaderboardPrefix) || !readMethod(request)) return std::nullopt;
    std::optional<Reply> kept = handler_.fromMemory(request.target);
    if (!kept) return std::nullopt;
    // The kept reply still passes the origin rules, which may refuse the request and never call
    // the lambda.
    return finish(request, leaderboard(request, [&kept] { return toHttp(*kept); }));
}

HttpResponse ServiceRouter::finish(const HttpRequest& request, HttpResponse response) {
    // Whatever answered, a HEAD gets the head of that reply only.
    if (request.method == "HEAD") response.headOnly = true;
    log_.request(request.remoteAddress, request.method, request.target, response.status, response.reason);
    return response;
}

HttpResponse ServiceRouter::answer(const HttpRequest& request) {
    // Comes before the method check below, since leaderboard targets also take OPTIONS.
    if (request.target.starts_with(kLeaderboardPrefix))
        return leaderboard(request, [this, &request] { return leaderboardGet(request); });
    // Without its query, "/healthz?x=1" still matches the health path.
    std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
    if (!readMethod(request)) return notAllowed("only GET and HEAD are answered here", "GET, HEAD");
    HttpResponse response;
    if (path == kHealthPath) response = toHttp(handler_.health());
    else if (webRoot_) response = webFileReply(*webRoot_, request);
    else response = HttpResponse::text(404, "no such file");
    return response;
}

HttpResponse ServiceRouter::leaderboard(const HttpRequest& request, const GetAnswer& get) {
    // An unknown code gives null and counts as a board not for browsers: a cross-origin request
    // gets 403, and others go on to the handler.
    const Board* board = boards_.byEitherCode(boardCode(request.target));
    bool forBrowsers = board && board->browser;
    if (forBrowsers && request.method == "OPTIONS") return preflightReply(request, allowPrivateNetwork_);
    // A page elsewhere must not write to a board that is not meant for it: its GET would
    // be sent (and stored) even though it could not read the reply.
    if (!forBrowsers && (request.method == "OPTIONS" || isCrossOrigin(request)))
        return HttpResponse::text(403, "this board answers no cross-origin request");
    HttpResponse response = readMethod(request)
                                ? get()
                                : notAllowed("only GET, HEAD and OPTIONS are answered here", "GET, HEAD, OPTIONS");
    // Set on refusals such as 405 and 429 as well, so that a page of another site can read why it
    // was refused.
    if (forBrowsers) allowAnyOrigin(response);
    return response;
}

HttpResponse ServiceRouter::leaderboardGet(const HttpRequest& request) {
    bool isAdd = std::holds_alternative<AddRequest>(parseScoreRequest(request.target));
    // A HEAD must have no effect, and an add's only use is its effect.
    if (isAdd && request.method == "HEAD") return notAllowed("a score is added with GET only", "GET");
    if (isAdd) {
        // A positive result is the wait that Retry-After reports, and the add then never reaches
        // the handler. List reads and malformed requests skip the limiter.
        if (int wait = addLimiter_.take(request.clientKey, AddRateLimiter::Clock::now()); wait > 0)
            return HttpResponse::text(429, "too many scores from this client", {{"Retry-After", std::to_string(wait)}});
    }
    return toHttp(handler_.handle(request.target));
}

}  // namespace scoreserver
