#include <gtest/gtest.h>

#include <cmath>

#include "engine/frontend/scene_renderer.h"
#include "engine/frontend/scene_source.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "frontend_fixture.h"

namespace eng::frontend {
namespace {

// A camera 10 units in front of the origin looking along +z; orthographic size 5 on the 200 x 150 screen
// makes 15 pixels a world unit.
class Scene3D : public FrontendTest {
public:
    static constexpr float kPixelsPerUnit = 15.0f;

    void SetUp() override {
        FrontendTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag(Camera::kMainCameraTag);
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(Color(0.2f, 0.4f, 0.6f));
    }

    MeshRenderer* AddShape(MeshRenderer::Shape shape, Vector3 position, Vector3 size, Color color) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetShape(shape);
        renderer->SetSize(size);
        renderer->SetColor(color);
        return renderer;
    }
    // The pixel where a world point of the z = 0 plane appears (orthographic view).
    Rgba8 World(float x, float y) const { return At(x * kPixelsPerUnit, y * kPixelsPerUnit); }

    Camera* camera = nullptr;
    const Rgba8 sky{51, 102, 153, 255};
};

Rgba8 ShadedRed(Vector3 normal) {
    return ToRgba8(Color(FlatShade(normal), 0, 0));
}

TEST_F(Scene3D, AFixtureSceneShowsTheBoxTheCornerImageAndTheText) {
    AddShape(MeshRenderer::Shape::Box, {0, 0, 0}, {2, 2, 2}, Color::red);
    AddImage("Corner", canvas, {-90, 65}, {20, 20}, Color::green);
    RectTransform* label = Box("Label", canvas, {40, -60}, {100, 24});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(18);
    text->SetColor(Color::white);
    text->SetText("Dairy");
    Draw();

    EXPECT_EQ(World(0, 0), ShadedRed({0, 0, -1}));  // the front face, lit from the side
    EXPECT_EQ(World(0.9f, 0.9f), ShadedRed({0, 0, -1}));
    EXPECT_EQ(World(1.1f, 0), sky);
    EXPECT_EQ(World(0, -1.1f), sky);
    EXPECT_EQ(At(-90, 65), kGreen);  // the interface is drawn over the scene
    int ink = 0;
    for (float x = -10; x < 90; ++x)
        for (float y = -72; y < -48; ++y) ink += At(x + 0.5f, y + 0.5f) == Rgba8{255, 255, 255, 255} ? 1 : 0;
    EXPECT_GT(ink, 20);

    // Without a main camera only the interface is drawn, over a plain background.
    camera->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(World(0, 0), CameraView::kNoCameraBackground);
    EXPECT_EQ(At(-90, 65), kGreen);
}

TEST_F(Scene3D, FacesAreShadedByTheirTurnToTheSun) {
    // Seen from above and in front, a box shows its top brighter than its front.
    camera->transform()->SetPosition({0, 10, -10});
    camera->transform()->SetEulerAngles({45, 0, 0});
    AddShape(MeshRenderer::Shape::Box, {0, 0, 0}, {3, 3, 3}, Color::red);
    Draw();
    Rgba8 top = At(0, 20), front = At(0, -15);
    EXPECT_EQ(top, ShadedRed({0, 1, 0}));
    EXPECT_EQ(front, ShadedRed({0, 0, -1}));
    EXPECT_GT(top.r, front.r);
    EXPECT_GT(FlatShade({0, 1, 0}), FlatShade({1, 0, 0}));
    EXPECT_FLOAT_EQ(FlatShade(-kSunDirection), kAmbient + kDiffuse);
    EXPECT_FLOAT_EQ(FlatShade(kSunDirection), kAmbient);
}

TEST_F(Scene3D, EachShapeCoversItsOwnOutline) {
    struct Case {
        MeshRenderer::Shape shape;
        Vector3 size;
        Vector2 inside, outside;  // world points in the z = 0 plane
    };
    using S = MeshRenderer::Shape;
    const Case cases[] = {
        {S::Box, {2, 2, 2}, {0.9f, 0.9f}, {1.1f, 0}},
        {S::Sphere, {2, 2, 2}, {0.95f, 0}, {0.8f, 0.8f}},  // round: the box's corner is empty
        {S::Cylinder, {2, 4, 2}, {0, 1.9f}, {1.1f, 0}},
        {S::Quad, {3, 1, 1}, {1.4f, 0.4f}, {0, 0.6f}},
        {S::Capsule, {1, 4, 1}, {0, 1.8f}, {0.45f, 1.9f}},  // the ends are rounded
        {S::Capsule, {2, 1, 2}, {0, 0.95f}, {0.8f, 0.8f}},  // shorter than wide: a sphere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.shape));
        MeshRenderer* renderer = AddShape(c.shape, {0, 0, 0}, c.size, Color::red);
        Draw();
        EXPECT_EQ(World(0, 0).g, 0);
        EXPECT_GT(World(0, 0).r, 100);
        EXPECT_GT(World(c.inside.x, c.inside.y).r, 100);
        EXPECT_EQ(World(c.outside.x, c.outside.y), sky);
        Destroy(renderer->gameObject());
        h.Step();
    }

    // A triangle mesh of the object's mesh filter, drawn whichever way it winds.
    MeshRenderer* renderer = AddShape(MeshRenderer::Shape::Mesh, {0, 0, 0}, {1, 1, 1}, Color::red);
    auto mesh = std::make_shared<Mesh>("triangle");
    mesh->SetVertices({{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}});
    mesh->SetTriangles({0, 1, 2});
    renderer->gameObject()->AddComponent<MeshFilter>()->SetMesh(mesh);
    Draw();
    EXPECT_GT(World(0, 0).r, 100);
    EXPECT_EQ(World(1.5f, 1.5f), sky);
}

TEST_F(Scene3D, NearerObjectsCoverFartherOnesAndTheCullingMaskHides) {
    // The near one is made first: drawing order comes from depth, not creation.
    MeshRenderer* nearBox = AddShape(MeshRenderer::Shape::Box, {0, 0, -2}, {2, 2, 1}, Color::red);
    AddShape(MeshRenderer::Shape::Box, {1, 0, 2}, {2, 2, 1}, Color::blue);
    Draw();
    EXPECT_EQ(World(0.5f, 0), ShadedRed({0, 0, -1}));
    EXPECT_GT(World(1.5f, 0).b, 100);

    nearBox->gameObject()->SetLayer(8);
    camera->SetCullingMask(~(1u << 8));
    Draw();
    EXPECT_GT(World(0.5f, 0).b, 100);
    camera->SetCullingMask(0xFFFFFFFFu);
    // A disabled renderer or an inactive object draws nothing either.
    nearBox->SetEnabled(false);
    Draw();
    EXPECT_GT(World(0.5f, 0).b, 100);
}

TEST_F(Scene3D, AGroundUnderEverythingHidesNothingStandingOnIt) {
    // Looking down at a wide ground: the ball's centre lies farther than the ground's, yet it stands on top.
    camera->transform()->SetPosition({0, 10, -10});
    camera->transform()->SetEulerAngles({45, 0, 0});
    MeshRenderer* ground = AddShape(MeshRenderer::Shape::Quad, {0, 0, 0}, {40, 40, 1}, Color::green);
    ground->transform()->SetEulerAngles({90, 0, 0});
    AddShape(MeshRenderer::Shape::Sphere, {0, 1, 3}, {2, 2, 2}, Color::red);
    Draw();
    Vector2 ball;
    ASSERT_TRUE(Projector({camera->transform()->position(),
                           camera->transform()->rotation(),
                           true,
                           5.0f,
                           60.0f,
                           0.3f,
                           1000.0f,
                           0.0f,
                           {0, 0, kWidth, kHeight}})
                    .Project({0, 1, 3}, ball));
    Rgba8 centre = picture.At(static_cast<int>(ball.x), static_cast<int>(ball.y));
    EXPECT_GT(centre.r, 100);
    EXPECT_EQ(centre.g, 0);
    EXPECT_GT(At(60, -60).g, 100);  // the ground around it
}

TEST_F(Scene3D, PerspectiveShrinksWithDistanceAndClipsAtTheNearPlane) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    AddShape(MeshRenderer::Shape::Box, {-3, 0, 0}, {2, 2, 2}, Color::red);
    AddShape(MeshRenderer::Shape::Box, {3, 0, 10}, {2, 2, 2}, Color::red);
    Draw();
    auto width = [&](float from, float to) {
        int n = 0;
        for (float x = from; x < to; ++x) n += At(x + 0.5f, 0).r > 100 ? 1 : 0;
        return n;
    };
    int nearWidth = width(-100, 0), farWidth = width(0, 100);
    EXPECT_GT(nearWidth, 0);
    EXPECT_GT(farWidth, 0);
    EXPECT_GT(nearWidth, farWidth * 3 / 2);

