#pragma once
// Rich-text markup of interface texts, as a pure function the front end draws from:
//   <color=NAME>...</color>, <color=#RRGGBB>...</color>, <color=#RRGGBBAA>...</color>  (value may be quoted)
//   <b>...</b>, <i>...</i>
// Tags nest. A tag that is not one of these, a colour that cannot be read, a closing tag that does not
// close the innermost open tag, and an opening tag that is never closed are all shown as plain text,
// exactly as written. Named colours: aqua, black, blue, brown, cyan, darkblue, fuchsia, green (#008000),
// grey, gray, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
// yellow (#FFFF00). Names compare without case.
// No state, no allocation beyond the result.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace platform {

struct TextRun {
  std::string text;
  Color color;  // the markup colour (or the base colour), its alpha times the base alpha
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// The text split into runs of one style, in order; adjacent runs of the same style are merged and empty
// runs dropped. Without markup it is one run of the whole text in `base`.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, const Color& base);
// The text as it reads on screen, markup removed.
[[nodiscard]] std::string PlainText(std::string_view text);
// A colour name or "#RRGGBB" / "#RRGGBBAA"; false when it is neither.
[[nodiscard]] bool ParseMarkupColor(std::string_view value, Color* out) noexcept;

}  // namespace platform
