/*
 * Maps physics layer numbers to names and back through one constant table, and builds bit masks
 * from lists of names.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/platform/log.h"

namespace eng {
namespace {

// Filled at compile time. Layers without a line here, such as 3, keep an empty name.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = [] {
    std::array<std::string_view, LayerMask::kLayerCount> names{};
    names[LayerMask::kDefault] = "Default";
    names[LayerMask::kTransparentFX] = "TransparentFX";
    names[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    names[LayerMask::kWater] = "Water";
    names[LayerMask::kUI] = "UI";
    names[LayerMask::kExhibition] = "Exhibition";
    names[LayerMask::kMove] = "Move";
    names[LayerMask::kBuild] = "Build";
    names[LayerMask::kLurk] = "Lurk";
    return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    return Valid(layer) ? kNames[static_cast<std::size_t>(layer)] : std::string_view();
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Starts from no layers and sets one bit per known name: "Water" (4) and "UI" (5) give 0x10 |
    // 0x20 = 0x30.
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Log::Format(LogLevel::Warning, "LayerMask: no layer is named \"{}\"", name);
        else
            mask |= 1u << layer;
    }
    return mask;
}

}  // namespace eng
