#pragma once
// LocalClock: the device's local date and time, as the daily reward and the launch counter read it, with
// a replacement for tests (and for a player's clock changing under a running game).
//   LocalDateTime  a calendar date and time of day; Seconds() counts from 1970-01-01 00:00 of the same
//                  calendar, so differences between two readings are plain local-time differences.
//   text form      "YYYY-MM-DD HH:MM:SS" (what the preferences store keeps); Parse refuses anything else.
// Relies on: <chrono>, localtime_r. Never: keeps a reading (every call asks the clock again).
#include <cstdint>
#include <functional>
#include <string>

namespace game {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  [[nodiscard]] int64_t Seconds() const noexcept;
  [[nodiscard]] static LocalDateTime FromSeconds(int64_t seconds) noexcept;
  [[nodiscard]] std::string ToText() const;
  [[nodiscard]] std::string DateText() const;  // "YYYY-MM-DD"
  [[nodiscard]] static bool Parse(const std::string& text, LocalDateTime& out);
  [[nodiscard]] bool SameDate(const LocalDateTime& o) const noexcept {
    return year == o.year && month == o.month && day == o.day;
  }
  [[nodiscard]] LocalDateTime PlusSeconds(int64_t s) const noexcept { return FromSeconds(Seconds() + s); }
  bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
 public:
  [[nodiscard]] static LocalDateTime Now();
  // Replaces the device clock (an empty function restores it).
  static void Set(std::function<LocalDateTime()> now);
};

}  // namespace game
