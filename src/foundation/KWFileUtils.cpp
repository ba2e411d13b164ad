/*
 * Caches text files in the engine's data folder and keeps each file's MD5 in the store, with the
 * file name as key. SaveToFile() writes the file first and records its sum second; a later save
 * without overRide compares the two to decide whether to write. Reading does not look at the sum
 * and reports failure as an empty optional, while saving throws.
 */
#include "foundation/KWFileUtils.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/base/FileBytes.h"
#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/base/Md5.h"

namespace fs = std::filesystem;

namespace {

// The running engine's persistent data folder; "" (with an error line) without an engine.
std::string dataFolder() {
    engine::Engine* eng = engine::Engine::current();
    if (!eng) {
        engine::Log::error("KWFileUtils: no engine, no data folder");
        return "";
    }
    return eng->device().dataDir.string();
}

// Files live directly in the data folder: a name that could reach elsewhere is refused.
bool isBareName(const std::string& fileName) {
    // "." and ".." hold no separator, so the search below would let them through.
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    return fileName.find('/') == std::string::npos && fileName.find('\\') == std::string::npos &&
           fileName.find('\0') == std::string::npos;
}

bool refuseName(const std::string& fileName) {
    if (isBareName(fileName)) return false;
    engine::Log::error("KWFileUtils: \"" + fileName + "\" is not a file name in the data folder");
    return true;
}

// The text without a UTF-8 byte-order mark and without any CR or LF.
std::string joinLines(const std::vector<std::uint8_t>& bytes) {
    std::size_t from = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) from = 3;
    std::string text;
    text.reserve(bytes.size() - from);
    // Line breaks are dropped without a space in their place: "a\r\nb" becomes "ab".
    for (std::size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] != '\n' && bytes[i] != '\r') text.push_back(static_cast<char>(bytes[i]));
    return text;
}

// Writes content to path through a temporary file renamed over it, so a failed
// write never leaves a half-written or missing cache file.
void writeReplacing(const fs::path& path, const std::string& content) {
    std::string error;
    // Throwing here stops SaveToFile() before it records a sum for content that was not written.
    if (!engine::fileOps().writeReplacing(path, engine::textBytes(content), &error))
        throw std::runtime_error("SaveToFile: " + error);
}

}  // namespace

// Only joins the two parts; the callers that open the file check the name themselves.
std::string KWFileUtils::GetFileExPath(const std::string& fileName) { return dataFolder() + "/" + fileName; }

std::optional<std::string> KWFileUtils::ReadFromFile(const std::string& fileName) {
    const std::string path = GetFileExPath(fileName);
    engine::Log::info("filepath: " + path);
    if (refuseName(fileName)) return std::nullopt;
    // A missing file is an ordinary result without an error line; only a file that exists but
    // cannot be read gets one.
    if (!engine::fileOps().exists(path)) return std::nullopt;
    auto bytes = engine::readFileBytes(path);
    if (!bytes) {
        engine::Log::error("KWFileUtils: cannot read " + path);
        return std::nullopt;
    }
    return joinLines(*bytes);
}

void KWFileUtils::SaveToFile(const std::string& content, const std::string& fileName, bool overRide) {
    if (refuseName(fileName)) throw std::runtime_error("SaveToFile: not a file name: " + fileName);
    engine::Engine* eng = engine::Engine::current();
    if (!eng) throw std::runtime_error("SaveToFile: no engine");
    const std::string path = GetFileExPath(fileName);
    if (engine::fileOps().exists(path) && !overRide) {
        // The sum is compared with the file on disk, not with content: while the file is unchanged
        // since its last save, new content is ignored unless overRide is set.
        if (GetFileMd5(path) == eng->store().getString(fileName)) return;  // intact copy stays
    }
    engine::Log::info("override config file");
    writeReplacing(path, content);
    // Taken from the written file, so the stored sum matches what the next save will compute from
    // disk.
    eng->store().setString(fileName, GetFileMd5(path));
}

std::string KWFileUtils::GetFileMd5(const std::string& filePath) {
    std::string hex;
    try {
        hex = engine::md5FileHex(filePath);
    } catch (const std::exception& e) {
        // Passed on as an exception, so a save ends here when an existing file cannot be hashed.
        throw std::runtime_error(std::string("md5file() fail, error:") + e.what());
    }
    engine::Log::info("md5code:" + filePath + "=" + hex);
    return hex;
}

std::string KWFileUtils::GetFileExWWWReadPath() { return "file://" + dataFolder() + "/"; }

std::string KWFileUtils::GetFileWWWReadPath(const std::string& fileName) {
    engine::Engine* eng = engine::Engine::current();
    const std::string appPath = eng ? eng->device().assetsDir.string() : std::string();
    if (!eng) engine::Log::error("KWFileUtils: no engine, no app path");
    return "jar:file://" + appPath + "!/assets/" + fileName;
}
