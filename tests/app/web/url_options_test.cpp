/*
 * Checks how a page's query string becomes the program's options. QueryToArguments decodes the
 * text into command-line arguments; ParseQuery fills an Options, or returns false and leaves the
 * reason in the error string. Refused queries are tested against a part of that reason, so the
 * wording of the messages matters here.
 */
#include "app/web/url_options.h"

#include <gtest/gtest.h>

namespace app::web {
namespace {

TEST(UrlOptions, ParametersReadAsTheCommandLineOptionsOfTheSameName) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseQuery("?autoplay&start=0,2,0&seed=7&ads=nofill", o, error)) << error;
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.start, "0,2,0");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.ads, "nofill");
  Options fromSplash;
  ASSERT_TRUE(ParseQuery("?autoplay&levels=3", fromSplash, error)) << error;
  EXPECT_TRUE(fromSplash.autoplay);
  EXPECT_EQ(fromSplash.levels, 3);
}

TEST(UrlOptions, EscapesAreDecodedAndEmptyPartsSkipped) {
  std::vector<std::string> args;
  std::string error;
  ASSERT_TRUE(QueryToArguments("start=0%2C1%2C0&&scene=A+B&autoplay=&", args, error)) << error;
  // A name and its value become two arguments. %2C turns into a comma and + into a space, while
  // `autoplay=` with nothing after it gives the bare flag.
  EXPECT_EQ(args, (std::vector<std::string>{"--start", "0,1,0", "--scene", "A B", "--autoplay"}));
  // `args` still holds the five entries from above, so this also shows that a call replaces the
  // old contents rather than adding to them.
  ASSERT_TRUE(QueryToArguments("", args, error));
  EXPECT_TRUE(args.empty());
}

TEST(UrlOptions, BadAddressesAreRefusedWithTheReason) {
  struct Case {
    const char* query;
    const char* error;
  };
  // The last three are refused for the browser in particular, not as unknown options.
  const Case cases[] = {
      {"?seed=abc", "--seed: \"abc\" is not a whole number"},
      {"?ads=maybe", "--ads: unknown outcome \"maybe\""},
      {"?levels=3", "--levels needs --autoplay"},
      {"?autoplay&all&start=0,0,0", "not both"},
      {"?bogus", "unknown option --bogus"},
      {"?start=%zz", "broken %-escape"},
      {"?=1", "without a name"},
      {"?--start=0,0,0", "without a name"},
      {"?headless", "?headless is not available in the browser"},
      {"?data-dir=/tmp", "?data-dir is not available in the browser"},
      {"?script=moves.txt", "?script is not available in the browser"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseQuery(c.query, o, error)) << c.query;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.query << " gave: " << error;
  }
}

}  // namespace
}  // namespace app::web
