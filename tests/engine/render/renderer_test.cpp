/*
 * Covers what renderers draw with and when they are drawn: shared and own materials, the render
 * system's list, mesh data and particle playback. A harness supplies the scene and moves time on
 * in fixed steps, so expected times follow from the number of steps. Material and Mesh are also
 * tested on their own, without a scene.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/testing/harness.h"

namespace eng {
namespace {

TEST(Renderer, OwnMaterialCopyVersusTheSharedOne) {
    testing::Harness h;
    auto liquid = Material::Create("MilkLiquid");
    liquid->SetFloat("_FillAmount", 0.25f);
    auto* a = h.Add<MeshRenderer>("truck a");
    auto* b = h.Add<MeshRenderer>("truck b");
    a->SetSharedMaterial(liquid);
    b->SetSharedMaterial(liquid);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

    // The first read of material() makes a copy for this renderer. Code that only wants to look
    // should read sharedMaterial(), which makes none.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, liquid);
    EXPECT_EQ(own->name(), "MilkLiquid (Instance)");
    EXPECT_EQ(own->GetFloat("_FillAmount"), 0.25f);
    own->SetFloat("_FillAmount", 0.75f);
    EXPECT_EQ(liquid->GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(b->sharedMaterial()->GetFloat("_FillAmount"), 0.25f);
    // Made once: later reads hand out the same copy, which is now what the renderer draws with.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);

    // Assigning a material replaces the copy; reading material() copies the new one.
    a->SetMaterial(liquid);
    EXPECT_EQ(a->sharedMaterial(), liquid);
    // The earlier copy is not reused after an assignment, even though it came from the same source
    // material.
    EXPECT_NE(a->material(), own);

    // A renderer with no material gets a default one of its own.
    auto* bare = h.Add<SpriteRenderer>("bare");
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    EXPECT_EQ(bare->material()->shader(), Material::kDefaultShader);
}

TEST(Renderer, MaterialPropertiesByKind) {
    Material m;
    EXPECT_EQ(m.color(), Color::white);
    // Reading a property that was never set gives zero and doesn't create it.
    EXPECT_EQ(m.GetFloat("_Threshold"), 0.0f);
    EXPECT_FALSE(m.HasProperty("_Threshold"));
    m.SetColor(Color::red);
    // Colors and vectors share their storage: red, green, blue and alpha are x, y, z and w.
    EXPECT_EQ(m.GetVector(Material::kColorProperty), Vector4(1, 0, 0, 1));
    m.SetVector("_Wave", {1, 2, 3, 4});
    EXPECT_EQ(m.GetColor("_Wave"), Color(1, 2, 3, 4));
    m.SetFloat("_Count", NAN);
    // Converting NaN to int is undefined in C++, so the read has to catch it and give 0.
    EXPECT_EQ(m.GetInt("_Count"), 0);
    m.SetInt("_Count", 7);
    EXPECT_EQ(m.GetInt("_Count"), 7);
    EXPECT_TRUE(m.HasProperty("_Count"));
}

TEST(Renderer, SceneListsOnlyDrawableRenderers) {
    testing::Harness h;
    auto* shown = h.Add<MeshRenderer>("shown");
    auto* off = h.Add<MeshRenderer>("off");
    auto* hidden = h.Add<SpriteRenderer>("hidden");
    auto* gone = h.Add<MeshRenderer>("gone");
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    Destroy(gone->gameObject());
    // The step lets the destruction take effect before the lists are read.
    h.Step(1);
    RenderSystem* system = RenderSystem::Current();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->DrawableRenderers(&h.scene()), std::vector<Renderer*>{shown});
    // Disabled and inactive renderers stay registered and are left out of the drawable list; the
    // destroyed one is gone from both.
    EXPECT_EQ(system->renderers().size(), 3u);
}

TEST(Renderer, DrawsItsMeshFilterUnlessGivenAShape) {
    testing::Harness h;
    GameObject* cone = h.CreateObject("--CheckArea--");
    // The filter is added before the renderer, whose shape is then read as Mesh. Without a filter
    // the shape is Box.
    cone->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>("view mesh"));
    EXPECT_EQ(cone->AddComponent<MeshRenderer>()->shape(), MeshRenderer::Shape::Mesh);
    EXPECT_EQ(h.Add<MeshRenderer>("crate")->shape(), MeshRenderer::Shape::Box);
}

TEST(Mesh, TrianglesMustFitTheVerticesAndNormalsFaceTheClockwiseSide) {
    Mesh mesh("view mesh");
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    // With four vertices the highest index is 3. The next two lists fail for an incomplete
    // triangle and a negative index, and none of them leaves triangles behind.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
    EXPECT_TRUE(mesh.triangles().empty());
    // A fan seen from above, clockwise: its normals point up.
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    // For the first triangle the edges (0, 0, 1) and (1, 0, 1) have the cross product (0, 1, 0),
    // which is up.
    for (Vector3 n : mesh.normals()) EXPECT_EQ(n, Vector3::up);

    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh.triangles().empty()) << "triangles beyond the new vertices are dropped";
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
}

TEST(ParticleSystem, PlaysWithItsObjectAndKeepsItsTime) {
    testing::Harness h(0.1);
    GameObject* effect = h.CreateObject("smoke");
    // Deactivated before the component is added, so that playing on awake waits for the activation
    // below.
    effect->SetActive(false);
    auto* smoke = effect->AddComponent<ParticleSystem>();
    smoke->SetDuration(1.0f);
    smoke->SetLoop(false);
    GameObject* spark = h.CreateObject("spark", effect->transform());
    auto* child = spark->AddComponent<ParticleSystem>();
    child->SetPlayOnAwake(false);
    child->SetDuration(1.0f);

    smoke->Play();
    EXPECT_FALSE(smoke->isPlaying()) << "an inactive effect does not play";
    effect->SetActive(true);  // plays on awake
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    h.Step(5);
    EXPECT_NEAR(smoke->time(), 0.5f, 1e-5f);
    smoke->Play();  // goes on, does not restart
    // Play on the parent also starts the child, which doesn't start by itself.
    EXPECT_TRUE(child->isPlaying());
    EXPECT_NEAR(smoke->time(), 0.5f, 1e-5f);
    // Six more steps take the parent to 1.1, past its duration of 1, so it ends. The child started
    // later and is at 0.6.
    h.Step(6);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_TRUE(child->isPlaying()) << "looping by default";
    EXPECT_NEAR(child->time(), 0.6f, 1e-5f);
    EXPECT_EQ(smoke->playCount(), 2);

    // Stop reaches the child too and sets its time back to zero.
    smoke->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->time(), 0.0f);
    child->Play(false);
    // Twelve steps make 1.2 seconds; less one duration of 1 that leaves 0.2.
    h.Step(12);
    EXPECT_NEAR(child->time(), 0.2f, 1e-4f) << "a looping system wraps round its duration";
    EXPECT_TRUE(child->isPlaying());
}

}  // namespace
}  // namespace eng
