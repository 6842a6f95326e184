// A writer killed at any moment leaves a whole store: the file always holds one complete set of values.
//
// A child process rewrites the store in a loop, alternating two known sets of values with a Flush after
// each; the parent kills it with SIGKILL at random moments and then reads the file. The child uses only
// the store and _exit (no test framework runs in it).
#include <signal.h>
#include <sys/mman.h>  // shared counters between parent and child
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/prefs_test_support.h"

namespace {

using platform::PrefsStore;

// Large enough that a write takes a measurable while, so many kills land inside one.
const std::string& Filler(char c) {
  static const std::string a(8 * 1024, 'a');
  static const std::string b(8 * 1024, 'b');
  static const std::string i(8 * 1024, 'i');
  return c == 'a' ? a : (c == 'b' ? b : i);
}

// Set 0 is the file before the child starts; the child alternates sets 1 and 2. Each set has a key of
// its own, so a file mixing two sets (or missing a delete) shows up too.
void ApplySet(PrefsStore& prefs, int set) {
  const char tag = set == 0 ? 'i' : (set == 1 ? 'a' : 'b');
  prefs.DeleteKey("only0");
  prefs.DeleteKey("only1");
  prefs.DeleteKey("only2");
  prefs.SetInt("round", set);
  prefs.SetInt("totalcoins", 1000 * set + 7);
  prefs.SetFloat("LevelUpProgress", 0.25f + static_cast<float>(set));
  prefs.SetString("M_time", Filler(tag));
  prefs.SetInt("only" + std::to_string(set), set);
}

// Which set the store holds exactly, or -1.
int WhichSet(const PrefsStore& prefs) {
  const int set = prefs.GetInt("round", -1);
  if (set < 0 || set > 2) return -1;
  const char tag = set == 0 ? 'i' : (set == 1 ? 'a' : 'b');
  const bool whole = prefs.Size() == 5 && prefs.GetInt("totalcoins", -1) == 1000 * set + 7 &&
                     prefs.GetFloat("LevelUpProgress", -1.0f) == 0.25f + static_cast<float>(set) &&
                     prefs.GetString("M_time", "") == Filler(tag) &&
                     prefs.GetInt("only" + std::to_string(set), -1) == set;
  return whole ? set : -1;
}

struct Shared {
  std::atomic<int> insideFlush;  // 1 while the child is in Flush
  std::atomic<long> flushes;     // completed flushes, all children together
};

[[noreturn]] void RunWriter(const std::string& path, int readyFd, Shared* shared) {
  PrefsStore prefs(path);
  if (!prefs.Load()) _exit(3);
  const int loaded = WhichSet(prefs);
  if (loaded < 0) _exit(3);
  // Start with the set the file does not hold, so the first Flush really writes.
  const int first = loaded == 1 ? 2 : 1;
  const char ready = 'r';
  if (write(readyFd, &ready, 1) != 1) _exit(4);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int n = 0;; ++n) {
    ApplySet(prefs, n % 2 == 0 ? first : 3 - first);
    shared->insideFlush.store(1);
    if (!prefs.Flush()) _exit(5);
    shared->insideFlush.store(0);
    shared->flushes.fetch_add(1);
    if (std::chrono::steady_clock::now() > deadline) _exit(6);  // the parent is gone
  }
}

TEST(PrefsStoreCrashSafety, KilledWriterAlwaysLeavesOneWholeSet) {
  prefs_test::ScratchDir dir;
  const std::string path = dir.File("prefs.json");
  {
    PrefsStore initial(path);
    ApplySet(initial, 0);
    ASSERT_TRUE(initial.Flush());
  }
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* shared = new (mem) Shared{};

  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMicros(0, 6000);
  // About 15 ms a kill in the sanitizer build; the time budget only keeps a loaded machine from running
  // long, it is not a check.
  constexpr int kWantedKills = 200;
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::seconds(9);
  int kills = 0;
  int killsInsideFlush = 0;
  int found[3] = {0, 0, 0};

  while (kills < kWantedKills && std::chrono::steady_clock::now() - start < budget) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pipeFds[0]);
      RunWriter(path, pipeFds[1], shared);
    }
    close(pipeFds[1]);
    char ready = 0;
    const bool started = read(pipeFds[0], &ready, 1) == 1;
    close(pipeFds[0]);
    // Until one kill has come after a completed write, the kills wait longer and longer: on a loaded
    // machine a writer may need more than the usual few milliseconds for its first write.
    const int slowdown = found[1] + found[2] > 0 ? 1 : 1 + kills / 10;
    if (started) usleep(static_cast<useconds_t>(delayMicros(rng) * slowdown));
    const bool wasInsideFlush = shared->insideFlush.load() == 1;
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << "the writer stopped before it was ready, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed, status " << status;
    ++kills;
    killsInsideFlush += wasInsideFlush ? 1 : 0;
    shared->insideFlush.store(0);

    prefs_test::LogRecorder log;
    PrefsStore after(path);
    ASSERT_TRUE(after.Load()) << "kill " << kills << " (seed " << seed << ") left an unreadable file";
    ASSERT_TRUE(log.lines.empty()) << log.lines.front().second;
    const int set = WhichSet(after);
    ASSERT_GE(set, 0) << "kill " << kills << " (seed " << seed << ") left a mixed store";
    ++found[set];
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ kill test ] %d kills in %.2f s (%d inside Flush), %ld completed flushes; file held set "
              "0/1/2: %d/%d/%d (seed %u)\n",
              kills, seconds, killsInsideFlush, shared->flushes.load(), found[0], found[1], found[2], seed);
  EXPECT_GE(kills, 20) << "too few kills to say anything";
  EXPECT_GT(found[1] + found[2], 0) << "no kill came after a completed write: the test proved nothing";
  munmap(mem, sizeof(Shared));
}

}  // namespace
