#pragma once

#include <string>
#include <string_view>

namespace scoreserver {

// True when location is a PostgreSQL connection URI ("postgresql://" or "postgres://");
// anything else names an SQLite file.
bool isPostgresUri(std::string_view location);

// location as it may be shown in a log line, an error or --help: the password of a URI
// (after "user:" or in a "password=" parameter) becomes "****".
std::string maskedLocation(std::string_view location);

// text with every occurrence of location's password replaced by "****", for messages
// that a database library wrote about it.
std::string withoutPassword(std::string text, std::string_view location);

}  // namespace scoreserver
