#pragma once
// ScrollerScript: slides the rifle models of the rifle selection. Going on, the old model leaves to the
// back position and the new one comes in from the front; going back, the other way round. Half a second
// after a slide starts the new model is put exactly on the stand (a slide cut short by the next one
// leaves the model it was moving waiting at the front). The shown models turn slowly on the turntable.
// Relies on: the tween module. Never: shows more than the two models of a slide.
#include <cstdint>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
template <class C>
class TypeBuilder;
}  // namespace platform

namespace game {

class ScrollerScript final : public platform::Behaviour {
 public:
  static constexpr float kSnapSeconds = 0.5f;

  std::vector<platform::Ref<platform::SceneObject>> Items;  // one model per rifle, in rifle order
  platform::Ref<platform::SceneObject> BackWardPosiotion, SelectedPosition, ForwardPosition;
  float MoveDuration = 0.4f;  // seconds
  float turntableDegreesPerSecond = 0.0f;  // the shown models turn about the vertical (real time)
  platform::Ref<platform::SceneObject> movingItem;
  platform::RoutineHandle scrollRoutine;

  // Indices from 0; an index outside Items is logged and ignored.
  void ScrollGuns(int32_t PreviousItem, int32_t NextItem);
  void Update() override;

  static void Describe(platform::TypeBuilder<ScrollerScript>& t);

 private:
  platform::Routine Snap(int32_t nextItem);
  bool snapPending_ = false;
};

}  // namespace game
