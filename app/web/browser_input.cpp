/*
 * Translates browser key codes, CSS positions and touch identifiers into engine values. The key
 * and position conversions keep no state. The finger table does: Begin claims a slot for a touch,
 * Find looks it up while the touch lasts, and End frees it, with Begin and End both going through
 * Find. A slot's index is the finger id handed out, so an occupied slot must never move.
 */
#include "app/web/browser_input.h"

#include <cstddef>

namespace app::web {

using platform::Key;

// The offsets rely on A..Z, Alpha0..Alpha9 and F1..F12 each being consecutive in Key: "KeyC"
// becomes Key::A + 2.
Key KeyFromDomCode(std::string_view code) noexcept {
  // Letters and digits by their last character: "KeyA".."KeyZ", "Digit0".."Digit9".
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code[5] - '0'));
  // "F12" gives n = 12 and so Key::F1 + 11, while "F0", "F13" and a non-digit such as "Fn" end in
  // Key::None without reaching the table.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < code.size(); ++i) {
      if (code[i] < '0' || code[i] > '9') return Key::None;
      n = n * 10 + (code[i] - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + (n - 1));
    return Key::None;
  }
  struct Named {
    std::string_view code;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"Space", Key::Space},           {"Enter", Key::Return},          {"NumpadEnter", Key::Return},
      {"Escape", Key::Escape},         {"Tab", Key::Tab},               {"Backspace", Key::Backspace},
      {"Delete", Key::Delete},         {"ShiftLeft", Key::LeftShift},   {"ShiftRight", Key::RightShift},
      {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl}, {"AltLeft", Key::LeftAlt},
      {"AltRight", Key::RightAlt},     {"ArrowUp", Key::UpArrow},       {"ArrowDown", Key::DownArrow},
      {"ArrowLeft", Key::LeftArrow},   {"ArrowRight", Key::RightArrow},
  };
  for (const Named& n : kNamed)
    if (n.code == code) return n.key;
  return Key::None;
}

platform::Vec2 CssToScreen(double cssX, double cssY, double cssWidth, double cssHeight, int canvasWidth,
                           int canvasHeight) noexcept {
  // A 1600x1200 canvas shown at 800x600 CSS pixels has scale 2, so (100, 50) becomes (200, 1100).
  // A zero CSS size falls back to scale 1 to avoid dividing by zero.
  const double sx = cssWidth > 0 ? canvasWidth / cssWidth : 1.0;
  const double sy = cssHeight > 0 ? canvasHeight / cssHeight : 1.0;
  return {static_cast<float>(cssX * sx), static_cast<float>(canvasHeight - cssY * sy)};
}

int FingerIds::Begin(long browserId) {
  if (const int known = Find(browserId); known >= 0) return known;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) {
      slots_[i] = {browserId, true};
      return static_cast<int>(i);
    }
  }
  // Reached only when every slot is in use, so the size here equals the number of fingers down.
  if (slots_.size() >= static_cast<size_t>(kMaxFingers)) return -1;
  slots_.push_back({browserId, true});
  return static_cast<int>(slots_.size() - 1);
}

int FingerIds::Find(long browserId) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].browserId == browserId) return static_cast<int>(i);
  return -1;
}

int FingerIds::End(long browserId) {
  const int finger = Find(browserId);
  // The slot is marked free, not erased, because erasing would shift the ids of the fingers after
  // it.
  if (finger >= 0) slots_[static_cast<size_t>(finger)].used = false;
  return finger;
}

int FingerIds::down() const noexcept {
  int n = 0;
  for (const Slot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

}  // namespace app::web
