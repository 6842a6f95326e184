// Font baking with stb_truetype's packer. The stb implementation is compiled here, once, with static
// linkage so that no other library's copy can clash with it.
#include "app/gfx/font.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb/stb_truetype.h"

namespace app {

namespace {

// Pixel heights the atlas holds, with their horizontal oversampling (sharper small text).
struct BakeSize {
  float pixels;
  unsigned oversampleX;
};
// Quad takes the first size that is large enough and falls back to the last, so the sizes must
// stay in ascending order and kBakeCount must match their number.
constexpr BakeSize kBakeSizes[] = {{18.0f, 2}, {36.0f, 2}, {72.0f, 1}};
constexpr int kBakeCount = 3;
constexpr int kAtlasWidth = 1024;

// Lists 95 ASCII, 96 Latin-1 and 20 symbol codes, 211 in all. The control codes 127 to 159 are
// left out, and LoadFromMemory drops those the font has no glyph for.
std::vector<int> WantedCodepoints() {
  std::vector<int> cps;
  for (int c = 32; c <= 126; ++c) cps.push_back(c);
  for (int c = 160; c <= 255; ++c) cps.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191,
                0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2714, 0x2716, 0x221E})
    cps.push_back(c);
  return cps;
}

// Counts from 1, which leaves 0 free to mean that nothing is loaded.
uint32_t NextFontId() {
  static uint32_t next = 0;
  return ++next;
}

}  // namespace

// Holds everything that belongs to one loaded font, so a load can build a complete new one and
// swap it in with a single pointer move.
struct Font::Impl {
  std::vector<unsigned char> ttf;
  // Keeps a pointer into the bytes of ttf, so ttf must not be changed or freed while info is in
  // use.
  stbtt_fontinfo info{};
  float unitsAscent = 0, unitsDescent = 0, unitsLineGap = 0;
  std::vector<int> codepoints;                       // baked, in packing order
  std::unordered_map<uint32_t, int> slot;            // codepoint -> index into codepoints
  std::vector<stbtt_packedchar> packed[kBakeCount];  // per bake size, same order as codepoints
  std::vector<unsigned char> atlas;
  int atlasHeight = 0;
  uint32_t id = 0;

  [[nodiscard]] float Scale(float sizePx) const { return stbtt_ScaleForPixelHeight(&info, sizePx); }
  // Relies on '?' having a slot, which LoadFromMemory checks before it accepts a font.
  [[nodiscard]] uint32_t Resolve(uint32_t cp) const { return slot.count(cp) ? cp : static_cast<uint32_t>('?'); }
  bool Pack(int height);
};

// Makes one attempt to fit every bake size into an atlas of the given height. It clears the pixels
// and the packed tables it refills, so it can be called again with a larger height after a
// failure.
bool Font::Impl::Pack(int height) {
  atlas.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
  stbtt_pack_context ctx;
  // The 2 pixels of padding keep neighbouring glyphs from bleeding into each other when the atlas
  // is sampled with filtering.
  if (!stbtt_PackBegin(&ctx, atlas.data(), kAtlasWidth, height, 0, 2, nullptr)) return false;
  bool ok = true;
  // All sizes go through the same packing context, so they share one atlas without overlapping.
  // The first size that does not fit ends the attempt.
  for (int s = 0; s < kBakeCount && ok; ++s) {
    packed[s].assign(codepoints.size(), stbtt_packedchar{});
    // Oversampling applies to the ranges packed after this call, so it has to be set before each
    // size is packed.
    stbtt_PackSetOversampling(&ctx, kBakeSizes[s].oversampleX, 1);
    stbtt_pack_range range{};
    range.font_size = kBakeSizes[s].pixels;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    // stb writes one entry per codepoint in the order given, which is why a single slot index
    // works for all sizes.
    range.chardata_for_range = packed[s].data();
    ok = stbtt_PackFontRanges(&ctx, ttf.data(), 0, &range, 1) != 0;
  }
  stbtt_PackEnd(&ctx);
  atlasHeight = height;
  return ok;
}

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::LoadFromFile(const std::string& path, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = "cannot open font file '" + path + "'";
    return false;
  }
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) {
    if (error) *error = "error reading font file '" + path + "'";
    return false;
  }
  // The inner message does not know the path, so it is caught here and prefixed with the file
  // name.
  std::string inner;
  if (!LoadFromMemory(std::move(bytes), &inner)) {
    if (error) *error = "font file '" + path + "': " + inner;
    return false;
  }
  return true;
}

