#pragma once
// Ref<T>: a weak handle to a game object, a component or an interface that a component
// implements. It tests false once its target has been destroyed (after the end-of-frame sweep),
// so code never keeps a raw pointer to another object across frames.

#include "engine/core/object.h"

#include <type_traits>

namespace rezo {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            handle_ = {};
            return;
        }
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        handle_ = object ? object->handle() : ObjectHandle{};
        if (!object) ptr_ = nullptr;
    }

    // The target, or null once it no longer exists.
    T* get() const { return (ptr_ && Object::Resolve(handle_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace rezo
