#include "engine/base/Device.h"

#include "engine/base/Log.h"

namespace engine {

void Device::vibrate() {
    ++vibrations_;
    if (onVibrate) onVibrate();
}

bool isOpenableUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "market://"})
        if (url.rfind(scheme, 0) == 0) return url.size() > std::char_traits<char>::length(scheme);
    return false;
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::error("Refused to open the address " + url + ": only http, https and market addresses open");
        return false;
    }
    if (onOpenUrl) onOpenUrl(url);
    return true;
}

}  // namespace engine
