#pragma once

#include "scoreserver/HttpRequest.h"
#include "scoreserver/HttpResponse.h"

namespace scoreserver {

// Whether request comes from a page of another origin than this service: its Origin is
// not this Host, or the browser says it is cross-site (Sec-Fetch-Site), as it does even
// for requests without an Origin, such as an image.
bool isCrossOrigin(const HttpRequest& request);

// Lets pages of any origin read the reply (boards for browsers only). Leaderboard
// requests carry their codes in the path and no cookies, so "*" gives nothing away.
void allowAnyOrigin(HttpResponse& response);

// The 204 answer to a CORS preflight (OPTIONS) of a browser board. It allows private
// network access (a public page asking a machine on the home network) only when
// allowPrivateNetwork is set.
HttpResponse preflightReply(const HttpRequest& request, bool allowPrivateNetwork);

}  // namespace scoreserver
