/*
 * Plays items from one timeline by handing each child its own local time. Adding an item or a wait
 * can stretch duration_, which is also where the next Append lands. Seek works in plain seconds
 * and does not evaluate ease_, so an ease set on the sequence itself changes nothing.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cassert>

namespace rezo {

void Sequence::Put(double at, TweenRef tween) {
    assert(tween && "a sequence takes a tween");
    // The tween now belongs to the sequence, not to the frame's tween pass.
    if (TweenSystem* system = TweenSystem::Find()) system->Remove(*tween);
    tween->fresh_ = false;
    lastStart_ = at;
    // Counts the child's delay as it is now: placed at 1 with delay 0.5 and duration 2, it ends at
    // 3.5. A delay set later is not included.
    duration_ = std::max(duration_, static_cast<float>(at + tween->fullDuration()));
    items_.push_back({at, std::move(tween), {}});
}

Sequence& Sequence::Append(TweenRef tween) {
    Put(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(TweenRef tween) {
    // Waits and callbacks leave lastStart_ alone, so a Join after them still starts with the last
    // tween put in.
    Put(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenRef tween) {
    Put(at, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    items_.push_back({at, nullptr, std::move(callback)});
    duration_ = std::max(duration_, at);
    return *this;
}

void Sequence::Seek(double local) {
    // In timeline order of insertion: a long frame that passes several items plays each in turn.
    for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
        Item& item = items_[i];
        if (local + 1e-6 < item.at) continue;
        if (!item.tween) {
            if (!item.fired) {
                // Set before the call, so a callback that completes the sequence, and thereby
                // seeks again, is not run twice.
                item.fired = true;
                if (item.callback) item.callback();
            }
            continue;
        }
        if (item.tween->IsActive()) item.tween->PlayTo(local - item.at);
    }
}

}  // namespace rezo
