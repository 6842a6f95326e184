/*
 * Translates between key names and key codes by walking one constant table from top to bottom.
 * Name lookup folds both the wanted name and the table's spelling, then takes the first row that
 * matches; code lookup takes the first row holding the key. Both depend on nothing but the table,
 * so calls can come in any order.
 */
#include "platform/input/keys.h"

#include <array>
#include <string>

namespace platform {
namespace {

struct KeyNameEntry {
  Key key;
  std::string_view name;  // canonical first, then aliases
};

// A key's canonical row must come before its aliases, because KeyName stops at the first match:
// Alpha1 gives "1" rather than "alpha1", and UpArrow gives "up". The views point at string
// literals, so a name handed out stays valid for the whole run.
constexpr KeyNameEntry kNames[] = {
    {Key::A, "a"}, {Key::B, "b"}, {Key::C, "c"}, {Key::D, "d"}, {Key::E, "e"}, {Key::F, "f"},
    {Key::G, "g"}, {Key::H, "h"}, {Key::I, "i"}, {Key::J, "j"}, {Key::K, "k"}, {Key::L, "l"},
    {Key::M, "m"}, {Key::N, "n"}, {Key::O, "o"}, {Key::P, "p"}, {Key::Q, "q"}, {Key::R, "r"},
    {Key::S, "s"}, {Key::T, "t"}, {Key::U, "u"}, {Key::V, "v"}, {Key::W, "w"}, {Key::X, "x"},
    {Key::Y, "y"}, {Key::Z, "z"},
    {Key::Alpha0, "0"}, {Key::Alpha1, "1"}, {Key::Alpha2, "2"}, {Key::Alpha3, "3"}, {Key::Alpha4, "4"},
    {Key::Alpha5, "5"}, {Key::Alpha6, "6"}, {Key::Alpha7, "7"}, {Key::Alpha8, "8"}, {Key::Alpha9, "9"},
    {Key::Alpha0, "alpha0"}, {Key::Alpha1, "alpha1"}, {Key::Alpha2, "alpha2"}, {Key::Alpha3, "alpha3"},
    {Key::Alpha4, "alpha4"}, {Key::Alpha5, "alpha5"}, {Key::Alpha6, "alpha6"}, {Key::Alpha7, "alpha7"},
    {Key::Alpha8, "alpha8"}, {Key::Alpha9, "alpha9"},
    {Key::Space, "space"}, {Key::Return, "return"}, {Key::Return, "enter"},
    {Key::Escape, "escape"}, {Key::Escape, "esc"}, {Key::Escape, "back"},
    {Key::Tab, "tab"}, {Key::Backspace, "backspace"}, {Key::Delete, "delete"},
    {Key::LeftShift, "left shift"}, {Key::RightShift, "right shift"},
    {Key::LeftControl, "left ctrl"}, {Key::LeftControl, "left control"},
    {Key::RightControl, "right ctrl"}, {Key::RightControl, "right control"},
    {Key::LeftAlt, "left alt"}, {Key::RightAlt, "right alt"},
    {Key::UpArrow, "up"}, {Key::UpArrow, "up arrow"}, {Key::DownArrow, "down"}, {Key::DownArrow, "down arrow"},
    {Key::LeftArrow, "left"}, {Key::LeftArrow, "left arrow"}, {Key::RightArrow, "right"},
    {Key::RightArrow, "right arrow"},
    {Key::F1, "f1"}, {Key::F2, "f2"}, {Key::F3, "f3"}, {Key::F4, "f4"}, {Key::F5, "f5"}, {Key::F6, "f6"},
    {Key::F7, "f7"}, {Key::F8, "f8"}, {Key::F9, "f9"}, {Key::F10, "f10"}, {Key::F11, "f11"}, {Key::F12, "f12"},
};

// Lower case without spaces, underscores and hyphens.
std::string Normalize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // "Left_Shift" and the table's "left shift" both become "leftshift". Only ASCII capitals are
    // folded, whatever the locale; other bytes pass through unchanged.
    if (c == ' ' || c == '_' || c == '-') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) noexcept {
  const std::string wanted = Normalize(name);
  // A name made only of separators, such as "_ -", folds to nothing and names no key.
  if (wanted.empty()) return std::nullopt;
  for (const KeyNameEntry& e : kNames)
    if (Normalize(e.name) == wanted) return e.key;
  return std::nullopt;
}

std::string_view KeyName(Key key) noexcept {
  for (const KeyNameEntry& e : kNames)
    if (e.key == key) return e.name;
  // Key::None and Key::Count have no row and end here. The word "none" does not convert back:
  // KeyFromName finds no key for it.
  return "none";
}

}  // namespace platform
