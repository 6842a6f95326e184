// Colour markup of interface texts: known tags style runs, everything else reads as written.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/text_markup.h"

using platform::Color;
using platform::ParseRichText;
using platform::TextRun;

namespace {
constexpr Color kBase{1, 1, 1, 1};
// The name "green" stands for half-bright green, 128 of 255, not for full green.
constexpr Color kGreen{0, 128.0f / 255.0f, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
}  // namespace

// Runs are compared whole: text, colour, then the bold and italic flags. Empty input yields no
// runs. In the last case </color> meets an open <b>, so it stays text inside the bold run, and
// <color=red>, left without a close, is text as well.
TEST(RichText, KnownTagsStyleRunsAndEverythingElseIsPlainText) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain", kBase}}},
      {"", {}},
      {"<color=green>GREAT SHOT!\n DISTANCE </color><color=red>250</color> METERS",
       {{"GREAT SHOT!\n DISTANCE ", kGreen}, {"250", kRed}, {" METERS", kBase}}},
      {"<color=#FF0000>a</color>", {{"a", kRed}}},
      {"<color=\"red\">a</color>", {{"a", kRed}}},
      {"<color=#00FF0080>half</color>", {{"half", Color{0, 1, 0, 128.0f / 255.0f}}}},
      {"<color=red>a<color=green>b</color>c</color>", {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
      {"x <b>bold</b> <i>it</i>", {{"x ", kBase}, {"bold", kBase, true}, {" ", kBase}, {"it", kBase, false, true}}},
      // Unclosed, unknown and unreadable tags stay as written.
      {"<color=red>never closed", {{"<color=red>never closed", kBase}}},
      {"<size=20>big</size>", {{"<size=20>big</size>", kBase}}},
      {"<color=notacolour>x</color>", {{"<color=notacolour>x</color>", kBase}}},
      {"a </color> b", {{"a </color> b", kBase}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
      // A close that does not match the innermost open tag is text; the rest pairs up normally.
      {"<color=red><b>x</color></b>", {{"<color=red>", kBase}, {"x</color>", kBase, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
}

// A colour tag replaces the base colour but does not make a faded text opaque: red, given without
// an alpha of its own, comes out at the base's 0.5.
TEST(RichText, MarkupAlphaFollowsTheTextsOwnAlpha) {
  const auto runs = ParseRichText("<color=red>fading</color>", Color{1, 1, 1, 0.5f});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(runs[0].color.r, 1.0f);
}

// Only tags that pair up count as markup, so an unclosed <b> survives here just as it does in
// ParseRichText.
TEST(RichText, PlainTextDropsOnlyTheMarkup) {
  EXPECT_EQ(platform::PlainText("<color=green>GREAT</color> <color=red>12</color>"), "GREAT 12");
  EXPECT_EQ(platform::PlainText("<b>unclosed"), "<b>unclosed");
}
