#pragma once
// Materials: a name, a shader name and named float, colour and vector properties that the window's drawing
// (and the scenes' stand-in shaders) read. Materials are shared by handle; two handles are the same material
// only when they point at the same object. A renderer hands out its own copy through material() and the
// shared one through sharedMaterial() (renderer.h).
//
//   auto liquid = eng::Material::Create("MilkLiquid");
//   renderer->SetSharedMaterial(liquid);
//   renderer->material()->SetFloat("_FillAmount", load / capacity);   // this renderer only

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace eng {

class Material {
public:
    static constexpr const char* kDefaultShader = "Standard";
    static constexpr const char* kColorProperty = "_Color";

    explicit Material(std::string shader = kDefaultShader);
    // The same properties under the same name (a renderer renames its copies).
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(std::string name, std::string shader = kDefaultShader);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // The main colour ("_Color"); white until set.
    Color color() const;
    void SetColor(Color color) { SetColor(kColorProperty, color); }

    // Reading a property that was never set gives 0 (a float) or all zeros (a colour or vector).
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const;
    // Colours and vectors share their slots: a colour set can be read as a vector and the other way round.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace eng
