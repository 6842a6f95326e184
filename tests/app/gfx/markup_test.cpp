// Colour markup: a table of texts and the runs they must give, including every kind of malformed tag.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/gfx/markup.h"
#include "platform/core/random.h"

namespace {

struct Expected {
  std::string text;
  std::optional<unsigned> rgba;  // 0xRRGGBBAA
};

struct Case {
  const char* input;
  std::vector<Expected> runs;
};

unsigned Pack(const platform::Color& c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

TEST(ColorMarkup, TableOfTexts) {
  const Case cases[] = {
      {"", {}},
      {"plain words", {{"plain words", std::nullopt}}},
      {"<color=green>+50</color> coins", {{"+50", 0x008000FFu}, {" coins", std::nullopt}}},
      {"a<color=#FF8800>b</color>c", {{"a", std::nullopt}, {"b", 0xFF8800FFu}, {"c", std::nullopt}}},
      {"<color=#11223344>x</color>", {{"x", 0x11223344u}}},
      {"<color=#aaBBcc>x</color>", {{"x", 0xAABBCCFFu}}},
      {"<COLOR=Yellow>y</COLOR>", {{"y", 0xFFFF00FFu}}},
      {"<color=\"cyan\">q</color>", {{"q", 0x00FFFFFFu}}},
      {"<color=grey>g</color><color=gray>h</color>", {{"g", 0x808080FFu}, {"h", 0x808080FFu}}},
      {"<color=orange>o</color>", {{"o", 0xFFA500FFu}}},
      // No nesting: the first close ends the run; what follows is plain, the spare close included.
      {"<color=red>a<color=blue>b</color>c</color>", {{"a<color=blue>b", 0xFF0000FFu}, {"c</color>", std::nullopt}}},
      // Malformed or unknown tags stay as written.
      {"<color=red>never closed", {{"<color=red>never closed", std::nullopt}}},
      {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", std::nullopt}}},
      {"<color=#12345>x</color>", {{"<color=#12345>x</color>", std::nullopt}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
      {"<color=red", {{"<color=red", std::nullopt}}},
      {"</color>stray", {{"</color>stray", std::nullopt}}},
      {"<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
      // An empty coloured run disappears and its neighbours join up.
      {"a<color=red></color>b", {{"ab", std::nullopt}}},
  };
  for (const Case& c : cases) {
    const std::vector<app::TextRun> runs = app::ParseMarkup(c.input);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input;
      ASSERT_EQ(runs[i].color.has_value(), c.runs[i].rgba.has_value()) << c.input << " run " << i;
      if (runs[i].color) {
        EXPECT_EQ(Pack(*runs[i].color), *c.runs[i].rgba) << c.input << " run " << i;
      }
    }
  }
}

// Without a closing tag nothing can be coloured, so whatever the fragments, the text comes back whole.
TEST(ColorMarkup, TextWithoutClosingTagsComesBackUnchanged) {
  const char* fragments[] = {"<", ">", "<color=", "red", "#FF0000", "\"", "=", "a", " ", "<color=red>", "/", "color"};
  platform::Random rng(11);
  for (int round = 0; round < 500; ++round) {
    std::string text;
    for (int k = rng.Range(0, 12); k > 0; --k) text += fragments[rng.Range(0, 12)];
    std::string joined;
    for (const app::TextRun& r : app::ParseMarkup(text)) {
      EXPECT_FALSE(r.color.has_value()) << text;
      joined += r.text;
    }
    ASSERT_EQ(joined, text);
  }
}

}  // namespace
