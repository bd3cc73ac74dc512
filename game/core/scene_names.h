#pragma once
// The game's scene names, one home for each: the scene builders register under them, and the
// menus, the run's flow and the player load them.

namespace rezo {

inline constexpr const char* kMenuSceneName = "Menu";
// The menu under its second name.
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kRezoFloorSceneName = "REZO Floor";
inline constexpr const char* kSamuraiFloorSceneName = "SamuraiFloor";
inline constexpr const char* kRezo2FloorSceneName = "REZO 2 Floor";
inline constexpr const char* kRezo3FloorSceneName = "REZO 3 Floor";
inline constexpr const char* kTutorialSceneName = "Tutorial";
inline constexpr const char* kBetaEndSceneName = "BetaEndScene";
inline constexpr const char* kArenaSceneName = "Arena";
// The same arena as the menu's training room.
inline constexpr const char* kDemoSceneName = "DemoV1.1";
inline constexpr const char* kUiDemoSceneName = "UIDemo";
inline constexpr const char* kEnemyLabSceneName = "EnemyLab";
inline constexpr const char* kBossLabSceneName = "BossLab";

}  // namespace rezo
