// The preferences store's memory, its file format and its crash-safe writing. See prefs_store.h.
#include "platform/prefs/prefs_store.h"

#include <dirent.h>    // opendir, readdir
#include <fcntl.h>     // open flags
#include <sys/stat.h>  // fstat, lstat
#include <unistd.h>    // read, write, fsync, close

#include <cerrno>
#include <condition_variable>
#include <cfloat>  // FLT_MAX
#include <cmath>   // std::isfinite
#include <cstdio>  // rename, snprintf
#include <cstdlib>  // strtof, strtod
#include <cstring>  // strerror
#include <ctime>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/json_depth.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"  // Format

namespace platform {
namespace detail {

constexpr int kPrefsFileVersion = 1;
// Larger than any store the game could write; a bigger file is not ours and is not read into memory.
constexpr off_t kMaxPrefsFileBytes = 64 * 1024 * 1024;

[[nodiscard]] bool IsValidUtf8(std::string_view s) noexcept {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;  // sequence cut short
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp > 0x10FFFF) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// The double whose shortest decimal form is the shortest decimal that reads back as exactly `f`, so the
// file says 0.1 rather than 0.10000000149011612 and still reloads to the same float.
[[nodiscard]] double ShortestDoubleFor(float f) {
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
  }
  return static_cast<double>(f);  // nine significant digits always round-trip; not reached
}

[[nodiscard]] std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

enum class ReadResult { Ok, Missing, Failed };

// What stands where a regular file should, in words for the log.
[[nodiscard]] const char* KindOfFile(mode_t mode) noexcept {
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode)) return "it is a character device, not a file";
  if (S_ISBLK(mode)) return "it is a block device, not a file";
  return "it is not a regular file";
}

// Reads the whole file into `out`; on Failed, `err` is the errno (or EFBIG for an oversized file) and
// `why` says what went wrong in words.
[[nodiscard]] ReadResult ReadWholeFile(const std::string& path, std::string& out, int& err, const char*& why) {
  out.clear();
  why = nullptr;
  // Non-blocking so that a pipe in the file's place cannot hang the start-up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = errno;
    return err == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }
  struct stat st {};
  err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = EINVAL;
    why = KindOfFile(st.st_mode);
  } else if (st.st_size > kMaxPrefsFileBytes) {
    err = EFBIG;
  }
  if (err != 0) {
    if (why == nullptr) why = std::strerror(err);
    ::close(fd);
    return ReadResult::Failed;
  }
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      why = std::strerror(err);
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (static_cast<off_t>(out.size()) > kMaxPrefsFileBytes) {
      err = EFBIG;
      why = std::strerror(err);
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

[[nodiscard]] bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // no progress and no error: treat as a full disk rather than spin
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a finished rename durable. Some file systems refuse fsync on a directory (EINVAL); that costs
// durability across power loss only, never atomicity, so it is not an error. The browser's file system
// has no directory handles to sync.
void SyncDirectory(const std::string& dir) {
#ifndef __EMSCRIPTEN__
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
#else
  (void)dir;
#endif
}

}  // namespace detail

using json = nlohmann::json;

// The writer thread: it waits for a text, writes it (WriteText) and leaves the result for the main thread,
// which takes it at its next call. At most one write is in hand at a time.
struct PrefsStore::Writer {
  std::mutex mutex;
  std::condition_variable wake;  // a text was handed over, or the writer is to stop
  std::condition_variable done;  // a write is over
  bool busy = false;             // a text was handed over and its result not taken yet
  bool finished = false;         // the write of that text is over; `result` holds what it did
  bool stop = false;
  std::string text;
  WriteResult result;
  std::thread thread;
};

PrefsStore::PrefsStore(std::string filePath) : path_(std::move(filePath)) {}

PrefsStore::~PrefsStore() {
  Flush();
  if (writer_) {
    {
      std::lock_guard<std::mutex> lock(writer_->mutex);
      writer_->stop = true;
    }
    writer_->wake.notify_one();
    writer_->thread.join();
  }
}

bool PrefsStore::MoveUnreadableFileAside(const char* reason, bool reportFailure) {
  const long long now = static_cast<long long>(std::time(nullptr));
  std::string target = Format("%s.corrupt-%lld", path_.c_str(), now);
  // Two bad files within one second must not overwrite each other either.
  struct stat st {};
  for (int n = 1; ::lstat(target.c_str(), &st) == 0; ++n) {
    target = Format("%s.corrupt-%lld-%d", path_.c_str(), now, n);
  }
  if (std::rename(path_.c_str(), target.c_str()) != 0) {
    const int err = errno;
    if (!reportFailure) return false;
    LogError("prefs: %s could not be read (%s) nor moved aside to %s (%s); preferences start empty and will not "
             "be saved until it can be moved",
             path_.c_str(), reason, target.c_str(), std::strerror(err));
    return false;
  }
  LogWarning("prefs: %s could not be read (%s); moved it to %s and started with empty preferences", path_.c_str(),
             reason, target.c_str());
  return true;
}

