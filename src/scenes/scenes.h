#pragma once
// Every scene and object template of the game, registered by name with the engine.

namespace scenes {

inline constexpr const char* kLoadScene = "LoadScene";

// Registers the scene builders and templates with the current engine. Call once per engine.
void RegisterAll();

}  // namespace scenes
