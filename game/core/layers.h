#pragma once
// The physics layers the game's rules name.
namespace game {

// Dead bodies' colliders are moved here (and re-tagged "IgnoreTagThis"); the rifle's aiming ray and the
// bullet's ray leave this layer out by default.
inline constexpr int kDeadBodyLayer = 24;

}  // namespace game
