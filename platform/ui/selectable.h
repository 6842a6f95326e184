#pragma once
// Selectable, Button and Toggle: the pressable interface elements.
//   Selectable  interactable flag; IsInteractable() also needs the component enabled, its object active
//               and no canvas group above it that forbids interaction.
//   Button      a click (press, then release over the same button, while interactable) runs the bound
//               operations of onClick in order, then the callbacks added in code. Click() does the same
//               from code (the bot presses buttons this way or with scripted taps).
//   Toggle      a click flips isOn; onValueChanged bindings get the new state (true/false) unless they
//               carry their own argument; `graphic` (the check mark) is shown exactly while isOn.
// They receive presses from UiSystem through PointerHandler; they draw nothing themselves (their images
// and texts do), but expose pressed() for the front end's press tint.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/bound_call.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

template <class C>
class TypeBuilder;

class Selectable : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;

  [[nodiscard]] bool IsInteractable() const noexcept;
  // A contact is pressing it right now.
  [[nodiscard]] bool pressed() const noexcept { return pressCount_ > 0; }

  [[nodiscard]] bool WantsPress() const noexcept override { return true; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnDisable() override { pressCount_ = 0; }

  static void Describe(TypeBuilder<Selectable>& t);

 protected:
  Selectable() = default;

 private:
  int pressCount_ = 0;
};

class Button final : public Selectable {
 public:
  std::vector<BoundCall> onClick;

  // Runs the click when interactable; false (nothing runs) otherwise.
  bool Click();
  void AddListener(std::function<void()> callback) { listeners_.push_back(std::move(callback)); }
  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] int clickCount() const noexcept { return clicks_; }

  void OnPointerClick(const PointerEvent&) override { Click(); }
  static void Describe(TypeBuilder<Button>& t);

 private:
  void ClickByName() { Click(); }
  std::vector<std::function<void()>> listeners_;
  int clicks_ = 0;
};

class Toggle final : public Selectable {
 public:
  std::vector<BoundCall> onValueChanged;
  Ref<SceneObject> graphic;  // shown while on

  [[nodiscard]] bool isOn() const noexcept { return isOn_; }
  // Sets the state; when it changes (and `notify`), bindings and callbacks run.
  void SetIsOn(bool on, bool notify = true);
  void AddListener(std::function<void(bool)> callback) { listeners_.push_back(std::move(callback)); }

  void Awake() override { ShowGraphic(); }
  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) SetIsOn(!isOn_);
  }
  static void Describe(TypeBuilder<Toggle>& t);

 private:
  void ShowGraphic();
  bool isOn_ = true;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace platform
