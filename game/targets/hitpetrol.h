#pragma once
// hitpetrol: the petrol tank by the road, and what its fire does to the truck parked at it. Its
// operations are wired to the scene (the tank's ShotBinding runs them when the tank is shot):
//   Enm_Death()    the explosion: the guards in `enemy_anim`'s volume die, the cut-away camera
//                  `camera_shaska` shows it with the in-game controls hidden, the tank burns
//                  (`mesh_mater`, `fire_part`, its sound); 2 s later the cut-away ends, the action camera
//                  gives the interface back, the volume is switched off and the tank goes
//   camerainsta()  the truck is wrecked: when a fixed observer (CCTV) sees it, the alert "CCTV Camera has
//                  caught a Suspicious Activity" shows 2 s later and the level fails; in every case the
//                  truck goes, its wreck (`dusratruck`) stands in its place and its fires (`fire`) burn
//   fireintant()   the truck's fires burn and 6 s later the truck stops for good and the level is won
// The win of fireintant() is started once, however many fires there are, and never after a loss.
// Relies on: death_trigger, WatchedBy, carmove, AS_ActionCamera (found by the name "AS_ActionCamera"),
// MeshRenderer, AudioSource, the mission end helpers. Never: counts kills.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

class GameManager;
class UIController;

class hitpetrol final : public platform::Behaviour {
 public:
  static constexpr float kCutAwaySeconds = 2.0f;  // scaled time
  static constexpr float kBurnSeconds = 6.0f;     // scaled time from the truck's fire to the win
  static constexpr const char* kCctvText = "CCTV Camera has caught a Suspicious Activity";

  std::vector<platform::Ref<platform::SceneObject>> fire;       // fires at the truck
  platform::Ref<platform::SceneObject> truck;                   // carmove and WatchedBy
  platform::Prefab dusratruck;                                  // the wrecked truck
  bool passedtrue = false;
  platform::Ref<platform::SceneObject> enemy_anim;              // death_trigger and a box collider
  platform::Ref<platform::SceneObject> camera_shaska;           // cut-away camera
  platform::Ref<platform::SceneObject> GameUI;
  std::string mesh_mater;                                       // the burnt tank's material
  std::vector<platform::Ref<platform::SceneObject>> fire_part;  // fires at the tank
  platform::Ref<GameManager> gm;
  platform::Ref<UIController> uc;

  void Start() override;
  void Enm_Death();
  void camerainsta();
  void fireintant();

  static void Describe(platform::TypeBuilder<hitpetrol>& t);

 private:
  platform::Routine EndCutAway();
  bool exploded_ = false;
  bool truckSequence_ = false;
};

}  // namespace game
