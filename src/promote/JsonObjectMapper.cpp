#include "promote/JsonObjectMapper.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace promote {

namespace {

// A short sample of a wrong value for the error text; containers only by kind, as
// writing out one nested thousands deep would recurse that deep.
std::string sample(const nlohmann::json& v) {
    if (v.is_structured()) return v.type_name();
    std::string text = v.dump();
    // A text of 41 bytes is cut to 37 plus three dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(v.type_name()) + " " + text;
}

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// True for a number token that no double can hold (1e400, or 400 digits).
bool overflowsDouble(std::string_view token) {
    const std::string copy(token);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    return errno == ERANGE && std::isinf(value);
}

// The text with every number that no double can hold (outside strings) written as the
// largest power of ten that fits. The JSON reader refuses such numbers outright, so one
// under a key without a field would reject the whole document; in a field it is still
// refused, as a fraction-form number is wherever a text or an integer belongs.
std::string withFiniteNumbers(const std::string& text) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (text[i] != '-' && (text[i] < '0' || text[i] > '9')) continue;
        std::size_t end = i;
        while (end < text.size() && isNumberChar(text[end])) ++end;
        const std::string_view token = std::string_view(text).substr(i, end - i);
        if (overflowsDouble(token)) {
            out.append(text, copied, i - copied);
            out += token.front() == '-' ? "-1e308" : "1e308";
            copied = end;
        }
        i = end - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) fail(path_, "an object", value_);
}

const nlohmann::json* JsonFields::find(const char* key) const {
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

void JsonFields::fail(const std::string& where, const std::string& expected, const nlohmann::json& found) const {
    throw MappingError("JsonMapper: cannot map " + where + ": expected " + expected + ", found " + sample(found));
}

void JsonFields::text(const char* key, std::optional<std::string>& field) const {
    const nlohmann::json* v = find(key);
    // A missing key leaves the field's earlier value, whereas an explicit null empties it.
    if (!v) return;
    if (v->is_null()) {
        field.reset();
    } else if (v->is_string()) {
        field = v->get<std::string>();
    } else {
        fail(path_ + "." + key, "a string or null", *v);
    }
}

void JsonFields::integer(const char* key, int& field) const {
    const nlohmann::json* v = find(key);
    // A missing key keeps the earlier value; null, unlike in text, is an error.
    if (!v) return;
    // is_number_integer is false for 1.5 and true: get<int>() would quietly convert both.
    if (!v->is_number_integer()) fail(path_ + "." + key, "an integer", *v);
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Values above the signed 64-bit range need the unsigned comparison: 18446744073709551615 read
    // as int64_t would become -1 and pass.
    const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                              : v->get<std::int64_t>() >= lo && v->get<std::int64_t>() <= hi;
    if (!fits) fail(path_ + "." + key, "a 32-bit integer", *v);
    field = static_cast<int>(v->get<std::int64_t>());
}

nlohmann::json parseJsonObject(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(withFiniteNumbers(text));
    } catch (const nlohmann::json::exception& e) {
        throw MappingError(std::string("JsonMapper: cannot read the document: ") + e.what());
    }
    if (!doc.is_object()) throw MappingError("JsonMapper: cannot map $: expected an object, found " +
                                             std::string(doc.type_name()));
    return doc;
}

}  // namespace promote
