#pragma once
#include "engine/core/SceneManager.h"

namespace scenes {

// Build indices of the game's scenes; the showcase scenes are reached by name.
inline constexpr int kMenuScene = 0;
inline constexpr int kPlayScene = 1;
inline constexpr int kGalleryScene = 100;
inline constexpr int kSandboxScene = 101;
inline constexpr int kCoursesScene = 102;
inline constexpr int kGarageScene = 103;
inline constexpr int kCaptureScene = 104;
inline constexpr int kCarsScene = 105;
inline constexpr int kLevelShowcaseScene = 106;
inline constexpr int kScreensShowcaseScene = 110;  // and the indices after it, one per screen
inline constexpr int kCustomizeScene = 130;        // and the next three: its screens

void RegisterAll(engine::SceneManager& scenes);

void RegisterMenuScene(engine::SceneManager& scenes);
void RegisterPlayScene(engine::SceneManager& scenes);
void RegisterGalleryScene(engine::SceneManager& scenes);
void RegisterSandboxScene(engine::SceneManager& scenes);
void RegisterCoursesScene(engine::SceneManager& scenes);
void RegisterGarageScenes(engine::SceneManager& scenes);
void RegisterScreensShowcase(engine::SceneManager& scenes);
void RegisterLevelShowcaseScene(engine::SceneManager& scenes);
void RegisterCustomizeScenes(engine::SceneManager& scenes);

}  // namespace scenes
