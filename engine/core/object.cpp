/*
 * Maintains the process-wide slot table through which weak handles detect deletion. Construction
 * claims a slot and copies its generation into the handle. Destruction empties the slot and raises
 * that generation, so Resolve rejects older handles even after the slot is reused.
 */
#include "engine/core/object.h"

#include <cassert>

namespace rezo {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is always empty
    std::vector<uint32_t> freeSlots;
    uint64_t nextCreationOrder = 1;
    size_t live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t slot;
    // The most recently freed slot is reused first; the table grows only when none is free.
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = this;
    handle_ = {slot, t.slots[slot].generation};
    creationOrder_ = t.nextCreationOrder++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[handle_.slot];
    assert(s.object == this && "object table corrupted");
    s.object = nullptr;
    // Wrapping past 4294967295 gives 0, which is reserved for empty handles, so the count resumes
    // at 1.
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(handle_.slot);
    --t.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    const ObjectTable& t = Table();
    if (handle.slot == 0 || handle.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace rezo
