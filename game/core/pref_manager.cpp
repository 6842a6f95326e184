#include "game/core/pref_manager.h"

#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"

namespace game {
namespace {
platform::PrefsStore& Store() { return platform::Engine::Current().prefs(); }
}  // namespace

std::unordered_map<std::string, bool>& PrefManager::boolPrefs() {
  static std::unordered_map<std::string, bool> cache;
  return cache;
}
std::unordered_map<std::string, int32_t>& PrefManager::intPrefs() {
  static std::unordered_map<std::string, int32_t> cache;
  return cache;
}
std::unordered_map<std::string, float>& PrefManager::floatPrefs() {
  static std::unordered_map<std::string, float> cache;
  return cache;
}
std::unordered_map<std::string, std::string>& PrefManager::stringPrefs() {
  static std::unordered_map<std::string, std::string> cache;
  return cache;
}

void PrefManager::SaveBool(const std::string& key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
  boolPrefs()[key] = value;
}

bool PrefManager::LoadBool(const std::string& key, bool defaultValue) {
  auto& cache = boolPrefs();
  auto it = cache.find(key);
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

void PrefManager::ForgetCachesForTests() {
  boolPrefs().clear();
  intPrefs().clear();
  floatPrefs().clear();
  stringPrefs().clear();
}

}  // namespace game
