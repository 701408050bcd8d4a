/*
 * Drives the window's input path without a window: hand-built SDL events go through SdlInput into
 * InputBridge, which writes to the engine's InputState, while requests such as screenshot, pause
 * or quit gather in WindowSignals. Nothing sent shows in InputState until h.Step() runs a frame,
 * so the tests alternate between sending events and stepping. The tests then read touches, mouse
 * buttons, keys and UI clicks from the state. The last test also hands the signals to
 * ApplySignals, which turns them into application callbacks and WindowState flags.
 */
#include <gtest/gtest.h>

#include "engine/frontend/input_bridge.h"
#include "engine/frontend/sdl_input.h"
#include "engine/input/input.h"
#include "frontend_fixture.h"

namespace eng::frontend {
namespace {

// Window events as SDL delivers them, fed through the same translation the window uses; no display is needed.
class WindowInput : public FrontendTest {
public:
    InputState& state() { return h.engine().Service<InputService>().state; }

    void Send(const SDL_Event& event) { input.Handle(event, signals); }
    // SDL_Event is a union, so just the member that matches the type is filled. Motion events
    // ignore the button argument, and callers pass 0 for it.
    void Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    // Sets the keycode but leaves the scancode at zero, so these tests cover translation by
    // keycode.
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Send(e);
    }

    // Must stay above input, which takes a reference to it: members are built in declaration
    // order. state() already runs here, so the engine behind h has to exist before SetUp.
    InputBridge bridge{state()};
    SdlInput input{bridge};
    WindowSignals signals;

    void SetUp() override {
        // The base set-up comes first. The bridge then needs the screen height because SDL counts
        // y down from the top while InputState counts it up from the bottom.
        FrontendTest::SetUp();
        bridge.SetScreenHeight(kHeight);
    }
};

// Window pixel of a centre-relative screen point.
int WindowX(float x) {
    return static_cast<int>(FrontendTest::kWidth * 0.5f + x);
}
int WindowY(float y) {
    // Subtracts because window rows grow downward: y = -20 lands 20 rows below the middle.
    return static_cast<int>(FrontendTest::kHeight * 0.5f - y);
}

TEST_F(WindowInput, AClickOnAButtonTapsItAsAFingerAndAsThePointer) {
    RectTransform* rt = Box("Button", canvas, {40, -20}, {60, 30});
    rt->gameObject()->AddComponent<Image>();
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    h.Step();

    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, WindowX(40), WindowY(-20));
    h.Step();
    ASSERT_EQ(state().touchCount(), 1);
    EXPECT_EQ(state().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(state().GetMouseButtonDown(0));
    // A pixel stands for its centre, hence the extra half. For y, row kHeight/2 + 20 has its
    // centre at kHeight/2 + 20.5 from the top, which is kHeight/2 - 20.5 from the bottom.
    EXPECT_NEAR(state().mousePosition().x, kWidth * 0.5f + 40.5f, 1e-4f);
    EXPECT_NEAR(state().mousePosition().y, kHeight * 0.5f - 20.5f, 1e-4f);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, WindowX(40), WindowY(-20));
    h.Step();
    EXPECT_EQ(state().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(state().GetMouseButtonUp(0));
    // The ended touch is still listed in the frame of its release; one more step removes it, and
    // the click is counted by then.
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(state().touchCount(), 0);

    // Pressed on the button, dragged off and released there: no tap. Pressed beside it: none either.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, WindowX(40), WindowY(-20));
    h.Step();
    Mouse(SDL_MOUSEMOTION, 0, WindowX(-60), WindowY(50));
    h.Step();
    EXPECT_EQ(state().GetTouch(0).phase, TouchPhase::Moved);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, WindowX(-60), WindowY(50));
    h.Step(2);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, WindowX(-60), WindowY(-20));
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, WindowX(-60), WindowY(-20));
    // Press and release arrived with no step between them, so the first frame shows the press, the
    // second the release, and the third has no touch left.
    h.Step(3);
    EXPECT_EQ(clicks, 1);
}

// Both ways of pinching must give the same two touches, so one body runs for each; ctrl goes down
// before the button and comes up after the gesture is over.
TEST_F(WindowInput, RightDragAndCtrlDragPinchWithTwoFingers) {
    for (bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "ctrl + left drag" : "right drag");
        if (ctrl) Key(SDL_KEYDOWN, SDLK_LCTRL);
        Uint8 button = ctrl ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        Mouse(SDL_MOUSEBUTTONDOWN, button, 100, 75);
        h.Step();
        ASSERT_EQ(state().touchCount(), 2);
        auto distance = [&] {
            return Vector2::Distance(state().GetTouch(0).position, state().GetTouch(1).position);
        };
        EXPECT_FLOAT_EQ(distance(), InputBridge::kPinchStartDistance);
        // 30 pixels right of the press at x = 100 widens the gap by 30, one unit per pixel.
        Mouse(SDL_MOUSEMOTION, 0, 130, 75);  // right: the fingers spread
        h.Step();
        EXPECT_FLOAT_EQ(distance(), InputBridge::kPinchStartDistance + 30.0f);
        EXPECT_EQ(state().GetTouch(0).phase, TouchPhase::Stationary);  // the first finger holds still
        EXPECT_EQ(state().GetTouch(1).phase, TouchPhase::Moved);
        Mouse(SDL_MOUSEMOTION, 0, 130, 75 + 500);  // far down: they close, but never onto each other
        h.Step();
        EXPECT_FLOAT_EQ(distance(), InputBridge::kPinchMinDistance);
        // Released where the last motion ended, so the release itself adds no movement.
        Mouse(SDL_MOUSEBUTTONUP, button, 130, 575);
        h.Step();
        EXPECT_EQ(state().GetTouch(1).phase, TouchPhase::Ended);
        h.Step();
        EXPECT_EQ(state().touchCount(), 0);
        if (ctrl) Key(SDL_KEYUP, SDLK_LCTRL);
    }
}

