/*
 * Turns ads.json into an AdBuildSettings for the advertising managers. Parse, which takes text,
 * and Current, which reads the content folder, share ParseJson, which stops at the first key of
 * the wrong type. Current keeps its result in function statics tied to the folder it came from,
 * and Units then picks a list by format key.
 */
#include "game/services/ad_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"

namespace game {
namespace {

// An absent key counts as success and leaves `out` as it was, so the defaults in AdBuildSettings
// stand; a key that is present but null fails as the wrong type.
bool ReadString(const nlohmann::json& o, const char* key, std::string& out, const std::string& where,
                std::string& error) {
  if (!o.contains(key)) return true;
  if (!o[key].is_string()) {
    error = "ads.json: " + where + "." + key + " must be a string";
    return false;
  }
  out = o[key].get<std::string>();
  return true;
}

bool ReadBool(const nlohmann::json& o, const char* key, bool& out, const std::string& where, std::string& error) {
  if (!o.contains(key)) return true;
  if (!o[key].is_boolean()) {
    error = "ads.json: " + where + "." + key + " must be true or false";
    return false;
  }
  out = o[key].get<bool>();
  return true;
}

// Fills `s` while it checks, so a failure can leave it half filled; Parse therefore hands in a
// local object, and Current replaces its settings with empty ones.
bool ParseJson(const nlohmann::json& j, AdBuildSettings& s, std::string& error) {
  if (!j.is_object()) {
    error = "ads.json: the file must hold one object";
    return false;
  }
  if (j.contains("primary")) {
    const nlohmann::json& p = j["primary"];
    if (!p.is_object()) {
      error = "ads.json: primary must be an object";
      return false;
    }
    if (!ReadString(p, "appId", s.appId, "primary", error) || !ReadBool(p, "testAds", s.testAds, "primary", error))
      return false;
    if (p.contains("units")) {
      if (!p["units"].is_object()) {
        error = "ads.json: primary.units must be an object of lists";
        return false;
      }
      for (const auto& [key, list] : p["units"].items()) {
        if (!list.is_array()) {
          error = "ads.json: primary.units." + key + " must be a list of unit ids";
          return false;
        }
        // The loop appends, so `s` has to come in freshly constructed, or ids from an earlier read
        // would stay in front.
        std::vector<std::string>& out = s.units[key];
        for (const auto& u : list) {
          if (!u.is_string()) {
            error = "ads.json: primary.units." + key + " must hold strings only";
            return false;
          }
          out.push_back(u.get<std::string>());
        }
      }
    }
    if (p.contains("testUnits")) {
      if (!p["testUnits"].is_object()) {
        error = "ads.json: primary.testUnits must be an object";
        return false;
      }
      for (const auto& [key, unit] : p["testUnits"].items()) {
        if (!unit.is_string()) {
          error = "ads.json: primary.testUnits." + key + " must be a string";
          return false;
        }
        s.testUnits[key] = unit.get<std::string>();
      }
    }
  }
  if (j.contains("secondary")) {
    const nlohmann::json& q = j["secondary"];
    if (!q.is_object()) {
      error = "ads.json: secondary must be an object";
      return false;
    }
    if (!ReadString(q, "gameId", s.secondaryGameId, "secondary", error) ||
        !ReadString(q, "androidGameId", s.androidGameId, "secondary", error) ||
        !ReadString(q, "iosGameId", s.iosGameId, "secondary", error) ||
        !ReadBool(q, "testMode", s.secondaryTestMode, "secondary", error))
      return false;
  }
  s.loaded = true;
  return true;
}

}  // namespace

// With `test` set and a test unit for "banner", the result is a list of that one id; without one
// it falls back to the ordinary list. A key in neither map gives an empty list.
std::vector<std::string> AdBuildSettings::Units(const std::string& key, bool test) const {
  if (test) {
    auto it = testUnits.find(key);
    if (it != testUnits.end()) return {it->second};
    platform::LogWarning("ads: no test unit for %s in ads.json; its own units are used", key.c_str());
  }
  auto it = units.find(key);
  return it == units.end() ? std::vector<std::string>{} : it->second;
}

bool AdBuildSettings::Parse(const std::string& text, AdBuildSettings& out, std::string& error) {
  // The false argument turns exceptions off: bad text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "ads.json: not valid JSON";
    return false;
  }
  AdBuildSettings s;
  if (!ParseJson(j, s, error)) return false;
  out = std::move(s);
  return true;
}

// The reference is to one static object, which a call after a change of content folder overwrites
// in place.
const AdBuildSettings& AdBuildSettings::Current() {
  static AdBuildSettings settings;
  static std::string readFrom;
  static bool read = false;
  if (!platform::Engine::HasCurrent()) return settings;
  platform::ContentLibrary& content = platform::Engine::Current().content();
  // A failed read counts as read too, so a missing or bad file is not tried or logged again until
  // the content folder changes.
  if (read && readFrom == content.root()) return settings;
  read = true;
  readFrom = content.root();
  settings = AdBuildSettings{};
  std::string error;
  const nlohmann::json* j = content.LoadJson("ads.json", &error);
  if (!j) {
    platform::LogWarning("ads: %s; the advertising managers have no ad units", error.c_str());
    return settings;
  }
  if (!ParseJson(*j, settings, error)) {
    platform::LogError("%s; the advertising managers have no ad units", error.c_str());
    settings = AdBuildSettings{};
  }
  return settings;
}

}  // namespace game
