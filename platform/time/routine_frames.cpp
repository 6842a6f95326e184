/*
 * Rounds each frame size up to a size class and recycles released blocks through that class's free
 * list. The static Allocate and Release find the pool through a thread-local pointer; Take pops a
 * block and Keep pushes one, and the heap serves what the lists cannot. Live pools form a doubly
 * linked chain, so they may be destroyed in any order. Release picks the class from the byte count
 * it is given, so that count must match the one passed to Allocate.
 */
#include "platform/time/routine_frames.h"

#include <new>

// The address sanitizer's interface, to poison the frames waiting on a free list.
#if defined(__SANITIZE_ADDRESS__)
#define LONGSHOT_POISON_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LONGSHOT_POISON_FRAMES 1
#endif
#endif
#if defined(LONGSHOT_POISON_FRAMES)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {
namespace {
thread_local RoutineFramePool* tNewest = nullptr;

// 1 to 64 bytes give class 0, 65 gives class 1 and 2048 gives class 31, the last one. Zero is
// handled apart because bytes - 1 would wrap around.
constexpr size_t ClassOf(size_t bytes) noexcept {
  return bytes == 0 ? 0 : (bytes - 1) / RoutineFramePool::kGrain;
}
constexpr size_t ClassBytes(size_t cls) noexcept { return (cls + 1) * RoutineFramePool::kGrain; }

void Poison(void* p, size_t bytes) noexcept {
#if defined(LONGSHOT_POISON_FRAMES)
  ASAN_POISON_MEMORY_REGION(p, bytes);
#else
  (void)p;
  (void)bytes;
#endif
}
void Unpoison(void* p, size_t bytes) noexcept {
#if defined(LONGSHOT_POISON_FRAMES)
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
  (void)p;
  (void)bytes;
#endif
}
#if defined(LONGSHOT_POISON_FRAMES)
constexpr bool kOldestFirst = true;
#else
constexpr bool kOldestFirst = false;  // newest first: the frame most likely still in the cache
#endif
}  // namespace

RoutineFramePool::RoutineFramePool() noexcept : older_(tNewest) {
  if (older_) older_->newer_ = this;
  tNewest = this;
}

RoutineFramePool::~RoutineFramePool() {
  if (newer_) newer_->older_ = older_;
  else tNewest = older_;
  if (older_) older_->newer_ = newer_;
  for (size_t cls = 0; cls < kClasses; ++cls) {
    FreeList& list = lists_[cls];
    while (list.head) {
      FreeFrame* f = list.head;
      // The link sits in the frame's own first bytes, so the block must be unpoisoned before next
      // is read.
      Unpoison(f, ClassBytes(cls));
      list.head = f->next;
      ::operator delete(f);
    }
    list = {};
  }
}

RoutineFramePool* RoutineFramePool::Current() noexcept { return tNewest; }

size_t RoutineFramePool::freeFrames() const noexcept {
  size_t n = 0;
  for (const FreeList& l : lists_) n += l.count;
  return n;
}

void* RoutineFramePool::Allocate(size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const size_t cls = ClassOf(bytes);
  if (RoutineFramePool* pool = tNewest) return pool->Take(cls);
  // Full class size even without a pool: a 65-byte request gets 128 bytes, since a later pool may
  // keep the block and reissue it for 128.
  return ::operator new(ClassBytes(cls));
}

void RoutineFramePool::Release(void* frame, size_t bytes) noexcept {
  if (!frame) return;
  if (bytes <= kLargest)
    if (RoutineFramePool* pool = tNewest; pool && pool->Keep(frame, ClassOf(bytes))) return;
  ::operator delete(frame);
}

void* RoutineFramePool::Take(size_t cls) {
  FreeList& list = lists_[cls];
  if (!list.head) {
    ++heapAllocations_;
    return ::operator new(ClassBytes(cls));
  }
  FreeFrame* f = list.head;
  Unpoison(f, ClassBytes(cls));
  list.head = f->next;
  // A stale tail would make Keep link the next frame behind one already handed out.
  if (!list.head) list.tail = nullptr;
  --list.count;
  return f;
}

bool RoutineFramePool::Keep(void* frame, size_t cls) noexcept {
  FreeList& list = lists_[cls];
  if (list.count >= kMaxFreePerClass) return false;
  auto* f = static_cast<FreeFrame*>(frame);
  if (kOldestFirst && list.tail) {
    f->next = nullptr;
    // The tail is already poisoned, so just its link is opened for the write and then closed
    // again.
    Unpoison(list.tail, sizeof(FreeFrame));
    list.tail->next = f;
    Poison(list.tail, sizeof(FreeFrame));
    list.tail = f;
  } else {
    f->next = list.head;
    list.head = f;
    if (!list.tail) list.tail = f;
  }
  ++list.count;
  Poison(f, ClassBytes(cls));
  return true;
}

}  // namespace platform
