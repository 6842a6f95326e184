#pragma once
// EventTrigger: runs bound operations when a press goes down on its object and when it comes up again
// (wherever the finger is by then), for controls that act while held: the fire button's
// ChangeShoot(true) / ChangeShoot(false), a viewer's OnButtonDown / OnButtonUp. It shares presses with a
// Button on the same object (both hear the same press). onPointerClick runs on a release over the object.
// Bindings run in order, then the callbacks added in code.
#include <functional>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/bound_call.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

template <class C>
class TypeBuilder;

class EventTrigger final : public Behaviour, public PointerHandler {
 public:
  std::vector<BoundCall> onPointerDown;
  std::vector<BoundCall> onPointerUp;
  std::vector<BoundCall> onPointerClick;

  void AddOnDown(std::function<void()> callback) { down_.push_back(std::move(callback)); }
  void AddOnUp(std::function<void()> callback) { up_.push_back(std::move(callback)); }
  // Contacts holding it right now.
  [[nodiscard]] int pressCount() const noexcept { return presses_; }

  [[nodiscard]] bool WantsPress() const noexcept override { return true; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

  static void Describe(TypeBuilder<EventTrigger>& t);

 private:
  void Run(const std::vector<BoundCall>& calls, const std::vector<std::function<void()>>& callbacks, const char* what);
  std::vector<std::function<void()>> down_, up_;
  int presses_ = 0;
};

}  // namespace platform
