// Text layout with the bundled font: alignment in a box, line breaks and wrapping, colours from markup,
// and UTF-8 decoding. CPU only: the font is baked but never uploaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/gfx/font.h"
#include "app/gfx/text_layout.h"

namespace {

using app::TextAlignH;
using app::TextAlignV;

// The environment variable wins only when it is set and not empty; an empty value counts as unset
// and falls back to the directory compiled in as a macro.
std::string ContentDir() {
  const char* env = std::getenv("LONGSHOT_CONTENT_DIR");
  return env && *env ? env : LONGSHOT_SOURCE_CONTENT_DIR;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // The font is loaded once and shared by every test of the suite. A failed load is only recorded
  // here, together with its message, and reported by SetUp.
  static void SetUpTestSuite() {
    font_ = new app::Font;
    std::string error;
    loaded_ = font_->LoadFromFile(ContentDir() + "/fonts/DejaVuSans.ttf", &error);
    error_ = error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so no test lays out text with a
  // font that did not load.
  void SetUp() override { ASSERT_TRUE(loaded_) << error_; }

  struct Box {
    // Starts inside out, so the first glyph replaces all four edges. A layout without glyphs
    // leaves it that way and would pass any upper bound, which is why tests also check glyph or
    // line counts.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  };
  static Box Ink(const app::TextLayout& layout) {
    Box b;
    for (const app::PlacedGlyph& g : layout.glyphs) {
      b.x0 = std::min(b.x0, g.quad.x0);
      b.y0 = std::min(b.y0, g.quad.y0);
      b.x1 = std::max(b.x1, g.quad.x1);
      b.y1 = std::max(b.y1, g.quad.y1);
    }
    return b;
  }

  static inline app::Font* font_ = nullptr;
  static inline bool loaded_ = false;
  static inline std::string error_;
};

TEST_F(TextLayoutTest, FontBakesPrintableAsciiWithInk) {
  for (uint32_t c = 32; c <= 126; ++c) EXPECT_TRUE(font_->HasGlyph(c)) << c;
  int inked = 0;
  // Counts the atlas bytes above half intensity, so an atlas that was allocated but left blank
  // fails.
  for (unsigned char p : font_->AtlasPixels()) inked += p > 128;
  EXPECT_GT(inked, 5000);
  EXPECT_GT(font_->LineHeight(24), font_->Ascent(24));
}

TEST_F(TextLayoutTest, MissingCharacterTakesTheQuestionMarksPlace) {
  EXPECT_FALSE(font_->HasGlyph(0x4E2D));
  EXPECT_FLOAT_EQ(font_->Advance(0x4E2D, 30), font_->Advance('?', 30));
  // Three bytes that decode to the single code point 0x4E2D. One glyph shows that the character is
  // neither dropped nor replaced byte by byte.
  const app::TextLayout layout = app::LayoutText(*font_, "\xE4\xB8\xAD", {0, 0, 200, 50}, {});
  EXPECT_EQ(layout.glyphs.size(), 1u);
}

TEST_F(TextLayoutTest, LoadingSomethingThatIsNotAFontNamesTheFile) {
  app::Font other;
  std::string error;
  // This file can be opened but is not a font, while the path further down does not exist. Both
  // ways of failing must put the path in the message and leave the font unloaded.
  const std::string path = ContentDir() + "/fonts/DejaVuSans.LICENSE";
  EXPECT_FALSE(other.LoadFromFile(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_FALSE(other.LoadFromFile("/no/such/font.ttf", &error));
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
  EXPECT_FALSE(other.Loaded());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInsideTheBox) {
  const app::PixelRect box{100, 50, 400, 200};
  const float tolerance = 4.0f;  // side bearings of the first and last glyphs
  for (TextAlignH h : {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right})
    for (TextAlignV v : {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom}) {
      app::TextStyle style;
      style.sizePx = 32;
      style.alignH = h;
      style.alignV = v;
      const app::TextLayout layout = app::LayoutText(*font_, "Hunt", box, style);
      const Box ink = Ink(layout);
      const std::string where = std::to_string(static_cast<int>(h)) + "," + std::to_string(static_cast<int>(v));
      ASSERT_EQ(layout.glyphs.size(), 4u) << where;
      EXPECT_GE(ink.x0, box.x - 1) << where;
      EXPECT_LE(ink.x1, box.Right() + 1) << where;
      // The distance from the ideal position, measured at the edge or middle that the alignment
      // fixes. With this box, Left compares with x = 100, Center with 300 and Right with 500.
      const float offsetX = h == TextAlignH::Left ? ink.x0 - box.x
                              : h == TextAlignH::Center ? 0.5f * (ink.x0 + ink.x1) - (box.x + 0.5f * box.width)
                                                        : ink.x1 - box.Right();
      EXPECT_NEAR(offsetX, 0.0f, tolerance) << where;
      // Capitals reach from about the baseline to the cap height; the block spans ascent to descent.
      const float blockTop = v == TextAlignV::Top      ? box.y
                             : v == TextAlignV::Middle ? box.y + 0.5f * (box.height - layout.height)
                                                       : box.Bottom() - layout.height;
      EXPECT_GE(ink.y0, blockTop - 1) << where;
      EXPECT_LE(ink.y1, blockTop + layout.height + 1) << where;
      // No letter of "Hunt" goes below the line, so the lowest ink marks the baseline, one ascent
      // under the top of the block. The tolerance leaves room for round letters that dip slightly
      // and for antialiasing.
      EXPECT_NEAR(ink.y1, blockTop + font_->Ascent(32), 2.0f) << where;  // baseline
    }
}

TEST_F(TextLayoutTest, LineBreaksAndWrapping) {
  app::TextStyle style;
  style.sizePx = 20;
  const auto three = app::LayoutText(*font_, "one\ntwo\nthree", {0, 0, 500, 500}, style);
  EXPECT_EQ(three.lines, 3);
  // Three lines have two line steps between their baselines, plus the ascent above the first and
  // the descent below the last. No gap is added after the last line.
  EXPECT_NEAR(three.height, 2 * font_->LineHeight(20) + font_->Ascent(20) + font_->Descent(20), 1e-3f);

  const std::string sentence = "the deer is standing at the edge of the forest";
  const app::PixelRect narrow{10, 10, 120, 400};
  // Without wrap only a newline starts a new line, even when the text is wider than its box.
  EXPECT_EQ(app::LayoutText(*font_, sentence, narrow, style).lines, 1);
  style.wrap = true;
  const auto wrapped = app::LayoutText(*font_, sentence, narrow, style);
  EXPECT_GT(wrapped.lines, 2);
  EXPECT_LE(Ink(wrapped).x1, narrow.Right() + 1);
  // Measuring with the same width limit must break the lines as the layout did, or callers would
  // reserve the wrong height.
  const platform::Vec2 measured = app::MeasureText(*font_, sentence, style, narrow.width);
  EXPECT_FLOAT_EQ(measured.y, wrapped.height);
  EXPECT_LE(measured.x, narrow.width);

  // A word longer than the line breaks inside the word rather than spilling out.
  const auto longWord = app::LayoutText(*font_, "Tyrannosaurus", {0, 0, 60, 400}, style);
  // The word has no space to break at, so a second line can only come from a break between
  // letters.
  EXPECT_GT(longWord.lines, 1);
  EXPECT_LE(Ink(longWord).x1, 61.0f);
}

TEST_F(TextLayoutTest, MarkupColoursRunsAndKeepsTheTextAlpha) {
  app::TextStyle style;
  style.color = {1, 1, 1, 0.5f};
  const auto layout = app::LayoutText(*font_, "<color=red>R</color>W", {0, 0, 300, 60}, style);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // Markup supplies red, green and blue, while alpha stays at the style's 0.5. The closing tag
  // then brings back the whole style colour for the W.
  EXPECT_EQ(layout.glyphs[0].color, (platform::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(layout.glyphs[1].color, style.color);

  style.markup = false;
  // With markup off the tags are plain text: 11 characters for the opening tag, 8 for the closing
  // one, plus R and W make 21.
  EXPECT_EQ(app::LayoutText(*font_, "<color=red>R</color>W", {0, 0, 900, 60}, style).glyphs.size(), 21u);
}

TEST(Utf8, DecodesValidTextAndReplacesBadBytes) {
  struct Case {
    const char* bytes;
    std::vector<uint32_t> cps;
  };
  // Each byte that cannot be decoded gives its own 0xFFFD and decoding resumes at the next byte,
  // so the 'b' after a stray 0x80 survives. That literal is split in two because the hex escape
  // would otherwise take the 'b' as another digit.
  const Case cases[] = {
      {"Az", {'A', 'z'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\xA6\x8C", {0x1F98C}},
      {"\xFF", {0xFFFD}},
      {"\xE2\x82", {0xFFFD, 0xFFFD}},   // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},   // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"a\x80" "b", {'a', 0xFFFD, 'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::detail::DecodeUtf8(c.bytes), c.cps) << c.bytes;
}

}  // namespace
