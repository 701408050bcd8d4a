#pragma once
// Selectable widgets: Button, Toggle and toggle groups. A pointer reaches a widget only when it is active,
// enabled and interactable and no enabled canvas group above it is non-interactable; calling onClick.Invoke()
// directly bypasses all of that.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/platform/enum_table.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Image;

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    const Sprite* highlightedSprite = nullptr;
    const Sprite* pressedSprite = nullptr;
    const Sprite* selectedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    // The graphic the transition tints or swaps; on the same object when none is set at first use.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image, or null.
    Image* image() const;

    // Interactable, and every enabled canvas group above allows interaction.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

    // Re-applies the transition for the current state (the interface pass calls it each frame).
    void RefreshState(bool instant = false);

protected:
    Selectable() = default;

private:
    void DoStateTransition(SelectionState state, bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    mutable Ref<Graphic> targetGraphic_;
    mutable bool targetLooked_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState appliedState_ = SelectionState::Normal;
    bool stateApplied_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    // Listeners run on a click (and on onClick.Invoke(), which ignores every gate).
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does: nothing unless active and interactable.
    void Press();
};

// A click on the button calls the owner's member while the owner lives; a missing button binds nothing.
//
//   BindClick(closeBtn, this, &HandBookPanel::CloseBtnOnClick);   // closeBtn: Button* or Ref<Button>
template <typename T>
void BindClick(Button* button, T* owner, void (T::*action)()) {
    if (!button) return;
    const Ref<T> self(owner);
    button->onClick.AddListener([self, action] {
        if (T* live = self.get()) (live->*action)();
    });
}

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = UIEvent<bool>;

    ToggleEvent onValueChanged;
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes; in a group, turning on turns the others off.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // The check mark, shown while on.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switching off allowed, one toggle of the group is on when any is active.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
