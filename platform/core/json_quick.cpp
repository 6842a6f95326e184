#include "platform/core/json_quick.h"

#include <cerrno>
#include <charconv>  // integers (and doubles where the library has them) without the locale
#include <clocale>   // the decimal point strtod expects, where from_chars has no doubles
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <version>

namespace platform {

namespace {

using json = nlohmann::json;

// Powers of ten a double holds exactly: a decimal of at most 15 significant digits scaled by one of these
// is correctly rounded by a single IEEE multiplication or division (the digits and the power are both
// exact), which is how most numbers in the content are read.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int HexValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

class QuickReader {
 public:
  QuickReader(std::string_view text, std::size_t maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  bool Document(json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  const char* p_;
  const char* end_;
  std::size_t maxDepth_;
  // The items of the arrays being read, innermost last: an array's items are gathered here and then moved
  // into a vector of exactly their number (one allocation, where growing the vector item by item made
  // three for the x, y, z of every position).
  std::vector<json> items_;

  void SkipSpace() noexcept {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(const char* word, std::size_t n) noexcept {
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  bool Value(json& out, std::size_t depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        out = json::value_t::string;
        return String(*out.get_ptr<json::string_t*>());
      }
      case 't':
        if (!Literal("true", 4)) return false;
        out = true;
        return true;
      case 'f':
        if (!Literal("false", 5)) return false;
        out = false;
        return true;
      case 'n':
        if (!Literal("null", 4)) return false;
        out = nullptr;
        return true;
      default:
        return Number(out);
    }
  }

  bool Object(json& out, std::size_t depth) {
    ++p_;  // '{'
    if (depth > maxDepth_) return false;
    out = json::value_t::object;
    json::object_t& members = *out.get_ptr<json::object_t*>();
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    std::string key;
    while (true) {
      if (p_ == end_ || *p_ != '"') return false;
      key.clear();
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A repeated key keeps its last value, as the full parser does.
      if (!Value(members[key], depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  bool Array(json& out, std::size_t depth) {
    ++p_;  // '['
    if (depth > maxDepth_) return false;
    out = json::value_t::array;
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    const std::size_t first = items_.size();
    while (true) {
      json item;
      if (!Value(item, depth)) return false;
      items_.push_back(std::move(item));
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        break;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
    json::array_t& items = *out.get_ptr<json::array_t*>();
    items.reserve(items_.size() - first);
    for (std::size_t i = first; i < items_.size(); ++i) items.push_back(std::move(items_[i]));
    items_.resize(first);
    return true;
  }

  // Four hex digits after "\u", or -1.
  int32_t Hex4() noexcept {
    if (end_ - p_ < 4) return -1;
    int32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = HexValue(p_[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 4;
    return v;
  }

  // One well-formed UTF-8 sequence starting at p_ (a lead byte of 0x80 or more), copied to `s`.
  bool Utf8Sequence(std::string& s) noexcept {
    const auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const unsigned char lead = byte(0);
    std::ptrdiff_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      n = 3;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;  // no UTF-16 surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      n = 4;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
      return false;
    }
    if (end_ - p_ < n) return false;
    if (byte(1) < lo || byte(1) > hi) return false;
    for (std::ptrdiff_t i = 2; i < n; ++i)
      if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    s.append(p_, static_cast<std::size_t>(n));
    p_ += n;
    return true;
  }

  bool String(std::string& s) {
    ++p_;  // the opening quote
    // Most strings are plain printable ASCII: copied in one piece.
    const char* run = p_;
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        s.append(run, p_);
        ++p_;
        return true;
      }
      if (c == '\\' || c < 0x20 || c >= 0x80) break;
      ++p_;
    }
    s.append(run, p_);
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return false;  // control characters must be escaped
      if (c >= 0x80) {
        if (!Utf8Sequence(s)) return false;
        continue;
      }
      if (c != '\\') {
        s.push_back(static_cast<char>(c));
        ++p_;
        continue;
      }
      ++p_;
      if (p_ == end_) return false;
      const char e = *p_++;
      switch (e) {
        case '"': s.push_back('"'); break;
        case '\\': s.push_back('\\'); break;
        case '/': s.push_back('/'); break;
        case 'b': s.push_back('\b'); break;
        case 'f': s.push_back('\f'); break;
        case 'n': s.push_back('\n'); break;
        case 'r': s.push_back('\r'); break;
        case 't': s.push_back('\t'); break;
        case 'u': {
          const int32_t first = Hex4();
          if (first < 0) return false;
          uint32_t cp = static_cast<uint32_t>(first);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate must be followed by an escaped low one.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int32_t second = Hex4();
            if (second < 0xDC00 || second > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(second) - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
          }
          AppendUtf8(s, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number without a fraction or exponent is
  // an unsigned integer (negative: a signed one) when it fits, else a double, as the full parser reads it.
  bool Number(json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    uint64_t digits = 0;     // the first significant digits, as a whole number
    int significant = 0;     // how many digits `digits` holds
    int dropped = 0;         // whole-part digits not in `digits` (each one a power of ten)
    int fractionDigits = 0;  // fraction digits in `digits`
    bool fractionDropped = false;
    const auto take = [&](char c, bool fraction) {
      if (significant == 0 && c == '0') {
        if (fraction) ++fractionDigits;  // leading zeros of a fraction only scale
        return;
      }
      if (significant < 19) {
        digits = digits * 10 + static_cast<uint64_t>(c - '0');
        ++significant;
        if (fraction) ++fractionDigits;
      } else if (fraction) {
        fractionDropped = true;
      } else {
        ++dropped;
      }
    };
    if (*p_ == '0') {
      ++p_;
    } else if (IsDigit(*p_)) {
      while (p_ != end_ && IsDigit(*p_)) take(*p_++, false);
    } else {
      return false;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) take(*p_++, true);
    }
    long exponent = 0;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      bool expNegative = false;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) expNegative = *p_++ == '-';
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) {
        if (exponent < 100000) exponent = exponent * 10 + (*p_ - '0');
        ++p_;
      }
      if (expNegative) exponent = -exponent;
    }
    if (integral) {
      if (negative) {
        int64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out = static_cast<json::number_integer_t>(v);
          return true;
        }
      } else {
        uint64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out = static_cast<json::number_unsigned_t>(v);
          return true;
        }
      }
      // Too large for a 64-bit integer: a double, as the full parser falls back to.
    }
    // The exact case: few enough digits, all kept, and a power of ten a double holds.
    const long scale = exponent + dropped - fractionDigits;
    if (!fractionDropped && significant <= 15 && scale >= -22 && scale <= 22 && (dropped == 0 || scale >= 0)) {
      double v = static_cast<double>(digits);
      v = scale < 0 ? v / kExactPowersOfTen[-scale] : v * kExactPowersOfTen[scale];
      out = static_cast<json::number_float_t>(negative ? -v : v);
      return true;
    }
    return Double(start, p_, out);
  }

  // Any other number, correctly rounded by the library; declined when out of double's range.
  static bool Double(const char* first, const char* last, json& out) {
    double v = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last) return false;
#else
    // strtod reads the C library's decimal point: only when it is '.', as in the text.
    const std::lconv* lc = std::localeconv();
    if (!lc || !lc->decimal_point || std::strcmp(lc->decimal_point, ".") != 0) return false;
    const std::string token(first, last);
    char* stop = nullptr;
    errno = 0;
    v = std::strtod(token.c_str(), &stop);
    if (stop != token.c_str() + token.size() || errno != 0) return false;
#endif
    if (!std::isfinite(v)) return false;
    out = static_cast<json::number_float_t>(v);
    return true;
  }
};

}  // namespace

bool ParseJsonQuick(std::string_view text, std::size_t maxDepth, nlohmann::json& out) {
  QuickReader reader(text, maxDepth);
  return reader.Document(out);
}

bool JsonIdentical(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::value_t::object: {
      const auto& x = *a.get_ptr<const json::object_t*>();
      const auto& y = *b.get_ptr<const json::object_t*>();
      if (x.size() != y.size()) return false;
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first || !JsonIdentical(i->second, j->second)) return false;
      return true;
    }
    case json::value_t::array: {
      const auto& x = *a.get_ptr<const json::array_t*>();
      const auto& y = *b.get_ptr<const json::array_t*>();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!JsonIdentical(x[i], y[i])) return false;
      return true;
    }
    case json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      return a == b;
  }
}

}  // namespace platform
