#pragma once
// PrefManager: the game's cached way into the preferences store. Every save writes the store and then
// the cache; every load answers from the cache and reads the store only the first time a key is loaded
// in the process. So the default of the first load of an absent key sticks, and a value written straight
// into the store after its key was cached is not seen here (each key is used either always through
// PrefManager or always directly, never both). A bool is stored as the integer 1 or 0 and only 1 reads as
// true. The four caches (bool, int, float, string) are independent: one key loaded as a bool and as an
// int has an entry in each.
// Relies on: the running engine's preferences store (Engine::Current().prefs()), which persists itself.
// Never: deletes keys, forces the store to disk, or runs off the main thread.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace game {

class PrefManager {
 public:
  PrefManager() = default;  // never needed: everything is static

  static void SaveBool(const std::string& key, bool value);
  [[nodiscard]] static bool LoadBool(const std::string& key, bool defaultValue);
  static void SaveInt(const std::string& key, int32_t value);
  [[nodiscard]] static int32_t LoadInt(const std::string& key, int32_t defaultValue);
  static void SaveFloat(const std::string& key, float value);
  [[nodiscard]] static float LoadFloat(const std::string& key, float defaulValue);
  static void SaveString(const std::string& key, const std::string& value);
  [[nodiscard]] static std::string LoadString(const std::string& key, const std::string& defaultValue);

  // Empties the four caches (they live in the game's ProcessState, and ResetProcessState empties them
  // too). The game never calls this; tests that start a fresh engine with a fresh store in the same
  // process do, so that one test's cache does not answer for the next test's store.
  static void ForgetCachesForTests();

  static std::unordered_map<std::string, bool>& boolPrefs();
  static std::unordered_map<std::string, int32_t>& intPrefs();
  static std::unordered_map<std::string, float>& floatPrefs();
  static std::unordered_map<std::string, std::string>& stringPrefs();
};

}  // namespace game
