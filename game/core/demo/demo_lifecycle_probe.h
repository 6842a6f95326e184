#pragma once
// DemoLifecycleProbe: writes each engine callback it receives to the debug log (and keeps the list),
// so a run of the demo scene shows the order of creation, enabling, start, updates and removal.
// Relies on: the debug log. Never: changes the scene.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace game {

class DemoLifecycleProbe final : public platform::Behaviour {
 public:
  std::string label = "probe";  // names this probe in the log lines

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Callback names in the order they came ("Awake", "OnEnable", "Start", "Update", ...); updates are
  // counted rather than listed after the first.
  [[nodiscard]] const std::vector<std::string>& events() const noexcept { return events_; }
  [[nodiscard]] int updates() const noexcept { return updates_; }

  static void Describe(platform::TypeBuilder<DemoLifecycleProbe>& t);

 private:
  void Note(const char* callback);
  std::vector<std::string> events_;
  int updates_ = 0;
  int lateUpdates_ = 0;
};

}  // namespace game
