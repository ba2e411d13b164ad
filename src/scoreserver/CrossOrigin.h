#pragma once

#include <httplib.h>

namespace scoreserver {

// Lets a page from any origin read the reply. Leaderboard requests carry their codes in
// the path and no cookies, so there is nothing an origin check would protect.
void allowAnyOrigin(httplib::Response& res);

// Answers a CORS preflight (OPTIONS) for the leaderboard routes with 204.
void answerPreflight(const httplib::Request& req, httplib::Response& res);

}  // namespace scoreserver
