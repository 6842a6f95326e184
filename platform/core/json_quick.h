#pragma once
// A quick reader for the plain JSON the game ships (content, settings): one pass over the text that
// builds the same value nlohmann's parser builds (the same types, numbers, strings and keys; a repeated
// key keeps its last value), without the full parser's per-character bookkeeping, token buffer and
// locale-bound number conversion.
//
// It declines rather than reports: anything it does not read to the end (a mistake in the text, a byte
// order mark, nesting past the limit, a number out of double's range) returns false with `out`
// unspecified, and the caller reads the text with the full parser, which says what is wrong and where.
// So the quick path never changes what a broken file reports, only how fast a good one is read.
// Relies on: nlohmann::json (the value it builds). Never: throws for bad text, reads past `text`.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// True when `text` is one JSON value (surrounded by optional whitespace) nesting at most `maxDepth`
// arrays and objects deep; `out` is then exactly what nlohmann::json::parse(text) gives.
[[nodiscard]] bool ParseJsonQuick(std::string_view text, std::size_t maxDepth, nlohmann::json& out);

// Stricter than ==: the same kinds (an unsigned 5 is not a signed 5, nor 5.0), doubles bit for bit
// (-0.0 is not 0.0), the same strings and keys. How the quick reader is held to the full parser.
[[nodiscard]] bool JsonIdentical(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace platform
