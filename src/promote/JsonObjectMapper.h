#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace promote {

// Why a document does not fit its classes: the place in the document
// ("$.app_list[1].status") and the cause. Its text is what a rejection logs.
class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON object being read into a class, strictly: keys match field names
// exactly (case counts), keys without a field are skipped, a missing key
// leaves its field as it was. Any value of the wrong kind throws MappingError.
class JsonFields {
public:
    // Throws unless value is an object; path names it in error texts.
    JsonFields(const nlohmann::json& value, std::string path);

    // A JSON string or null (null leaves the text absent).
    void text(const char* key, std::optional<std::string>& field) const;
    // A JSON integer that fits 32 bits; a fraction, a quoted number, a truth value or null throws.
    void integer(const char* key, int& field) const;
    // An array of objects or null; a null element is kept as an absent entry.
    template <class T>
    void list(const char* key, std::optional<std::vector<std::optional<T>>>& field) const;

private:
    const nlohmann::json* find(const char* key) const;
    [[noreturn]] void fail(const std::string& where, const std::string& expected, const nlohmann::json& found) const;

    const nlohmann::json& value_;
    std::string path_;
};

// Parses text as one JSON object; throws MappingError on a syntax error or any other value.
nlohmann::json parseJsonObject(const std::string& text);

// Maps a whole document into T (which has `static void map(const JsonFields&, T&)`);
// throws MappingError, never giving a partly filled T.
template <class T>
T mapDocument(const std::string& text) {
    const nlohmann::json doc = parseJsonObject(text);
    T out;
    T::map(JsonFields(doc, "$"), out);
    return out;
}

template <class T>
void JsonFields::list(const char* key, std::optional<std::vector<std::optional<T>>>& field) const {
    const nlohmann::json* v = find(key);
    if (!v) return;
    const std::string where = path_ + "." + key;
    if (v->is_null()) {
        field.reset();
        return;
    }
    if (!v->is_array()) fail(where, "an array of objects or null", *v);
    std::vector<std::optional<T>> items;
    items.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& item = (*v)[i];
        if (item.is_null()) {
            items.emplace_back();
            continue;
        }
        T entry;
        T::map(JsonFields(item, where + "[" + std::to_string(i) + "]"), entry);
        items.emplace_back(std::move(entry));
    }
    field = std::move(items);
}

}  // namespace promote
