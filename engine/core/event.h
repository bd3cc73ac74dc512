#pragma once
// Event<Args...>: a multicast delegate. Handlers are called in the order they were added; a
// handler bound to an owner object is skipped (and dropped) once that owner no longer exists.
// Handlers may add or remove handlers while the event is being raised.

#include "engine/core/object.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace rezo {

// Names one added handler, for Remove.
struct EventSubscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventSubscription Add(Handler handler) { return AddEntry({}, {}, std::move(handler)); }

    // A handler that lives as long as `owner` does.
    EventSubscription Add(const Object* owner, Handler handler) {
        return AddEntry(owner ? owner->handle() : ObjectHandle{}, {}, std::move(handler));
    }

    // A member function of an owner object: removable with Remove(owner, method).
    template <class T>
    EventSubscription Add(T* owner, void (T::*method)(Args...)) {
        const Object* object = AsObject(owner);
        return AddEntry(object ? object->handle() : ObjectHandle{}, MethodKey(method),
                        [owner, method](Args... args) { (owner->*method)(args...); });
    }

    void Remove(EventSubscription subscription) {
        for (Entry& e : entries_) {
            if (e.id == subscription.id) e.removed = true;
        }
        Compact();
    }

    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        const Object* object = AsObject(owner);
        const std::string key = MethodKey(method);
        for (Entry& e : entries_) {
            if (!e.removed && object && e.owner == object->handle() && e.key == key) {
                e.removed = true;
                break;  // one at a time, latest added kept last
            }
        }
        Compact();
    }

    void Clear() {
        for (Entry& e : entries_) e.removed = true;
        Compact();
    }

    // Live handlers (owners still existing).
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += IsLive(e) ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    explicit operator bool() const { return !Empty(); }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!IsLive(entries_[i])) {
                if (!entries_[i].removed && entries_[i].owned) entries_[i].removed = true;
                continue;
            }
            Handler handler = entries_[i].handler;  // the vector may grow while it runs
            handler(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        ObjectHandle owner;
        bool owned;
        std::string key;
        Handler handler;
        bool removed = false;
    };

    template <class T>
    static const Object* AsObject(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return owner;
        } else {
            return dynamic_cast<const Object*>(owner);
        }
    }
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    static bool IsLive(const Entry& e) { return !e.removed && (!e.owned || Object::Resolve(e.owner)); }

    EventSubscription AddEntry(ObjectHandle owner, std::string key, Handler handler) {
        const uint64_t id = ++nextId_;
        entries_.push_back({id, owner, owner.generation != 0, std::move(key), std::move(handler)});
        return {id};
    }
    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int raising_ = 0;
};

}  // namespace rezo
