/*
 * Keeps the slot table behind ObjectId: construction takes a slot, destruction frees it, and
 * Resolve compares generations. Freed slots are reused, so an index alone never identifies an
 * object.
 */
#include "platform/scene/object.h"

namespace platform {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null id
  std::vector<uint32_t> free;
  size_t live = 0;
};
// Built on first use, so objects constructed during static initialisation find it ready.
Table& GetTable() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = GetTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = GetTable();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  // Must rise before reuse: after slot 5 goes from generation 1 to 2, handle {5, 1} resolves to
  // null.
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

Object* Object::Resolve(ObjectId id) noexcept {
  Table& t = GetTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() noexcept { return GetTable().live; }

}  // namespace platform
