#pragma once
// Renderers: what the window draws for an object. A MeshRenderer stands in for a model with a simple shape
// of a size and colour (or the mesh of its object's MeshFilter); a SpriteRenderer draws a sprite. Both carry
// materials and a sorting order. Headless nothing is drawn; the state is exact.
//
// Materials: sharedMaterial() is the material as assigned, possibly shared by many renderers; material() is
// this renderer's own copy, made from the shared one on first use and kept from then on (so it is also what
// sharedMaterial() returns afterwards). Changing the copy changes this renderer only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/platform/enum_table.h"

namespace eng {

class Material;
class RenderSystem;
class Sprite;

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The first material slot; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of its first material, named "<name> (Instance)"; a renderer without any gets
    // a new default one.
    std::shared_ptr<Material> material();
    // Puts the material in the first slot as it is (no copy is made until material() is read again).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();

    // Drawing order among renderers, lower first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void Awake() final;
    void OnDestroy() final;

protected:
    Renderer() = default;
    // At Awake, after the renderer has been listed.
    virtual void Woken() {}

private:
    friend class RenderSystem;

    std::shared_ptr<Material> Own(std::size_t slot);

    RenderSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    std::vector<std::shared_ptr<Material>> materials_;
    // Which slots hold copies this renderer made (and may change freely).
    std::vector<bool> owned_;
    int sortingOrder_ = 0;
};

class MeshRenderer final : public Renderer {
public:
    // Mesh: the MeshFilter's mesh on the same object; the others are simple shapes around the origin.
    enum class Shape { Mesh = 0, Box = 1, Cylinder = 2, Sphere = 3, Quad = 4, Capsule = 5 };

    // A box, unless the object already holds a MeshFilter when the renderer wakes (then its mesh) or a
    // shape is set.
    Shape shape() const { return shape_; }
    void SetShape(Shape shape) {
        shape_ = shape;
        shapeSet_ = true;
    }
    // The shape's extent in local space: a box's sides, a sphere's or cylinder's diameter (x) and height (y).
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    // Drawn tinted by the first material's colour.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

protected:
    void Woken() override;

private:
    Shape shape_ = Shape::Box;
    bool shapeSet_ = false;
    Vector3 size_{1.0f, 1.0f, 1.0f};
    Color color_ = Color::white;
};

class SpriteRenderer final : public Renderer {
public:
    // A sprite of the catalogue (engine/ui/sprite.h); null draws nothing.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

private:
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng

ENG_ENUM_TABLE(eng::MeshRenderer::Shape, {eng::MeshRenderer::Shape::Mesh, "Mesh"},
               {eng::MeshRenderer::Shape::Box, "Box"}, {eng::MeshRenderer::Shape::Cylinder, "Cylinder"},
               {eng::MeshRenderer::Shape::Sphere, "Sphere"}, {eng::MeshRenderer::Shape::Quad, "Quad"},
               {eng::MeshRenderer::Shape::Capsule, "Capsule"});
