#pragma once
// An image whose material has the float "_Vorn1Intensity": SetModifiedMaterial flashes it once.

#include <memory>

#include "engine/ui/image.h"

namespace eng {
class Material;
}

class CustomImage : public eng::Image {
public:
    static constexpr const char* kIntensity = "_Vorn1Intensity";

    // While the image is active in the scene: the intensity 1 for 0.5 s, then 0.
    void SetModifiedMaterial();
    // The material the image draws with: the base material it is given.
    std::shared_ptr<eng::Material> GetModifiedMaterial(std::shared_ptr<eng::Material> baseMaterial) const {
        return baseMaterial;
    }

private:
    eng::Routine Flash();
};
