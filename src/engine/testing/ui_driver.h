#pragma once
// Drives the interface the way a player does: touches (or the mouse) at the screen position of a widget, one
// frame at a time through the harness, and reads back what a player would see.
//
//   eng::testing::Harness h;
//   eng::testing::UIDriver ui(h);
//   ... build a screen ...
//   EXPECT_TRUE(ui.Tap(ui.Find("HUD/Shop/BtnOpen")));   // false when something else is on top there
//   EXPECT_EQ(ui.TextOf(ui.Find("HUD/Money")), "1.2K");
//
// Every action first runs pending layout, so positions are those the screen shows.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/testing/harness.h"

namespace eng {
class InputState;
class Sprite;
}  // namespace eng

namespace eng::testing {

class UIDriver {
public:
    explicit UIDriver(Harness& harness);

    // Touches by default (finger 0, then 1, ...); with the mouse, button 0.
    void UseMouse(bool mouse) { useMouse_ = mouse; }

    // ---- finding ----
    // "Root/Child/Grandchild": the first part names a root object of a loaded scene (inactive included), the
    // rest a path below it. Null when absent.
    GameObject* Find(std::string_view path) const;
    template <typename T>
    T* Find(std::string_view path) const {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The centre of the widget's rectangle in screen pixels.
    Vector2 ScreenCenter(GameObject* widget) const;
    // The topmost interface object at a screen point, or null.
    GameObject* TopmostAt(Vector2 screenPoint) const;
    // The widget (or something inside it) is what a tap on its centre would hit.
    bool IsHittable(GameObject* widget) const;

    // ---- pointer actions (each steps the frames it needs) ----
    // Press and release on the widget's centre; true when the widget (or its content) was the topmost hit.
    bool Tap(GameObject* widget);
    void Tap(Vector2 screenPoint);
    void PointerDown(GameObject* widget, int finger = 0);
    void PointerDown(Vector2 screenPoint, int finger = 0);
    void PointerMove(Vector2 screenPoint, int finger = 0);
    void PointerUp(int finger = 0);
    // Down at `from`, `steps` moves of one frame each to `to`, then up.
    void Drag(Vector2 from, Vector2 to, int steps = 10, int finger = 0);
    void Drag(GameObject* widget, Vector2 delta, int steps = 10, int finger = 0);
    // Down on the widget, held for simulated seconds, then up.
    void Hold(GameObject* widget, double seconds, int finger = 0);
    // Mouse wheel over the widget (notches; +y away from the user), one frame.
    void Scroll(GameObject* widget, Vector2 delta);
    void Scroll(Vector2 screenPoint, Vector2 delta);

    // ---- readers (empty or neutral values for absent widgets) ----
    // The text on the widget, or on the first text below it.
    std::string TextOf(GameObject* widget) const;
    bool IsActive(GameObject* widget) const;
    const Sprite* SpriteOf(GameObject* widget) const;
    Color ColorOf(GameObject* widget) const;
    float FillOf(GameObject* widget) const;
    float SliderValueOf(GameObject* widget) const;
    Vector2 ScrollPositionOf(GameObject* widget) const;
    // The alpha the canvas groups give the widget (1 without groups).
    float AlphaOf(GameObject* widget) const;
    bool IsInteractable(GameObject* widget) const;

private:
    InputState& input() const;
    void Settle() const;

    Harness& harness_;
    bool useMouse_ = false;
    Vector2 positions_[10];
};

}  // namespace eng::testing
