#pragma once
// Sequence: tweens, waits and callbacks laid out on one timeline and played as one tween.
// Append puts a tween after everything so far; Join plays it alongside the last one put in;
// AppendInterval waits; AppendCallback calls a function at that point. The tweens in a
// sequence are played by it (on its time, scaled unless it is unscaled) and capture their
// start values when the timeline reaches them.

#include "engine/tween/tween.h"

#include <vector>

namespace rezo {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) { ease_ = Ease::Linear; }

    Sequence& Append(TweenRef tween);
    Sequence& Join(TweenRef tween);
    Sequence& Insert(float at, TweenRef tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

protected:
    void Seek(double local) override;

private:
    struct Item {
        double at;
        TweenRef tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    void Put(double at, TweenRef tween);

    std::vector<Item> items_;
    double lastStart_ = 0;
};

using SequenceRef = std::shared_ptr<Sequence>;

}  // namespace rezo
