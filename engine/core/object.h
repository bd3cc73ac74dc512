#pragma once
// Object: the base of everything that lives in a scene (game objects and their components).
// Each object holds a slot in a process-wide table; the slot's generation changes when the
// object is deleted, which is what lets a Ref<T> tell that its target no longer exists.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rezo {

// A weak identity of an object: slot index plus generation. Never dangles.
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object

    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    // A number that grows with every object made: "creation order" everywhere in the engine.
    uint64_t creationOrder() const { return creationOrder_; }
    // True once Destroy has been asked for (the object still exists until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    // The live object behind a handle, or null once it has been deleted.
    static Object* Resolve(ObjectHandle handle);
    static size_t LiveCount();

protected:
    friend class Runtime;
    friend class GameObject;
    bool destroyRequested_ = false;

private:
    ObjectHandle handle_;
    uint64_t creationOrder_;
};

}  // namespace rezo
