#pragma once
// Layer masks for physics queries: bit n of a mask stands for layer n (0..31). Every query names the
// layers it looks at with one of these. Pure constants and bit helpers; no state.
#include <cstdint>

namespace platform::LayerMask {

inline constexpr uint32_t Everything = 0xFFFFFFFFu;
inline constexpr uint32_t Nothing = 0u;
// Layer 2 keeps its conventional meaning: objects on it are skipped by rays that use the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// The mask of one layer (0 for a layer outside 0..31).
[[nodiscard]] constexpr uint32_t Of(int layer) noexcept {
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}
// Every layer except `layer`, e.g. AllBut(24) for rays that must pass through dead bodies.
[[nodiscard]] constexpr uint32_t AllBut(int layer) noexcept { return ~Of(layer); }
[[nodiscard]] constexpr bool Contains(uint32_t mask, int layer) noexcept { return (mask & Of(layer)) != 0u; }

}  // namespace platform::LayerMask
