/*
 * Puts up the consent dialog at start until it has been accepted, holds game time still meanwhile,
 * and keeps the player's choice in the preferences. Awake decides from the accepted flag alone.
 * The three answers first go through Answered, which closes the dialog and restarts time, and then
 * store their own keys. The static queries read those keys back, so other code can ask without an
 * instance.
 */
#include "game/services/consent_script.h"

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/services/debug_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/reflect.h"
#include "platform/services/platform_services.h"

namespace game {
namespace {
platform::PrefsStore& Store() { return platform::Engine::Current().prefs(); }
void SetDialog(const platform::Ref<platform::SceneObject>& d, bool shown) {
  if (platform::SceneObject* o = d.Get()) o->SetActive(shown);
  else DebugManager::CustomLog("ConsentScript: the consent dialog is not set");
}
}  // namespace

void ConsentScript::Describe(platform::TypeBuilder<ConsentScript>& t) {
  t.Field("PrivacyPolicy", &ConsentScript::PrivacyPolicy)
      .Field("dialog", &ConsentScript::dialog)
      .Call("Yes", &ConsentScript::Yes)
      .Call("No", &ConsentScript::No)
      .Call("Decline", &ConsentScript::Decline)
      .Call("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
      .Call("ShowConsentDialog", &ConsentScript::ShowConsentDialog);
}

void ConsentScript::Awake() {
  const bool accepted = PrefManager::LoadBool(pref_keys::kShownConsent, false);
  platform::Engine::Current().clock().SetTimeScale(accepted ? 1.0f : 0.0f);
  SetDialog(dialog, !accepted);
}

void ConsentScript::Answered() {
  SetDialog(dialog, false);
  platform::Engine::Current().clock().SetTimeScale(1.0f);
}

void ConsentScript::Yes() {
  Answered();
  PrefManager::SaveBool(pref_keys::kShownConsent, true);
}

// The accepted flag stays unset here and in Decline, so Awake brings the dialog up again at the
// next start.
void ConsentScript::No() {
  Answered();
  Store().SetInt(pref_keys::kShowConsent, 1);
  Store().SetInt(pref_keys::kSetConsent, 0);
}

void ConsentScript::Decline() {
  Answered();
  Store().SetInt(pref_keys::kSetConsent, 0);
}

void ConsentScript::openPrivacyPolicy() {
  // Stored before the address check, so it is recorded even when no address is set and nothing
  // opens.
  Store().SetInt(pref_keys::kShowConsent, 1);
  if (PrivacyPolicy.empty()) {
    DebugManager::CustomLog("ConsentScript: no privacy policy address is set", this);
    return;
  }
  if (platform::PlatformServices::HasCurrent()) platform::PlatformServices::Current().device().OpenURL(PrivacyPolicy);
}

void ConsentScript::ShowConsentDialog() { SetDialog(dialog, true); }

// A missing key reads as 0, so a fresh install answers true here and false in getuserconsent.
bool ConsentScript::showConsent() { return Store().GetInt(pref_keys::kShowConsent, 0) == 0; }

bool ConsentScript::getuserconsent() { return Store().GetInt(pref_keys::kSetConsent, 0) != 0; }

}  // namespace game
