#pragma once

#include <httplib.h>

#include "scoreserver/WebRoot.h"

namespace scoreserver {

// Answers a GET or HEAD with the file the target names under root, streamed from disk.
// Every file is revalidated (no-cache with an ETag, 304 when unchanged): names carry no
// version, so a cached copy could be stale, and the page's service worker keeps it offline.
void sendWebFile(const WebRoot& root, const httplib::Request& req, httplib::Response& res);

}  // namespace scoreserver
