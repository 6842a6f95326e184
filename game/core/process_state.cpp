/*
 * Holds the process-wide values in one object, built on first use, and resets them by moving a
 * newly built one over it.
 */
#include "game/core/process_state.h"

#include "game/bulletcam/haptic_feedback.h"
#include "game/core/map_store.h"

namespace game {

// Defaulted here because destroying the map stores needs the full MapStore type, which the header
// only forward-declares.
ProcessState::ProcessState() = default;
ProcessState::~ProcessState() = default;
ProcessState::ProcessState(ProcessState&&) noexcept = default;
ProcessState& ProcessState::operator=(ProcessState&&) noexcept = default;

ProcessState& TheProcessState() {
  static ProcessState state;
  return state;
}

void ResetProcessState() {
  ProcessState& s = TheProcessState();
  // Taken out first: the assignment below would otherwise destroy the stores and the records
  // others point to.
  std::unordered_map<std::string, std::unique_ptr<MapStore>> stores = std::move(s.mapStores);
  s = ProcessState{};
  for (auto& [folder, store] : stores)
    for (MapScripableObject* map : store->maps())
      for (ModeData& mode : map->modes)
        for (LevelData& level : mode.levelDescriptions) level.completed = false;
  s.mapStores = std::move(stores);
  HapticFeedback::ForgetPlayed();
}

}  // namespace game
