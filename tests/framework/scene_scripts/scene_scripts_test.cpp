/*
 * Runs scene components in a headless engine and checks what they leave on materials, transforms,
 * files and the log. Scenes are put together in a Build or LoadScene callback, and time then moves
 * on by hand with Step or StepSeconds, so results depend on the frame length and not on the real
 * clock. The pause and JSON tests also go through real files, whose contents they set up
 * themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/json.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "framework/scene_scripts/decoration_scripts.h"
#include "framework/scene_scripts/preview_scripts.h"

namespace {

using eng::testing::Harness;

class WobbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Build([&] {
            wobble = h.Add<GetVertexHight>("Tank");
            auto* shape = wobble->gameObject()->AddComponent<eng::MeshRenderer>();
            shape->SetSharedMaterial(eng::Material::Create("Milk"));
            wobble->m_renderer = shape;
        });
        // One frame runs before the test body, so the first move is measured from an object at
        // rest.
        h.Step();
    }
    float HeightX() const { return wobble->m_renderer->sharedMaterial()->GetFloat("_MaxHeightInX"); }
    void Shift(eng::Vector3 by) { wobble->transform()->SetPosition(wobble->transform()->position() + by); }

    Harness h;
    GetVertexHight* wobble = nullptr;
};

TEST_F(WobbleTest, SteadyMotionPushesEveryFrameHalvingTheGap) {
    h.Step(3);
    EXPECT_EQ(HeightX(), 0.0f);  // never pushed: zeros
    EXPECT_EQ(wobble->MaxAmplitude, eng::Vector2());

    // A quarter unit every frame: exactly the same speed each frame, so every frame is a push.
    const float dt = eng::Time::deltaTime();
    const float target = -0.25f / dt;
    // The gap starts as the full distance from zero to the target. At 1/60 s a frame the target is
    // -15, and the amplitude goes -7.5, -11.25, -13.125, -14.0625.
    float gap = -target;
    for (int i = 1; i <= 4; ++i) {
        // Multiples of a quarter are exact in a float, so the distance moved is identical in each
        // frame; 0.1 would bring in rounding.
        wobble->transform()->SetPosition({0.25f * static_cast<float>(i), 0.0f, 0.0f});
        h.Step();
        gap *= 0.5f;
        EXPECT_NEAR(wobble->MaxAmplitude.x, target + gap, 1e-3f);
        // One frame of recovery is already taken off: at 1/60 s an amplitude of -7.5 shows as
        // -7.375.
        EXPECT_NEAR(HeightX(), wobble->MaxAmplitude.x * (1.0f - dt), 1e-3f);  // time is one frame
    }

    // At rest the surface swings and has died out a second later (RecoverySpeed 1).
    bool swung = false;
    // At 1/60 s these 55 frames are about 0.92 s, and the 0.2 s below go past one second. The
    // pushes were negative, so a positive height proves the swing back.
    for (int i = 0; i < 55; ++i) {
        h.Step();
        swung = swung || HeightX() > 0.0f;
    }
    EXPECT_TRUE(swung);
    h.StepSeconds(0.2);
    EXPECT_NEAR(HeightX(), 0.0f, 1e-6f);
}

TEST_F(WobbleTest, SeamOfTheAnglesReadsAsAStrongPushAndNoTimeIsNoNaN) {
    wobble->transform()->SetEulerAngles({0.0f, 0.0f, 359.0f});
    h.Step();
    h.Step();
    // The two steps at 359 degrees let the jump from 0 pass, so only this turn is measured: 1 -
    // 359 = -358, not the short way of +2.
    wobble->transform()->SetEulerAngles({0.0f, 0.0f, 1.0f});
    h.Step();
    EXPECT_LT(wobble->AngleVelocity.z, -300.0f * 60.0f);  // -358 degrees in one frame
    EXPECT_LT(wobble->MaxAmplitude.x, -1000.0f);

    // Moving the object and then running a frame of zero length would give an infinite speed if
    // distance were simply divided by time.
    Shift({1.0f, 0.0f, 0.0f});
    h.engine().Step(0.0);
    EXPECT_TRUE(std::isfinite(wobble->velocity.x));
    EXPECT_TRUE(std::isfinite(HeightX()));
}

TEST(TrailOffset, ScrollsWithDistanceOnly) {
    Harness h;
    Trail_offset* trail = nullptr;
    h.Build([&] {
        trail = h.Add<Trail_offset>("Trail");
        trail->gameObject()->AddComponent<eng::MeshRenderer>();
        trail->offset = 0.5f;
    });
    h.Step(3);
    ASSERT_TRUE(trail->mat);
    EXPECT_EQ(trail->mat->GetFloat("_offset_U"), 0.0f);
    // Three legs of 2 units: the way back adds to the offset instead of undoing it, so 6 * 0.5 =
    // 3.
    for (float x : {2.0f, 0.0f, 2.0f}) {
        trail->transform()->SetPosition({x, 0.0f, 0.0f});
        h.Step();
    }
    EXPECT_FLOAT_EQ(trail->mat->GetFloat("_offset_U"), 3.0f);  // 6 units travelled
    h.Step(5);
    EXPECT_FLOAT_EQ(trail->mat->GetFloat("_offset_U"), 3.0f);
}

TEST(AnimationEventSetting, LaterEntryOfAnIdWinsAndCopiesLiveFiveSeconds) {
    Harness h;
    eng::Templates::Register("Fx/Puff", [] { return eng::GameObject::Create("Puff"); });
    eng::Templates::Register("Fx/Spark", [] { return eng::GameObject::Create("Spark"); });
    AnimationEventSetting* spawner = nullptr;
    h.Build([&] {
        spawner = h.Add<AnimationEventSetting>("Cow");
        spawner->effectData.push_back({1, eng::Templates::Find("Fx/Puff"), {0, 1, 0}, {}, {1, 1, 1}});
        spawner->effectData.push_back(
            {1, eng::Templates::Find("Fx/Spark"), {0, 2, 0}, {0, 90, 0}, {2, 2, 2}});
    });
    h.Step();
    spawner->CreateEvent(7);
    EXPECT_EQ(spawner->transform()->childCount(), 0u);
    spawner->CreateEvent(1);
    ASSERT_EQ(spawner->transform()->childCount(), 1u);
    eng::Transform* copy = spawner->transform()->GetChild(0);
    EXPECT_EQ(copy->gameObject()->name(), "Spark");
    EXPECT_EQ(copy->localPosition(), eng::Vector3(0, 2, 0));
    EXPECT_EQ(copy->localScale(), eng::Vector3(2, 2, 2));
    // 4.9 s and then 5.1 s after the spawn lie on either side of the five second lifetime.
    h.StepSeconds(4.9);
    EXPECT_EQ(spawner->transform()->childCount(), 1u);
    h.StepSeconds(0.2);
    EXPECT_EQ(spawner->transform()->childCount(), 0u);
}

TEST(PauseScripts, PauseFileStaysEmptyAndTheDiaryNotesLongPauses) {
    Harness h;
    GameInfomation* info = nullptr;
    NewBehaviourScript* diary = nullptr;
    h.Build([&] {
        info = h.Add<GameInfomation>("Info");
        diary = h.Add<NewBehaviourScript>("Diary");
    });
    h.Step();
    EXPECT_EQ(diary->str, "开始测试\n");

    h.engine().RaisePause(true);
    const std::filesystem::path file = GameInfomation::FilePath();
    ASSERT_TRUE(std::filesystem::exists(file));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next pause has to empty the file.
    std::ofstream(file) << "left over";
    h.engine().RaisePause(false);
    h.engine().RaisePause(true);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_TRUE(h.log().Contains("退出时间="));

    // Resumes after exactly 30 s and after 30.5 s.
    for (double pause : {30.0, 30.5}) {
        // Cleared so that only this pause can put the text there. The limit is strict: 30.0 s adds
        // no such note and 30.5 s does.
        diary->str.clear();
        h.engine().RaisePause(true);
        h.StepSeconds(pause);
        h.engine().RaisePause(false);
        EXPECT_EQ(diary->str.find("离线收益") != std::string::npos, pause > 30.0) << diary->str;
    }

    // A folder where the file should be: it cannot be made.
    std::filesystem::remove(file);
    // Needs the remove above, since a folder cannot be made where a file of that name exists.
    std::filesystem::create_directory(file);
    info->Save();
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "失败创建"));
}

TEST(Cam360View, SnapsWithoutDampingAndADampedFifthOfASecondArrives) {
    for (bool damped : {false, true}) {
        SCOPED_TRACE(damped);
        // With a 0.2 s frame the damped view covers the whole distance in one step, so both cases
        // share the expected position.
        Harness h(0.2);
        Cam360View* view = nullptr;
        h.Build([&] {
            eng::GameObject* target = h.CreateObject("Target");
            target->transform()->SetPosition({1.0f, 2.0f, 3.0f});
            view = h.Add<Cam360View>("Orbit");
            view->target = target->transform();
            view->needDamping = damped;
        });
        h.Step();
        const eng::Vector3 at = view->transform()->position();
        EXPECT_NEAR(at.x, 1.0f, 1e-4f);
        EXPECT_NEAR(at.y, 2.0f, 1e-4f);
        EXPECT_NEAR(at.z, 3.0f - 10.0f, 1e-4f);
    }
    // A whole turn is taken off before the limits apply: -400 + 360 = -40 and 370 - 360 = 10, both
    // inside -50 to 50.
    EXPECT_FLOAT_EQ(Cam360View::ClampAngle(-400.0f, -50.0f, 50.0f), -40.0f);
    EXPECT_FLOAT_EQ(Cam360View::ClampAngle(370.0f, -50.0f, 50.0f), 10.0f);
}

TEST(NextScence, FillsThenLoadsTheThirdBuiltSceneAndADestroyedLoaderLeavesTheBarAlone) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "loader destroyed mid-fill" : "whole load");
        Harness h;
        eng::SceneManager::Register("PlayScene101", [](eng::Scene&) { eng::GameObject::Create("World"); });
        eng::Image* fill = nullptr;
        Next_Scence* loader = nullptr;
        h.LoadScene("Start", [&](eng::Scene&) {
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            fill = eng::ui::CreateObject("Fill", canvas->transform())->AddComponent<eng::Image>();
            loader = eng::GameObject::Create("Next_Scence")->AddComponent<Next_Scence>();
            loader->progress = fill;
        });
        auto scene = [] { return eng::SceneManager::GetActiveScene()->name(); };
        h.Step();
        loader->Init();
        h.StepSeconds(0.5);
        if (destroyed) {
            eng::Destroy(loader->gameObject());
            // Gives the fill time to go on if it did not depend on the loader's object.
            h.StepSeconds(2.0);
            EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
            EXPECT_EQ(scene(), "Start");
            continue;
        }
        ASSERT_TRUE(h.StepUntil([&] { return scene() == "PlayScene101"; }, 300));
        EXPECT_GE(eng::Time::time(), 2.0f);
        h.Step(2);
        // The loader is still read after the change of scene, so it has to outlive Start and is
        // switched off, not destroyed.
        EXPECT_FALSE(loader->gameObject()->activeSelf());
    }
}

TEST(LoadJson, ReadsTheHandConfigOrSaysWhyNot) {
    Harness h;
    const std::filesystem::path file = eng::Device::DataFolder() / LoadJson::kFileName;
    EXPECT_FALSE(LoadJson::LoadJsonFromFile<Pos>());
    EXPECT_TRUE(h.log().Contains(eng::LogLevel::Error, "Don't Find"));
    std::ofstream(file).close();
    // The earlier error would still match, and an empty file must not be reported as a missing
    // one.
    h.log().Clear();
    EXPECT_FALSE(LoadJson::LoadJsonFromFile<Pos>());
    EXPECT_FALSE(h.log().Contains("Don't Find"));
    std::ofstream(file) << R"({"X":1.5,"Y":-2,"Z":3,"level":"7","CanFly":true})";
    const auto pos = LoadJson::LoadJsonFromFile<Pos>();
    ASSERT_TRUE(pos);
    EXPECT_FLOAT_EQ(pos->X, 1.5f);
    EXPECT_FLOAT_EQ(pos->Y, -2.0f);
    EXPECT_EQ(LoadJson::LoadJsonFromFile<Animal>()->level, "7");
    EXPECT_TRUE(LoadJson::LoadJsonFromFile<Skill>()->CanFly);
}

}  // namespace
