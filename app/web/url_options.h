#pragma once
// The page's address as the game's command line: every parameter of the query string is the option of
// the same name, `?start=0,2,0&autoplay&seed=7` reads as `--start 0,2,0 --autoplay --seed 7`, and goes
// through the command line's own parser, so values mean the same and bad ones are refused with the same
// messages. Options that make no sense in a browser page (a window size, files to read or write, the
// headless runner, folders) are refused by name.
// Pure: no emscripten, so it builds and is tested on the desktop too.
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app::web {

// "%41b+c" -> "Ab c" (a '+' is a space, as in form encoding). False on a broken %-escape.
bool DecodeQueryPart(const std::string& in, std::string& out);

// The query string ("?a=1&b" or "a=1&b", from the page's location.search) as command-line words.
// False with `error` set on a broken escape, an empty name or an option the page does not take.
bool QueryToArguments(const std::string& query, std::vector<std::string>& args, std::string& error);

// QueryToArguments, then the command line's parser. False with `error` set (ready to show on the page).
bool ParseQuery(const std::string& query, Options& out, std::string& error);

}  // namespace app::web