TEST_F(WindowInput, OtherButtonsDuringAGestureNeitherEndItNorStayStuck) {
    // The middle button held from before a finger drag lifts during it: it is up, the finger still down.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 75);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 75);
    h.Step();
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 100, 75);
    h.Step();
    // InputState numbers the buttons 0 left, 1 right, 2 middle, whereas SDL has middle before
    // right.
    EXPECT_FALSE(state().GetMouseButton(2));
    ASSERT_EQ(state().touchCount(), 1);
    EXPECT_NE(state().GetTouch(0).phase, TouchPhase::Ended);

    // A right press during the drag is ignored, and so is its release.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 75);
    h.Step();
    EXPECT_FALSE(state().GetMouseButton(1));
    // A right press by itself makes two touches, so a count of one shows that no pinch began on
    // top of the drag.
    EXPECT_EQ(state().touchCount(), 1);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 75);
    h.Step();
    EXPECT_TRUE(bridge.fingerDown());
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 75);
    h.Step();
    EXPECT_EQ(state().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(state().GetMouseButton(0));
}

TEST_F(WindowInput, WheelKeysAndScreenshotKey) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Send(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.y = 1;
    Send(wheel);  // a flipped notch away cancels one
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_a, true);  // auto-repeat is not a new press
    Key(SDL_KEYDOWN, SDLK_F12);
    h.Step();
    // Two notches plus one flipped notch is 2 - 1 = 1, and the axis reports a tenth of that.
    EXPECT_FLOAT_EQ(state().mouseScrollDelta().y, 1.0f);
    EXPECT_FLOAT_EQ(state().GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_TRUE(state().GetKeyDown(KeyCode::A));
    EXPECT_TRUE(state().GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(signals.screenshot);
    h.Step();
    EXPECT_FLOAT_EQ(state().mouseScrollDelta().y, 0.0f);
    EXPECT_TRUE(state().GetKey(KeyCode::A));
    EXPECT_FALSE(state().GetKeyDown(KeyCode::A));
    Key(SDL_KEYUP, SDLK_a);
    h.Step();
    EXPECT_TRUE(state().GetKeyUp(KeyCode::A));

    // Both Enter keys share one code, and a key without a counterpart reads as None.
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_z, KeyCode::Z},           {SDLK_5, KeyCode::Alpha5},        {SDLK_F1, KeyCode::F1},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LEFT, KeyCode::LeftArrow},  {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sdl, key] : keys) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

// Writes both kinds of callback into one list, so their order relative to each other can be
// checked.
struct AppEvents final : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

TEST_F(WindowInput, FocusMinimiseAndCloseReachTheGame) {
    auto* events = h.Add<AppEvents>("Events");
    h.Step();
    WindowState window;
    // Clears the signals after applying them, or the next call would act on the same event again.
    // WindowState is kept between calls because it remembers whether the game is already paused.
    auto apply = [&] {
        ApplySignals(h.engine(), signals, window);
        signals = {};
    };

    // A finger held when the window loses the focus lifts, so it cannot stay stuck down.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50);
    h.Step();
    ASSERT_EQ(state().touchCount(), 1);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    apply();
    h.Step();
    // Canceled, not Ended: the finger was cut off by the focus change and not lifted by the
    // player.
    EXPECT_EQ(state().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(state().GetMouseButton(0));
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50);  // the late release changes nothing
    h.Step();
    EXPECT_EQ(state().touchCount(), 0);

    Window(SDL_WINDOWEVENT_MINIMIZED);
    apply();
    EXPECT_TRUE(window.paused);
    Window(SDL_WINDOWEVENT_MINIMIZED);  // told twice, paused once
    apply();
    Window(SDL_WINDOWEVENT_RESTORED);
    apply();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    apply();
    EXPECT_FALSE(window.paused);
    // Five window events leave four entries, as the second minimise adds none.
    EXPECT_EQ(events->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    EXPECT_FALSE(window.quit);
    Window(SDL_WINDOWEVENT_CLOSE);
    apply();
    EXPECT_TRUE(window.quit);
    // Reset so that SDL_QUIT has to set the flag by itself, apart from the close event.
    window.quit = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    apply();
    EXPECT_TRUE(window.quit);
}

}  // namespace
}  // namespace eng::frontend
