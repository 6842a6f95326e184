// Colour markup parser: a single left-to-right scan with no state beyond the current position.
#include "app/gfx/markup.h"

#include <cctype>

namespace app {

using platform::Color;

namespace {

// Splits text into plain and coloured runs. ParseMarkup walks the text once, and at each opening
// tag it asks ParseColorValue for the colour and looks for the closing tag. Only if both succeed
// does it emit a coloured run and jump past the closing tag; otherwise the character joins the
// pending plain text, which is flushed before the next coloured run and at the end.
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// The cast matters because tolower is undefined for negative values, which a plain char can hold
// for bytes above 127.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

size_t FindNoCase(std::string_view s, std::string_view what, size_t from) {
  for (size_t i = from; i + what.size() <= s.size(); ++i)
    if (EqualsNoCase(s.substr(i, what.size()), what)) return i;
  return std::string_view::npos;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
constexpr NamedColor kNamed[] = {
    {"red", 0xFF0000},     {"green", 0x008000},   {"blue", 0x0000FF},   {"white", 0xFFFFFF},
    {"black", 0x000000},   {"yellow", 0xFFFF00},  {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    {"grey", 0x808080},    {"gray", 0x808080},    {"orange", 0xFFA500}, {"aqua", 0x00FFFF},
    {"brown", 0xA52A2A},   {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"lightblue", 0xADD8E6},
    {"lime", 0x00FF00},    {"maroon", 0x800000},  {"navy", 0x000080},   {"olive", 0x808000},
    {"purple", 0x800080},  {"silver", 0xC0C0C0},  {"teal", 0x008080},
};

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour. With "#FF880080" the last pair is 8
    // * 16 + 0 = 128, an alpha of about 0.5.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
  }
  for (const NamedColor& c : kNamed)
    if (EqualsNoCase(value, c.name))
      return Color{static_cast<float>((c.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((c.rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(c.rgb & 0xFF) / 255.0f, 1.0f};
  return std::nullopt;
}

std::vector<TextRun> ParseMarkup(std::string_view text) {
  std::vector<TextRun> runs;
  std::string plain;
  auto flushPlain = [&] {
    if (!plain.empty()) runs.push_back({std::move(plain), std::nullopt});
    // A moved-from string has unspecified contents, so it is cleared before it is reused.
    plain.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    // substr is cut short near the end of the text, and the length test in EqualsNoCase then
    // rejects it.
    if (text[i] == '<' && EqualsNoCase(text.substr(i, kOpen.size()), kOpen)) {
      size_t tagEnd = text.find('>', i + kOpen.size());
      std::optional<Color> color;
      if (tagEnd != std::string_view::npos) color = ParseColorValue(text.substr(i + kOpen.size(), tagEnd - i - kOpen.size()));
      size_t closeAt = color ? FindNoCase(text, kClose, tagEnd + 1) : std::string_view::npos;
      if (closeAt != std::string_view::npos) {
        // An empty pair gives no run and does not flush, so "a<color=red></color>b" stays one
        // plain run "ab".
        if (closeAt > tagEnd + 1) {
          flushPlain();
          runs.push_back({std::string(text.substr(tagEnd + 1, closeAt - tagEnd - 1)), color});
        }
        i = closeAt + kClose.size();
        continue;
      }
    }
    // A rejected tag gives up only its '<' here and the scan goes on right behind it, so
    // "<color=foo><color=red>x</color>" yields the plain text "<color=foo>" and a red "x".
    plain += text[i];
    ++i;
  }
  flushPlain();
  return runs;
}

}  // namespace app
