#include "promote/PictureCacheTrim.h"

#include <algorithm>
#include <vector>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "promote/PromoteSettings.h"

namespace promote {

void trimPictureCache(const std::filesystem::path& folder, std::size_t maxFiles, std::uintmax_t maxBytes) {
    engine::FileOps& files = engine::fileOps();
    std::vector<engine::FolderEntry> entries = files.listFiles(folder);
    // Newest first; the same time is broken by name, so that every run drops the same files.
    std::sort(entries.begin(), entries.end(), [](const engine::FolderEntry& a, const engine::FolderEntry& b) {
        return a.modifiedNs != b.modifiedNs ? a.modifiedNs > b.modifiedNs : a.path < b.path;
    });
    std::size_t kept = 0;
    std::uintmax_t bytes = 0;
    bool full = false;  // from the first file that does not fit on, every older one goes too
    for (const engine::FolderEntry& e : entries) {
        full = full || kept == maxFiles || e.size > maxBytes - bytes;
        if (!full) {
            ++kept;
            bytes += e.size;
        } else if (files.remove(e.path)) {
            engine::Log::info(TAG + "image cache full, removed the least recently used " + e.path.filename().string());
        }
    }
}

}  // namespace promote
