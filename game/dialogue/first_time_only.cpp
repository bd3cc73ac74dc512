/*
 * Keeps the keys already entered in one set shared by the whole process. Awake only reads it and
 * entering only adds to it, so copies already awake stay on.
 */
#include "game/dialogue/first_time_only.h"

#include "engine/core/game_object.h"

#include <set>

namespace rezo {
namespace {

std::set<std::string>& SeenKeys() {
    static std::set<std::string> keys;
    return keys;
}

}  // namespace

bool FirstTimeOnly::Seen(const std::string& key) { return SeenKeys().count(key) > 0; }

void FirstTimeOnly::Forget() { SeenKeys().clear(); }

void FirstTimeOnly::Awake() {
    if (Seen(key)) gameObject().SetActive(false);
}

void FirstTimeOnly::OnTriggerEnter(Collider&) { SeenKeys().insert(key); }

}  // namespace rezo
