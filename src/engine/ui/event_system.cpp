/*
 * Turns each frame's touches or mouse state into pointer events on interface objects. Process
 * takes the touch path or the mouse path; both refresh a record per pointer with its position,
 * movement and topmost hit, then run the press, move and drag steps on it. These records, kept in
 * pointers_ from frame to frame, are the shared state: a press stores who was pressed and who may
 * be dragged, and the later steps act on that. A handler may switch the system off in the middle
 * of a step, so the code tests isActiveAndEnabled between steps, and a switch-off during Process
 * leaves the records in place until Process ends.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

using Button = PointerEventData::InputButton;

// Walks up from a and, at each step, up from b, so the first match is the nearest shared ancestor.
// An object counts as its own ancestor: when b is a child of a, the answer is a. Null when either
// is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->gameObject();
    return nullptr;
}

// Compares squares to spare a square root. With a threshold of 10, a move of (6, 8) gives 36 + 64
// = 100 and starts the drag, since reaching the threshold is enough; (6, 7) gives 85 and does not.
bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

}  // namespace

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    UISystem::Get().Register(this);
}

// Closes what each pointer had begun, in the order up, end of drag, exit. The fields are cleared
// afterwards, so when this runs inside a handler called by ProcessPress or ProcessDrag, no press
// or drag is left over for the interrupted step to finish.
void EventSystem::OnDisable() {
    // Pointers held when the system goes away are released without clicks.
    for (auto& [id, data] : pointers_) {
        if (GameObject* press = data.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        HandlePointerExitAndEnter(data, nullptr);
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        data.pointerDrag = nullptr;
        data.dragging = false;
        data.eligibleForClick = false;
    }
    // Switched off from inside a handler: Process still holds a pointer's data and frees it when it returns.
    if (!processing_) pointers_.clear();
    if (UISystem* ui = UISystem::Find()) ui->Unregister(this);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = pointerData(pointerId);
    return data && data->pointerEnter;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    UISystem::Get().Raycast(eventData.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<RaycastResult> results;
    UISystem::Get().Raycast(screenPosition, results);
    return results;
}

// A new id gets default fields apart from the id itself. The reference stays usable while other
// pointers come and go, because std::map does not move its entries; ProcessMouse relies on this
// when it holds the left pointer and creates the others.
PointerEventData& EventSystem::Data(int pointerId) {
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    if (fresh) it->second.pointerId = pointerId;
    return it->second;
}

void EventSystem::Raycast(PointerEventData& data) {
    std::vector<RaycastResult> results;
    UISystem::Get().Raycast(data.position, results);
    // With no hit a blank result is stored, so the previous frame's target does not linger.
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    // The destructor runs on each way out of Process. If a handler switched the system off
    // meanwhile, OnDisable kept the entries because processing_ was set, and they are dropped
    // here.
    struct Guard {
        EventSystem& self;
        explicit Guard(EventSystem& s) : self(s) { self.processing_ = true; }
        ~Guard() {
            self.processing_ = false;
            if (!self.isActiveAndEnabled()) self.pointers_.clear();
        }
    } guard(*this);
    InputState& input = Input::Current();
    // Cleared ahead of the touch branch, so a frame with fingers down reports no wheel use.
    wheelTaken_ = false;
    if (input.touchCount() > 0) {
        ProcessTouches();
        mouseSeen_ = false;
        return;
    }
    // Touch-simulated mouse edges already went through the touch path.
    ProcessMouse();
}

void EventSystem::ProcessTouches() {
    InputState& input = Input::Current();
    for (const Touch& touch : input.touches()) {
        PointerEventData& data = Data(touch.fingerId);
        data.Reset();
        data.button = Button::Left;
        bool pressed = touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (pressed) data.position = touch.position;
        // Subtracts the position stored in the previous frame, so it must come before the next
        // line overwrites it. A finger last at (100, 50) and now at (104, 50) has moved by (4, 0).
        data.delta = pressed ? Vector2() : touch.position - data.position;
        data.position = touch.position;
        Raycast(data);
        ProcessPress(data, pressed, released, true);
        if (!isActiveAndEnabled()) return;
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
            if (!isActiveAndEnabled()) return;
        } else {
            // ProcessPress has already sent the exit events of a lifted finger, so the entry can
            // go, and a later touch with the same id starts from default fields.
            pointers_.erase(touch.fingerId);
        }
    }
    // Fingers that vanished without an end (input reset) leave no stale "over the interface".
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // The mouse ids are below zero and have no touch to match, so this cleanup has to keep
        // them explicitly.
        bool alive = it->first < 0;
        for (const Touch& t : input.touches())
            if (t.fingerId == it->first) alive = true;
        it = alive ? std::next(it) : pointers_.erase(it);
    }
}

void EventSystem::ProcessMouse() {
    InputState& input = Input::Current();
    Vector2 position(input.mousePosition().x, input.mousePosition().y);
    bool anyButton = false;
    for (int b = 0; b < InputState::kMouseButtons; ++b)
        anyButton =
            anyButton || input.GetMouseButton(b) || input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b);
    // Until the mouse has done something there is no pointer to speak of (a headless run has none).
    if (!mouseSeen_) {
        if (!anyButton && pointers_.find(PointerEventData::kMouseLeftId) == pointers_.end() &&
            Vector2::Exact(position, Vector2()) && input.mouseScrollDelta().sqrMagnitude() == 0.0f)
            return;
        mouseSeen_ = true;
    }
    // Must be read before Data creates the entry on the next line, or a mouse seen for the first
    // time would look known and could skip its first search.
    const bool known = pointers_.count(PointerEventData::kMouseLeftId) > 0;
    PointerEventData& left = Data(PointerEventData::kMouseLeftId);
    // A mouse that rests, with no button and no wheel, is over what it was over, unless that went away or
    // inactive: the interface is not searched again every frame for it (a headless run leaves the mouse
    // where its last tap was). Presses always search.
    const RaycastResult& last = left.pointerCurrentRaycast;
    const GameObject* over = last.gameObject.get();
    // Compares against the position and hit of the previous frame, so it is worked out before the
    // updates below replace them.
    const bool resting = known && !anyButton && Vector2::Exact(position, left.position) &&
                         input.mouseScrollDelta().sqrMagnitude() == 0.0f &&
                         (!last.graphic || (over && over->activeInHierarchy()));
    left.Reset();
    left.delta = position - left.position;
    left.position = position;
    left.scrollDelta = input.mouseScrollDelta();
    left.button = Button::Left;
    if (!resting) Raycast(left);
    // A copy, so the right and middle buttons reuse this one search even if handlers of the left
    // button change the left pointer's data.
    RaycastResult hit = left.pointerCurrentRaycast;

    ProcessPress(left, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false);
    if (!isActiveAndEnabled()) return;
    ProcessMove(left);
    ProcessDrag(left);
    if (!isActiveAndEnabled()) return;

    const int ids[] = {PointerEventData::kMouseRightId, PointerEventData::kMouseMiddleId};
    const Button buttons[] = {Button::Right, Button::Middle};
    for (int k = 0; k < 2; ++k) {
        int b = k + 1;
        bool relevant = input.GetMouseButton(b) || input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b) ||
                        pointers_.count(ids[k]) > 0;
        if (!relevant) continue;
        PointerEventData& data = Data(ids[k]);
        data.Reset();
        data.delta = position - data.position;
        data.position = position;
        data.button = buttons[k];
        data.pointerCurrentRaycast = hit;
        ProcessPress(data, input.GetMouseButtonDown(b), input.GetMouseButtonUp(b), false);
        ProcessDrag(data);
        if (!isActiveAndEnabled()) return;
        // Once the button is up and no press or drag remains, the entry goes, and the relevant
        // test skips the idle button in the next frame.
        if (!input.GetMouseButton(b) && !data.pointerPress && !data.pointerDrag) pointers_.erase(ids[k]);
    }

    if (left.scrollDelta.sqrMagnitude() > 0.0f) {
        PointerEventData& data = Data(PointerEventData::kMouseLeftId);
        // ExecuteHierarchy returns the object that had a scroll handler. Null means nothing from
        // the hit object upwards wanted the wheel, and wheelTaken_ stays false.
        wheelTaken_ = ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
                          data.pointerCurrentRaycast.gameObject.get(),
                          [&](IScrollHandler& h) { h.OnScroll(data); }) != nullptr;
    }
}

// Both edges can arrive in one call. The press is handled first, so a button that goes down and up
// within one frame still sends down, up and click in that order.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    GameObject* currentOver = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2();
        data.dragging = false;
        // Restored on each press. A handler of the potential-drag event below may turn it off, and
        // ShouldStartDrag then accepts the first movement.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // A finger hovers over nothing before it lands, so its enter events are sent here, ahead
        // of the down event.
        if (touch && data.pointerEnter.get() != currentOver) HandlePointerExitAndEnter(data, currentOver);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOver, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        if (!isActiveAndEnabled()) {
            // Switched off by the press itself: what took the press still gets its release.
            if (newPressed)
                ExecuteEvents::Execute<IPointerUpHandler>(newPressed,
                                                          [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            return;
        }
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
        // An object that handles only clicks still becomes the pressed one; otherwise the
        // comparison on release would fail and it would not be clicked.
        if (!newPressed) newPressed = newClick;

        float time = Time::unscaledTime();
        // lastPress is written on release. Presses of one object at 1.0 s and 1.2 s count as 2
        // clicks; another at 1.6 s comes 0.4 s after the second and starts again at 1.
        if (newPressed && newPressed == data.lastPress.get()) {
            float diff = time - data.clickTime;
            data.clickCount = diff < 0.3f ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = time;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOver;
        data.pointerClick = newClick;

        // The drag target is settled at press time. ProcessDrag keeps sending to it after the
        // pointer has left the object.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOver);
        if (GameObject* drag = data.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
        if (!isActiveAndEnabled()) return;
    }
    if (released) {
        // Taken off the data first, so a switch-off inside the handlers cannot release it a second time.
        Ref<GameObject> pressed = std::exchange(data.pointerPress, nullptr);
        const bool eligible = std::exchange(data.eligibleForClick, false);
        if (GameObject* press = pressed.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (!isActiveAndEnabled()) return;
        // Read again instead of reusing the earlier pointer, as the up handlers have just run and
        // may have changed things.
        currentOver = data.pointerCurrentRaycast.gameObject.get();
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
        GameObject* press = pressed.get();
        // Compares click handlers, not the exact objects hit: pressing a button's label and
        // releasing on its icon both lead up to the button, so it is clicked. A click rules out a
        // drop.
        if (press && press == clickHandler && eligible) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOver,
                                                          [&](IDropHandler& h) { h.OnDrop(data); });
        }
        if (!isActiveAndEnabled()) return;
        data.lastPress = pressed;
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        // The end of the drag follows the drop, so a drop handler still finds dragging and
        // pointerDrag set.
        if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (touch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (currentOver != data.pointerEnter.get()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOver);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    GameObject* target = data.pointerCurrentRaycast.gameObject.get();
    HandlePointerExitAndEnter(data, target);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    // A pointer that holds still sends no drag event in that frame, even in the middle of a drag.
    if (!data.IsPointerMoving() || !drag) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position,
                                          static_cast<float>(pixelDragThreshold_), data.useDragThreshold)) {
        data.dragging = true;  // set first: a switch-off inside the handler then ends the drag
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (!isActiveAndEnabled()) return;
    }
    if (!data.dragging) return;
    // Dragging something other than what was pressed releases the press without a click.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
        data.eligibleForClick = false;
        // Cleared before the up event is sent, so a switch-off inside that handler does not
        // release the press a second time.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (!isActiveAndEnabled()) return;
    }
    if (GameObject* d = data.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moves the hover from the old target to the new one; null means leave everything. Objects above
// both targets get neither event. If A holds B and D, and B holds C, going from C to D sends exit
// to C and B, then enter to D, and nothing to A.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    if (!newEnterTarget || !data.pointerEnter) {
        // Works on a copy, since an exit handler that disables the system comes back into this
        // method through OnDisable, which clears the list.
        std::vector<Ref<GameObject>> hovered = data.hovered;
        for (const Ref<GameObject>& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnterTarget) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnterTarget) return;
    GameObject* commonRoot = CommonRoot(data.pointerEnter.get(), newEnterTarget);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (commonRoot && commonRoot->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(
                go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return !h || h.get() == go; });
        }
    }
    data.pointerEnter = newEnterTarget;
    for (Transform* t = newEnterTarget->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(go);
    }
}

// ---- EventTrigger
// -------------------------------------------------------------------------------------------

void EventTrigger::AddListener(EventTriggerType kind, std::function<void(PointerEventData&)> callback) {
    Entry entry;
    entry.eventID = kind;
    entry.callback.AddListener(std::move(callback));
    triggers.push_back(std::move(entry));
}

void EventTrigger::Run(EventTriggerType kind, PointerEventData& eventData) {
    // An entry's callback may add entries; run the ones present when the event arrived.
    std::size_t count = triggers.size();
    // The second test matters when a callback removes entries and the list gets shorter than the
    // saved count.
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != kind) continue;
        // Copied because a callback that adds an entry can make the vector reallocate, which would
        // move the callback while it runs.
        TriggerEvent callback = triggers[i].callback;
        callback.Invoke(eventData);
    }
}

}  // namespace eng
