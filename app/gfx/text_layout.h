#pragma once
// Lays out a (marked-up) text inside a pixel rectangle: explicit line breaks, optional word wrap,
// horizontal and vertical alignment, kerning, per-run colours. Produces glyph quads that the interface
// painter draws; measuring is the same walk without the quads. Text is UTF-8; invalid bytes show as '?'.
// Pure CPU (needs a loaded Font), no GL.
#include <string_view>
#include <vector>

#include "app/gfx/font.h"
#include "app/gfx/pixel_rect.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace app {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  float sizePx = 24.0f;                          // pixel height, ascent to descent
  platform::Color color = platform::Color::White();  // coloured runs keep this alpha, multiplied with theirs
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = false;          // break lines at spaces (or inside a word too long for a line) to fit the width
  bool markup = true;         // read the interface's markup (platform/ui/text_markup.h)
  float lineSpacing = 1.0f;   // multiple of the font's line height
};

struct PlacedGlyph {
  GlyphQuad quad;
  platform::Color color;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;   // widest line, pixels
  float height = 0;  // top of the first line to the bottom of the last, pixels
  int lines = 0;
};

[[nodiscard]] TextLayout LayoutText(const Font& font, std::string_view text, const PixelRect& box, const TextStyle& style);

// A piece of text already split from its markup, in its final colour (the interface's own parser gives these).
struct ColoredSpan {
  std::string_view text;
  platform::Color color;
};
// The same layout for spans; style.color and style.markup are not used (each span has its colour).
[[nodiscard]] TextLayout LayoutSpans(const Font& font, const std::vector<ColoredSpan>& spans, const PixelRect& box,
                                     const TextStyle& style);
// Width and height the text needs; wrapWidth is used only when style.wrap is set.
[[nodiscard]] platform::Vec2 MeasureText(const Font& font, std::string_view text, const TextStyle& style,
                                         float wrapWidth = 0.0f);

namespace detail {
// UTF-8 to code points; every byte that does not begin a complete, valid sequence becomes U+FFFD.
[[nodiscard]] std::vector<uint32_t> DecodeUtf8(std::string_view text);
}  // namespace detail

}  // namespace app
