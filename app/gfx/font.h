#pragma once
// A TrueType font baked into one 8-bit coverage atlas with stb_truetype: printable ASCII, Latin-1 and a
// few typographic symbols, each at three pixel heights so small and large text both stay crisp. Sizes
// are pixel heights (ascent to descent) at which text is drawn; metrics come from the font outlines at
// the exact size, glyph images from the nearest baked height. Characters the font lacks draw as '?'.
// Pure CPU: the interface painter uploads the atlas. Only load fonts we ship (stb_truetype trusts its
// input).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates 0..1
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False with a message naming the file when it cannot be read or is not a font.
  bool LoadFromFile(const std::string& path, std::string* error);
  bool LoadFromMemory(std::vector<unsigned char> ttf, std::string* error);
  [[nodiscard]] bool Loaded() const noexcept;
  // Changes with every successful load, so caches of uploaded atlases can tell fonts apart.
  [[nodiscard]] uint32_t Id() const noexcept;

  // Metrics at a pixel height, in pixels: ascent above and descent below the baseline (both >= 0),
  // and the distance between baselines.
  [[nodiscard]] float Ascent(float sizePx) const;
  [[nodiscard]] float Descent(float sizePx) const;
  [[nodiscard]] float LineHeight(float sizePx) const;
  // Pen advance of one character, and the kerning between two neighbours (pixels).
  [[nodiscard]] float Advance(uint32_t codepoint, float sizePx) const;
  [[nodiscard]] float Kerning(uint32_t left, uint32_t right, float sizePx) const;
  // Where the glyph of `codepoint` lands for a pen at (penX, baselineY); false when it has no ink (space).
  bool Quad(uint32_t codepoint, float sizePx, float penX, float baselineY, GlyphQuad& out) const;
  // Whether the atlas holds the character (the others draw as '?').
  [[nodiscard]] bool HasGlyph(uint32_t codepoint) const;

  [[nodiscard]] int AtlasWidth() const noexcept;
  [[nodiscard]] int AtlasHeight() const noexcept;
  [[nodiscard]] const std::vector<unsigned char>& AtlasPixels() const noexcept;  // one byte per pixel, rows top first

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
