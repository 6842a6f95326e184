/*
 * Turns a marked-up string into styled runs in two passes. Tokenize cuts the text into plain
 * stretches and recognised tags, then pairs the tags, leaving unpaired ones literal. ParseRichText
 * walks the tokens with a colour stack and two nesting counters, and relies on that pairing to
 * keep them balanced. Tokens hold views into the caller's text, so characters are copied when a
 * run takes them.
 */
#include "platform/ui/text_markup.h"

#include <cstdint>

namespace platform {
namespace {

struct NamedColor {
  const char* name;
  uint32_t rgba;
};
// Packed as 0xRRGGBBAA. Names here must be lower case, because EqualsNoCase folds only the text it
// compares with them.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},   {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},  {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},  {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},  {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

// Red sits in the top byte and alpha in the lowest: 0xffa500ff gives 1.0, 165/255 (about 0.647),
// 0.0 and 1.0.
Color FromRgba(uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

bool EqualsNoCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size(); ++i) {
    // Stops before reading past the end of `b` when `a` is the longer one.
    if (b[i] == '\0') return false;
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  // Rejects a mere prefix: "gre" runs out of characters while "grey" still has one left.
  return b[i] == '\0';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TagKind { Color, Bold, Italic };

struct Token {
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Color;
  Color color;
  std::string_view source;  // the characters as written
  bool literal = true;      // shown as text (plain text, or a tag that matches nothing)
};

// Reads "<...>" at text[i]; false when it is not a tag we know.
bool ReadTag(std::string_view inner, Token& t) {
  // Compared exactly, so "<B>" is not a tag and stays text, unlike colour names, which ignore
  // case.
  if (inner == "b" || inner == "/b" || inner == "i" || inner == "/i") {
    t.closing = inner[0] == '/';
    t.kind = inner.back() == 'b' ? TagKind::Bold : TagKind::Italic;
    return true;
  }
  if (inner == "/color") {
    t.closing = true;
    t.kind = TagKind::Color;
    return true;
  }
  constexpr std::string_view kColor = "color=";
  if (inner.substr(0, kColor.size()) == kColor) {
    std::string_view value = inner.substr(kColor.size());
    // Quotes come off only as a matching pair. The length check keeps a single quote character
    // from counting as both ends, which would make size() - 2 wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (!ParseMarkupColor(value, &t.color)) return false;
    t.kind = TagKind::Color;
    t.closing = false;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t plainStart = 0, i = 0;
  // Emits the plain text gathered since the last tag. It must run before a tag is pushed so that
  // the tokens stay in text order.
  auto flushPlain = [&](size_t end) {
    if (end > plainStart) {
      Token p;
      p.source = text.substr(plainStart, end - plainStart);
      tokens.push_back(p);
    }
  };
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // A '<' that meets another '<' before any '>' cannot start a tag. In "a < <b>x</b>" the
      // first one stays text and "<b>" is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        Token t;
        t.isTag = true;
        if (ReadTag(text.substr(i + 1, close - i - 1), t)) {
          flushPlain(i);
          t.source = text.substr(i, close - i + 1);
          tokens.push_back(t);
          i = close + 1;
          plainStart = i;
          continue;
        }
      }
    }
    // plainStart stays put, so a '<' that began no tag remains part of the plain stretch.
    ++i;
  }
  flushPlain(text.size());
  // Pair the tags: a closing tag closes the innermost open tag when it is of the same kind.
  std::vector<size_t> open;
  // In "<b><i>x</b></i>" the "</b>" meets an open "<i>" and stays literal without popping
  // anything; "</i>" then closes "<i>", and "<b>" is never closed. The result is "<b>" in plain
  // style and "x</b>" in italic.
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(k);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].literal = false;
      t.literal = false;
      open.pop_back();
    }
  }
  return tokens;
}

}  // namespace

bool ParseMarkupColor(std::string_view value, Color* out) noexcept {
  if (!value.empty() && value[0] == '#') {
    // The lengths include the '#': six digits, or eight with alpha.
    if (value.size() != 7 && value.size() != 9) return false;
    uint32_t v = 0;
    for (size_t i = 1; i < value.size(); ++i) {
      int d = HexDigit(value[i]);
      if (d < 0) return false;
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    // Makes room for an opaque alpha byte: "#ff8000" becomes 0xff8000ff.
    if (value.size() == 7) v = (v << 8) | 0xFF;
    *out = FromRgba(v);
    return true;
  }
  for (const NamedColor& n : kNamedColors)
    if (EqualsNoCase(value, n.name)) {
      *out = FromRgba(n.rgba);
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  int bold = 0, italic = 0;
  auto append = [&](std::string_view s) {
    if (s.empty()) return;
    TextRun style;
    // Nested colours replace each other rather than blend; only the innermost alpha is multiplied
    // by the base alpha.
    style.color = colors.empty() ? base : colors.back().WithAlpha(colors.back().a * base.a);
    style.bold = bold > 0;
    style.italic = italic > 0;
    // Joins text that was split by tags with no lasting effect: "a<b></b>c" ends up as the single
    // run "ac".
    if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
        runs.back().italic == style.italic) {
      runs.back().text.append(s);
      return;
    }
    style.text = std::string(s);
    runs.push_back(std::move(style));
  };
  for (const Token& t : Tokenize(text)) {
    if (t.literal) {
      append(t.source);
      continue;
    }
    switch (t.kind) {
      case TagKind::Color:
        // Popping needs a non-empty stack. Tokenize guarantees it, since a closing tag is
        // non-literal only after its opening tag was matched.
        if (t.closing) colors.pop_back();
        else colors.push_back(t.color);
        break;
      // A counter rather than a flag, so the inner "</b>" of two nested pairs does not end the
      // outer bold.
      case TagKind::Bold: bold += t.closing ? -1 : 1; break;
      case TagKind::Italic: italic += t.closing ? -1 : 1; break;
    }
  }
  return runs;
}

std::string PlainText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, Color::White())) out += r.text;
  return out;
}

}  // namespace platform
