// The small scene and interface scripts of the Head Factory that have behaviour of their own.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/core.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "head_factory_screens/scene_scripts.h"
#include "head_factory_screens/suiji.h"
#include "head_factory_screens/texiao_ui.h"
#include "head_factory_screens/text_spacing.h"

namespace {

// Index 0 is skipped only when there is something else to draw: a single entry is returned itself,
// and an empty array gives 0.
TEST(RandomState, TheDrawLeavesOutTheFirstIdAndAShortArrayHasOneAnswer) {
    suiji state;
    std::set<int> drawn;
    // If the three ids are equally likely, 300 draws miss one of them with a chance of about 3 x
    // (2/3)^300, so comparing the exact set does not make the test flaky.
    for (int i = 0; i < 300; ++i) drawn.insert(state.Draw());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
    state.m_stateIDArray = {7};
    EXPECT_EQ(state.Draw(), 7);
    state.m_stateIDArray.clear();
    EXPECT_EQ(state.Draw(), 0);
}

TEST(EffectInFrontOfCanvas, ItsRenderersSortOneAboveTheCanvasAndAgainWhenTheOrderChanges) {
    eng::testing::Harness h;
    eng::MeshRenderer* first = nullptr;
    eng::MeshRenderer* second = nullptr;
    texiaoUI* effect = nullptr;
    h.Build([&] {
        eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
        // The order is set before the effect's first frame, so the effect finds 5 and gives its
        // renderers 5 + 1 = 6.
        canvas->GetComponent<eng::Canvas>()->SetSortingOrder(5);
        effect = h.Add<texiaoUI>("Effect", canvas->transform());
        first = h.Add<eng::MeshRenderer>("Burst", effect->transform());
        // Spark hangs below Burst, not directly below the effect, so the effect has to reach
        // renderers deeper than its own children.
        second = h.Add<eng::MeshRenderer>("Spark", first->transform());
    });
    h.Step();
    EXPECT_EQ(first->sortingOrder(), 6);
    EXPECT_EQ(second->sortingOrder(), 6);
    // A value written to order is used as it stands, 9 and not 9 + 1. The next frame passes it to
    // the renderers and keeps it in lastorder.
    effect->order = 9;
    h.Step();
    EXPECT_EQ(second->sortingOrder(), 9);
    EXPECT_EQ(effect->lastorder, 9);
    // The first renderer gone: the rest still follow, and nothing re-sorts every frame.
    eng::Destroy(first->gameObject());
    // From here neither renderer pointer is read again; lastorder alone shows that the effect took
    // the new order.
    h.Step();
    effect->order = 3;
    h.Step();
    EXPECT_EQ(effect->lastorder, 3);
}

TEST(EffectInFrontOfCanvas, WithoutACanvasOrARendererItLogsOnceAndSortsNothing) {
    eng::testing::Harness h;
    eng::MeshRenderer* loose = nullptr;
    texiaoUI* noCanvas = nullptr;
    texiaoUI* empty = nullptr;
    // Each effect lacks one thing: the first has a renderer but no canvas above it, the second a
    // canvas but no renderer below it.
    h.Build([&] {
        noCanvas = h.Add<texiaoUI>("Loose");
        loose = h.Add<eng::MeshRenderer>("Burst", noCanvas->transform());
        empty = h.Add<texiaoUI>("Empty", eng::ui::CreateCanvas("Canvas")->transform());
    });
    h.Step();
    // A changed order would normally trigger a new sort. The three frames after it must neither
    // move the renderer from 0 nor log the same error again.
    noCanvas->order = 4;
    empty->order = 4;
    h.Step(3);
    EXPECT_EQ(loose->sortingOrder(), 0);
    int canvasErrors = 0;
    int rendererErrors = 0;
    // The whole log is counted by message fragment, so one of each also means that neither effect
    // reports the other's error.
    for (const eng::LogRecord& line : h.log().Records()) {
        canvasErrors += line.text.find("找到父节点里的Canvas") != std::string::npos;
        rendererErrors += line.text.find("下的Renderer") != std::string::npos;
    }
    EXPECT_EQ(canvasErrors, 1);
    EXPECT_EQ(rendererErrors, 1);
}

TEST(LetterSpacing, EachCharacterMovesOneSpacingMoreAndTheSizeScalesTheText) {
    eng::testing::Harness h;
    TextSpacing* spacing = h.Add<TextSpacing>("Text");
    h.Step();
    // Three characters of four corners, all at x 0.
    const std::vector<eng::Vector3> flat(12, eng::Vector3::zero);
    // The expected scale is current / defaultSize: 48 / 32 = 1.5 and 16 / 32 = 0.5. A default size
    // of 0 cannot be divided by and gives 1, which also has to replace the 0.5 left by the case
    // before, as the component is reused.
    struct Case {
        float spacing;
        float current;
        float defaultSize;
        float expectedScale;
    };
    for (const Case& c :
         {Case{2.0f, 48.0f, 32.0f, 1.5f}, Case{0.0f, 16.0f, 32.0f, 0.5f}, Case{1.0f, 40.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.spacing);
        spacing->_textSpacing = c.spacing;
        spacing->CurrentSize = c.current;
        spacing->DefaultSize = c.defaultSize;
        // ModifyMesh changes the vertices in place, so each case starts from a fresh copy;
        // otherwise the offsets would add up.
        std::vector<eng::Vector3> mesh = flat;
        spacing->ModifyMesh(mesh);
        // v / 4 is an integer division that gives the character's index: at spacing 2, vertices
        // 0-3 stay at 0, 4-7 move to 2 and 8-11 to 4.
        for (std::size_t v = 0; v < mesh.size(); ++v)
            EXPECT_FLOAT_EQ(mesh[v].x, c.spacing * static_cast<float>(v / 4)) << v;
        EXPECT_FLOAT_EQ(spacing->transform()->localScale().x, c.expectedScale);
    }
}

// Neither button is a child of the group or registered with it here. The group learns of each from
// the click's argument, and the second click has to give the first button back.
TEST(WeatherChoice, OneButtonOfTheGroupIsOffAtATime) {
    eng::testing::Harness h;
    WeatherUI* group = h.Add<WeatherUI>("Weather");
    eng::Button* sun = h.Add<eng::Button>("Sun");
    eng::Button* rain = h.Add<eng::Button>("Rain");
    h.Step();
    group->OnClickWeather(sun);
    EXPECT_FALSE(sun->interactable());
    EXPECT_TRUE(rain->interactable());
    group->OnClickWeather(rain);
    EXPECT_TRUE(sun->interactable());
    EXPECT_FALSE(rain->interactable());
}

TEST(PublisherPlaceholder, ItsCallbackRunsOnceAtStart) {
    eng::testing::Harness h;
    int runs = 0;
    // The callback is assigned inside Build so that it is in place before the component starts;
    // the further frames show that it is not run again.
    h.Build([&] { h.Add<SDKTEXT>("SDKTEXT")->action = [&runs] { ++runs; }; });
    h.Step(3);
    EXPECT_EQ(runs, 1);
}

}  // namespace
