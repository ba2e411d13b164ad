#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace promote {
class JsonFields;
}

// One app of the pop-up document. Texts are absent when the document leaves
// them out or gives null.
struct PromoteSingleConfig {
    std::optional<std::string> name;
    // Empty or absent: every platform; otherwise counts only as "android".
    std::optional<std::string> platform;
    std::optional<std::string> image_url_l;  // picture for landscape screens
    std::optional<std::string> image_url_p;  // picture for portrait screens
    // Handed to the host's store call on a tap: a store address or a package id.
    std::optional<std::string> app_url;
    std::optional<std::string> package;
    int type = 0;
    int status = 0;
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
    std::optional<std::vector<std::optional<PromoteSingleConfig>>> app_list;
    // When it is this app's own package id, the pop-up shows nothing.
    std::optional<std::string> package_disable;

    // Reads the fields of the document object.
    static void map(const promote::JsonFields& in, PromoteConfigs& out);
};

// One app of the block document.
struct PromoteSingleIcon {
    std::optional<std::string> name;
    std::optional<std::string> icon_url;
    std::optional<std::string> appid;  // only logged
    std::optional<std::string> package;
    int andStatus = 0;  // 1: may be shown on Android
    int iosStatus = 0;  // 1: may be shown on the other phone platform
    std::optional<std::string> image_url_l;
    std::optional<std::string> image_url_p;
    std::optional<std::string> image_url;

    // As PromoteSingleConfig::Init.
    void Init(engine::Vec2 screenSize);
    // Reads the fields of one document object.
    static void map(const promote::JsonFields& in, PromoteSingleIcon& out);
};

// The block document, "pconfigIcon.json".
struct PromoteIcons {
    std::optional<std::vector<std::optional<PromoteSingleIcon>>> app_list;

    // Reads the fields of the document object.
    static void map(const promote::JsonFields& in, PromoteIcons& out);
};