// Works on a fresh Impl and replaces the current one only at the very end, so a failed load leaves
// the font that was loaded before, and its id, untouched.
bool Font::LoadFromMemory(std::vector<unsigned char> ttf, std::string* error) {
  auto fresh = std::make_unique<Impl>();
  fresh->ttf = std::move(ttf);
  // The size test comes first, so stb never looks for a header in a buffer shorter than 12 bytes.
  if (fresh->ttf.size() < 12 || stbtt_GetFontOffsetForIndex(fresh->ttf.data(), 0) < 0 ||
      !stbtt_InitFont(&fresh->info, fresh->ttf.data(), stbtt_GetFontOffsetForIndex(fresh->ttf.data(), 0))) {
    if (error) *error = "not a TrueType font";
    return false;
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&fresh->info, &ascent, &descent, &lineGap);
  fresh->unitsAscent = static_cast<float>(ascent);
  // stb reports the descent as a negative number below the baseline; flipping the sign lets
  // LineHeight simply add the parts.
  fresh->unitsDescent = static_cast<float>(-descent);
  fresh->unitsLineGap = static_cast<float>(lineGap);

  for (int cp : WantedCodepoints())
    if (cp == ' ' || stbtt_FindGlyphIndex(&fresh->info, cp) != 0) {
      // The slot is the list size before the push, which is exactly the index the codepoint gets
      // on the next line.
      fresh->slot[static_cast<uint32_t>(cp)] = static_cast<int>(fresh->codepoints.size());
      fresh->codepoints.push_back(cp);
    }
  if (!fresh->slot.count('?')) {
    if (error) *error = "font has no '?' glyph to stand in for missing characters";
    return false;
  }
  bool packed = false;
  // Tries heights 512, 1024, 2048 and 4096 and keeps the first that fits, so the atlas grows only
  // when it has to.
  for (int height = 512; height <= 4096 && !packed; height *= 2) packed = fresh->Pack(height);
  if (!packed) {
    if (error) *error = "glyphs do not fit in a 1024 x 4096 atlas";
    return false;
  }
  fresh->id = NextFontId();
  impl_ = std::move(fresh);
  return true;
}

bool Font::Loaded() const noexcept { return impl_->id != 0; }
uint32_t Font::Id() const noexcept { return impl_->id; }

float Font::Ascent(float sizePx) const { return Loaded() ? impl_->unitsAscent * impl_->Scale(sizePx) : 0.0f; }
float Font::Descent(float sizePx) const { return Loaded() ? impl_->unitsDescent * impl_->Scale(sizePx) : 0.0f; }
// With an ascent of 1500 units, a descent of 500 and a gap of 200, a size of 20 px gives a scale
// of 20 / 2000 = 0.01 and a line height of 22 px.
float Font::LineHeight(float sizePx) const {
  return Loaded() ? (impl_->unitsAscent + impl_->unitsDescent + impl_->unitsLineGap) * impl_->Scale(sizePx) : 0.0f;
}

float Font::Advance(uint32_t codepoint, float sizePx) const {
  if (!Loaded()) return 0.0f;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(impl_->Resolve(codepoint)), &advance, &bearing);
  return static_cast<float>(advance) * impl_->Scale(sizePx);
}

float Font::Kerning(uint32_t left, uint32_t right, float sizePx) const {
  if (!Loaded()) return 0.0f;
  int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(impl_->Resolve(left)),
                                        static_cast<int>(impl_->Resolve(right)));
  return static_cast<float>(k) * impl_->Scale(sizePx);
}

bool Font::Quad(uint32_t codepoint, float sizePx, float penX, float baselineY, GlyphQuad& out) const {
  if (!Loaded() || sizePx <= 0.0f) return false;
  const auto found = impl_->slot.find(impl_->Resolve(codepoint));  // '?' is always there after a load
  if (found == impl_->slot.end()) return false;
  const int index = found->second;
  // Starts at the largest bake, which then serves sizes that none of the bakes covers: at 100 px
  // the 72 px glyphs are stretched by about 1.39.
  int bake = kBakeCount - 1;
  // The 5% slack allows slight enlargement before the next bake is used: 18.5 px needs 17.6 and
  // takes the 18 px glyphs, while 20 px needs 19 and takes the 36 px ones.
  for (int s = 0; s < kBakeCount; ++s)
    if (kBakeSizes[s].pixels >= sizePx * 0.95f) {
      bake = s;
      break;
    }
  // With the pen at zero, and no snapping to whole pixels, the quad comes back as offsets at the
  // baked size. They can then be scaled by k before the real pen position is added; at 24 px k is
  // 24 / 36, so an offset of 3 becomes 2.
  float x = 0, y = 0;
  stbtt_aligned_quad q;
  stbtt_GetPackedQuad(impl_->packed[bake].data(), kAtlasWidth, impl_->atlasHeight, index, &x, &y, &q, 0);
  if (q.x1 <= q.x0 || q.y1 <= q.y0) return false;
  const float k = sizePx / kBakeSizes[bake].pixels;
  out = {penX + q.x0 * k, baselineY + q.y0 * k, penX + q.x1 * k, baselineY + q.y1 * k, q.s0, q.t0, q.s1, q.t1};
  return true;
}

// Looks the code up directly, not through Resolve, as otherwise every character would seem
// present.
bool Font::HasGlyph(uint32_t codepoint) const { return impl_->slot.count(codepoint) != 0; }
int Font::AtlasWidth() const noexcept { return Loaded() ? kAtlasWidth : 0; }
int Font::AtlasHeight() const noexcept { return impl_->atlasHeight; }
// The reference points into the current Impl, so it is valid only until the next successful load
// or the end of the font.
const std::vector<unsigned char>& Font::AtlasPixels() const noexcept { return impl_->atlas; }

}  // namespace app
