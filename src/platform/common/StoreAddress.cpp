/*
 * Rewrites a market link as a web address by swapping its prefix and keeping whatever follows it.
 */
#include "platform/common/StoreAddress.h"

#include <string_view>

namespace platform::common {

namespace {
constexpr std::string_view kMarketPrefix = "market://details?id=";
}  // namespace

std::string storeWebAddress(const std::string& storeWebHost, const std::string& marketOrUrl) {
    // Searching backwards from position 0 can match just the start.
    if (marketOrUrl.rfind(kMarketPrefix, 0) == 0)
        return "https://" + storeWebHost + "/store/apps/details?id=" + marketOrUrl.substr(kMarketPrefix.size());
    return marketOrUrl;
}

}  // namespace platform::common
