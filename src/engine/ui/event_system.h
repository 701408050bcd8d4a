#pragma once
// Pointer events of the interface.
//
// Each frame (right after input is read) the scene's EventSystem hit-tests every touch, or the mouse when no
// finger touches, against the graphics of all canvases: the topmost raycast-target graphic wins (higher
// canvas sorting order first, then later in the hierarchy), masks and canvas groups that do not block
// raycasts are respected. Each kind of event goes to the nearest object, from the hit object up, that has an
// enabled handler for it; every enabled handler component on that object receives it.
//
// A press goes down; the release goes up to the pressed object and clicks it when the pointer is still over
// it. A drag starts once the pointer has moved pixelDragThreshold pixels from where it went down (at once for
// handlers that turn the threshold off); when the dragged object is not the pressed one, the press is
// released without a click.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/platform/enum_table.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    float distance = 0.0f;
    int index = 0;
    int depth = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    int pointerId = kMouseLeftId;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

// ---- handler interfaces
// -------------------------------------------------------------------------------------

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Sends an event to the handler components of an object, or to the nearest object up the hierarchy that has
// one.
namespace ExecuteEvents {

template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject* target) {
    std::vector<Handler*> found;
    if (!target || !target->activeInHierarchy()) return found;
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->componentAt(i);
        auto* handler = dynamic_cast<Handler*>(c);
        if (!handler || !c->alive()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        found.push_back(handler);
    }
    return found;
}

// Runs fn on every enabled handler on the target; false when it has none.
template <typename Handler, typename F>
bool Execute(GameObject* target, F&& fn) {
    std::vector<Ref<Component>> handlers;
    for (Handler* h : HandlersOn<Handler>(target)) handlers.emplace_back(dynamic_cast<Component*>(h));
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && !b->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<Handler*>(c));
    }
    return !handlers.empty();
}

// The nearest object from the target up that has an enabled handler, or null.
template <typename Handler>
GameObject* GetEventHandler(GameObject* target) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<Handler>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

// Executes on the nearest handler object up from the target; returns it (null when none).
template <typename Handler, typename F>
GameObject* ExecuteHierarchy(GameObject* target, F&& fn) {
    GameObject* handler = GetEventHandler<Handler>(target);
    if (handler) Execute<Handler>(handler, fn);
    return handler;
}

}  // namespace ExecuteEvents

// ---- event system
// -------------------------------------------------------------------------------------------

class EventSystem final : public Behaviour {
public:
    // The enabled event system of the running engine, or null.
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The mouse pointer (left button) is over an interface element.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(PointerEventData::kMouseLeftId); }
    // The pointer of that id (a finger id, or the mouse ids below 0) is over an interface element this frame.
    bool IsPointerOverGameObject(int pointerId) const;
    // This frame's mouse wheel went to a scroll handler under the pointer (a list scrolled), so it is not
    // also the world's.
    bool wheelTaken() const { return wheelTaken_; }
    // Every graphic under the screen point, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected) { selected_ = selected; }

    // The live pointer data of a pointer id, or null.
    const PointerEventData* pointerData(int pointerId) const;

    // One frame of pointer processing (the engine runs it after input; tests need not call it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Data(int pointerId);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void Raycast(PointerEventData& data);

    int pixelDragThreshold_ = 10;
    Ref<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
    bool mouseSeen_ = false;
    bool wheelTaken_ = false;
    bool processing_ = false;  // a handler that switches the system off must not free the data in use
};

// ---- event trigger
// ------------------------------------------------------------------------------------------

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Runs callbacks for pointer events; it receives every kind of pointer event, so events stop here even when
// no entry is of their kind.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    using TriggerEvent = UIEvent<PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    // Entries run in list order for their kind of event.
    std::vector<Entry> triggers;

    // Appends an entry of that kind running the callback.
    void AddListener(EventTriggerType kind, std::function<void(PointerEventData&)> callback);

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

private:
    void Run(EventTriggerType kind, PointerEventData& eventData);
};

}  // namespace eng

ENG_ENUM_TABLE(eng::EventTriggerType, {eng::EventTriggerType::PointerEnter, "PointerEnter"},
               {eng::EventTriggerType::PointerExit, "PointerExit"},
               {eng::EventTriggerType::PointerDown, "PointerDown"},
               {eng::EventTriggerType::PointerUp, "PointerUp"},
               {eng::EventTriggerType::PointerClick, "PointerClick"}, {eng::EventTriggerType::Drag, "Drag"},
               {eng::EventTriggerType::Drop, "Drop"}, {eng::EventTriggerType::Scroll, "Scroll"},
               {eng::EventTriggerType::UpdateSelected, "UpdateSelected"},
               {eng::EventTriggerType::Select, "Select"}, {eng::EventTriggerType::Deselect, "Deselect"},
               {eng::EventTriggerType::Move, "Move"},
               {eng::EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
               {eng::EventTriggerType::BeginDrag, "BeginDrag"}, {eng::EventTriggerType::EndDrag, "EndDrag"},
               {eng::EventTriggerType::Submit, "Submit"}, {eng::EventTriggerType::Cancel, "Cancel"});
