#pragma once

#include <string>

namespace platform::common {

// The browser address of a "gotoMarket" argument: a market link becomes the
// store's web page on storeWebHost; any other address is kept as it is.
std::string storeWebAddress(const std::string& storeWebHost, const std::string& marketOrUrl);

}  // namespace platform::common
