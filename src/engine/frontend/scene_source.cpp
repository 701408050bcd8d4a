/*
 * Reads the running engine and describes what it finds in the scene renderer's terms.
 * MainCameraView copies the main camera into a view, whose culling mask can then be passed to
 * CollectRenderers. That walks the current render system's list, filters it by state and layer,
 * and submits shapes, meshes and sprites; the scene must already have had Begin called, since
 * adding an object uses its projector.
 */
#include "engine/frontend/scene_source.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace eng::frontend {

bool MainCameraView(int width, int height, CameraView& view) {
    Camera* camera = Camera::main();
    // Every reason to fail is tested before the first write, so on false the caller's view keeps
    // what it held.
    if (!camera || !camera->transform() || width <= 0 || height <= 0) return false;
    const Transform* t = camera->transform();
    ProjectorSettings& p = view.projection;
    p.position = t->position();
    p.rotation = t->rotation();
    p.orthographic = camera->orthographic();
    p.orthographicSize = camera->orthographicSize();
    p.fieldOfView = camera->fieldOfView();
    p.nearClip = camera->nearClipPlane();
    p.farClip = camera->farClipPlane();
    p.aspect = camera->aspect();
    p.viewport = {0, 0, width, height};
    Color background = camera->backgroundColor();
    // The picture's background is made opaque whatever alpha the camera's colour has.
    background.a = 1.0f;
    view.background = ToRgba8(background);
    view.cullingMask = camera->cullingMask();
    return true;
}

namespace {

// White stands in for a missing material because multiplying by it leaves the other colours
// unchanged.
Color MaterialTint(const Renderer& renderer) {
    std::shared_ptr<Material> material = renderer.sharedMaterial();
    return material ? material->color() : Color::white;
}

// On false `out` is not written, so the caller may read it just after true.
bool ToPrimitive(MeshRenderer::Shape shape, PrimitiveShape& out) {
    switch (shape) {
        case MeshRenderer::Shape::Box:
            out = PrimitiveShape::Box;
            return true;
        case MeshRenderer::Shape::Cylinder:
            out = PrimitiveShape::Cylinder;
            return true;
        case MeshRenderer::Shape::Sphere:
            out = PrimitiveShape::Sphere;
            return true;
        case MeshRenderer::Shape::Quad:
            out = PrimitiveShape::Quad;
            return true;
        case MeshRenderer::Shape::Capsule:
            out = PrimitiveShape::Capsule;
            return true;
        case MeshRenderer::Shape::Mesh:
            return false;
    }
    return false;
}

}  // namespace

void CollectRenderers(SceneRenderer& scene, std::uint32_t cullingMask) {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return;
    for (Renderer* renderer : system->renderers()) {
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        const GameObject* go = renderer->gameObject();
        int layer = go->layer();
        // The range is tested first because shifting by a negative count or by 32 and more is
        // undefined. Layer 5 tests bit 32 of the mask's value.
        if (layer < 0 || layer > 31 || (cullingMask & (1u << layer)) == 0) continue;
        const Matrix4x4& toWorld = renderer->transform()->localToWorldMatrix();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            Color color = mesh->color() * MaterialTint(*mesh);
            PrimitiveShape shape;
            if (ToPrimitive(mesh->shape(), shape)) {
                scene.AddShape({shape, toWorld, mesh->size(), color}, mesh->sortingOrder());
            } else if (const auto* filter = go->GetComponent<MeshFilter>(); filter && filter->mesh()) {
                // Hands over the addresses of the mesh's own lists, not copies, so the mesh must
                // not change or go away before the scene is drawn.
                scene.AddMesh({&filter->mesh()->vertices(), &filter->mesh()->triangles(), toWorld, color},
                              mesh->sortingOrder());
            }
        } else if (const auto* spriteRenderer = dynamic_cast<const SpriteRenderer*>(renderer)) {
            const Sprite* sprite = spriteRenderer->sprite();
            // The negated test also rejects NaN, and it guards the divisions below.
            if (!sprite || !(sprite->pixelsPerUnit() > 0.0f)) continue;
            SceneSprite s;
            s.localToWorld = toWorld;
            // Pixels to world units: 200 pixels at 100 per unit are 2 units.
            s.size = sprite->size() / sprite->pixelsPerUnit();
            s.pivot = sprite->pivot();
            s.shape = sprite->shape();
            // Rounded corners keep the sprite's pixel radius, in world units.
            s.cornerRadius = RoundedCornerRadius(*sprite) / sprite->pixelsPerUnit();
            s.flipX = spriteRenderer->flipX();
            s.flipY = spriteRenderer->flipY();
            // The colours multiply, so a zero alpha in any of the three makes AddSprite drop the
            // sprite.
            s.color = sprite->color() * spriteRenderer->color() * MaterialTint(*spriteRenderer);
            s.sortingOrder = spriteRenderer->sortingOrder();
            scene.AddSprite(s);
        }
    }
}

}  // namespace eng::frontend
