/*
 * Lets on-screen controls drive virtual buttons and axes. The pointer handlers only record state,
 * and FeedVirtualInput later passes it to Input. Each control binds to the contact that pressed it
 * first and ignores others until that one is released or the control is disabled. TouchPad reports
 * movement since the last feed, while Joystick reports a lasting deflection from its centre.
 */
#include "platform/ui/touch_input.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/reflect.h"
#include "platform/ui/ui_system.h"

namespace platform {

// ---------------------------------------------------------------------------------------------------
// TouchPad

// The pad's button and axes are known from the moment the pad exists, shown or not, so reading them
// while the pad is hidden reads "not held", quietly.
void TouchPad::OnCreated() {
  if (Engine* e = engine()) RegisterNames(e->input());
}

void TouchPad::RegisterNames(Input& input) const {
  if (!buttonName.empty()) input.RegisterVirtualButton(buttonName);
  if (!horizontalAxisName.empty()) input.RegisterVirtualAxis(horizontalAxisName);
  if (!verticalAxisName.empty()) input.RegisterVirtualAxis(verticalAxisName);
}

void TouchPad::OnEnable() {
  Engine* e = engine();
  if (!e) return;
  e->ui().RegisterVirtualSource(*this);
  RegisterNames(e->input());  // a name set after the pad was made
}

void TouchPad::OnDisable() {
  // UiSystem skips disabled handlers, so no pointer-up would arrive to clear this state.
  held_ = false;
  frameDelta_ = pendingDelta_ = {};
  if (Engine* e = engine()) e->ui().UnregisterVirtualSource(*this);
}

void TouchPad::OnPointerDown(const PointerEvent& e) {
  if (held_) return;  // a second finger on the pad does not take it over
  held_ = true;
  contactId_ = e.contactId;
  pendingDelta_ = {};
}

void TouchPad::OnPointerUp(const PointerEvent& e) {
  if (!held_ || e.contactId != contactId_) return;
  held_ = false;
  pendingDelta_ = {};
}

void TouchPad::OnDrag(const PointerEvent& e) {
  if (held_ && e.contactId == contactId_) pendingDelta_ += e.delta;
}

// Several drags between two feeds add up: 3 and 5 pixels to the right give 8, which is 0.8 axis
// units at a scale of 0.1.
void TouchPad::FeedVirtualInput(Input& input) {
  // Done before the held check, so frameDelta() falls back to zero once the pad is let go.
  frameDelta_ = held_ ? pendingDelta_ : Vec2{};
  pendingDelta_ = {};
  if (!held_) return;
  if (!buttonName.empty()) input.SetVirtualButton(buttonName, true);
  if (!horizontalAxisName.empty()) input.AddVirtualAxis(horizontalAxisName, frameDelta_.x * axisScale);
  if (!verticalAxisName.empty()) input.AddVirtualAxis(verticalAxisName, frameDelta_.y * axisScale);
}

void TouchPad::Describe(TypeBuilder<TouchPad>& t) {
  t.Field("buttonName", &TouchPad::buttonName);
  t.Field("horizontalAxisName", &TouchPad::horizontalAxisName);
  t.Field("verticalAxisName", &TouchPad::verticalAxisName);
  t.Field("axisScale", &TouchPad::axisScale);
}

// ---------------------------------------------------------------------------------------------------
// Joystick

void Joystick::Awake() {
  if (RectTransform* k = knob.Get()) {
    knobRest_ = k->anchoredPosition;
    knobRestKnown_ = true;
  }
}

void Joystick::OnEnable() {
  Engine* e = engine();
  if (!e) return;
  e->ui().RegisterVirtualSource(*this);
  if (!horizontalAxisName.empty()) e->input().RegisterVirtualAxis(horizontalAxisName);
  if (!verticalAxisName.empty()) e->input().RegisterVirtualAxis(verticalAxisName);
}

void Joystick::OnDisable() {
  Release();
  if (Engine* e = engine()) e->ui().UnregisterVirtualSource(*this);
}

// Converts a screen position into a deflection. With a range of 100 units at 2 pixels per unit,
// full deflection lies 200 pixels from the centre, so a press 100 pixels to the right gives 0.5.
void Joystick::MoveTo(Vec2 p) {
  Engine* e = engine();
  if (!e) return;
  const UiSystem& ui = e->ui();
  const Rect r = ui.ScreenRectOf(gameObject());
  const Vec2 units = ui.ChildPixelsPerUnit(gameObject());
  const Vec2 range{movementRange * units.x, movementRange * units.y};
  // Avoids dividing by zero when the range or the scale has collapsed; the previous value stays.
  if (range.x <= 0.0f || range.y <= 0.0f) return;
  Vec2 v{(p.x - r.center().x) / range.x, (p.y - r.center().y) / range.y};
  // The unused axis is cleared before the length is limited, otherwise it would weaken the other
  // one: (3, 4) becomes 1 horizontally, not 0.6.
  if (axes == Axes::OnlyHorizontal) v.y = 0.0f;
  if (axes == Axes::OnlyVertical) v.x = 0.0f;
  const float len = v.Length();
  // Shortens to the unit circle and keeps the direction: (3, 4) has length 5 and becomes (0.6,
  // 0.8).
  if (len > 1.0f) v = v / len;
  value_ = v;
  PlaceKnob();
}

void Joystick::Release() {
  held_ = false;
  value_ = {};
  PlaceKnob();
}

void Joystick::PlaceKnob() {
  RectTransform* k = knob.Get();
  if (!k) return;
  // Covers a knob that was not there in Awake. The rest position has to be read before the knob is
  // first moved, or later offsets would start from a displaced point.
  if (!knobRestKnown_) {
    knobRest_ = k->anchoredPosition;
    knobRestKnown_ = true;
  }
  // Uses movementRange unscaled, because anchoredPosition is in interface units and not in pixels.
  k->anchoredPosition = knobRest_ + value_ * movementRange;
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (held_) return;
  held_ = true;
  contactId_ = e.contactId;
  MoveTo(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (held_ && e.contactId == contactId_) Release();
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (held_ && e.contactId == contactId_) MoveTo(e.position);
}

void Joystick::FeedVirtualInput(Input& input) {
  // Tests the value rather than held_: a stick pressed exactly at its centre has nothing to add.
  if (value_.x == 0.0f && value_.y == 0.0f) return;
  if (!horizontalAxisName.empty()) input.AddVirtualAxis(horizontalAxisName, value_.x);
  if (!verticalAxisName.empty()) input.AddVirtualAxis(verticalAxisName, value_.y);
}

void Joystick::Describe(TypeBuilder<Joystick>& t) {
  t.Field("movementRange", &Joystick::movementRange);
  t.Field("axes", &Joystick::axes);
  t.Field("horizontalAxisName", &Joystick::horizontalAxisName);
  t.Field("verticalAxisName", &Joystick::verticalAxisName);
  t.Field("knob", &Joystick::knob);
}

}  // namespace platform
