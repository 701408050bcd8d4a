/*
 * Plays pointer input into the engine's current input state and steps the harness after each
 * change, so one press, move or release takes exactly one frame. Widget overloads turn the widget
 * into a screen point and hand over to the point overloads. The last point of each finger is kept
 * in positions_, which is how a release knows where to happen. The readers change nothing and
 * return a neutral value for a null widget or a missing component.
 */
#include "engine/testing/ui_driver.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_query.h"

namespace eng::testing {

namespace {

// Must match the length of positions_, which FingerSlot indexes.
constexpr int kMaxFingers = 10;

// Keeps the index inside positions_: finger 12 uses slot 9, finger -1 slot 0. The input calls
// still receive the finger number as given.
int FingerSlot(int finger) {
    return std::clamp(finger, 0, kMaxFingers - 1);
}

}  // namespace

UIDriver::UIDriver(Harness& harness) : harness_(harness) {}

// Looked up on each call, not stored, so the driver follows whichever input state is current.
InputState& UIDriver::input() const {
    return Input::Current();
}

void UIDriver::Settle() const {
    Canvas::ForceUpdateCanvases();
}

// ---- finding
// ------------------------------------------------------------------------------------------------

GameObject* UIDriver::Find(std::string_view path) const {
    return ui_query::Find(path, harness_.engine().world().keepScene());
}

Vector2 UIDriver::ScreenCenter(GameObject* widget) const {
    return ui_query::ScreenCenter(widget);
}

GameObject* UIDriver::TopmostAt(Vector2 screenPoint) const {
    return ui_query::TopmostAt(screenPoint);
}

bool UIDriver::IsHittable(GameObject* widget) const {
    return ui_query::IsHittable(widget);
}

// ---- actions
// ------------------------------------------------------------------------------------------------

bool UIDriver::Tap(GameObject* widget) {
    // A null widget fails before any input is sent, so no frame passes.
    if (!widget) return false;
    // Asked before the tap, because the tap's own frames may close, move or cover the widget. The
    // tap is sent even when the answer is false.
    bool hit = IsHittable(widget);
    Tap(ScreenCenter(widget));
    return hit;
}

// Takes two frames, one for the press and one for the release, so the interface sees both edges.
void UIDriver::Tap(Vector2 screenPoint) {
    PointerDown(screenPoint);
    PointerUp();
}

void UIDriver::PointerDown(GameObject* widget, int finger) {
    PointerDown(ScreenCenter(widget), finger);
}

void UIDriver::PointerDown(Vector2 screenPoint, int finger) {
    // Layout is brought up to date before the press, so the hit test of the coming frame works on
    // current rectangles.
    Settle();
    positions_[FingerSlot(finger)] = screenPoint;
    if (useMouse_) {
        // The position goes in before the button, so that the press lands on the new point and not
        // where the mouse was.
        input().SetMousePosition(screenPoint);
        input().PressMouseButton(0);
    } else {
        input().TouchDown(finger, screenPoint);
    }
    harness_.Step();
}

void UIDriver::PointerMove(Vector2 screenPoint, int finger) {
    // Remembered so that a later PointerUp releases here and not at the point of the press.
    positions_[FingerSlot(finger)] = screenPoint;
    if (useMouse_)
        input().SetMousePosition(screenPoint);
    else
        input().TouchMove(finger, screenPoint);
    harness_.Step();
}

void UIDriver::PointerUp(int finger) {
    // The release has no point of its own; it takes the last one given to PointerDown or
    // PointerMove for this finger.
    Vector2 at = positions_[FingerSlot(finger)];
    if (useMouse_) {
        input().SetMousePosition(at);
        input().ReleaseMouseButton(0);
    } else {
        input().TouchUp(finger, at);
    }
    harness_.Step();
}

void UIDriver::Drag(Vector2 from, Vector2 to, int steps, int finger) {
    // At least one move, which also keeps the division below away from zero. With 4 steps from x =
    // 0 to x = 100 the moves go to 25, 50, 75 and 100, and the whole drag takes 6 frames with
    // press and release.
    steps = std::max(1, steps);
    PointerDown(from, finger);
    for (int i = 1; i <= steps; ++i)
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
    PointerUp(finger);
}

void UIDriver::Drag(GameObject* widget, Vector2 delta, int steps, int finger) {
    Vector2 from = ScreenCenter(widget);
    Drag(from, from + delta, steps, finger);
}

// With a frame time of 0.02, a hold of 0.5 seconds steps 0.48 more after the press. A hold no
// longer than one frame gets the press frame alone.
void UIDriver::Hold(GameObject* widget, double seconds, int finger) {
    PointerDown(widget, finger);
    // The press frame counts towards the hold.
    double rest = seconds - harness_.frameTime();
    if (rest > 0.0) harness_.StepSeconds(rest);
    PointerUp(finger);
}

void UIDriver::Scroll(GameObject* widget, Vector2 delta) {
    Scroll(ScreenCenter(widget), delta);
}

void UIDriver::Scroll(Vector2 screenPoint, Vector2 delta) {
    Settle();
    // The wheel belongs to the mouse, so this moves the mouse even while the driver is set to
    // touches.
    input().SetMousePosition(screenPoint);
    input().AddScroll(delta);
    harness_.Step();
}

// ---- readers
// ------------------------------------------------------------------------------------------------

std::string UIDriver::TextOf(GameObject* widget) const {
    if (!widget) return {};
    if (auto* text = widget->GetComponent<Text>()) return text->text();
    if (auto* text = widget->GetComponentInChildren<Text>(true)) return text->text();
    return {};
}

bool UIDriver::IsActive(GameObject* widget) const {
    return widget && widget->activeInHierarchy();
}

const Sprite* UIDriver::SpriteOf(GameObject* widget) const {
    auto* image = widget ? widget->GetComponent<Image>() : nullptr;
    return image ? image->overrideSprite() : nullptr;
}

// A widget without a graphic reads as Color::clear, the same as one whose graphic has that colour.
Color UIDriver::ColorOf(GameObject* widget) const {
    auto* graphic = widget ? widget->GetComponent<Graphic>() : nullptr;
    return graphic ? graphic->color() : Color::clear;
}

float UIDriver::FillOf(GameObject* widget) const {
    auto* image = widget ? widget->GetComponent<Image>() : nullptr;
    return image ? image->fillAmount() : 0.0f;
}

float UIDriver::SliderValueOf(GameObject* widget) const {
    auto* slider = widget ? widget->GetComponent<Slider>() : nullptr;
    return slider ? slider->value() : 0.0f;
}

Vector2 UIDriver::ScrollPositionOf(GameObject* widget) const {
    auto* scroll = widget ? widget->GetComponent<ScrollRect>() : nullptr;
    return scroll ? scroll->normalizedPosition() : Vector2();
}

// Without a RectTransform the result is 0, as for a fully faded widget, while a rect outside any
// group gives 1.
float UIDriver::AlphaOf(GameObject* widget) const {
    const RectTransform* rt = widget ? AsRect(widget->transform()) : nullptr;
    return rt ? GroupAlpha(rt) : 0.0f;
}

bool UIDriver::IsInteractable(GameObject* widget) const {
    return ui_query::IsInteractable(widget);
}

}  // namespace eng::testing
