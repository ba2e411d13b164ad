/*
 * Rules out this app itself first, then asks the host; an absent package never equals the app's
 * own name.
 */
#include "promote/PromoteCandidates.h"

#include "foundation/Var.h"
#include "services/TavroHelper.h"

namespace promote {

bool isPromotable(const std::optional<std::string>& package) {
    if (package == Var::PACKAGE_NAME) return false;
    return !(package ? TavroHelper::CheckInstall(*package) : TavroHelper::CheckInstall(nullptr));
}

}  // namespace promote
