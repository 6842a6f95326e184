// Routines' frames come from their scheduler's pool: a frame is never handed to a second routine while
// its routine still runs (not even one that stopped itself and has not suspended yet), frames of every
// size keep their locals, a steady start-and-finish cycle takes nothing more from the heap, and a frame
// given back after its pool is gone goes back to the heap.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine_frames.h"
#include "tests/support/test_host.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROUTINE_FRAMES_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROUTINE_FRAMES_TEST_ASAN 1
#endif
#endif
#if defined(ROUTINE_FRAMES_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using platform::Routine;
using platform::RoutineFramePool;
using platform::RoutineHandle;

// Each routine fills a local block with a pattern of its own and checks it at every resume: two live
// routines sharing a frame would overwrite each other's.
class Holder final : public platform::Behaviour {
 public:
  int corrupted = 0;      // resumes that found their pattern overwritten
  int resumes = 0;
  int finished = 0;
  RoutineHandle self;     // the handle of the routine that stops itself
  bool selfResumedAfterStop = false;

  template <size_t N>
  Routine Hold(uint32_t seed, int frames) {
    std::array<uint32_t, N> block{};
    for (size_t i = 0; i < N; ++i) block[i] = seed * 2654435761u + static_cast<uint32_t>(i);
    for (int f = 0; f < frames; ++f) {
      co_await platform::NextFrame{};
      ++resumes;
      for (size_t i = 0; i < N; ++i)
        if (block[i] != seed * 2654435761u + static_cast<uint32_t>(i)) {
          ++corrupted;
          break;
        }
    }
    ++finished;
  }

  // The first stops itself, then starts its twin (the same routine, so a frame of the same size)
  // before it suspends: the twin must not get this frame, which is still running.
  Routine StopSelfThenStartTwin(uint32_t seed, bool twin) {
    std::array<uint32_t, 64> block{};
    for (size_t i = 0; i < block.size(); ++i) block[i] = seed + static_cast<uint32_t>(i);
    const auto check = [&] {
      for (size_t i = 0; i < block.size(); ++i)
        if (block[i] != seed + static_cast<uint32_t>(i)) {
          ++corrupted;
          return;
        }
    };
    co_await platform::NextFrame{};
    if (twin) {
      for (int f = 0; f < 3; ++f) {
        co_await platform::NextFrame{};
        check();
      }
      ++finished;
      co_return;
    }
    StopRoutine(self);
    StartRoutine(StopSelfThenStartTwin(seed + 1, true));
    check();
    co_await platform::NextFrame{};
    selfResumedAfterStop = true;
  }

  Routine Brief() { co_await platform::NextFrame{}; }
};

Routine Unowned() { co_await platform::NextFrame{}; }

class RoutineFrames : public testing::Test {
 protected:
  static void SetUpTestSuite() { platform::TypeRegistry::Global().Register<Holder>("HolderForFrameTests"); }
};

TEST_F(RoutineFrames, LiveRoutinesOfEverySizeNeverShareAFrame) {
  testing_support::TestHost h;
  auto* a = h.Create("a")->AddComponent<Holder>();
  auto* b = h.Create("b")->AddComponent<Holder>();
  using Start = Routine (Holder::*)(uint32_t, int);
  // From one grain to past the largest pooled class (those come from the heap).
  const Start sizes[] = {&Holder::Hold<2>, &Holder::Hold<30>, &Holder::Hold<100>, &Holder::Hold<250>,
                         &Holder::Hold<500>, &Holder::Hold<700>};
  std::vector<RoutineHandle> stoppable;
  uint32_t seed = 1;
  int started = 0;
  // Waves of routines of mixed sizes and lengths; some of each wave are stopped half-way, so frames go
  // back to the pool while others of their class still run and new ones take them.
  for (int wave = 0; wave < 6; ++wave) {
    for (int k = 0; k < 24; ++k, ++seed, ++started) {
      Holder* owner = k % 2 ? a : b;
      const RoutineHandle hd = owner->StartRoutine((owner->*sizes[k % 6])(seed, 2 + (k * 7 + wave) % 9));
      if (k % 5 == 0) stoppable.push_back(hd);
    }
    h.Step(2);
    for (RoutineHandle hd : stoppable) a->StopRoutine(hd);  // a handle names its routine, whoever owns it
    stoppable.clear();
    if (wave == 3) b->StopAllRoutines();
  }
  h.Step(12);
  EXPECT_EQ(a->corrupted + b->corrupted, 0);
  EXPECT_GT(a->resumes + b->resumes, started);
  EXPECT_GT(a->finished + b->finished, started / 2);
  EXPECT_EQ(h.scenes().routines().RunningCount(), 0u);
}

