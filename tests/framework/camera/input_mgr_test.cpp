#include "framework/camera/input_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace {

using eng::testing::Harness;

// Writes every event of the input manager as a short word, one frame per entry.
struct Recorder {
    std::vector<std::string> frame;

    void Attach(InputMgr& input) {
        input.TouchDownEvent += [this](eng::Vector3 p) { Add("down", p.x); };
        input.TouchStationaryEvent += [this](eng::Vector3 p) { Add("stay", p.x); };
        input.TouchMoveEvent += [this](eng::Vector3 p) { Add("move", p.x); };
        input.TouchUPEvent += [this](eng::Vector3 p) { Add("up", p.x); };
        input.DoubleTouchStartEvent += [this](float d) { Add("pinch+", d); };
        input.DoubleTouchMoveEvent += [this](float d) { Add("pinch~", d); };
        input.DoubleTouchEndEvent += [this](float d) { Add("pinch-", d); };
        input.MouseScrollWheelEvent += [this](float v) { Add("wheel", v); };
    }
    void Add(const char* what, float value) { frame.push_back(fmt::format("{}:{:g}", what, value)); }
    std::string Take() {
        std::string joined;
        for (const std::string& s : frame) joined += (joined.empty() ? "" : " ") + s;
        frame.clear();
        return joined;
    }
};

class InputMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadScene("Input");
        input = h.Add<InputMgr>("InputMgr");
        recorder.Attach(*input);
        h.Step();
    }

    // A 200 x 200 interface panel in the middle of the 750 x 1334 screen: x 275..475, y 567..767.
    void AddPanel() {
        h.Build([] {
            eng::ui::EnsureEventSystem();
            eng::GameObject* canvas = eng::ui::CreateCanvas("Canvas");
            eng::GameObject* panel = eng::ui::CreateObject("Panel", canvas->transform());
            dynamic_cast<eng::RectTransform*>(panel->transform())->SetSizeDelta({200.0f, 200.0f});
            panel->AddComponent<eng::Image>();
        });
        h.Step();
    }

    eng::InputState& state() { return eng::Input::Current(); }
    std::string Frame() {
        h.Step();
        return recorder.Take();
    }

    Harness h;
    InputMgr* input = nullptr;
    Recorder recorder;
};

constexpr eng::Vector2 kOutside{100.0f, 100.0f};
constexpr eng::Vector2 kOverPanel{375.0f, 667.0f};

TEST_F(InputMgrTest, ScreenRatioIsFixedAtStart) {
    EXPECT_FLOAT_EQ(input->ScreenRatio(), 1.0f);  // 750 pixels wide
    eng::Device::SetScreenSize(1500, 2668);
    h.Step();
    EXPECT_FLOAT_EQ(input->ScreenRatio(), 1.0f);
    auto* late = h.Add<InputMgr>("Late");
    h.Step();
    EXPECT_FLOAT_EQ(late->ScreenRatio(), 0.5f);
}

TEST_F(InputMgrTest, FirstFingerAndPinchEventsFollowThePhases) {
    state().TouchDown(0, {100, 100});
    EXPECT_EQ(Frame(), "down:100");
    EXPECT_EQ(Frame(), "stay:100");
    state().TouchMove(0, {110, 100});
    EXPECT_EQ(Frame(), "move:110");

    // A second finger 300 px away starts a pinch; the first finger's event comes first in the frame.
    state().TouchDown(1, {410, 100});
    EXPECT_EQ(Frame(), "stay:110 pinch+:300");
    state().TouchMove(1, {510, 100});
    EXPECT_EQ(Frame(), "stay:110 pinch~:400");
    // Both fingers moving: the first finger pans while the pinch zooms.
    state().TouchMove(0, {210, 100});
    EXPECT_EQ(Frame(), "move:210 pinch~:300");
    state().TouchUp(1, {510, 100});
    EXPECT_EQ(Frame(), "stay:210 pinch-:300");
    state().TouchUp(0, {210, 100});
    EXPECT_EQ(Frame(), "up:210");
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputMgrTest, PinchEndsOnlyWhenTheSecondFingerLifts) {
    state().TouchDown(0, {100, 100});
    state().TouchDown(1, {300, 100});
    EXPECT_EQ(Frame(), "down:100 pinch+:200");
    state().TouchUp(0, {100, 100});
    EXPECT_EQ(Frame(), "up:100");
    // The second finger is now the first touch: no pinch end is ever raised.
    state().TouchUp(1, {300, 100});
    EXPECT_EQ(Frame(), "up:300");
}

