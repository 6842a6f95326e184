#pragma once
// The debug log. Engine and game report bad data and dropped requests here in one line each; the line
// goes to stderr unless a sink is installed (tests install one to read what was said). The game's own
// switchable log sits on top of this.
#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// printf-style; the message should name the file, object and field it is about where there is one.
void Log(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void LogInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces where log lines go; an empty sink restores stderr. Returns the previous sink.
LogSink SetLogSink(LogSink sink);
// Info lines are dropped unless verbose (warnings and errors always pass).
void SetLogVerbose(bool verbose);

}  // namespace platform