TEST_F(RoutineFrames, ARoutineThatStopsItselfKeepsItsFrameUntilItSuspends) {
  testing_support::TestHost h;
  auto* o = h.Create("o")->AddComponent<Holder>();
  const RoutineFramePool* pool = RoutineFramePool::Current();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->freeFrames(), 0u) << "a fresh engine's pool";
  o->self = o->StartRoutine(o->StopSelfThenStartTwin(100, false));
  ASSERT_FALSE(o->self.IsNull());
  h.Step(1);  // it stops itself, starts its twin, checks its block, suspends and is destroyed
  EXPECT_EQ(o->corrupted, 0);
  EXPECT_FALSE(o->IsRoutineRunning(o->self));
  EXPECT_EQ(pool->freeFrames(), 1u) << "its frame went back once it had suspended";
  h.Step(5);
  EXPECT_FALSE(o->selfResumedAfterStop);
  EXPECT_EQ(o->finished, 1) << "the twin ran to its end";
  EXPECT_EQ(o->corrupted, 0);
  EXPECT_EQ(pool->freeFrames(), 2u);
}

TEST_F(RoutineFrames, ASteadyRoundOfRoutinesTakesNothingMoreFromTheHeap) {
  testing_support::TestHost h;
  auto* o = h.Create("o")->AddComponent<Holder>();
  const RoutineFramePool* pool = RoutineFramePool::Current();
  ASSERT_NE(pool, nullptr);
  // Warm up: a few routines running at once of two sizes.
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 4; ++k) {
      o->StartRoutine(o->Brief());
      o->StartRoutine(o->Hold<100>(static_cast<uint32_t>(k), 1));
    }
    h.Step(2);
  }
  const size_t taken = pool->heapAllocations();
  EXPECT_GT(taken, 0u);
  for (int round = 0; round < 200; ++round) {
    for (int k = 0; k < 4; ++k) {
      o->StartRoutine(o->Brief());
      o->StartRoutine(o->Hold<100>(static_cast<uint32_t>(k), 1));
    }
    h.Step(2);
  }
  EXPECT_EQ(pool->heapAllocations(), taken);
  EXPECT_EQ(o->corrupted, 0);
}

TEST_F(RoutineFrames, AFrameOutlivingItsPoolGoesBackToTheHeap) {
  RoutineFramePool* const before = RoutineFramePool::Current();
  Routine kept;
  {
    auto older = std::make_unique<RoutineFramePool>();
    auto newer = std::make_unique<RoutineFramePool>();
    EXPECT_EQ(RoutineFramePool::Current(), newer.get());
    older.reset();  // pools may go in any order
    EXPECT_EQ(RoutineFramePool::Current(), newer.get());
    kept = Unowned();  // a frame of the newer pool, never started
    newer.reset();
  }
  EXPECT_EQ(RoutineFramePool::Current(), before);
  kept = Routine{};  // destroyed with no pool of its own left: the heap takes it (the sanitizer checks)
  EXPECT_FALSE(kept.Valid());
}

#if defined(ROUTINE_FRAMES_TEST_ASAN)
TEST_F(RoutineFrames, AFrameWaitingOnAFreeListIsPoisonedForTheAddressSanitizer) {
  RoutineFramePool pool;
  void* frame = RoutineFramePool::Allocate(300);
  EXPECT_EQ(__asan_address_is_poisoned(frame), 0);
  RoutineFramePool::Release(frame, 300);
  EXPECT_NE(__asan_address_is_poisoned(frame), 0);
  EXPECT_NE(__asan_address_is_poisoned(static_cast<char*>(frame) + 299), 0);
  void* again = RoutineFramePool::Allocate(290);  // the same class
  EXPECT_EQ(again, frame);
  EXPECT_EQ(__asan_address_is_poisoned(static_cast<char*>(again) + 299), 0);
  RoutineFramePool::Release(again, 290);
}
#endif

}  // namespace
