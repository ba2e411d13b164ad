#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What kind of value a build-time setting holds.
enum class SettingType {
    Text,     // any text
    Integer,  // a whole number
    Seconds,  // a duration: a number, 0 or more
    Flag,     // 1/0, true/false, yes/no, on/off
    List,     // comma-separated items
};

// One build-time setting: its name, default, type, whether it is a secret, the words it
// allows (comma-separated, "" = any) and a line of help.
struct SettingRow {
    const char* name;
    const char* defaultValue;
    SettingType type;
    bool secret;
    const char* allowed;
    const char* help;
};

// The C++ type a setting of type T is read as.
template <SettingType T>
struct SettingValueOf {
    using type = std::string;
};
template <>
struct SettingValueOf<SettingType::Integer> {
    using type = std::int64_t;
};
template <>
struct SettingValueOf<SettingType::Seconds> {
    using type = double;
};
template <>
struct SettingValueOf<SettingType::Flag> {
    using type = bool;
};
template <>
struct SettingValueOf<SettingType::List> {
    using type = std::vector<std::string>;
};

// A setting of the table, typed by what it reads as: AppSettings::get(key) gives a V.
template <class V>
class SettingKey {
public:
    constexpr explicit SettingKey(const SettingRow& row) : row_(&row) {}
    // The setting's name, as --set takes it.
    constexpr const char* name() const { return row_->name; }
    // Its row of the table: default, type, secret flag.
    constexpr const SettingRow& row() const { return *row_; }

private:
    const SettingRow* row_;
};

// A setting's name as a template argument: key<"NAME">().
template <std::size_t N>
struct SettingName {
    char text[N]{};
    consteval SettingName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// How many rows of table are named name.
template <class Table>
constexpr std::size_t rowsNamed(const Table& table, std::string_view name) {
    return static_cast<std::size_t>(std::count_if(
        table.begin(), table.end(), [name](const SettingRow& row) { return row.name == name; }));
}

// The index of the first row of table named name (table.size() when none is).
template <class Table>
constexpr std::size_t rowIndex(const Table& table, std::string_view name) {
    std::size_t i = 0;
    while (i < table.size() && table[i].name != name) ++i;
    return i;
}

// True when no two rows of table have the same name.
template <class Table>
constexpr bool namesAreUnique(const Table& table) {
    return std::all_of(table.begin(), table.end(),
                       [&table](const SettingRow& row) { return rowsNamed(table, row.name) == 1; });
}
