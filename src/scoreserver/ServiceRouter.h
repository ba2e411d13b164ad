#pragma once

#include <functional>
#include <optional>

#include "scoreserver/AddRateLimiter.h"
#include "scoreserver/HttpRequest.h"
#include "scoreserver/HttpResponse.h"
#include "scoreserver/RequestLog.h"
#include "scoreserver/ScoreHandler.h"
#include "scoreserver/ServiceConfig.h"
#include "scoreserver/WebRoot.h"

namespace scoreserver {

// Sends each request to what answers it: the leaderboard under /lb/ (with its board's
// cross-origin rule and the add rate limit), /healthz, else the web root's files; and
// logs the outcome. Safe to call from several threads.
class ServiceRouter {
public:
    ServiceRouter(const ServiceConfig& config, const ScoreHandler& handler, std::optional<WebRoot> webRoot,
                  RequestLog& log);

    // The reply to request, logged.
    HttpResponse route(const HttpRequest& request);
    // The logged reply to a list request that memory holds, answered without the storage
    // (on a network thread); none when request needs a worker.
    std::optional<HttpResponse> routeFromMemory(const HttpRequest& request);

private:
    using GetAnswer = std::function<HttpResponse()>;

    HttpResponse finish(const HttpRequest& request, HttpResponse response);
    HttpResponse answer(const HttpRequest& request);
    // A leaderboard request, with get answering it once the board's origin rules let it through.
    HttpResponse leaderboard(const HttpRequest& request, const GetAnswer& get);
    HttpResponse leaderboardGet(const HttpRequest& request);

    const ScoreHandler& handler_;
    BoardList boards_;
    std::optional<WebRoot> webRoot_;
    RequestLog& log_;
    AddRateLimiter addLimiter_;
    bool allowPrivateNetwork_;
};

// The reply of the leaderboard handler as the HTTP layer sends it.
HttpResponse toHttp(const Reply& reply);

}  // namespace scoreserver