bool PrefsStore::Load() {
  if (path_.empty()) return true;
  WaitForBackgroundWrite();
  values_.clear();
  dirty_ = false;
  unreadableFileInTheWay_ = false;
  textWithLostEntries_.clear();

  RemoveStaleTemporaryFiles();

  std::string text;
  int err = 0;
  const char* why = nullptr;
  switch (detail::ReadWholeFile(path_, text, err, why)) {
    case detail::ReadResult::Missing:
      return true;
    case detail::ReadResult::Failed:
      unreadableFileInTheWay_ = !MoveUnreadableFileAside(why, true);
      return false;
    case detail::ReadResult::Ok:
      break;
  }

  // A store file nests three levels deep; a text nested far deeper is not one, and is not parsed.
  const bool tooDeep = FindJsonNestingPast(text, 64) != std::string::npos;
  const json root = tooDeep ? json(nullptr) : json::parse(text, nullptr, /*allow_exceptions=*/false);
  const char* problem = nullptr;
  const json* values = nullptr;
  if (tooDeep) {
    problem = "arrays and objects nest deeper than any preferences file";
  } else if (root.is_discarded()) {
    problem = "not valid JSON";
  } else if (!root.is_object()) {
    problem = "not a JSON object";
  } else {
    const auto version = root.find("version");
    const auto valuesIt = root.find("values");
    const auto* versionNumber =
        version == root.end() ? nullptr : version->get_ptr<const json::number_unsigned_t*>();
    if (versionNumber == nullptr) {
      problem = "no whole-number \"version\"";
    } else if (*versionNumber != static_cast<json::number_unsigned_t>(detail::kPrefsFileVersion)) {
      problem = "unknown \"version\"";
    } else if (valuesIt == root.end() || !valuesIt->is_object()) {
      problem = "no \"values\" object";
    } else {
      values = &*valuesIt;
    }
  }
  if (problem != nullptr) {
    unreadableFileInTheWay_ = !MoveUnreadableFileAside(problem, true);
    return false;
  }

  bool skipped = false;
  for (auto it = values->begin(); it != values->end(); ++it) {
    const std::string& key = it.key();
    const json& entry = it.value();
    const char* bad = nullptr;
    if (!entry.is_object() || entry.size() != 1) {
      bad = "not an object with one of \"int\", \"float\", \"string\"";
    } else if (const auto intIt = entry.find("int"); intIt != entry.end()) {
      constexpr int64_t lo = std::numeric_limits<int32_t>::min();
      constexpr int64_t hi = std::numeric_limits<int32_t>::max();
      if (const auto* u = intIt->get_ptr<const json::number_unsigned_t*>()) {
        if (*u <= static_cast<uint64_t>(hi)) values_.emplace(key, static_cast<int32_t>(*u));
        else bad = "\"int\" out of range";
      } else if (const auto* i = intIt->get_ptr<const json::number_integer_t*>()) {
        if (*i >= lo && *i <= hi) values_.emplace(key, static_cast<int32_t>(*i));
        else bad = "\"int\" out of range";
      } else {
        bad = "\"int\" is not a whole number";
      }
    } else if (const auto floatIt = entry.find("float"); floatIt != entry.end()) {
      if (!floatIt->is_number()) {
        bad = "\"float\" is not a number";
      } else {
        double d = 0.0;
        if (const auto* u = floatIt->get_ptr<const json::number_unsigned_t*>()) d = static_cast<double>(*u);
        else if (const auto* i = floatIt->get_ptr<const json::number_integer_t*>()) d = static_cast<double>(*i);
        else d = *floatIt->get_ptr<const json::number_float_t*>();
        // Decimals just above FLT_MAX (how FLT_MAX itself is written) still round to it; past the
        // rounding limit a float would be infinite.
        const double roundingLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (std::isfinite(d) && std::fabs(d) < roundingLimit) {
          const double clamped = std::fmin(std::fmax(d, -static_cast<double>(FLT_MAX)), static_cast<double>(FLT_MAX));
          values_.emplace(key, static_cast<float>(clamped));
        } else {
          bad = "\"float\" out of range";
        }
      }
    } else if (const auto stringIt = entry.find("string"); stringIt != entry.end()) {
      if (const auto* s = stringIt->get_ptr<const json::string_t*>()) values_.emplace(key, *s);
      else bad = "\"string\" is not a string";
    } else {
      bad = "not an object with one of \"int\", \"float\", \"string\"";
    }
    if (bad != nullptr) {
      LogWarning("prefs: %s: skipped key \"%s\": %s", path_.c_str(), key.c_str(), bad);
      skipped = true;
    }
  }
  // The next write would drop what was skipped: keep the file as read, to be copied aside first.
  if (skipped) textWithLostEntries_ = std::move(text);
  return true;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::Set(std::string_view key, Value value) {
  if (!detail::IsValidUtf8(key)) {
    LogWarning("prefs: refused a key that is not valid UTF-8 (%zu bytes)", key.size());
    return;
  }
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    dirty_ = true;
    return;
  }
  // Compare floats by bits, so that -0 replaces 0 and the file keeps exactly what was set.
  const auto* oldF = std::get_if<float>(&it->second);
  const auto* newF = std::get_if<float>(&value);
  const bool same = (oldF != nullptr && newF != nullptr) ? std::memcmp(oldF, newF, sizeof(float)) == 0
                                                         : it->second == value;
  if (same) return;
  it->second = std::move(value);
  dirty_ = true;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogWarning("prefs: refused a float that is not finite for key \"%.*s\"", static_cast<int>(key.size()),
               key.data());
    return;
  }
  Set(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!detail::IsValidUtf8(value)) {
    LogWarning("prefs: refused a string that is not valid UTF-8 for key \"%.*s\"", static_cast<int>(key.size()),
               key.data());
    return;
  }
  Set(key, std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PrefsStore::Flush() {
  WaitForBackgroundWrite();
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  if (unreadableFileInTheWay_) {
    // Never write over a file we could not read; try again (quietly: Load said why) to move it away.
    unreadableFileInTheWay_ = !MoveUnreadableFileAside("it could not be read at start-up", false);
    if (unreadableFileInTheWay_) return false;
  }
  if (!WriteFile()) return false;
  dirty_ = false;
  return true;
}

void PrefsStore::FlushInBackground() {
  CollectBackgroundWrite(false);
#ifdef __EMSCRIPTEN__
  Flush();  // no threads in the browser build
#else
  if (!dirty_) return;
  if (writer_ && writer_->busy) return;  // the newer text goes once that write is over
  if (path_.empty() || unreadableFileInTheWay_ || !textWithLostEntries_.empty()) {
    Flush();  // nothing to write, or a file to move or copy aside first: at once
    return;
  }
  if (!writer_) {
    writer_ = std::make_unique<Writer>();
    Writer& w = *writer_;
    w.thread = std::thread([this, &w] {
      std::unique_lock<std::mutex> lock(w.mutex);
      while (true) {
        w.wake.wait(lock, [&] { return w.stop || (w.busy && !w.finished); });
        if (w.busy && !w.finished) {
          const std::string text = std::move(w.text);
          lock.unlock();
          WriteResult result = WriteText(text);
          lock.lock();
          w.result = std::move(result);
          w.finished = true;
          w.done.notify_all();
          continue;
        }
        if (w.stop) return;
      }
    });
  }
  std::string text = FileText();
  {
    std::lock_guard<std::mutex> lock(writer_->mutex);
    writer_->text = std::move(text);
    writer_->busy = true;
    writer_->finished = false;
  }
  dirty_ = false;  // being written; a failed write makes it dirty again when its result is taken
  writer_->wake.notify_one();
#endif
}

void PrefsStore::WaitForBackgroundWrite() { CollectBackgroundWrite(true); }

void PrefsStore::CollectBackgroundWrite(bool wait) {
  if (!writer_) return;
  WriteResult result;
  {
    std::unique_lock<std::mutex> lock(writer_->mutex);
    if (!writer_->busy) return;
    if (wait) writer_->done.wait(lock, [&] { return writer_->finished; });
    if (!writer_->finished) return;
    result = std::move(writer_->result);
    writer_->busy = false;
    writer_->finished = false;
  }
  if (!TakeWriteResult(result)) dirty_ = true;  // kept for a retry, as a failed Flush keeps it
}

std::string PrefsStore::FileText() const {
  // values_ is already in key order, which is the order of the JSON object's map: every entry goes in at
  // the end, so the whole text costs time in proportion to the store, however large it grows.
  json values = json::object();
  auto& entries = values.get_ref<json::object_t&>();
  for (const auto& [key, value] : values_) {
    json entry = json::object();
    if (const auto* i = std::get_if<int32_t>(&value)) entry["int"] = *i;
    else if (const auto* f = std::get_if<float>(&value)) entry["float"] = detail::ShortestDoubleFor(*f);
    else entry["string"] = *std::get_if<std::string>(&value);
    entries.emplace_hint(entries.end(), key, std::move(entry));
  }
  // Keys and strings were checked to be UTF-8 when set, so "replace" never changes anything; it only
  // guarantees the dump cannot throw.
  std::string text = Format("{\"version\":%d,\"values\":", detail::kPrefsFileVersion);
  text += values.dump(-1, ' ', false, json::error_handler_t::replace);
  text += "}\n";
  return text;
}

std::string PrefsStore::TemporaryPrefix() const { return path_ + ".tmp"; }

void PrefsStore::RemoveStaleTemporaryFiles() {
  // A process killed between writing its temporary file and renaming it leaves the file behind. Only
  // names of our own pattern go: "<name>.tmp" (older builds) and "<name>.tmp-<pid>-<n>". A symbolic link
  // of that name is removed as a link; what it points to is never touched.
  const std::string dir = detail::DirectoryOf(path_);
  const std::string prefix = TemporaryPrefix();
  const std::string namePrefix = prefix.substr(prefix.find_last_of('/') + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (name.substr(0, namePrefix.size()) != namePrefix) continue;
    const std::string_view rest = name.substr(namePrefix.size());
    if (rest.empty() || (rest[0] == '-' && rest.find_first_not_of("-0123456789") == std::string_view::npos))
      stale.emplace_back(name);
  }
  ::closedir(d);
  for (const std::string& name : stale) {
    const std::string full = dir == "/" ? "/" + name : dir + "/" + name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    (void)::unlink(full.c_str());  // routine after a killed save: nothing worth a log line
  }
}

bool PrefsStore::KeepCopyOfFileAsRead() {
  const long long now = static_cast<long long>(std::time(nullptr));
  std::string target;
  int err = EEXIST;
  for (int n = 0; n < 100 && err == EEXIST; ++n) {
    target = n == 0 ? Format("%s.corrupt-%lld", path_.c_str(), now) : Format("%s.corrupt-%lld-%d", path_.c_str(), now, n);
    // A name of its own, never through a link: whatever already has that name stays as it is.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      err = errno;
      continue;
    }
    err = 0;
    if (!detail::WriteAll(fd, textWithLostEntries_) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(target.c_str());
  }
  if (err != 0) {
    if (err != lastFlushErrno_) {
      LogError("prefs: could not keep a copy of %s in %s before dropping the keys it could not read (%s); not "
               "saving yet",
               path_.c_str(), target.c_str(), std::strerror(err));
    }
    lastFlushErrno_ = err;
    return false;
  }
  LogWarning("prefs: %s holds keys that could not be read; kept the file as read in %s before saving over it",
             path_.c_str(), target.c_str());
  textWithLostEntries_.clear();
  textWithLostEntries_.shrink_to_fit();
  return true;
}

bool PrefsStore::WriteFile() {
  // The file read at start held entries the store skipped: the write below would lose them for good.
  if (!textWithLostEntries_.empty() && !KeepCopyOfFileAsRead()) return false;
  return TakeWriteResult(WriteText(FileText()));
}

PrefsStore::WriteResult PrefsStore::WriteText(const std::string& text) {
  // The temporary file gets a name of its own and is created, never reused: whatever already stands at
  // that name (a stale file, a link planted to make us overwrite its target) is left alone and the next
  // name is tried.
  WriteResult r;
  const char*& step = r.step;
  int& err = r.err;
  std::string& tmp = r.tmp;
  int fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    tmp = Format("%s-%ld-%d", TemporaryPrefix().c_str(), static_cast<long>(::getpid()), ++tmpCounter_);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    err = errno;
  } else {
    if (!detail::WriteAll(fd, text)) {
      step = "write";
      err = errno;
    } else if (::fsync(fd) != 0) {
      step = "fsync";
      err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
      step = "close";
      err = errno;
    }
    if (err == 0 && std::rename(tmp.c_str(), path_.c_str()) != 0) {
      step = "rename";
      err = errno;
    }
    if (err != 0) ::unlink(tmp.c_str());
  }
  if (err == 0) detail::SyncDirectory(detail::DirectoryOf(path_));
  return r;
}

bool PrefsStore::TakeWriteResult(const WriteResult& r) {
  if (r.err != 0) {
    if (r.err != lastFlushErrno_) {
      LogError("prefs: could not save %s (%s %s: %s); will retry", path_.c_str(), r.step, r.tmp.c_str(),
               std::strerror(r.err));
    }
    lastFlushErrno_ = r.err;
    return false;
  }
  if (lastFlushErrno_ != 0) LogInfo("prefs: %s written again after earlier failures", path_.c_str());
  lastFlushErrno_ = 0;
  ++fileWrites_;
  return true;
}

}  // namespace platform
