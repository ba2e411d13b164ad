#pragma once

#include <string>
#include <vector>

namespace scoreserver {

// This machine's IPv4 addresses other than loopback, on interfaces that are up: where a
// phone on the same network can reach a service listening on 0.0.0.0.
std::vector<std::string> lanAddresses();

}  // namespace scoreserver
