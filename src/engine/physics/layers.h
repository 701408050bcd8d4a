#pragma once
// The 32 physics layers, their names and the masks built from them. Bit i of a mask selects layer i.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    // The game's own layers: tappable props and collectibles, moving units, buildings, hidden things.
    static constexpr int kExhibition = 8;
    static constexpr int kMove = 9;
    static constexpr int kBuild = 10;
    static constexpr int kLurk = 11;

    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // What a ray meets when no mask is given: everything but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // The layer's number, -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and is logged.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    static constexpr bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    static constexpr std::uint32_t Bit(int layer) { return Valid(layer) ? 1u << layer : 0u; }
    static constexpr bool Includes(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace eng
