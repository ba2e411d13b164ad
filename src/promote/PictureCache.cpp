#include "promote/PictureCache.h"

#include <cctype>
#include <map>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/image/DecodeImageTask.h"
#include "engine/image/ImageData.h"
#include "foundation/KWFileUtils.h"
#include "promote/PictureCacheName.h"
#include "promote/PictureCacheTrim.h"
#include "promote/PromoteSettings.h"

namespace promote {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheFolder = "ImageCache";

// Downloads under way, by cache name; a finished or dropped request no longer counts.
std::map<std::string, std::weak_ptr<engine::HttpRequest>>& downloadsUnderWay() {
    static std::map<std::string, std::weak_ptr<engine::HttpRequest>> requests;
    return requests;
}

std::shared_ptr<engine::HttpRequest> sharedRequest(engine::Engine& engine, const std::string& url,
                                                  const std::string& name) {
    auto& underWay = downloadsUnderWay();
    if (auto running = underWay[name].lock(); running && !running->done && running->url == url) return running;
    auto request = engine.http().get(url, engine::kPictureReplyLimit);
    underWay[name] = request;
    return request;
}

// Caches the downloaded bytes as they came (a PNG or JPEG that has just decoded): a photograph
// re-encoded as PNG can grow past any size that could be read back. Written through a temporary
// file renamed over the cache file, so a write cut short never leaves a broken picture behind.
// Nothing is written when another fetch of the same address already cached it.
void storeInCache(engine::Engine& engine, const std::string& url, const std::vector<std::uint8_t>& bytes) {
    const fs::path file = cacheFile(engine, url);
    engine::FileOps& files = engine::fileOps();
    if (file.empty() || files.exists(file)) return;
    if (!files.createDirectories(file.parent_path()) || !files.writeReplacing(file, bytes)) {
        engine::Log::warning(TAG + "cannot write cached image " + file.string());
        return;
    }
    trimPictureCache(file.parent_path());
}

// The picture in a finished request's body, decoded on the worker; invalid when there is none.
engine::Sequence decodeReply(engine::Engine& engine, std::shared_ptr<engine::HttpRequest> request,
                             engine::ImageData& image) {
    auto task = engine::decodeInBackground(engine.work(), std::move(request));
    co_await engine::WaitTask{task};
    image = std::move(task->image);
}

}  // namespace

bool isNetworkAddress(const std::optional<std::string>& url) {
    if (!url) return false;
    std::string scheme = url->substr(0, url->find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = std::string_view(*url).substr(scheme.size());
    return (scheme == "http" || scheme == "https") && rest.starts_with("://");
}

bool refusedAddress(const std::optional<std::string>& url) {
    if (!url || isNetworkAddress(url) || url->find(':') == std::string::npos) return false;
    engine::Log::warning(TAG + "picture address refused, only http and https are fetched: " + *url);
    return true;
}

fs::path cacheFile(engine::Engine& engine, const std::string& url) {
    // Without a data folder nothing is cached (a relative path would land in the working folder).
    if (engine.device().dataDir.empty()) return {};
    return engine.device().dataDir / kCacheFolder / cacheName(url);
}

engine::Sequence downloadImage(engine::Engine& engine, std::string url, PictureSink sink) {
    const std::string name = cacheName(url);
    engine::Log::info(TAG + "downloading new image:" + name);
    auto request = sharedRequest(engine, url, name);
    co_await engine::WaitRequest{request};
    if (auto& underWay = downloadsUnderWay(); underWay.count(name) && underWay[name].lock() == request)
        underWay.erase(name);
    if (!request->error.empty()) {
        engine::Log::warning(TAG + "image download failed, nothing cached: " + name + " " + request->error);
        sink(nullptr);
        co_return;
    }
    engine::ImageData image;
    co_await decodeReply(engine, request, image);
    if (!image.valid()) {
        engine::Log::warning(TAG + "downloaded reply is not an image, nothing cached: " + name);
        sink(nullptr);
        co_return;
    }
    storeInCache(engine, url, request->body);
    sink(engine::makePicture(url, std::move(image)));
}

engine::Sequence loadLocalImage(engine::Engine& engine, std::string url, PictureSink sink) {
    const std::string local = KWFileUtils::GetFileExWWWReadPath() + kCacheFolder + "/" + cacheName(url);
    engine::Log::info(TAG + "getting local image:" + local);
    auto request = engine.http().get(local, engine::kPictureReplyLimit);
    co_await engine::WaitRequest{request};
    engine::ImageData image;
    if (request->error.empty()) co_await decodeReply(engine, request, image);
    const fs::path file = cacheFile(engine, url);
    if (!image.valid()) {
        // Left in place, the file would stand for the picture for ever and it would never be fetched again.
        engine::fileOps().remove(file);
        engine::Log::warning(TAG + "cached image cannot be read, removed: " + local);
        sink(nullptr);
        co_return;
    }
    engine::fileOps().touch(file);  // just used: the last to go when the cache is full
    sink(engine::makePicture(url, std::move(image)));
}

engine::Sequence fetchImage(engine::Engine& engine, std::string url, PictureSink sink) {
    const fs::path file = cacheFile(engine, url);
    if (!file.empty() && engine::fileOps().exists(file)) {
        engine::PicturePtr cached;
        co_await loadLocalImage(engine, url, [&cached](engine::PicturePtr p) { cached = std::move(p); });
        if (cached) {
            sink(std::move(cached));
            co_return;
        }
    }
    co_await downloadImage(engine, std::move(url), std::move(sink));
}

}  // namespace promote
