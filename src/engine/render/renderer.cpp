/*
 * Lists each renderer with the RenderSystem from Awake until its destruction, and manages its
 * material slots. Two vectors of equal length describe the slots: the material, and whether it is
 * a copy made here. The setters store a handle and clear its flag; material() and materials() go
 * through Own, which swaps a shared handle for a private copy.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"

namespace eng {

Renderer::~Renderer() {
    if (system_) system_->RemoveRenderer(this);
}

void Renderer::Awake() {
    if (Engine* engine = Engine::Current()) RenderSystem::Of(*engine).AddRenderer(this);
    Woken();
}

void MeshRenderer::Woken() {
    // A shape set before waking wins over the filter, and a MeshFilter added after waking does not
    // change the shape.
    if (!shapeSet_ && GetComponent<MeshFilter>()) shape_ = Shape::Mesh;
}

void Renderer::OnDestroy() {
    // This clears system_, so the destructor does not remove the renderer again.
    if (system_) system_->RemoveRenderer(this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    // Without this reset, Own would hand out the newly assigned shared material as if it were a
    // private copy.
    owned_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::Own(std::size_t slot) {
    if (owned_[slot] && materials_[slot]) return materials_[slot];
    // This is a reference to the slot itself, so the copy and its name must be made before the
    // slot is overwritten below.
    const std::shared_ptr<Material>& shared = materials_[slot];
    auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    copy->SetName((shared ? shared->name() : std::string("Default-Material")) + " (Instance)");
    materials_[slot] = copy;
    owned_[slot] = true;
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        // An empty slot is enough: Own fills it with a new default material.
        materials_.push_back(nullptr);
        owned_.push_back(false);
    }
    return Own(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(materials_.size());
    for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(Own(i));
    return out;
}

}  // namespace eng
