#pragma once
// The preferences store: integers, floats and strings by key, kept in memory and persisted to one JSON file
// (prefs.json in the data directory):
//   {"version":1,"values":{"totalcoins":{"int":200},"LevelUpProgress":{"float":20.0},"M_time":{"string":"..."}}}
//
// Relies on: POSIX file calls (open/write/fsync/rename, which emscripten provides too), nlohmann-json for
// the file text, platform/core/log.h for reporting.
// Never: throws, writes when nothing changed, leaves a torn file behind a killed process (a new file is
// written beside the old one and renamed over it; one a killed process left behind is removed at the next
// Load), follows a link planted where its temporary file goes (that file is created exclusively under a
// fresh name), overwrites a file it could not read (that file is moved aside to
// prefs.json.corrupt-<unix time> first), or drops entries it could not read without a copy (a file with
// skipped entries is copied to prefs.json.corrupt-<unix time> before the first write).
// A flush costs time in proportion to the number of keys.
//
// Typing: a key holds exactly one type at a time, the type of its last Set. Reading a key as another type
// gives the caller's default, exactly as if the key were absent (GetInt on a float key returns the
// default); HasKey answers for any type. Setting a key with another type replaces the old value and type.
//
// Main thread only: every call comes from one thread. The one exception is inside: FlushInBackground hands
// the file work of a save to the store's own writer thread (see there).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PrefsStore {
 public:
  // filePath: where the store lives (normally <data dir>/prefs.json). An empty path keeps the store in
  // memory only: Load and Flush then touch no file (tests use this).
  explicit PrefsStore(std::string filePath);
  // Writes pending changes (a last Flush, after any write in the background), so values set after the
  // final frame are not lost.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Replaces the contents with the file's (once a write in the background is over). A missing file gives an empty store (a fresh install). A file
  // that cannot be read or is not a store file (bad JSON, wrong shape, unknown version) is moved aside to
  // <path>.corrupt-<unix time>, reported with one warning saying what is wrong (bad JSON, a directory, a
  // named pipe...), and the store starts empty; returns false in that case only. Single entries of the
  // wrong shape or out of range are skipped, one warning naming each key. Temporary files an interrupted
  // save left behind are removed first.
  bool Load();

  [[nodiscard]] int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;
  // Number of keys of any type.
  [[nodiscard]] std::size_t Size() const noexcept { return values_.size(); }

  // Setting a key to the value and type it already holds changes nothing (the store stays clean).
  // Keys and strings must be valid UTF-8 and floats finite, since the file could not hold anything else:
  // such a Set is refused with a warning naming the key, and the key keeps what it had.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True when the memory holds changes that are neither in the file nor being written to it.
  [[nodiscard]] bool Dirty() const noexcept { return dirty_; }
  // Writes the store when dirty; costs nothing (no I/O) when clean. Waits first for a write in the
  // background to end. Returns true when the file now holds the store (or the store is memory only). On
  // failure logs one error (repeats of the same failure are not logged again), keeps the store dirty so a
  // later Flush retries, and returns false.
  bool Flush();
  // What the engine calls at the end of every frame: like Flush, but the file work (writing the new file,
  // syncing it to the disk, renaming it over the old one, syncing the folder: a millisecond or more, on a
  // phone's storage often far more) is done by the store's writer thread, started at the first such
  // write, so that the frame does not wait on the disk. The text is taken here, on the calling thread.
  // While a write is under way the store stays dirty and a later call hands over the newer text once it
  // is over; the result of a write (a failure logged, the store made dirty again for a retry, as Flush
  // does) is taken at the next call to FlushInBackground, Flush or Load. Rare cases (a file that must be
  // moved or copied aside first, a build without threads) are written at once, as by Flush.
  void FlushInBackground();
  // Waits until no write is under way (and takes its result). Costs nothing when none is.
  void WaitForBackgroundWrite();

  [[nodiscard]] const std::string& FilePath() const noexcept { return path_; }
  // Times the file was written so far (the browser front end copies the file to lasting storage after
  // each write).
  [[nodiscard]] uint64_t fileWrites() const noexcept { return fileWrites_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Set(std::string_view key, Value value);
  // Renames the file at path_ to <path>.corrupt-<unix time> (never over an existing name) and warns once.
  // A failed rename logs an error only when reportFailure.
  [[nodiscard]] bool MoveUnreadableFileAside(const char* reason, bool reportFailure);
  [[nodiscard]] bool WriteFile();
  // What one write of the file did: errno and the step that failed (0: none), and the temporary file.
  struct WriteResult {
    int err = 0;
    const char* step = "open";
    std::string tmp;
  };
  // The file work of a write: `text` into a new temporary file, synced, renamed over the file, the folder
  // synced. Touches only path_ and tmpCounter_, so the writer thread can do it.
  [[nodiscard]] WriteResult WriteText(const std::string& text);
  // Logs a failed write (once per kind of failure); true when the write succeeded.
  [[nodiscard]] bool TakeWriteResult(const WriteResult& result);
  // Takes the result of a finished background write, if there is one (waiting for it when `wait`).
  void CollectBackgroundWrite(bool wait);
  // The whole file: {"version":1,"values":{...}} with the keys in order, and a newline.
  [[nodiscard]] std::string FileText() const;
  // Temporary files are <path>.tmp-<pid>-<n>, created exclusively, renamed over the file when complete.
  [[nodiscard]] std::string TemporaryPrefix() const;
  // Removes temporary files an interrupted save left beside the file (called by Load).
  void RemoveStaleTemporaryFiles();
  // Writes textWithLostEntries_ to <path>.corrupt-<unix time>; false (logged) when it cannot.
  [[nodiscard]] bool KeepCopyOfFileAsRead();

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // A file we could not read and could not move aside either: it must not be written over, so flushes
  // keep trying to move it first.
  bool unreadableFileInTheWay_ = false;
  // The file as Load read it, kept only when some of its entries were skipped: it is copied aside before
  // the first write, which would otherwise drop them for good.
  std::string textWithLostEntries_;
  int tmpCounter_ = 0;
  // errno of the last failed flush, so a failure that repeats every frame is reported once (0: none).
  int lastFlushErrno_ = 0;
  uint64_t fileWrites_ = 0;
  // The writer thread and the one write it may have in hand (made at the first FlushInBackground).
  struct Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace platform
