#pragma once

#include <string>

namespace engine {

// The error text of an HTTP error reply: the status line as the server sent it
// ("HTTP/1.1 404 Not Found"), or one made from the code when there is none; a
// line without a reason phrase (HTTP/2) gets the usual phrase of its code.
std::string httpStatusError(const std::string& statusLine, long code);

}  // namespace engine
