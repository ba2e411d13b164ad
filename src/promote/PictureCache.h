#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/image/Picture.h"
#include "engine/time/Sequence.h"

namespace engine {
class Engine;
}

// The picture cache that the pop-up and the block share: "ImageCache/" + the
// cache name of the address, in the persistent data folder, holding the picture's
// bytes as they were downloaded. An address is fetched from the network only while
// its file is missing; a file that cannot be read back is removed. Pictures are
// decoded on the engine's worker, so no frame waits for a large one; the cache is
// kept to kCacheMaxFiles files and kCacheMaxBytes bytes, the least recently used
// dropped first.
namespace promote {

// Receives a fetched picture (its name is its address), or null when there is none.
using PictureSink = std::function<void(engine::PicturePtr)>;

// True when the address is fetched over the network: it begins with "http://" or
// "https://", in any case. Nothing else from a document is fetched, local files least of all.
bool isNetworkAddress(const std::optional<std::string>& url);
// True, with a warning, for an address of another scheme ("file://", "jar:file://", "ftp://"):
// such an address is neither fetched nor taken as the name of a built-in picture.
bool refusedAddress(const std::optional<std::string>& url);
// The cache file of an address; empty when there is no data folder.
std::filesystem::path cacheFile(engine::Engine& engine, const std::string& url);

// Downloads url, caches its bytes and hands the picture to sink. A request already under
// way for the same picture is shared, not sent twice. A failed request or a reply
// that is not an image caches nothing, logs a warning and hands over null.
engine::Sequence downloadImage(engine::Engine& engine, std::string url, PictureSink sink);
// Reads the cached picture of url through a "file://" request and hands it to
// sink; when it cannot be read or decoded, removes the file and hands over null.
engine::Sequence loadLocalImage(engine::Engine& engine, std::string url, PictureSink sink);
// loadLocalImage when the cache file exists; downloadImage when it does not or could not be read.
engine::Sequence fetchImage(engine::Engine& engine, std::string url, PictureSink sink);

}  // namespace promote
