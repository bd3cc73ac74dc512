/*
 * Holds the run state behind one static owning pointer, which Instance fills on demand and
 * SetInstance swaps. The slot methods check their index first, and ToJson copies the state out for
 * tracing.
 */
#include "game/core/singleton.h"

#include "game/core/pasiva.h"

#include <cassert>

namespace rezo {
namespace {

// A static inside the function is built on first use, so it is ready even for calls made during
// static initialisation.
std::unique_ptr<Singleton>& Current() {
    static std::unique_ptr<Singleton> current;
    return current;
}

void CheckSlot(int i) {
    // The assert vanishes when NDEBUG is defined, so callers must keep to 0..2 themselves; the
    // cast below then stops an unused-parameter warning.
    assert(i >= 0 && i < Singleton::kPassiveSlots && "passive slot index must be 0, 1 or 2");
    (void)i;
}

}  // namespace

Singleton& Singleton::Instance() {
    std::unique_ptr<Singleton>& current = Current();
    if (!current) current = std::make_unique<Singleton>();
    return *current;
}

// The former state is destroyed here, so a reference taken from an earlier Instance() must not be
// used afterwards.
void Singleton::SetInstance(std::unique_ptr<Singleton> instance) { Current() = std::move(instance); }

void Singleton::SetPasivas(int i, bool state) {
    CheckSlot(i);
    pasivas[i] = state;
}

bool Singleton::GetPasivas(int i) const {
    CheckSlot(i);
    return pasivas[i];
}

// Stores the pointer only, so the passive must outlive the slot's use of it. The taken flag is
// separate: a caller changing both must also call SetPasivas.
void Singleton::SetListPasivas(int i, const Pasiva* state) {
    CheckSlot(i);
    listPasivas[i] = state;
}

const Pasiva* Singleton::GetListPasivas(int i) const {
    CheckSlot(i);
    return listPasivas[i];
}

nlohmann::json Singleton::ToJson() const {
    // A braced list made up of pairs that start with a string becomes a JSON object, not an array.
    nlohmann::json j = {
        {"ActualWeapon", actualWeapon},
        {"ActualBullet", actualBullet},
        {"WeaponType", weaponType},
        {"Atack", atack},
        {"CanMove", canMove},
        {"StopTime", stopTime},
        {"CurrentBossLife", currentBossLife},
        {"IsDisolving", isDisolving},
        {"ChangeScene", changeScene},
        {"InCinematic", inCinematic},
        {"PlayerLife", playerLife},
        {"ExtraDamage", extraDamage},
        {"ExtraLife", extraLife},
        {"ExtraSpeed", extraSpeed},
        {"P_ExtraDamage", p_ExtraDamage},
        {"P_ExtraLife", p_ExtraLife},
        {"P_ExtraSpeed", p_ExtraSpeed},
        {"IsInOniRoom", isInOniRoom},
        {"RewardAdUsed", rewardAdUsed},
        {"LoadingScreenRunning", loadingScreenRunning},
        {"LoggedIn", loggedIn},
    };
    nlohmann::json flags = nlohmann::json::array();
    for (bool taken : pasivas) flags.push_back(taken);
    nlohmann::json held = nlohmann::json::array();
    // An empty slot is written as null rather than skipped, so an entry's position is its slot
    // number.
    for (const Pasiva* p : listPasivas) held.push_back(p ? nlohmann::json(p->name) : nlohmann::json(nullptr));
    j["Pasivas"] = std::move(flags);
    j["ListPasivas"] = std::move(held);
    return j;
}

}  // namespace rezo
