/*
 * Converts between calendar dates and a count of seconds, reads and writes the text form, and
 * supplies the current local time. Seconds and FromSeconds go through a day number counted from
 * 1970-01-01, which is what lets PlusSeconds carry over month and year ends. LocalClock::Now asks
 * the replacement function first and the device only when none is set.
 */
#include "game/services/local_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

// A function-local static is built on first use, so Set may be called during static initialisation
// elsewhere.
std::function<LocalDateTime()>& Override() {
  static std::function<LocalDateTime()> fn;
  return fn;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-from-days algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) noexcept {
  // January and February count to the previous year, which puts the leap day at the year's end.
  // For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 * 146097 + 135080
  // - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) noexcept {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March: doy 306 gives mp 10, hence January, day 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

}  // namespace

int64_t LocalDateTime::Seconds() const noexcept {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t s) noexcept {
  // Rounds towards minus infinity so that rest is never negative: s = -1 gives days = -1 and rest
  // = 86399, which is 1969-12-31 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rest = s - days * 86400;
  LocalDateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::string LocalDateTime::ToText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::string LocalDateTime::DateText() const { return ToText().substr(0, 10); }

bool LocalDateTime::Parse(const std::string& text, LocalDateTime& out) {
  LocalDateTime t;
  int used = 0;
  // %n records how many characters were read, so a short field padded by trailing text fails:
  // "2024-1-05 10:00:00x" has 19 characters but used is 18.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour,
                                       &t.minute, &t.second, &used) != 6 || used != 19)
    return false;
  // The month is tested before DaysInMonth, which would otherwise index outside its table.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return false;
  out = t;
  return true;
}

LocalDateTime LocalClock::Now() {
  if (Override()) return Override()();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void LocalClock::Set(std::function<LocalDateTime()> now) { Override() = std::move(now); }

}  // namespace game