TEST_F(InputMgrTest, CanceledFirstTouchRaisesNoFingerEventButPinchChecksRun) {
    state().TouchDown(0, {100, 100});
    state().TouchDown(1, {300, 100});
    Frame();
    state().TouchCancel(0);
    state().TouchMove(1, {400, 100});
    EXPECT_EQ(Frame(), "pinch~:300");
}

TEST_F(InputMgrTest, FirstFingerOverInterfaceSilencesTheWholeFrame) {
    AddPanel();
    // Down over the panel: nothing, not even the second finger's pinch start.
    state().TouchDown(0, kOverPanel);
    EXPECT_EQ(Frame(), "");
    state().TouchDown(1, {kOverPanel.x + 100, kOverPanel.y});
    EXPECT_EQ(Frame(), "");
    // The first finger slides off the panel: events resume mid-gesture, a pinch move without its start.
    state().TouchMove(0, kOutside);
    state().TouchMove(1, {kOutside.x + 100, kOutside.y});
    EXPECT_EQ(Frame(), "move:100 pinch~:100");
    // ...and it lifts outside: a release without a press.
    state().TouchUp(1, {kOutside.x + 100, kOutside.y});
    EXPECT_EQ(Frame(), "stay:100 pinch-:100");
    state().TouchUp(0, kOutside);
    EXPECT_EQ(Frame(), "up:100");

    // Down outside, up over the panel: a press without a release.
    state().TouchDown(0, kOutside);
    EXPECT_EQ(Frame(), "down:100");
    state().TouchMove(0, kOverPanel);
    EXPECT_EQ(Frame(), "");
    state().TouchUp(0, kOverPanel);
    EXPECT_EQ(Frame(), "");

    // With IsIgnoreUI presses over the interface count.
    input->SetIsIgnoreUI(true);
    state().TouchDown(0, kOverPanel);
    EXPECT_EQ(Frame(), "down:375");
}

TEST_F(InputMgrTest, PointerPathNeedsAReportedPress) {
    AddPanel();
    state().SetMousePosition(kOutside);
    Frame();
    state().PressMouseButton(0);
    EXPECT_EQ(Frame(), "down:100");
    state().SetMousePosition({101, 100});  // under the 2-pixel threshold
    EXPECT_EQ(Frame(), "stay:101");
    state().SetMousePosition({104, 100});
    EXPECT_EQ(Frame(), "move:104");
    state().ReleaseMouseButton(0);
    EXPECT_EQ(Frame(), "up:104");

    // A press over the interface is not reported, and then neither is its release.
    state().SetMousePosition(kOverPanel);
    state().PressMouseButton(0);
    EXPECT_EQ(Frame(), "");
    state().SetMousePosition(kOutside);
    EXPECT_EQ(Frame(), "");
    state().ReleaseMouseButton(0);
    EXPECT_EQ(Frame(), "");
}

TEST_F(InputMgrTest, WheelBelowTheThresholdIsIgnored) {
    state().AddScroll({0, 0.05f});  // axis 0.005: not above the threshold
    EXPECT_EQ(Frame(), "");
    state().AddScroll({0, -2.0f});
    EXPECT_EQ(Frame(), "wheel:-0.2");
    // While a finger touches, the wheel is not read.
    state().TouchDown(0, kOutside);
    state().AddScroll({0, 3.0f});
    EXPECT_EQ(Frame(), "down:100");
}

TEST(InputEvent, ListenerAddedWhileRaisingHearsTheNextRaise) {
    InputEvent<float> event;
    std::vector<float> heard;
    event += [&](float v) {
        heard.push_back(v);
        if (heard.size() == 1) event += [&](float w) { heard.push_back(-w); };
    };
    event.Invoke(1.0f);
    event.Invoke(2.0f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 2.0f, -2.0f}));
}

}  // namespace
