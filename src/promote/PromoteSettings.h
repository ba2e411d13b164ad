#pragma once

#include <string>

// Fixed names and build-time settings of the cross-promotion.
namespace promote {

// Prefix of the log lines of the pop-up and the block.
inline const std::string TAG = "PromoteHelper :";
// Base address of both documents, scheme and host followed by "/" [URL_Prefix].
std::string urlPrefix();

}  // namespace promote
