/*
 * Counts the presses held on the object and runs the matching bindings, then the code callbacks,
 * for each pointer event. Disabling while held counts as a release.
 */
#include "platform/ui/event_trigger.h"

#include "platform/scene/reflect.h"

namespace platform {

void EventTrigger::Run(const std::vector<BoundCall>& calls, const std::vector<std::function<void()>>& callbacks,
                       const char* what) {
  InvokeBoundCalls(calls, Value{}, name() + " (EventTrigger " + what + ")");
  // A callback may add another one while this runs; the copy keeps the loop's iterators valid.
  const std::vector<std::function<void()>> copy = callbacks;
  for (const auto& c : copy) c();
}

void EventTrigger::OnPointerDown(const PointerEvent&) {
  ++presses_;
  Run(onPointerDown, down_, "down");
}

void EventTrigger::OnPointerUp(const PointerEvent&) {
  // OnDisable may already have zeroed the count, so a late release must not take it below zero.
  if (presses_ > 0) --presses_;
  Run(onPointerUp, up_, "up");
}

void EventTrigger::OnPointerClick(const PointerEvent&) { Run(onPointerClick, {}, "click"); }

void EventTrigger::OnDisable() {
  // A held control that disappears lets go, so that nothing keeps acting as if still pressed.
  if (presses_ == 0) return;
  presses_ = 0;
  Run(onPointerUp, up_, "up");
}

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
  t.Field("onPointerDown", &EventTrigger::onPointerDown);
  t.Field("onPointerUp", &EventTrigger::onPointerUp);
  t.Field("onPointerClick", &EventTrigger::onPointerClick);
}

}  // namespace platform
