#pragma once
// FirstTimeOnly: keeps a one-off trigger (a hint's pop-up) to the first time in the game: once
// something has entered one copy, every copy made later, on this floor or the next, switches
// its object off as it wakes.

#include "engine/core/behaviour.h"

#include <string>

namespace rezo {

class FirstTimeOnly : public Behaviour {
public:
    std::string key;  // set by the template: copies with the same key share their first time

    static bool Seen(const std::string& key);
    static void Forget();  // every key, as at launch

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rezo
