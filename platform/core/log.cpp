#include "platform/core/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
// The service stand-ins' worker threads may log too: one line at a time, and never while the sink is
// being swapped. Recursive, so that a sink may itself log.
std::recursive_mutex& SinkMutex() {
  static std::recursive_mutex m;
  return m;
}
std::atomic<bool> g_verbose{false};
std::atomic<bool> g_hasSink{false};

void VLog(LogLevel level, const char* fmt, va_list args) {
  if (level == LogLevel::Info && !g_verbose && !g_hasSink) return;  // not even formatted
  char buf[2048];
  std::vsnprintf(buf, sizeof buf, fmt, args);
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  if (Sink()) {
    Sink()(level, buf);
    return;
  }
  if (level == LogLevel::Info && !g_verbose) return;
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

LogSink SetLogSink(LogSink sink) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  g_hasSink = static_cast<bool>(sink);
  return std::exchange(Sink(), std::move(sink));
}
void SetLogVerbose(bool verbose) { g_verbose = verbose; }

}  // namespace platform
