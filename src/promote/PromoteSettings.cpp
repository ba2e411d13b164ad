#include "promote/PromoteSettings.h"

#include "foundation/AppSettings.h"

namespace promote {

// A setting of the build-time table.
std::string urlPrefix() { return AppSettings::get("URL_Prefix"); }

}  // namespace promote
