/*
 * Builds the composed preference keys by joining fixed words and decimal numbers; map 1, mode 2
 * gives "UnlockedLevelMap1Mode2".
 */
#include "game/core/pref_keys.h"

namespace game::pref_keys {

std::string UnlockedLevelMap(int map, int mode) {
  return "UnlockedLevelMap" + std::to_string(map) + "Mode" + std::to_string(mode);
}

std::string UnlockedMap(int map) { return "UnlockedMap" + std::to_string(map); }

std::string ModeAdsWatched(const std::string& mapName, int mode) {
  std::string key;
  // Just the first letter enters the key, so "Jungle" in mode 1 gives "JMode1AdsWatched", shared
  // with any other map starting with J.
  if (!mapName.empty()) key += mapName[0];
  return key + "Mode" + std::to_string(mode) + "AdsWatched";
}

std::string GunSkin(int gunNumber, int skinNumber) {
  return "gun" + std::to_string(gunNumber) + "skin" + std::to_string(skinNumber);
}

std::string WeaponSkinAdsWatched(int weaponIndex, int skinIndex) {
  return "Weapon" + std::to_string(weaponIndex) + "Skin" + std::to_string(skinIndex) + "AdsWatched";
}

}  // namespace game::pref_keys
