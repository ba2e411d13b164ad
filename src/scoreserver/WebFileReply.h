#pragma once

#include "scoreserver/HttpRequest.h"
#include "scoreserver/HttpResponse.h"
#include "scoreserver/WebRoot.h"

namespace scoreserver {

// Answers a GET or HEAD with the file the target names under root, read from disk as it
// is sent. When NAME.br or NAME.gz lies beside NAME and the client accepts that coding
// (br first), that file is sent with its Content-Encoding, NAME's type and its own ETag.
// Every file is revalidated (no-cache with an ETag, 304 when unchanged): names carry no
// version, so a cached copy could be stale, and the page's service worker keeps it offline.
// A Range header is ignored: the whole file comes with 200.
HttpResponse webFileReply(const WebRoot& root, const HttpRequest& request);

}  // namespace scoreserver
