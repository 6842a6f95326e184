#pragma once
// EnemyRadar: the HUD's radar arrows. Every frame, for each living target (objects tagged "Animals" with a
// living animal behaviour below them) that the main camera does not see, an arrow sits at the screen's
// edge on the way to it, pointing at it. With `hoverOnScreen` set, targets in view get a marker hovering
// over them as well (the action camera sets it when it gives the view back after a cut-away).
// The arrows are images made as children of this object ("radar_arrow" sprite, turned towards the
// target); unused ones are switched off. Hidden with the HUD's in-game controls (put it under them).
// Relies on: Camera::main(), the interface's screen size, carmove's isdead. Never: moves targets.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class carmove;

class EnemyRadar final : public platform::Behaviour {
 public:
  bool hoverOnScreen = false;
  float edgeMargin = 56.0f;  // interface units between an arrow and the screen's edge
  float arrowSize = 46.0f;   // interface units

  void Update() override;

  // Where an arrow for a target at (`viewX`, `viewY`, `viewZ`) (the target's offset in the camera's own
  // frame: x right, y up, z ahead) goes, as a point of the screen from -1 to 1 each way, and whether the
  // target is in view (|x|, |y| <= 1 and ahead). Out of view, the point is on the edge of the square,
  // towards the target.
  struct Placement {
    float x = 0.0f, y = 0.0f;
    bool inView = false;
  };
  [[nodiscard]] static Placement Place(float viewX, float viewY, float viewZ, float tanHalfFovY, float aspect);

  // How many arrows or markers this frame shows.
  [[nodiscard]] int shown() const noexcept { return shown_; }

  static void Describe(platform::TypeBuilder<EnemyRadar>& t);

 private:
  platform::SceneObject* Arrow(size_t index);
  std::vector<platform::Ref<platform::SceneObject>> arrows_;
  // The animals' movers, one per object tagged "Animals" that has one, looked up again only when the
  // object tree changed (treeVersion + 1; 0: never looked up).
  std::vector<carmove*> animals_;
  uint64_t animalsVersion_ = 0;
  int shown_ = 0;
};

}  // namespace game
