#pragma once
// The cutscenes of the ride levels.
//
// CutsceneHandler (on a ride's intro cutscene object, next to the TimelinePlayer that plays it when the
// object is switched on): at start it hides the whole HUD (the HUD controller's parent object, or the
// controller's own canvas when it sits on the HUD's root) and listens for the player to stop. When the
// cutscene stops, played out or skipped, the ride begins: the HUD shows again, the level's objects appear
// (and the level controller's list of animals, `enemies`, is taken afresh so that it holds them),
// the cutscene object goes, the vehicle of the level type is switched on (and drives off) and the view
// turns to face the seat's direction (GameManager::ForceCameraRotation). StopCutscene() (the skip button)
// skips the time line to its end, so a skipped cutscene leaves the scene exactly as a watched one.
//
// CutSceneManager: a cutscene that cycles through its cameras: every `delay` seconds (plus the fade
// panel's animation time) it switches from one camera to the next, wrapping round; `currentnum` is the
// 1-based number of the camera shown (0 before the first switch). Skip() ends it: the cutscene object
// goes, `ThingsActive` runs and every camera is switched off.
//
// Relies on: platform::TimelinePlayer, GameManager (currentLevel, levelModes, the vehicles,
// ForceCameraRotation), UIController (the HUD is its object's parent), PanelAnimation. Never: moves the
// vehicle (VehicleMovement does) or counts anything.
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/bound_call.h"

namespace platform {
class TimelinePlayer;
}

namespace game {

class CutsceneHandler final : public platform::Behaviour {
 public:
  platform::Ref<platform::TimelinePlayer> cutscene;

  void Start() override;
  void OnDestroy() override;
  void StopCutscene();
  void CutsceneCompleted(platform::TimelinePlayer& play);

  static void Describe(platform::TypeBuilder<CutsceneHandler>& t);

 private:
  void BeginRide();
  int listener_ = 0;
  bool completed_ = false;
};

class CutSceneManager final : public platform::Behaviour {
 public:
  int32_t currentnum = 0;  // 1-based number of the active camera; 0 before the first switch
  std::vector<platform::Ref<platform::SceneObject>> Cameras;
  platform::Ref<platform::SceneObject> FadePanel;  // carries a PanelAnimation
  float fadePanelAnimationDelay = 0.5f;            // seconds; the fade's length once started
  int32_t delay = 2;                               // seconds of scaled time before each switch
  std::vector<platform::BoundCall> ThingsActive;   // run when the cutscene is skipped

  void Start() override;
  void Skip();

  // One switch: the shown camera off, the next one (wrapping) on.
  void NextCamera();

  static void Describe(platform::TypeBuilder<CutSceneManager>& t);

 private:
  platform::Routine Cycle();
  platform::RoutineHandle cycle_{};
};

}  // namespace game
