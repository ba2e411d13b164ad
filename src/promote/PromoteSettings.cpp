#include "promote/PromoteSettings.h"

#include "foundation/AppSettings.h"

namespace promote {

namespace {
// A host under the reserved .invalid name never resolves: a build without its
// own server falls back to the cached and then the built-in documents.
const AppSetting kUrlPrefix{"URL_Prefix", "https://promo.tavrosoft.invalid/"};
}  // namespace

std::string urlPrefix() { return kUrlPrefix.value(); }

}  // namespace promote
