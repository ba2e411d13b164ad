#pragma once

#include <string>

// The build-time settings of the device services (setting names in
// brackets; override with --set NAME=VALUE).
namespace ServiceSettings {

// Package id of the app.
std::string packageName();
// The app's id in the iOS store.
std::string iphoneAppId();
// Host of the Android store's web pages [ANDROID_STORE_WEB_HOST].
std::string androidStoreWebHost();
// Host of the iOS store [IOS_STORE_HOST].
std::string iosStoreHost();
// Primary ad network unit by index: 0 none, 1 interstitial, 2 rewarded video.
std::string admobAdUnit(int index);
// Game id at the second video network.
std::string orvexAdsId();
// Platform leaderboard of the best score [GPGS_LEADERBOARD_HIGH_SCORE].
std::string leaderboardHighScore();

}  // namespace ServiceSettings
