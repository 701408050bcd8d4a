/*
 * Turns pointer events into a visual state and, for buttons and toggles, into actions. The
 * handlers only set the pointer flags and call RefreshState, which derives one state from them and
 * runs a transition when it differs from the one last applied. Code that changes the look itself
 * must clear stateApplied_ first, or the refresh is skipped. Toggles settle their value together
 * with their group, which can refuse to let the last one go off and turns the others off when one
 * goes on.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// ---- Selectable
// ---------------------------------------------------------------------------------------------

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A press in progress is dropped, so the widget does not come back as pressed when it is made
    // interactable again. The inside flag stays, so the highlight can return.
    if (!value) pointerDown_ = false;
    RefreshState();
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    // The state itself has not changed, so without this RefreshState would return early and the
    // new look would not show.
    stateApplied_ = false;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    stateApplied_ = false;
    RefreshState(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    spriteState_ = state;
    stateApplied_ = false;
    RefreshState(true);
}

Graphic* Selectable::targetGraphic() const {
    // The search runs once, and a failed search is remembered too, so a widget without a graphic
    // does not repeat it on every refresh.
    if (!targetLooked_ && !targetGraphic_) {
        targetLooked_ = true;
        targetGraphic_ = GetComponent<Graphic>();
    }
    return targetGraphic_.get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Counts as a finished search, so a null set on purpose is not replaced by a graphic found on
    // the object.
    targetLooked_ = true;
    targetGraphic_ = graphic;
    stateApplied_ = false;
    RefreshState(true);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

bool Selectable::IsInteractable() const {
    return interactable_ && GroupsAllowInteraction(AsRect(transform()));
}

// The order decides: Disabled beats everything, and a held press beats hovering. A press stays
// Pressed when the pointer slides off the widget.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Cheap to call repeatedly, as an unchanged state returns before any transition. The first
// application after a reset is instant whatever the argument, so a widget does not fade in from a
// look it never had. An inactive widget counts as Normal.
void Selectable::RefreshState(bool instant) {
    if (!gameObject()) return;
    SelectionState state = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    if (stateApplied_ && state == appliedState_) return;
    DoStateTransition(state, instant || !stateApplied_);
    appliedState_ = state;
    stateApplied_ = true;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* target = targetGraphic();
    // RefreshState still records the state as applied in this case; SetTargetGraphic clears that
    // record, so a graphic given later gets its look.
    if (!target) return;
    if (transition_ == Transition::ColorTint) {
        Color c = colors_.normalColor;
        switch (state) {
            case SelectionState::Normal:
                c = colors_.normalColor;
                break;
            case SelectionState::Highlighted:
                c = colors_.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors_.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors_.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors_.disabledColor;
                break;
        }
        target->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                               true);
    } else if (transition_ == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(target)) {
            const Sprite* s = nullptr;
            switch (state) {
                case SelectionState::Normal:
                    // Normal has no sprite of its own: the override is cleared.
                    s = nullptr;
                    break;
                case SelectionState::Highlighted:
                    s = spriteState_.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState_.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState_.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState_.disabledSprite;
                    break;
            }
            img->SetOverrideSprite(s);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) pointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Unlike the press, the release is not gated by IsInteractable, so a press ends even if the
    // widget was disabled meanwhile.
    pointerDown_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

void Selectable::OnEnable() {
    stateApplied_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    // The matching up or exit event may not arrive while disabled, so both flags are cleared here.
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* target = targetGraphic(); target && transition_ == Transition::ColorTint)
        target->CrossFadeColor(Color::white, 0.0f, true, true);
    stateApplied_ = false;
}

// ---- Button
// -------------------------------------------------------------------------------------------------

void Button::Press() {
    // The gate is here rather than in the click handler, so calling Press from code obeys it as
    // well.
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

// ---- Toggle
// -------------------------------------------------------------------------------------------------

Toggle::~Toggle() = default;

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group is left before the new one is joined, so it stops counting this toggle.
    if (ToggleGroup* old = group_.get(); old && old != group) old->UnregisterToggle(this);
    group_ = group;
    // A disabled toggle only stores the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

// The value is set first and the group then has its say. If A is the only toggle on in a group
// that forbids switching off, Set(false) finds none on, puts A back to true and raises no event
// for it. If B is turned on instead, NotifyToggleOn turns A off first, so A reports false before B
// reports true. A disabled toggle changes without asking its group.
void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    bool before = isOn_;
    isOn_ = value;
    ToggleGroup* group = group_.get();
    if (group && isActiveAndEnabled()) {
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // The last toggle of a group that may not switch off stays on: nothing changed, nothing is reported.
    if (sendCallback && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.get()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // A disabled toggle must not count as the one that is on, nor be switched by the group.
    if (ToggleGroup* group = group_.get()) group->UnregisterToggle(this);
    Selectable::OnDisable();
}

// ---- ToggleGroup
// --------------------------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    // SetGroup and OnEnable may both register the same toggle, so a second entry is refused.
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle no longer exists are removed in the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Listeners run inside the loop and may register or remove toggles, which would invalidate
    // iterators into toggles_; the copy stays stable.
    std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const Ref<Toggle>& ref : snapshot) {
        Toggle* t = ref.get();
        if (!t || t == toggle || !t->isOn_) continue;
        // Written directly instead of through Set, so that turning the others off does not go
        // through the group rule again.
        t->isOn_ = false;
        t->PlayEffect(t->toggleTransition == Toggle::ToggleTransition::None);
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.get());
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Without this, Set would turn the last toggle on again. The old setting returns afterwards,
    // and the group may then stay with none on even if it forbids switching off.
    allowSwitchOff_ = true;
    std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const Ref<Toggle>& t : snapshot)
        if (t) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

// Turns the first live toggle on if one is required and none is, then keeps the first that is on
// and switches off the rest. With toggles off, on, on, the second stays on and the third goes off.
// The trimming also applies when switching off is allowed, and changes raise onValueChanged.
void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn()) {
        for (const Ref<Toggle>& t : toggles_)
            if (t) {
                t->SetIsOn(true);
                break;
            }
    }
    std::vector<Toggle*> on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace eng
