#pragma once
// weaponselection: the rifle-selection panel of the menu. For now it carries only what every scene
// shares: the rifle and skin the player chose last, as process-wide 1-based numbers. The menu sets them
// before it loads a level; the gameplay scene's rifle configuration (gunstate) reads them at start. They
// live for the whole process (their storage is the game's ProcessState, reset with it) and are never
// persisted, so a fresh start plays rifle 1 with skin 1.
// Relies on: nothing but the scene's Behaviour base. Never: reads or writes the preferences store.
#include <cstdint>

#include "game/core/process_state.h"
#include "platform/scene/behaviour.h"

namespace game {

class weaponselection : public platform::Behaviour {
 public:
  static inline int32_t& gunumber = TheProcessState().gunumber;      // the rifle the gameplay scene uses, 1-based menu order
  static inline int32_t& skinnumber = TheProcessState().skinnumber;  // that rifle's skin, 1-based (skin index + 1)
};

}  // namespace game
