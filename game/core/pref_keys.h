#pragma once
// The names of every value the game keeps in the preferences store, in one place. Plain keys are
// constants; composed keys are built by the functions below (numbers in decimal, no separators), so that
// a writer and its reader can never spell a key two ways.
// Relies on: nothing but <string>. Never: touches the store itself.
#include <string>

namespace game::pref_keys {

// Level selection handed from the menu to the gameplay scene.
inline constexpr const char* kCurrentMap = "CurrentMap";      // int, cached
inline constexpr const char* kCurrentMode = "CurrentMode";    // int, cached
inline constexpr const char* kCurrentLevel = "CurrentLevel";  // int, cached
inline constexpr const char* kNextHeli = "NextHeli";          // bool, cached
inline constexpr const char* kNextBoat = "NextBoat";          // bool, cached
inline constexpr const char* kNextJeep = "NextJeep";          // bool, cached
inline constexpr const char* kLevelKills = "LevelKills";      // int, cached

// Player progress.
inline constexpr const char* kTotalCoins = "totalcoins";            // int, cached
inline constexpr const char* kPlayerLevel = "PlayerLevel";          // int, cached (default 1)
inline constexpr const char* kLevelUpProgress = "LevelUpProgress";  // float, cached (percent)

// Rifles and skins, daily gift.
inline constexpr const char* kMTime = "M_time";  // string, direct

// Consent, launches and tools.
inline constexpr const char* kShownConsent = "shownConsent";          // bool, cached
inline constexpr const char* kSetConsent = "setConsent";              // int, direct
inline constexpr const char* kShowConsent = "showConsent";            // int, direct
inline constexpr const char* kConsentValue = "ConsentValue";          // int, direct
inline constexpr const char* kLastLaunchedDate = "LastLaunchedDate";  // string, direct
inline constexpr const char* kSessionNum = "seccionNum";              // int, direct
inline constexpr const char* kCurrentSceneOne = "CurrentSceneOne";    // int, direct
inline constexpr const char* kScreenshot = "Screenshot";              // int, direct

// The splash scene's daily reward: the date of the last claim ("YYYY-MM-DD") and the day of the run of
// consecutive daily claims it was (1 = first day).
inline constexpr const char* kDailyRewardLastClaim = "DailyRewardLastClaim";  // string, direct
inline constexpr const char* kDailyRewardDay = "DailyRewardDay";              // int, direct

// "UnlockedLevelMap" + map + "Mode" + mode: highest unlocked level index (int, cached, -1 = none).
[[nodiscard]] std::string UnlockedLevelMap(int map, int mode);
// "UnlockedMap" + map: the map is unlocked (bool, cached).
[[nodiscard]] std::string UnlockedMap(int map);
// first letter of the map's name + "Mode" + mode + "AdsWatched" (int, cached). An empty map name gives
// a key without the letter.
[[nodiscard]] std::string ModeAdsWatched(const std::string& mapName, int mode);
// "gun" + rifle number (from 1) + "skin" + skin number (from 1): owned (bool, cached).
[[nodiscard]] std::string GunSkin(int gunNumber, int skinNumber);
// "Weapon" + rifle index (from 0) + "Skin" + skin index (from 0) + "AdsWatched" (int, cached).
[[nodiscard]] std::string WeaponSkinAdsWatched(int weaponIndex, int skinIndex);

}  // namespace game::pref_keys
