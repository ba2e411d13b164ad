/*
 * Ties the structs of both promotion documents to the keys of their JSON objects and picks the
 * picture address that suits the screen. Mapping comes first and fills both orientation addresses;
 * Init then runs on an entry and settles image_url from them. PromoteHelper does this only for the
 * entry it has chosen, so the other entries keep whatever the document gave.
 */
#include "promote/PromoteConfigs.h"

#include "engine/base/Log.h"
#include "promote/JsonObjectMapper.h"

namespace {

// The address for the orientation; logs the screen and the landscape address.
std::optional<std::string> orientedUrl(engine::Vec2 screen, const std::optional<std::string>& landscape,
                                       const std::optional<std::string>& portrait) {
    // The fraction is dropped before comparing, so 1080.6 by 1080.2 counts as square.
    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    engine::Log::info("xxx: width:" + std::to_string(width) + "  height:" + std::to_string(height) + "  " +
                      landscape.value_or(""));
    // 1920 by 1080 gives landscape; a square screen gives portrait. An absent address is returned
    // as absent, without falling back to the other orientation.
    return width > height ? landscape : portrait;
}

}  // namespace

void PromoteSingleConfig::Init(engine::Vec2 screenSize) {
    image_url = orientedUrl(screenSize, image_url_l, image_url_p);
}

void PromoteSingleConfig::map(const promote::JsonFields& in, PromoteSingleConfig& out) {
    in.text("name", out.name);
    in.text("platform", out.platform);
    in.text("image_url_l", out.image_url_l);
    in.text("image_url_p", out.image_url_p);
    in.text("app_url", out.app_url);
    in.text("package", out.package);
    in.integer("type", out.type);
    in.integer("status", out.status);
    // A value read here lasts only until Init, which overwrites it even with an absent one.
    in.text("image_url", out.image_url);
}

void PromoteConfigs::map(const promote::JsonFields& in, PromoteConfigs& out) {
    in.text("server_url", out.server_url);
    in.list("app_list", out.app_list);
    in.text("package_disable", out.package_disable);
}

void PromoteSingleIcon::Init(engine::Vec2 screenSize) {
    image_url = orientedUrl(screenSize, image_url_l, image_url_p);
}

void PromoteSingleIcon::map(const promote::JsonFields& in, PromoteSingleIcon& out) {
    in.text("name", out.name);
    in.text("icon_url", out.icon_url);
    in.text("appid", out.appid);
    in.text("package", out.package);
    in.integer("andStatus", out.andStatus);
    in.integer("iosStatus", out.iosStatus);
    in.text("image_url_l", out.image_url_l);
    in.text("image_url_p", out.image_url_p);
    in.text("image_url", out.image_url);
}

void PromoteIcons::map(const promote::JsonFields& in, PromoteIcons& out) { in.list("app_list", out.app_list); }
