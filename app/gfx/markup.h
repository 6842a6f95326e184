#pragma once
// The colour markup of interface texts: "<color=green>+50</color> coins", "<color=#FF8800>",
// "<color=#FF880080>". Rules (kept deliberately simple):
//  - no nesting: inside a coloured run everything up to the first "</color>" is the run's text, so an
//    inner opening tag shows as written;
//  - an opening tag whose colour is unknown, or that is never closed, is plain text, and so is a
//    "</color>" with no opening tag; nothing is dropped and nothing can fail;
//  - tag and colour names ignore case; the value may be in double quotes.
// Named colours are the usual rich-text set (red, green = #008000, blue, white, black, yellow, cyan,
// magenta, grey / gray, orange, and a few more). Pure functions, no GL.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace app {

struct TextRun {
  std::string text;
  std::optional<platform::Color> color;  // none: the text's own colour
};

// Splits `text` into runs; adjacent plain text is one run and empty runs are left out.
[[nodiscard]] std::vector<TextRun> ParseMarkup(std::string_view text);
// "green", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nothing for anything else.
[[nodiscard]] std::optional<platform::Color> ParseColorValue(std::string_view value);

}  // namespace app
