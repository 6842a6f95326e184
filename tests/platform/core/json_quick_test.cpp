// The quick JSON reader builds exactly what the full parser builds, or declines and leaves the text to
// it: never a different value, never a good answer for a broken text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/json_quick.h"

namespace {

using nlohmann::json;
using platform::JsonIdentical;
using platform::ParseJsonQuick;

struct Case {
  std::string text;
  bool quick;  // the quick reader takes it (else it declines, whether or not the full parser reads it)
};

TEST(JsonQuick, ReadsWhatTheFullParserReadsOrDeclines) {
  const Case cases[] = {
      // What content is made of.
      {R"({"objects": [{"id": "a", "position": [1, -2.5, 0.125], "active": false, "tag": null}]})", true},
      {R"({"b": 1, "a": 2, "b": 3})", true},  // a repeated key keeps its last value
      {" \t\r\n[ ]\n ", true},
      {"{}", true},
      {R"("text")", true},
      {"true", true},
      // Numbers: kinds and rounding as the full parser has them.
      {"[0, -0, 5, -5, 18446744073709551615, -9223372036854775808]", true},
      {"[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]", true},  // doubles
      {"[0.0, -0.0, 1e5, 1E-5, 2.5e+3, 0.1, 0.30000000000000004, 1.7976931348623157e308]", true},
      {"[4.9406564584124654e-324, 123456.789012345678, 9007199254740993, 0.000001, 1e22, 1e23]", true},
      {"[1e-400, 1e400]", false},  // out of double's range: the full parser says so
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[+1]", false},
      {"[1e]", false},
      {"[-]", false},
      {"[NaN]", false},
      // Strings: escapes, UTF-8, what must be escaped.
      {R"(["\" \\ \/ \b \f \n \r \t", "\u00e9\u4e2d\ud83d\ude00", "\u0000"])", true},
      {"[\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80 \x7f\"]", true},
      {R"(["\ud83d"])", false},        // a high surrogate alone
      {R"(["\ude00"])", false},        // a low surrogate alone
      {R"(["\ud83d\u0041"])", false},  // a high surrogate not followed by a low one
      {R"(["\x"])", false},
      {R"(["\u12g4"])", false},
      {"[\"tab\tinside\"]", false},
      {"[\"\xc0\xaf\"]", false},      // an overlong encoding
      {"[\"\xed\xa0\x80\"]", false},  // an encoded surrogate
      {"[\"\xf4\x90\x80\x80\"]", false},  // past U+10FFFF
      {"[\"\xe4\xb8\"]", false},      // cut short
      {"[\"unterminated]", false},
      // Structure.
      {"", false},
      {"   ", false},
      {"[1,]", false},
      {"{\"a\":1,}", false},
      {"{\"a\" 1}", false},
      {"{a: 1}", false},
      {"[1] [2]", false},
      {"[1] x", false},
      {"// note\n[1]", false},
      {"\xef\xbb\xbf[1]", false},  // a byte order mark: the full parser's to read
      {"[tru]", false},
      {std::string("[1]\0", 4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json full = json::parse(c.text, nullptr, false);
    json quick;
    const bool took = ParseJsonQuick(c.text, 256, quick);
    EXPECT_EQ(took, c.quick);
    if (full.is_discarded()) {
      EXPECT_FALSE(took) << "a text the full parser refuses was read";
    }
    if (took) {
      EXPECT_TRUE(JsonIdentical(quick, full)) << quick.dump() << " vs " << full.dump();
    }
  }
}

TEST(JsonQuick, DeclinesNestingPastTheLimit) {
  json out;
  EXPECT_TRUE(ParseJsonQuick(R"([{"a": [1]}])", 3, out));
  EXPECT_FALSE(ParseJsonQuick(R"([{"a": [1]}])", 2, out));
  EXPECT_FALSE(ParseJsonQuick(std::string(10000, '[') + std::string(10000, ']'), 256, out));
}

TEST(JsonQuick, TellsKindsAndSignedZerosApart) {
  EXPECT_FALSE(JsonIdentical(json(5u), json(5)));
  EXPECT_FALSE(JsonIdentical(json::parse("5"), json::parse("5.0")));
  EXPECT_FALSE(JsonIdentical(json::parse("0.0"), json::parse("-0.0")));
  EXPECT_FALSE(JsonIdentical(json::parse(R"({"a": 1})"), json::parse(R"({"b": 1})")));
  EXPECT_TRUE(JsonIdentical(json::parse(R"({"a": [1, 2.5, "x"]})"), json::parse(R"({"a": [1, 2.5, "x"]})")));
}

TEST(JsonQuick, ReadsEveryShippedContentFileAsTheFullParserDoes) {
  const char* root = std::getenv("LONGSHOT_CONTENT_DIR");
  ASSERT_NE(root, nullptr);
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().string());
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    json quick;
    ASSERT_TRUE(ParseJsonQuick(ss.str(), 256, quick));
    EXPECT_TRUE(JsonIdentical(quick, json::parse(ss.str())));
    ++files;
  }
  EXPECT_GT(files, 10);
}

}  // namespace
