/*
 * Turns a URL query string into command-line words and parses them into Options. ParseQuery drives
 * the work: QueryToArguments cuts the text at '&' and '=', decodes each piece through
 * DecodeQueryPart and checks the name, and ParseCommandLine then reads the resulting words.
 * Cutting comes before decoding, so an escaped '&' or '=' stays inside its name or value. The
 * first failure ends the run with false, and the outputs may then be partly filled.
 */
#include "app/web/url_options.h"

#include <array>
#include <string_view>

namespace app::web {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What the page cannot do: it has no files of its own to name, one fixed canvas, and is never headless.
constexpr std::array<std::string_view, 8> kNotInThePage = {"headless", "data-dir", "content-dir", "script",
                                                           "screenshot", "at", "size", "stats"};

}  // namespace

bool DecodeQueryPart(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // A digit past the end of the text counts as -1, so a cut-off escape such as "%4" fails like
      // a non-hex one.
      const int hi = i + 1 < in.size() ? HexDigit(in[i + 1]) : -1;
      const int lo = i + 2 < in.size() ? HexDigit(in[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      // Skips the two digits; the loop's own increment passes the '%'.
      i += 2;
    } else {
      out += c;
    }
  }
  return true;
}

bool QueryToArguments(const std::string& query, std::vector<std::string>& args, std::string& error) {
  args.clear();
  std::string_view q = query;
  if (!q.empty() && q.front() == '?') q.remove_prefix(1);
  while (!q.empty()) {
    const size_t amp = q.find('&');
    const std::string_view part = q.substr(0, amp);
    // The last part needs its own case: npos + 1 wraps to 0, which would give the same text again
    // and loop forever.
    q = amp == std::string_view::npos ? std::string_view{} : q.substr(amp + 1);
    if (part.empty()) continue;  // "a&&b" or a trailing '&'
    // Only the first '=' separates, so "a=b=c" has the value "b=c". Without one, eq is npos and
    // the whole part is the name.
    const size_t eq = part.find('=');
    std::string name, value;
    if (!DecodeQueryPart(std::string(part.substr(0, eq)), name) ||
        (eq != std::string_view::npos && !DecodeQueryPart(std::string(part.substr(eq + 1)), value))) {
      error = "the address has a broken %-escape in \"" + std::string(part) + "\"";
      return false;
    }
    if (name.empty() || name.front() == '-') {
      error = "the address has a parameter without a name: \"" + std::string(part) + "\"";
      return false;
    }
    for (std::string_view refused : kNotInThePage) {
      if (name == refused) {
        error = "?" + name + " is not available in the browser";
        return false;
      }
    }
    // "seed=7&autoplay" yields the three words "--seed", "7" and "--autoplay".
    args.push_back("--" + name);
    // "?autoplay" and "?autoplay=" are the same switch; anything else carries its value.
    if (eq != std::string_view::npos && !value.empty()) args.push_back(value);
  }
  return true;
}

bool ParseQuery(const std::string& query, Options& out, std::string& error) {
  std::vector<std::string> args;
  if (!QueryToArguments(query, args, error)) return false;
  // These pointers lead into `program` and `args`, so neither may be changed or destroyed before
  // ParseCommandLine returns.
  std::vector<char*> argv;
  std::string program = "longshot";
  argv.push_back(program.data());
  for (std::string& a : args) argv.push_back(a.data());
  // Ends the array with a null as main's argv does; the count passed below covers the program name
  // but not this entry.
  argv.push_back(nullptr);
  if (!ParseCommandLine(static_cast<int>(args.size()) + 1, argv.data(), out, error)) return false;
  // The page's bot plays chosen levels; the run from the splash is the executable's.
  if (out.autoplay && !out.all && out.start.empty()) {
    // `out` already holds the parsed options here, so callers must go by the return value.
    error = "--autoplay needs either --start MAP,MODE,LEVEL or --all";
    return false;
  }
  return true;
}

}  // namespace app::web