    // A box around the camera: only what lies in front of the near plane is drawn, and nothing breaks.
    AddShape(MeshRenderer::Shape::Box, {0, 0, -10}, {30, 30, 30}, Color::green);
    Draw();
    EXPECT_GT(At(0, 0).g, 100);
}

TEST_F(Scene3D, SpritesAndWorldCanvasesStandInTheScene) {
    const Sprite* disc =
        SpriteCatalogue::Default().Add(Sprite("TestDisc", {200, 200}, Color::white, SpriteShape::Circle));
    GameObject* go = GameObject::Create("Disc");
    go->transform()->SetPosition({-2, 0, 0});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(disc);  // 2 x 2 units at 100 pixels a unit
    sprite->SetColor(Color::green);
    auto material = Material::Create("Half");
    material->SetColor(Color(1, 1, 1, 1));
    sprite->SetSharedMaterial(material);

    // A world-space canvas of 2 x 2 units at x = 2, half behind a box that stands in front of it.
    GameObject* world = ui::CreateObject("Tip");
    auto* worldCanvas = world->AddComponent<Canvas>();
    worldCanvas->SetRenderMode(RenderMode::WorldSpace);
    auto* rt = AsRect(world->transform());
    rt->SetSizeDelta({200, 200});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    rt->SetPosition({2, 0, 0});
    AddImage("Panel", rt, {0, 0}, {200, 200}, Color::blue);
    AddShape(MeshRenderer::Shape::Box, {2.5f, 0, -1}, {1, 3, 0.5f}, Color::red);
    Draw();

    EXPECT_EQ(World(-2, 0), kGreen);
    EXPECT_EQ(World(-1.2f, 0.8f), sky);  // round
    EXPECT_EQ(World(1.5f, 0), kBlue);
    EXPECT_GT(World(2.5f, 0).r, 100);  // the box in front covers the canvas
    EXPECT_EQ(World(3.1f, 0), sky);

    // Behind the box now: the canvas covers it.
    rt->SetPosition({2, 0, -3});
    Draw();
    EXPECT_EQ(World(2.5f, 0), kBlue);
}

