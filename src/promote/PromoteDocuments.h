#pragma once

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "promote/JsonObjectMapper.h"

// Reading, mapping and caching the promotion documents.
namespace promote {

// The cached document file's text (line breaks removed); none when it is
// missing or there is no data folder.
std::optional<std::string> readCachedDocument(const std::string& fileName);
// Saves a downloaded document's text with its checksum record, replacing the
// old file; a failure is logged as an error and the old file stays.
void saveCachedDocument(const std::string& text, const std::string& fileName);

// The document mapped from text, or none with the mapper's error logged as an error line.
template <class T>
std::optional<T> tryParse(const std::string& text) {
    try {
        return mapDocument<T>(text);
    } catch (const MappingError& e) {
        engine::Log::error(e.what());
        return std::nullopt;
    }
}

}  // namespace promote
