#include "promote/PromoteDocuments.h"

#include <exception>

#include "engine/Engine.h"
#include "foundation/KWFileUtils.h"
#include "promote/PromoteSettings.h"

namespace promote {

namespace {

// Files go to the persistent data folder only; without one they are neither read nor written.
bool hasDataFolder() {
    engine::Engine* eng = engine::Engine::current();
    return eng && !eng->device().dataDir.empty();
}

}  // namespace

std::optional<std::string> readCachedDocument(const std::string& fileName) {
    if (!hasDataFolder()) return std::nullopt;
    return KWFileUtils::ReadFromFile(fileName);
}

void saveCachedDocument(const std::string& text, const std::string& fileName) {
    if (!hasDataFolder()) {
        engine::Log::warning(TAG + "no data folder, " + fileName + " not cached");
        return;
    }
    try {
        KWFileUtils::SaveToFile(text, fileName, true);
    } catch (const std::exception& e) {
        engine::Log::error(TAG + "cannot cache " + fileName + ": " + e.what());
    }
}

}  // namespace promote