TEST_F(Scene3D, AWorldCanvasAboveTheGroundShowsWhereTheGroundCentreIsNearer) {
    // Looking down at 45 degrees over a wide ground: the ground's centre is nearer the camera than a tip that
    // stands above its far edge.
    camera->transform()->SetPosition({0, 10, -10});
    camera->transform()->SetEulerAngles({45, 0, 0});
    AddShape(MeshRenderer::Shape::Box, {0, -0.5f, -10}, {40, 1, 40}, Color::red);
    GameObject* world = ui::CreateObject("Tip");
    world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    auto* rt = AsRect(world->transform());
    rt->SetSizeDelta({200, 200});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    rt->SetPosition({0, 2, -2});
    rt->SetRotation(camera->transform()->rotation());
    AddImage("Panel", rt, {0, 0}, {200, 200}, Color::blue);
    Draw();

    const Vector3 centre = camera->WorldToScreenPoint({0, 2, -2});
    EXPECT_EQ(picture.AtScreen({centre.x, centre.y}), kBlue);
}

TEST_F(Scene3D, ThePictureIsTheSameWithAnyNumberOfThreads) {
    camera->transform()->SetPosition({-6, 8, -6});
    camera->transform()->SetEulerAngles({40, 45, 0});
    const MeshRenderer::Shape shapes[] = {MeshRenderer::Shape::Box, MeshRenderer::Shape::Sphere,
                                          MeshRenderer::Shape::Cylinder, MeshRenderer::Shape::Capsule};
    for (int i = 0; i < 24; ++i)
        AddShape(shapes[i % 4], {static_cast<float>(i % 6) - 2.5f, 0.5f, static_cast<float>(i / 6) - 1.5f},
                 {0.8f, 1.0f + 0.2f * static_cast<float>(i % 3), 0.8f},
                 Color(0.2f + 0.03f * static_cast<float>(i), 0.5f, 0.7f));
    AddImage("Panel", canvas, {0, -50}, {180, 40}, Color(1, 1, 1, 0.6f),
             SpriteCatalogue::Default().GetSprite("UISprite"))
        ->SetType(Image::Type::Sliced);
    auto* text = Box("Label", canvas, {0, -50}, {180, 40})->gameObject()->AddComponent<Text>();
    text->SetText("Milk 1.2K");
    text->SetFontSize(20);
    h.Step();
    Framebuffer one, many;
    SoftwareRenderer(1).Render(one);
    SoftwareRenderer(5).Render(many);
    ASSERT_EQ(one.width(), many.width());
    ASSERT_EQ(one.height(), many.height());
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) differing += one.At(x, y) != many.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace eng::frontend
