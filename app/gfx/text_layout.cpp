// Text layout: decode, colour, break into lines, align, place.
#include "app/gfx/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_markup.h"

namespace app {

using platform::Color;

namespace {

// Colour sits on each character, so lines can break and glyphs can kern across run borders without
// splitting runs.
struct Char {
  uint32_t cp;
  Color color;
};

struct Line {
  size_t begin, end;  // [begin, end) into the characters
  float width;
};

std::vector<Char> Colourise(std::string_view text, const TextStyle& style) {
  std::vector<Char> chars;
  auto add = [&](std::string_view s, const Color& c) {
    for (uint32_t cp : detail::DecodeUtf8(s)) chars.push_back({cp, c});
  };
  if (!style.markup) {
    add(text, style.color);
    return chars;
  }
  // The interface's own markup reading (a run's colour carries the text's alpha).
  for (const platform::TextRun& run : platform::ParseRichText(text, style.color)) add(run.text, run.color);
  return chars;
}

// Adds up advances and kerning just as Place moves its pen, so right and centre alignment fit the
// drawn glyphs. Keep the two in step. A line's first character takes no kerning from the line
// before.
float Width(const Font& font, const std::vector<Char>& chars, size_t begin, size_t end, float size) {
  while (end > begin && chars[end - 1].cp == ' ') --end;  // trailing spaces take no room
  float w = 0;
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) w += font.Kerning(chars[i - 1].cp, chars[i].cp, size);
    w += font.Advance(chars[i].cp, size);
  }
  return w;
}

// Greedy breaking in one pass. There is at least one line even for empty text, and a trailing
// newline adds an empty last line. Widths stay 0 until the end, when Width fills them in.
std::vector<Line> BreakLines(const Font& font, const std::vector<Char>& chars, const TextStyle& style, float maxWidth) {
  std::vector<Line> lines;
  const float size = style.sizePx;
  const bool wrap = style.wrap && maxWidth > 0.0f;
  size_t start = 0, lastSpace = std::string_view::npos;
  float pen = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const uint32_t cp = chars[i].cp;
    if (cp == '\n') {
      lines.push_back({start, i, 0});
      start = i + 1;
      pen = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    float advance = font.Advance(cp, size) + (i > start ? font.Kerning(chars[i - 1].cp, cp, size) : 0.0f);
    // A space never forces a break and may hang over the edge. Requiring i > start leaves at least
    // one character on each line, so a width narrower than a glyph still makes progress.
    if (wrap && cp != ' ' && i > start && pen + advance > maxWidth) {
      if (lastSpace != std::string_view::npos) {
        lines.push_back({start, lastSpace, 0});
        // The space at the break belongs to neither line. With advances of 10, no kerning and
        // maxWidth 45, "aa bb" overflows at the last b (40 + 10), giving "aa" and then "bb".
        start = lastSpace + 1;
      } else {
        lines.push_back({start, i, 0});
        start = i;
      }
      lastSpace = std::string_view::npos;
      pen = 0;
      // Measures the characters carried over to the new line again, since the first of them no
      // longer has kerning before it.
      for (size_t j = start; j < i; ++j)
        pen += font.Advance(chars[j].cp, size) + (j > start ? font.Kerning(chars[j - 1].cp, chars[j].cp, size) : 0.0f);
      advance = font.Advance(cp, size) + (i > start ? font.Kerning(chars[i - 1].cp, cp, size) : 0.0f);
    }
    if (cp == ' ') lastSpace = i;
    pen += advance;
  }
  lines.push_back({start, chars.size(), 0});
  for (Line& l : lines) l.width = Width(font, chars, l.begin, l.end, size);
  return lines;
}

float BlockHeight(const Font& font, const TextStyle& style, size_t lineCount) {
  if (lineCount == 0) return 0;
  const float lineStep = font.LineHeight(style.sizePx) * style.lineSpacing;
  // Line spacing counts only between lines: 3 lines with a step of 30, ascent 20 and descent 5
  // give 85.
  return static_cast<float>(lineCount - 1) * lineStep + font.Ascent(style.sizePx) + font.Descent(style.sizePx);
}

}  // namespace

std::vector<uint32_t> detail::DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the lead byte, or -1 for a stray continuation byte
    // or an impossible lead.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= s.size();
    if (extra < 0 || truncated) {
      out.push_back(0xFFFD);
      // Skipping one byte only lets decoding pick up again at the next valid lead.
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
    // gives 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? b : (b & (0x3Fu >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Smallest code point allowed for each length, which rejects overlong forms: C0 80 decodes to
    // 0, below 0x80, and becomes two U+FFFD.
    static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

TextLayout Place(const Font& font, const std::vector<Char>& chars, const PixelRect& box, const TextStyle& style) {
  TextLayout layout;
  const std::vector<Line> lines = BreakLines(font, chars, style, box.width);
  layout.lines = static_cast<int>(lines.size());
  layout.height = BlockHeight(font, style, lines.size());

  float top = box.y;
  // Text taller than the box sticks out equally above and below, as nothing is clipped here.
  if (style.alignV == TextAlignV::Middle) top = box.y + 0.5f * (box.height - layout.height);
  if (style.alignV == TextAlignV::Bottom) top = box.Bottom() - layout.height;
  const float lineStep = font.LineHeight(style.sizePx) * style.lineSpacing;
  const float ascent = font.Ascent(style.sizePx);

  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    layout.width = std::max(layout.width, line.width);
    float pen = box.x;
    if (style.alignH == TextAlignH::Center) pen = box.x + 0.5f * (box.width - line.width);
    if (style.alignH == TextAlignH::Right) pen = box.Right() - line.width;
    pen = std::round(pen);
    // Each baseline is rounded from the exact position, so rounding errors do not add up down the
    // block.
    const float baseline = std::round(top + static_cast<float>(li) * lineStep + ascent);
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += font.Kerning(chars[i - 1].cp, chars[i].cp, style.sizePx);
      PlacedGlyph g;
      // A character without a quad adds no glyph, but the pen still advances past it.
      if (font.Quad(chars[i].cp, style.sizePx, pen, baseline, g.quad)) {
        g.color = chars[i].color;
        layout.glyphs.push_back(g);
      }
      pen += font.Advance(chars[i].cp, style.sizePx);
    }
  }
  return layout;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (!font.Loaded() || style.sizePx <= 0.0f) return {};
  return Place(font, Colourise(text, style), box, style);
}

TextLayout LayoutSpans(const Font& font, const std::vector<ColoredSpan>& spans, const PixelRect& box,
                       const TextStyle& style) {
  if (!font.Loaded() || style.sizePx <= 0.0f) return {};
  std::vector<Char> chars;
  for (const ColoredSpan& span : spans)
    for (uint32_t cp : detail::DecodeUtf8(span.text)) chars.push_back({cp, span.color});
  return Place(font, chars, box, style);
}

// For sizes that match LayoutText, pass the box width as wrapWidth. The default of 0 turns
// wrapping off even when style.wrap is set.
platform::Vec2 MeasureText(const Font& font, std::string_view text, const TextStyle& style, float wrapWidth) {
  if (!font.Loaded() || style.sizePx <= 0.0f) return {};
  const std::vector<Char> chars = Colourise(text, style);
  const std::vector<Line> lines = BreakLines(font, chars, style, wrapWidth);
  float width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  return {width, BlockHeight(font, style, lines.size())};
}

}  // namespace app
