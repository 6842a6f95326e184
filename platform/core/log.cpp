#include "platform/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace platform {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
bool g_verbose = false;

void VLog(LogLevel level, const char* fmt, va_list args) {
  if (level == LogLevel::Info && !g_verbose && !Sink()) return;
  char buf[2048];
  std::vsnprintf(buf, sizeof buf, fmt, args);
  if (Sink()) {
    Sink()(level, buf);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
  std::fprintf(stderr, "%s%s\n", prefix, buf);
}
}  // namespace

void Log(LogLevel level, const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  VLog(level, fmt, a);
  va_end(a);
}
void LogInfo(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  VLog(LogLevel::Info, fmt, a);
  va_end(a);
}
void LogWarning(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  VLog(LogLevel::Warning, fmt, a);
  va_end(a);
}
void LogError(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  VLog(LogLevel::Error, fmt, a);
  va_end(a);
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }
void SetLogVerbose(bool verbose) { g_verbose = verbose; }

}  // namespace platform
