/*
 * Loads a fixed list of sprite catalogues into the engine's default one before the first lookup
 * through Get.
 */
#include "framework/assets/game_sprites.h"

#include <array>

#include "engine/ui/sprite.h"

namespace GameSprites {

namespace {
constexpr std::array<std::string_view, 7> kFiles = {
    "Catalogue/sprites_assets",     "Catalogue/sprites_screens",  "Catalogue/sprites_upgrade",
    "Catalogue/sprites_shop",       "Catalogue/sprites_managers", "Catalogue/sprites_hud",
    "Catalogue/sprites_leaderboard"};
}  // namespace

std::span<const std::string_view> Files() {
    return kFiles;
}

void Ensure() {
    // The initialiser of a function-local static runs exactly once, even with concurrent first
    // calls, so no separate flag or lock is needed.
    static const bool merged = [] {
        eng::SpriteCatalogue& catalogue = eng::SpriteCatalogue::Default();
        for (std::string_view file : kFiles) catalogue.Load(file);
        return true;
    }();
    (void)merged;
}

const eng::Sprite* Get(std::string_view nameOrPath) {
    Ensure();
    return eng::SpriteCatalogue::Default().GetSprite(nameOrPath);
}

}  // namespace GameSprites
