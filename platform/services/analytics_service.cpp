#include "platform/services/analytics_service.h"

#include <fcntl.h>     // open flags
#include <sys/stat.h>  // fstat
#include <unistd.h>    // close

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/time/clock.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) noexcept {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

AnalyticsService::AnalyticsService(std::string filePath, MainThreadQueue& mainThread, ServiceScheduler& scheduler,
                                   const Clock& clock)
    : path_(std::move(filePath)), mainThread_(&mainThread), scheduler_(&scheduler), clock_(&clock) {}

AnalyticsService::~AnalyticsService() {
  *alive_ = false;  // main thread: the answers read it on the main thread too
  if (file_) std::fclose(file_);
}

void AnalyticsService::Configure(const Settings& settings) { settings_ = settings; }

void AnalyticsService::Answer(DependencyStatus status, const std::function<void(DependencyStatus)>& onAnswer) {
  --pendingChecks_;
  if (status == DependencyStatus::Available) initialized_ = true;
  if (onAnswer) onAnswer(status);
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onAnswer) {
  ++pendingChecks_;
  const DependencyStatus answer = settings_.checkAnswer;
  const float delay = settings_.checkDelaySeconds > 0.0f ? settings_.checkDelaySeconds : 0.0f;
  std::shared_ptr<bool> alive = alive_;
  auto onMain = [this, alive, answer, onAnswer = std::move(onAnswer)] {
    if (*alive) Answer(answer, onAnswer);
  };
  // The check itself is the service's work (its own thread natively); only the answer reaches the game.
  MainThreadQueue* queue = mainThread_;
  scheduler_->After(delay, [queue, onMain = std::move(onMain)]() mutable { queue->Post(std::move(onMain)); });
}

void AnalyticsService::LogEvent(const std::string& name) {
  AnalyticsEvent e;
  e.name = name;
  Record(std::move(e));
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  AnalyticsEvent e;
  e.name = name;
  e.hasParameter = true;
  e.parameter = parameter;
  e.value = value;
  Record(std::move(e));
}

std::string AnalyticsService::ToJsonLine(const AnalyticsEvent& e) {
  nlohmann::ordered_json j;
  j["frame"] = e.frame;
  j["time"] = e.time;
  j["event"] = e.name;
  if (e.hasParameter) {
    j["param"] = e.parameter;
    j["value"] = e.value;
  }
  // Names come from game code and content: never let a bad byte make the line unreadable.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {
// Opens the log for appending, creating it when missing. Only a regular file of that name is used: a
// symbolic link is refused rather than followed (events would land in whatever it points to), and so is
// a pipe or device. Logs why on failure.
std::FILE* OpenLog(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  const char* why = nullptr;
  if (fd < 0) {
    why = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
  } else {
    struct stat st {};
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) why = "it is not a regular file";
  }
  std::FILE* file = nullptr;
  if (why == nullptr) {
    file = ::fdopen(fd, "ab");
    if (file == nullptr) why = std::strerror(errno);
  }
  if (file == nullptr) {
    if (fd >= 0) ::close(fd);
    LogError("analytics: cannot open %s (%s); events are kept in memory only", path.c_str(), why);
  }
  return file;
}
}  // namespace

void AnalyticsService::Record(AnalyticsEvent e) {
  e.frame = clock_->frameCount();
  e.time = std::round(clock_->realtimeSinceStartup() * 1000.0) / 1000.0;
  if (!path_.empty() && !file_ && !fileFailed_) {
    file_ = OpenLog(path_);
    if (!file_) fileFailed_ = true;
  }
  if (file_) {
    const std::string line = ToJsonLine(e) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
      LogError("analytics: writing %s failed (%s); events are kept in memory only", path_.c_str(), std::strerror(errno));
      std::fclose(file_);
      file_ = nullptr;
      fileFailed_ = true;
    }
  }
  if (events_.size() >= kMaxKeptEvents) events_.erase(events_.begin(), events_.begin() + kMaxKeptEvents / 2);
  events_.push_back(std::move(e));
}

}  // namespace platform
