/*
 * Three menu components that share no state with one another. The coin label is rewritten from the
 * preferences store on every update, and the level box only toggles its panel. The picture picker
 * takes a press on an unlocked level, stores its index and then hands the same index to the menu
 * controller.
 */
#include "game/menu/menu_widgets.h"

#include <string>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/level_button.h"
#include "game/menu/main_menu_controller.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/reflect.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"

namespace game {

void matchcoins::Update() {
  if (platform::Text* t = gameObject().GetComponent<platform::Text>())
    t->text = std::to_string(PrefManager::LoadInt(pref_keys::kTotalCoins, 0));
}

void levelsBox::OnEnable() { platform::SetActive(levels, false); }

void levelsBox::EnableLevels() {
  platform::SceneObject* panel = levels.Get();
  if (!panel) return;
  panel->transform().SetLocalPosition({0.0f, 20.875f, 0.0f});
  panel->SetActive(true);
}

void levelsBox::Describe(platform::TypeBuilder<levelsBox>& t) {
  t.Field("levels", &levelsBox::levels);
  t.Call("EnableLevels", &levelsBox::EnableLevels);
}

void SetLevelImage::SetImage(LevelButton* level) {
  // A null or locked level leaves here before anything is written, so levelToLoad and the stored
  // scene keep their earlier values.
  if (!level || !level->unlocked) return;
  PrefManager::SaveBool("isNextBonus", false);
  levelToLoad = level->levelIndex;
  // Without an engine this write is skipped, yet the controller below still receives the index.
  if (platform::Engine* e = engine()) e->prefs().SetInt(pref_keys::kCurrentSceneOne, level->levelIndex);  // direct
  if (MainMenuController* menu = MainMenuController::instance.Get()) menu->clickbut(level->levelIndex);
}

void SetLevelImage::PlayAudio(const platform::AudioClipRef& clip) {
  if (platform::AudioSource* a = gameObject().GetComponent<platform::AudioSource>()) a->PlayOneShot(clip);
}

void SetLevelImage::Describe(platform::TypeBuilder<SetLevelImage>& t) { t.Field("levelToLoad", &SetLevelImage::levelToLoad); }

}  // namespace game
