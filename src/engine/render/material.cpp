/*
 * Keeps a material's properties in two maps, one of floats and one of vectors. Ints pass through
 * the float map and colours through the vector map, so a value written as one kind can be read
 * back as the other. Reads never insert anything: a name that was not set yields a default.
 */
#include "engine/render/material.h"

#include <cmath>

namespace eng {

Material::Material(std::string shader) : shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
    auto material = std::make_shared<Material>(std::move(shader));
    material->SetName(std::move(name));
    return material;
}

// While unset this reads as white, whereas GetColor on the same name gives all zeros.
Color Material::color() const {
    auto it = vectors_.find(kColorProperty);
    return it == vectors_.end() ? Color::white : Color(it->second);
}

// The maps compare with std::less<>, so the lookup takes the string_view as it is and a
// std::string is built only for a new property.
void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

int Material::GetInt(std::string_view property) const {
    float value = GetFloat(property);
    // NaN and values beyond int read as 0 rather than reaching a raw cast.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return 0;
    // The cast truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

void Material::SetColor(std::string_view property, Color value) {
    SetVector(property, static_cast<Vector4>(value));
}

Color Material::GetColor(std::string_view property) const {
    return Color(GetVector(property));
}

void Material::SetVector(std::string_view property, Vector4 value) {
    auto it = vectors_.find(property);
    if (it != vectors_.end())
        it->second = value;
    else
        vectors_.emplace(std::string(property), value);
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4() : it->second;
}

// A name can sit in both maps at once, since setting one kind leaves the other alone.
bool Material::HasProperty(std::string_view property) const {
    return floats_.find(property) != floats_.end() || vectors_.find(property) != vectors_.end();
}

}  // namespace eng
