#pragma once
// Singleton: the run state, everything that must outlive a scene load during one run: the
// player's life and growth multipliers, the current gun and bullet indices, the three passive
// slots and the flags by which dialogue, cinematics, portals, bosses and menus hold the game.

#include <nlohmann/json.hpp>

#include <array>
#include <memory>

namespace rezo {

struct Pasiva;

// The run-wide state object; made on first use and kept for the whole process.
class Singleton {
public:
    static constexpr int kPassiveSlots = 3;

    // The current instance, made with the start values when there is none.
    static Singleton& Instance();
    // Replaces the current instance (a null pointer lets the next Instance() make a fresh one).
    static void SetInstance(std::unique_ptr<Singleton> instance);

    int ActualWeapon() const { return actualWeapon; }
    void SetActualWeapon(int value) { actualWeapon = value; }
    int ActualBullet() const { return actualBullet; }
    void SetActualBullet(int value) { actualBullet = value; }
    int WeaponType() const { return weaponType; }
    void SetWeaponType(int value) { weaponType = value; }
    bool Atack() const { return atack; }
    void SetAtack(bool value) { atack = value; }
    bool CanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }
    float StopTime() const { return stopTime; }
    void SetStopTime(float value) { stopTime = value; }
    float CurrentBossLife() const { return currentBossLife; }
    void SetCurrentBossLife(float value) { currentBossLife = value; }
    bool IsDisolving() const { return isDisolving; }
    void SetIsDisolving(bool value) { isDisolving = value; }
    bool ChangeScene() const { return changeScene; }
    void SetChangeScene(bool value) { changeScene = value; }
    bool InCinematic() const { return inCinematic; }
    void SetInCinematic(bool value) { inCinematic = value; }
    float PlayerLife() const { return playerLife; }
    void SetPlayerLife(float value) { playerLife = value; }
    float ExtraDamage() const { return extraDamage; }
    void SetExtraDamage(float value) { extraDamage = value; }
    float ExtraLife() const { return extraLife; }
    void SetExtraLife(float value) { extraLife = value; }
    float ExtraSpeed() const { return extraSpeed; }
    void SetExtraSpeed(float value) { extraSpeed = value; }
    float P_ExtraDamage() const { return p_ExtraDamage; }
    void SetP_ExtraDamage(float value) { p_ExtraDamage = value; }
    float P_ExtraLife() const { return p_ExtraLife; }
    void SetP_ExtraLife(float value) { p_ExtraLife = value; }
    float P_ExtraSpeed() const { return p_ExtraSpeed; }
    void SetP_ExtraSpeed(float value) { p_ExtraSpeed = value; }
    bool IsInOniRoom() const { return isInOniRoom; }
    void SetIsInOniRoom(bool value) { isInOniRoom = value; }
    bool RewardAdUsed() const { return rewardAdUsed; }
    void SetRewardAdUsed(bool value) { rewardAdUsed = value; }
    bool LoadingScreenRunning() const { return loadingScreenRunning; }
    void SetLoadingScreenRunning(bool value) { loadingScreenRunning = value; }
    bool LoggedIn() const { return loggedIn; }
    void SetLoggedIn(bool value) { loggedIn = value; }

    // Passive slots 0..2: whether each is taken, and the passive asset it holds (null: none).
    void SetPasivas(int i, bool state);
    bool GetPasivas(int i) const;
    void SetListPasivas(int i, const Pasiva* state);
    const Pasiva* GetListPasivas(int i) const;

    // Every property under its own name, plus "Pasivas" (flags) and "ListPasivas" (asset names
    // or null), for the headless trace.
    nlohmann::json ToJson() const;

private:
    int actualWeapon = 0;
    int actualBullet = 0;
    int weaponType = 0;
    bool atack = false;
    bool canMove = false;
    float stopTime = 0;
    float currentBossLife = 0;
    bool isDisolving = false;
    bool changeScene = false;
    bool inCinematic = false;
    float playerLife = 0;
    float extraDamage = 1;
    float extraLife = 1;
    float extraSpeed = 1;
    float p_ExtraDamage = 0.25f;
    float p_ExtraLife = 0.25f;
    float p_ExtraSpeed = 0.25f;
    bool isInOniRoom = false;
    bool rewardAdUsed = false;
    bool loadingScreenRunning = false;
    bool loggedIn = false;
    std::array<bool, kPassiveSlots> pasivas{};
    std::array<const Pasiva*, kPassiveSlots> listPasivas{};
};

}  // namespace rezo
