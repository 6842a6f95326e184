#pragma once
// Key codes of the keyboard the game reads (letters, digits, arrows, modifiers, the back key Escape) and
// their names. Names compare without case, spaces, underscores or hyphens, so "left shift", "LeftShift"
// and "left_shift" are the same key; a few aliases are accepted ("esc" and "back" for Escape, "enter" for
// Return, "up" for UpArrow, "1" for Alpha1).
// Pure lookup tables: no state, no input handling.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key named `name`, or nothing when no key has that name.
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name) noexcept;
// The canonical lower-case name ("a", "space", "left shift", "escape", "up", "f1").
[[nodiscard]] std::string_view KeyName(Key key) noexcept;

}  // namespace platform
