#pragma once
// AdBuildSettings: the advertising identifiers of this build, read from content/ads.json. Nothing in the
// code names an ad unit, an application id or a game id; the managers take their lists from here when
// they start. The file:
//   {"primary":   {"appId": "...", "testAds": false,
//                  "units": {"interstitial": [...], "banner": [...], "bigBanner": [...], "bigBannerExit": [...],
//                            "rewarded": [...], "rewardedInterstitial": [...], "appOpen": [...]},
//                  "testUnits": {same keys: one unit each, the network's published test units}},
//    "secondary": {"gameId": "...", "androidGameId": "...", "iosGameId": "...", "testMode": true}}
// Lists are tried in order (a waterfall). A missing file or key leaves that setting empty and says so
// once in the log; a key of the wrong type fails the whole file with a message naming it.
// Relies on: platform::ContentLibrary. Never: invents an identifier.
#include <map>
#include <string>
#include <vector>

namespace game {

struct AdBuildSettings {
  std::string appId;
  bool testAds = false;
  std::map<std::string, std::vector<std::string>> units;  // by format key
  std::map<std::string, std::string> testUnits;           // by format key
  std::string secondaryGameId, androidGameId, iosGameId;
  bool secondaryTestMode = true;
  bool loaded = false;

  // The list for a format key ("interstitial", "banner", ...): with `test`, the one test unit instead.
  [[nodiscard]] std::vector<std::string> Units(const std::string& key, bool test) const;

  // Read (once per content folder) from the engine's content; a bad file is logged and gives empty settings.
  static const AdBuildSettings& Current();
  // Parses the text of an ads.json. False with `error` set on a malformed file.
  static bool Parse(const std::string& text, AdBuildSettings& out, std::string& error);
};

}  // namespace game
