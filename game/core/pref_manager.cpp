/*
 * Puts a cache per value type in front of the engine's preferences store. Saving writes to the
 * store and then the cache, while loading asks the store just once per key and answers from the
 * cache after that. The caches are separate, so a key has to be saved and loaded through the same
 * type.
 */
#include "game/core/pref_manager.h"

#include "game/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"

namespace game {
namespace {
// Fetched on each call, so the store is that of the engine current at that moment.
platform::PrefsStore& Store() { return platform::Engine::Current().prefs(); }
}  // namespace

std::unordered_map<std::string, bool>& PrefManager::boolPrefs() { return TheProcessState().boolPrefs; }
std::unordered_map<std::string, int32_t>& PrefManager::intPrefs() { return TheProcessState().intPrefs; }
std::unordered_map<std::string, float>& PrefManager::floatPrefs() { return TheProcessState().floatPrefs; }
std::unordered_map<std::string, std::string>& PrefManager::stringPrefs() { return TheProcessState().stringPrefs; }

void PrefManager::SaveBool(const std::string& key, bool value) {
  // Booleans are kept in the store as the integers 1 and 0.
  Store().SetInt(key, value ? 1 : 0);
  boolPrefs()[key] = value;
}

bool PrefManager::LoadBool(const std::string& key, bool defaultValue) {
  auto& cache = boolPrefs();
  auto it = cache.find(key);
  // Any stored integer other than 1 reads as false.
  if (it == cache.end()) it = cache.emplace(key, Store().GetInt(key, defaultValue ? 1 : 0) == 1).first;
  return it->second;
}

void PrefManager::SaveInt(const std::string& key, int32_t value) {
  Store().SetInt(key, value);
  intPrefs()[key] = value;
}

int32_t PrefManager::LoadInt(const std::string& key, int32_t defaultValue) {
  auto& cache = intPrefs();
  auto it = cache.find(key);
  // A default that comes back is cached too: if a missing key is first loaded with default 1, a
  // later load with default 5 still gives 1. A value written straight to the store is likewise not
  // seen once the key is cached.
  if (it == cache.end()) it = cache.emplace(key, Store().GetInt(key, defaultValue)).first;
  return it->second;
}

void PrefManager::SaveFloat(const std::string& key, float value) {
  Store().SetFloat(key, value);
  floatPrefs()[key] = value;
}

float PrefManager::LoadFloat(const std::string& key, float defaulValue) {
  auto& cache = floatPrefs();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Store().GetFloat(key, defaulValue)).first;
  return it->second;
}

void PrefManager::SaveString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
  stringPrefs()[key] = value;
}

std::string PrefManager::LoadString(const std::string& key, const std::string& defaultValue) {
  auto& cache = stringPrefs();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, Store().GetString(key, defaultValue)).first;
  return it->second;
}

// Empties just the caches; the store keeps its values, so the next load of a key reads it from
// there again.
void PrefManager::ForgetCachesForTests() {
  boolPrefs().clear();
  intPrefs().clear();
  floatPrefs().clear();
  stringPrefs().clear();
}

}  // namespace game
