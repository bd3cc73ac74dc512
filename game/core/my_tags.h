#pragma once
// MyTags: the scene tags that designers give to objects of each kind and the code compares
// against. Tags are exact, case-sensitive strings.
//
// Two tags are compared without going through this table: "WinOrb" (the player's hit box) and
// "Untagged" (the engine's default tag, given to dead enemies by the enemy base).

namespace rezo {

// The tag strings, compared letter for letter against scene objects' tags.
struct MyTags {
    static constexpr const char* EXIT_ROOM_TAG = "ExitRoom";
    static constexpr const char* EXIT_HALL_TAG = "ExitHall";
    static constexpr const char* ROOM_TAG = "Room";
    static constexpr const char* HALL_TAG = "Hall";
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* BULLET_TAG = "bullet";
    static constexpr const char* BOSS_ROOM_TAG = "BossRoom";
    static constexpr const char* BOSS_02_ROOM_TAG = "BossRoom02";
    static constexpr const char* BOSS_03_ROOM_TAG = "BossRoom03";
    static constexpr const char* BOSS_04_ROOM_TAG = "BossRoom04";
    static constexpr const char* BOSS_05_ROOM_TAG = "BossRoom05";
    static constexpr const char* PRE_BOSS_ROOM_TAG = "PreBossRoom";
    static constexpr const char* TREASURE_ROOM_TAG = "TreasureRoom";
    static constexpr const char* ARM_BOSS_TAG = "ArmBoss";
    static constexpr const char* SPIKE_TAG = "Spike";
    static constexpr const char* PORTAL_TAG = "Portal";
    static constexpr const char* MODULE_DETECTOR_TAG = "ModuleDetector";
    static constexpr const char* DEATH_COLLISION_TAG = "DeathCollision";
    static constexpr const char* SPAWN_01_TAG = "SpawnRezo_Melee_CrazyRobot";
    static constexpr const char* SPAWN_02_TAG = "SpawnRezo_Special_Turret";
    static constexpr const char* SPAWN_03_TAG = "SpawnRezo_Titan_Tank";
    static constexpr const char* SPAWN_04_TAG = "SpawnRezo_Special_Arm";
    static constexpr const char* SPAWN_05_TAG = "SpawnRezo_Shooter_CrazyAlien";
    static constexpr const char* SPAWN_06_TAG = "SpawnEgypt_Melee_Mummy";
    static constexpr const char* SPAWN_07_TAG = "SpawnEgypt_Flying_Wadjit";
    static constexpr const char* SPAWN_08_TAG = "SpawnCyberJapan_Melee_CyberSamurai";
    static constexpr const char* SPAWN_09_TAG = "SpawnCyberJapan_Flying_CyberDragon";
    static constexpr const char* SPAWN_10_TAG = "SpawnTerror_Melee_MafiaMan";
    static constexpr const char* SPAWN_11_TAG = "SpawnTerror_Flying_Mosca";
    static constexpr const char* SPAWN_12_TAG = "SpawnJurassic_Flying_Argentavis";
    static constexpr const char* SPAWN_13_TAG = "SpawnGothic_Flying_GrossBall";
    static constexpr const char* SPAWN_14_TAG = "SpawnGothic_Melee_PestKnight";
    static constexpr const char* SPAWN_15_TAG = "SpawnJurassic_Melee_RaptorMan";
    static constexpr const char* SPAWN_16_TAG = "SpawnRezo_Melee_CrazyRobotElite";
};

}  // namespace rezo
