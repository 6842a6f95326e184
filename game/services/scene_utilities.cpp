/*
 * Five independent components that act from engine events or scene bindings and do nothing when
 * their target is absent. Two of them keep something beyond a single call: audiodnot shares a
 * static reference that decides which copy survives, and CaptureScreen carries its picture number
 * from run to run through the preferences store.
 */
#include "game/services/scene_utilities.h"

#include "game/core/pref_keys.h"
#include "game/services/debug_manager.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene.h"
#include "platform/services/platform_services.h"
#include "platform/ui/graphic.h"

namespace game {

void EventCaller::Describe(platform::TypeBuilder<EventCaller>& t) {
  t.Field("onenable", &EventCaller::onenable).Field("ondisable", &EventCaller::ondisable);
}
void EventCaller::OnEnable() { platform::InvokeBoundCalls(onenable, {}, name() + ": EventCaller onenable"); }
void EventCaller::OnDisable() { platform::InvokeBoundCalls(ondisable, {}, name() + ": EventCaller ondisable"); }

void PlayAudio::Describe(platform::TypeBuilder<PlayAudio>& t) {
  t.Field("clip", &PlayAudio::clip).Call("Play", &PlayAudio::Play);
}
void PlayAudio::Play() {
  // The source is looked up on each call, so it may be added to the object after this component.
  auto* source = gameObject().GetComponent<platform::AudioSource>();
  if (!source) {
    DebugManager::CustomLog("PlayAudio: no audio source on this object", this);
    return;
  }
  source->SetClip(clip);
  source->Play();
}

void audiodnot::Describe(platform::TypeBuilder<audiodnot>&) {}
void audiodnot::Start() {
  // The first copy to reach Start wins; a later one removes its own object and leaves the
  // reference alone.
  if (audiodnot* existing = instance.Get(); existing && existing != this) {
    manager().Destroy(&gameObject());
    return;
  }
  instance = this;
  manager().DontDestroyOnLoad(&transform().root().gameObject());
}
void audiodnot::Update() {
  // Destroy is deferred, so a rejected copy may still get here and must not act.
  if (instance.Get() != this) return;
  platform::SceneManager& scenes = manager();
  // Build indices 0 and 1 keep the music, 2 ends it; a negative index also leaves it playing.
  if (scenes.BuildIndexOf(scenes.activeScene().name()) >= 2) scenes.Destroy(&gameObject());
}
void audiodnot::OnDestroy() {
  // A rejected copy is destroyed while the survivor plays on, so only the registered one may clear
  // the reference.
  if (instance.Get() == this) instance = nullptr;
}

void CaptureScreen::Describe(platform::TypeBuilder<CaptureScreen>& t) {
  t.Field("takeShots", &CaptureScreen::takeShots).Field("resolutionMultiplier", &CaptureScreen::resolutionMultiplier);
}
void CaptureScreen::Start() { num = platform::Engine::Current().prefs().GetInt(pref_keys::kScreenshot, 1); }
void CaptureScreen::Update() {
  if (platform::Engine::Current().input().GetKeyDown(platform::Key::K)) Capture();
  if (takeShots) Capture();
}
bool CaptureScreen::Capture() {
  const std::string& dir = platform::Engine::Current().config().dataDir;
  // Without a data folder or platform services there is nowhere to save, and the number stays as
  // it is.
  if (dir.empty() || !platform::PlatformServices::HasCurrent()) return false;
  const std::string path = dir + "/Screenshot" + std::to_string(num) + ".png";
  if (!platform::PlatformServices::Current().device().CaptureScreenshot(path, resolutionMultiplier)) return false;
  // The number moves only after a successful capture: with 3, Screenshot3.png is written and 4 is
  // stored, while a failure tries 3 again next time.
  ++num;
  platform::Engine::Current().prefs().SetInt(pref_keys::kScreenshot, num);
  DebugManager::CustomLog("CaptureScreen: " + path, this);
  return true;
}

void UIPopUpRemover::Describe(platform::TypeBuilder<UIPopUpRemover>& t) {
  t.Field("hideImageUI", &UIPopUpRemover::hideImageUI);
}
void UIPopUpRemover::OnEnable() {
  if (platform::Image* image = hideImageUI.Get()) image->SetEnabled(false);
}

}  // namespace game
