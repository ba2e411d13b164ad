#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/FixtureHttpServer.h"

// Small promotion documents for the tests, with picture addresses on a fixture server.
namespace promotefix {

// A pop-up entry that fits this device, its portrait picture at server path picture.
nlohmann::json popUpEntry(const testsupport::FixtureHttpServer& server, const std::string& package,
                          const std::string& picture);
// A block entry with "andStatus" 1, icon and portrait picture at those server paths.
nlohmann::json blockEntry(const testsupport::FixtureHttpServer& server, const std::string& package,
                          const std::string& icon, const std::string& picture);
// {"server_url":..., "app_list": entries}.
std::string popUpDocument(const nlohmann::json& entries, const std::string& packageDisable = "");
// {"app_list": entries}.
std::string blockDocument(const nlohmann::json& entries);
// The whole content of a file ("" when it is missing).
std::string fileText(const std::filesystem::path& file);

}  // namespace promotefix
