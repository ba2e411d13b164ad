#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace promote {
class JsonFields;
}

// One app of the pop-up document. Texts are absent when the document leaves
// them out or gives null.
struct PromoteSingleConfig {
    std::optional<std::string> name;  // not used by the logic
    // Empty or absent: every platform; otherwise counts only as "android".
    std::optional<std::string> platform;
    std::optional<std::string> image_url_l;  // picture for landscape screens
    std::optional<std::string> image_url_p;  // picture for portrait screens
    // Handed to the host's store call on a tap: a store address or a package id.
    std::optional<std::string> app_url;
    // The promoted app's package id.
    std::optional<std::string> package;
    int type = 0;    // not used by the logic
    int status = 0;  // not used by the logic
    // The picture for the current orientation, set by Init.
    std::optional<std::string> image_url;

    // Sets image_url from the orientation of a screen of that size (landscape when wider than high).
    void Init(engine::Vec2 screenSize);
    // Reads the fields of one document object.
    static void map(const promote::JsonFields& in, PromoteSingleConfig& out);
};

// The pop-up document, "pconfig.json".
struct PromoteConfigs {
    std::optional<std::string> server_url;  // only logged
    // The candidate apps in order; a null entry stays as an absent one.
    std::optional<std::vector<std::optional<PromoteSingleConfig>>> app_list;
    // When it is this app's own package id, the pop-up shows nothing.
    std::optional<std::string> package_disable;

    // Reads the fields of the document object.
    static void map(const promote::JsonFields& in, PromoteConfigs& out);
};

// One app of the block document.
struct PromoteSingleIcon {
    std::optional<std::string> name;      // not used by the logic
    std::optional<std::string> icon_url;  // the icon picture
    std::optional<std::string> appid;     // only logged
    // The promoted app's package id; also names the store page a tap opens.
    std::optional<std::string> package;
    int andStatus = 0;  // 1: may be shown on Android
    int iosStatus = 0;  // 1: may be shown on the other phone platform
    std::optional<std::string> image_url_l;  // picture for landscape screens
    std::optional<std::string> image_url_p;  // picture for portrait screens
    // The picture for the current orientation, set by Init.
    std::optional<std::string> image_url;

    // As PromoteSingleConfig::Init.
    void Init(engine::Vec2 screenSize);
    // Reads the fields of one document object.
    static void map(const promote::JsonFields& in, PromoteSingleIcon& out);
};

// The block document, "pconfigIcon.json".
struct PromoteIcons {
    // The candidate apps in order; a null entry stays as an absent one.
    std::optional<std::vector<std::optional<PromoteSingleIcon>>> app_list;

    // Reads the fields of the document object.
    static void map(const promote::JsonFields& in, PromoteIcons& out);
};
