#pragma once
// The game's own sprite catalogues (catalogue art, language logos), merged into the engine's sprite catalogue
// once, on first use, so that every sprite is found by name or by a path whose last part is the name.

#include <span>
#include <string_view>

namespace eng {
class Sprite;
}

namespace GameSprites {

// The sprite catalogue resources the game adds to the engine's.
std::span<const std::string_view> Files();

// Merges Files() into the default catalogue (once per run; later calls do nothing).
void Ensure();

// By name or by path ("UI/handbook/Img_Lock"); null when unknown.
const eng::Sprite* Get(std::string_view nameOrPath);

}  // namespace GameSprites
