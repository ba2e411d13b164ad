/*
 * Builds the JSON documents that the promotion tests serve, and reads files back for comparison.
 * The entry builders turn a package name and server paths into one JSON object, which a test may
 * alter before passing an array of them to a document builder. The resulting text is what the
 * fixture server sends.
 */
#include "promote/PromoteFixtures.h"

#include <fstream>
#include <sstream>

namespace promotefix {

nlohmann::json popUpEntry(const testsupport::FixtureHttpServer& server, const std::string& package,
                          const std::string& picture) {
    // Each inner pair starts with a string, so the JSON library makes this list an object, not an
    // array. The landscape address differs from the portrait one by "?l", so a test can tell from
    // the address which was chosen.
    return {{"name", package},        {"platform", "android"},
            {"package", package},     {"app_url", "market://details?id=" + package},
            {"type", 1},              {"status", 1},
            {"image_url_p", server.url(picture)}, {"image_url_l", server.url(picture + "?l")}};
}

nlohmann::json blockEntry(const testsupport::FixtureHttpServer& server, const std::string& package,
                          const std::string& icon, const std::string& picture) {
    return {{"name", package},  {"appid", "id-" + package}, {"package", package},
            {"andStatus", 1},   {"iosStatus", 0},           {"icon_url", server.url(icon)},
            {"image_url_p", server.url(picture)}, {"image_url_l", server.url(picture + "?l")}};
}

std::string popUpDocument(const nlohmann::json& entries, const std::string& packageDisable) {
    // The indented output spans several lines, so a test that compares the cached file with it
    // also notices any reformatting.
    return nlohmann::json{{"server_url", "fixture"}, {"package_disable", packageDisable}, {"app_list", entries}}
        .dump(2);
}

std::string blockDocument(const nlohmann::json& entries) { return nlohmann::json{{"app_list", entries}}.dump(2); }

std::string fileText(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they are on disk, so the result can be compared byte for
    // byte with what was served.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace promotefix
