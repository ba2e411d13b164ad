#pragma once

#include <optional>
#include <string>

// Small text files in the persistent data folder, each saved file guarded by
// its MD5 checksum in the settings store (key = the file name), and the URLs
// under which web requests read local files. Main thread only; blocking.
class KWFileUtils {
public:
    // dataDir + "/" + fileName.
    static std::string GetFileExPath(const std::string& fileName);
    // The file's text with every line break (LF, CR LF, CR) and a leading BOM
    // removed; none when it does not exist, cannot be read or fileName is not a bare name.
    static std::optional<std::string> ReadFromFile(const std::string& fileName);
    // Writes content unless overRide is false and the file there still matches
    // its stored checksum; then stores the new checksum under fileName.
    // Throws std::runtime_error when the checksum cannot be computed or the
    // file cannot be written (the previous file then stays as it was).
    static void SaveToFile(const std::string& content, const std::string& fileName, bool overRide);
    // MD5 of the file's bytes, 32 lowercase hex digits; throws
    // std::runtime_error("md5file() fail, error:" + cause) on any failure.
    static std::string GetFileMd5(const std::string& filePath);
    // "file://" + dataDir + "/".
    static std::string GetFileExWWWReadPath();
    // "jar:file://" + the installed app path + "!/assets/" + fileName.
    static std::string GetFileWWWReadPath(const std::string& fileName);
};
