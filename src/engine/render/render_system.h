#pragma once
// The per-engine list of what there is to draw: the enabled cameras, every renderer that has woken (in
// creation order; the window skips those not active and enabled), and the particle systems, whose time it
// advances after LateUpdate. The window's front end reads these lists and nothing else.

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class Camera;
class ParticleSystem;
class Renderer;
class Scene;

class RenderSystem {
public:
    RenderSystem() = default;
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Of(Engine& engine);
    static RenderSystem* Current();

    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::vector<Camera*> CamerasByDepth() const;
    // Renderers in creation order, whether drawable now or not.
    const std::vector<Renderer*>& renderers();
    // The renderers of one scene that are active and enabled now.
    std::vector<Renderer*> DrawableRenderers(const Scene* scene);
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    // After LateUpdate: particle time.
    void Advance();

private:
    friend class Camera;
    friend class Renderer;
    friend class ParticleSystem;

    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    void AddParticles(ParticleSystem* particles);
    void RemoveParticles(ParticleSystem* particles);

    Engine* engine_ = nullptr;
    SystemId advanceSystem_ = 0;
    std::vector<Camera*> cameras_;
    std::uint64_t cameraOrder_ = 0;
    // Null where one was destroyed, until the next read compacts the list.
    std::vector<Renderer*> renderers_;
    std::size_t rendererHoles_ = 0;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace eng
