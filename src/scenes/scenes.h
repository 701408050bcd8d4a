#pragma once
// Every scene and object template of the game, registered by name with the engine.

namespace scenes {

inline constexpr const char* kLoadScene = "LoadScene";
inline constexpr const char* kPlayScene01 = "PlayScene01";
inline constexpr const char* kPlayScene101 = "PlayScene101";

// Registers the scene builders and templates with the current engine. Call once per engine.
void RegisterAll();

}  // namespace scenes
