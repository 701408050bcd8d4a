/*
 * Holds plain pointers, without ownership, to an engine's cameras, renderers and particle systems,
 * and drives the particles' time. Adding an object sets its system_ pointer and removing it clears
 * that pointer, which is how the object knows whether it is listed. Each list removes in its own
 * way: cameras are erased in order, renderers leave a null behind until the next read, and
 * particle systems swap with the last entry, giving up their order.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace eng {

RenderSystem::~RenderSystem() {
    // The scenes, and with them every camera, renderer and effect, are gone before the engine's services.
    if (engine_ && advanceSystem_) engine_->RemoveSystem(advanceSystem_);
}

// The first call for an engine also hooks Advance into LateUpdate. The engine_ check keeps that to
// one hook; a second would advance every effect twice a frame. The hook captures this object by
// reference, so the destructor has to remove it.
RenderSystem& RenderSystem::Of(Engine& engine) {
    RenderSystem& system = engine.Service<RenderSystem>();
    if (!system.engine_) {
        system.engine_ = &engine;
        system.advanceSystem_ = engine.AddSystem(FramePhase::LateUpdate, [&system] { system.Advance(); });
    }
    return system;
}

// Unlike Of, this adds no hook, and it gives null when no engine is current.
RenderSystem* RenderSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<RenderSystem>() : nullptr;
}

void RenderSystem::AddCamera(Camera* camera) {
    camera->system_ = this;
    // Numbers start at 1 and are not reused, so a camera that is removed and added again ranks
    // after those already listed.
    camera->enabledOrder_ = ++cameraOrder_;
    cameras_.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
    std::erase(cameras_, camera);
    camera->system_ = nullptr;
}

std::vector<Camera*> RenderSystem::CamerasByDepth() const {
    std::vector<Camera*> sorted = cameras_;
    // The sort must be stable so that equal depths keep their listed order: A at 1, B at 0 and C
    // at 0 come out as B, C, A.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sorted;
}

void RenderSystem::AddRenderer(Renderer* renderer) {
    renderer->system_ = this;
    renderer->slot_ = renderers_.size();
    renderers_.push_back(renderer);
}

void RenderSystem::RemoveRenderer(Renderer* renderer) {
    std::size_t slot = renderer->slot_;
    if (slot < renderers_.size() && renderers_[slot] == renderer) {
        // Blanking the entry keeps the other renderers' slots valid without shifting the list.
        renderers_[slot] = nullptr;
        ++rendererHoles_;
    }
    renderer->system_ = nullptr;
}

const std::vector<Renderer*>& RenderSystem::renderers() {
    if (rendererHoles_ > 0) {
        std::erase(renderers_, nullptr);
        // Closing the gaps moves later entries down, so slots are renumbered: in [A, null, B], B
        // goes from slot 2 to 1.
        for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = i;
        rendererHoles_ = 0;
    }
    return renderers_;
}

std::vector<Renderer*> RenderSystem::DrawableRenderers(const Scene* scene) {
    std::vector<Renderer*> out;
    for (Renderer* renderer : renderers())
        if (renderer->isActiveAndEnabled() && renderer->gameObject()->scene() == scene)
            out.push_back(renderer);
    return out;
}

void RenderSystem::AddParticles(ParticleSystem* particles) {
    particles->system_ = this;
    particles->slot_ = particles_.size();
    particles_.push_back(particles);
}

void RenderSystem::RemoveParticles(ParticleSystem* particles) {
    std::size_t slot = particles->slot_;
    if (slot < particles_.size() && particles_[slot] == particles) {
        // The last entry fills the gap and takes over its slot: removing B from [A, B, C] leaves
        // [A, C] with C at slot 1. If the removed one is itself last, it is written onto itself
        // and then popped.
        particles_[slot] = particles_.back();
        particles_[slot]->slot_ = slot;
        particles_.pop_back();
    }
    particles->system_ = nullptr;
}

void RenderSystem::Advance() {
    const float dt = Time::deltaTime();
    for (ParticleSystem* particles : particles_) particles->Advance(dt);
}

}  // namespace eng
