/*
 * Silences the engine's log by installing a sink that drops messages.
 */
#include "fuzz/fuzz_support.h"

#include "platform/core/log.h"

namespace fuzz {

void SilenceLog() {
  platform::SetLogSink([](platform::LogLevel, const std::string&) {});
}

}  // namespace fuzz
