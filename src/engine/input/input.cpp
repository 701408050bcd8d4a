/*
 * Collects raw input as it arrives and turns it into a steady picture of the mouse, keys and
 * touches for each frame. The injection methods write only to pending members; BeginFrame folds
 * those into the state that the read methods return, so nothing injected is seen before the next
 * frame begins. Buttons and keys share Advance, which keeps a press and release within one frame
 * from being lost, and ApplyTouches does the same for fingers. InputService runs BeginFrame in the
 * engine's input phase, and Input::Current picks the state that is read.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace eng {

namespace {

// Axis tuning as phones and desktops expect it: pointer axes are deltas scaled by 0.1, the key axes move
// toward their target at 3 units per second and snap through zero when reversed.
constexpr float kPointerAxisScale = 0.1f;
constexpr float kKeyAxisSpeed = 3.0f;

}  // namespace

// ---- injection
// ----------------------------------------------------------------------------------------------

void InputState::SetMousePosition(Vector2 position) {
    // A position that is not finite is dropped, since it would spoil the mouse delta of later
    // frames as well. Of several good positions in a frame the last one wins.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    pendingMouse_ = position;
    pendingMouseSet_ = true;
}

void InputState::PressMouseButton(int button) {
    if (!ValidButton(button)) return;
    Edges& e = pendingButtons_[static_cast<std::size_t>(button)];
    // Held is where the button stands now, while pressed remembers that it went down since the
    // last frame. A repeated press of a held button sets pressed again, but Advance ignores that
    // unless a release came too.
    e.held = true;
    e.pressed = true;
}

void InputState::ReleaseMouseButton(int button) {
    if (!ValidButton(button)) return;
    Edges& e = pendingButtons_[static_cast<std::size_t>(button)];
    // A release without a press is ignored, so no up edge appears from nowhere.
    if (!e.held) return;
    e.held = false;
    e.released = true;
}

void InputState::AddScroll(Vector2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    // Scrolling adds up until the next frame: two steps of 1 read as 2.
    pendingScroll_ += delta;
}

void InputState::PressKey(KeyCode key) {
    if (!ValidKey(key)) return;
    // The mouse key codes are stored only as buttons, and GetKey, GetKeyDown and GetKeyUp redirect
    // them the same way. Both sides must agree or such a key would never read as held.
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) {
        PressMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
        return;
    }
    Edges& e = pendingKeys_[static_cast<std::size_t>(key)];
    e.held = true;
    e.pressed = true;
    MarkLive(key);
}

// Lists the keys that BeginFrame has to advance, so idle keys cost nothing. The flag prevents
// duplicates: a key listed twice would be advanced twice in a frame, and the second pass would
// clear the edges set by the first.
void InputState::MarkLive(KeyCode key) {
    const auto k = static_cast<std::size_t>(key);
    if (live_[k]) return;
    live_[k] = true;
    liveKeys_.push_back(static_cast<int>(key));
}

void InputState::ReleaseKey(KeyCode key) {
    if (!ValidKey(key)) return;
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2) {
        ReleaseMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
        return;
    }
    Edges& e = pendingKeys_[static_cast<std::size_t>(key)];
    if (!e.held) return;
    e.held = false;
    e.released = true;
    MarkLive(key);
}

// Touch events are queued in order rather than merged, because their meaning depends on which
// fingers are down when ApplyTouches replays them.
void InputState::TouchDown(int fingerId, Vector2 position) {
    pendingTouches_.push_back({fingerId, position, PendingTouch::Kind::Down});
}
void InputState::TouchMove(int fingerId, Vector2 position) {
    pendingTouches_.push_back({fingerId, position, PendingTouch::Kind::Move});
}
void InputState::TouchUp(int fingerId, Vector2 position) {
    pendingTouches_.push_back({fingerId, position, PendingTouch::Kind::Up});
}
void InputState::TouchCancel(int fingerId) {
    pendingTouches_.push_back({fingerId, Vector2(), PendingTouch::Kind::Cancel});
}

// Queues releases for what is held and cancels for the tracked fingers; readers see the result
// after the next BeginFrame. The release methods skip what is not held, so idle keys give no up
// edge.
void InputState::ReleaseAll() {
    for (int b = 0; b < kMouseButtons; ++b) ReleaseMouseButton(b);
    for (int k = 1; k < kKeyCount; ++k) ReleaseKey(static_cast<KeyCode>(k));
    for (const TrackedTouch& t : tracked_) TouchCancel(t.touch.fingerId);
}

// ---- frame
// --------------------------------------------------------------------------------------------------

void InputState::Advance(Edges& pending, State& state) {
    // Down and up last one frame. Held changes only on an edge and is not copied from the pending
    // side, so a left button held by a simulated touch survives here while the real button is up.
    state.down = false;
    state.up = false;
    // Delivers the up that a quick tap put off. The code below still runs, so another press in
    // this frame gives both up and down.
    if (state.upNextFrame) {
        state.upNextFrame = false;
        state.up = true;
        state.held = false;
    }
    if (!state.held) {
        if (pending.pressed) {
            state.down = true;
            state.held = true;
            // Pressed and already released: this frame reports down and held, the next one up.
            // Reporting both at once would leave no frame in which the button is held.
            if (!pending.held) state.upNextFrame = true;
        }
    } else if (pending.released) {
        state.up = true;
        state.held = pending.held;
        if (pending.pressed && pending.held) state.down = true;  // released and pressed again in between
    }
    pending.pressed = false;
    pending.released = false;
}

void InputState::ApplyTouches(float deltaTime) {
    // Fingers that ended or were cancelled last frame are gone now.
    std::erase_if(tracked_, [](const TrackedTouch& t) {
        // An ended touch stays for exactly one frame so that its last phase can be read, then goes
        // before new events are applied, which frees its finger id for a new touch.
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TrackedTouch& t : tracked_) {
        t.lastFramePosition = t.touch.position;
        t.beganThisFrame = false;
    }
    // Looked up again for each event, since adding a touch can move the others in memory and leave
    // an older pointer dangling.
    auto find = [&](int fingerId) -> TrackedTouch* {
        for (TrackedTouch& t : tracked_)
            if (t.touch.fingerId == fingerId) return &t;
        return nullptr;
    };
    for (const PendingTouch& p : pendingTouches_) {
        TrackedTouch* t = find(p.fingerId);
        bool finite = std::isfinite(p.position.x) && std::isfinite(p.position.y);
        switch (p.kind) {
            case PendingTouch::Kind::Down:
                if (!finite) break;
                if (!t) {
                    // With multi-touch off, further fingers are not tracked at all, so their later
                    // moves and ups find nothing and are ignored.
                    if (!multiTouchEnabled && !tracked_.empty()) break;
                    TrackedTouch fresh;
                    fresh.touch.fingerId = p.fingerId;
                    fresh.touch.position = p.position;
                    fresh.touch.rawPosition = p.position;
                    fresh.lastFramePosition = p.position;
                    fresh.beganThisFrame = true;
                    tracked_.push_back(fresh);
                } else if (!t->endPending && !t->cancelPending) {
                    t->touch.position = p.position;  // a repeated down is a move
                }
                break;
            case PendingTouch::Kind::Move:
                if (t && finite && !t->endPending && !t->cancelPending) t->touch.position = p.position;
                break;
            case PendingTouch::Kind::Up:
                if (t) {
                    // An up always ends the touch; with a position that is not finite it ends
                    // where it last was.
                    if (finite) t->touch.position = p.position;
                    t->endPending = true;
                }
                break;
            case PendingTouch::Kind::Cancel:
                if (t) t->cancelPending = true;
                break;
        }
    }
    pendingTouches_.clear();

    touches_.clear();
    for (TrackedTouch& t : tracked_) {
        Touch& touch = t.touch;
        touch.deltaTime = deltaTime;
        // Movement within the first frame goes into the position and not the delta: down at (10,
        // 10) and moved to (14, 10) shows as Began at (14, 10) with no delta.
        touch.deltaPosition = t.beganThisFrame ? Vector2() : touch.position - t.lastFramePosition;
        touch.rawPosition = touch.position;
        // The order of these tests sets the priority: Began comes first so that every touch is
        // seen to start, then a cancel beats an end, and either beats movement. The pending flags
        // stay set, so an end hidden by Began comes out next frame.
        if (t.beganThisFrame) {
            touch.phase = TouchPhase::Began;  // an end in the same frame shows next frame
        } else if (t.cancelPending) {
            touch.phase = TouchPhase::Canceled;
        } else if (t.endPending) {
            touch.phase = TouchPhase::Ended;
        } else if (!Vector2::Exact(touch.deltaPosition, Vector2())) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        touches_.push_back(touch);
    }
}

// The order matters. Real buttons advance before touches simulate the mouse, because Advance would
// wipe the simulated edges; the mouse delta follows the simulation to include its position; and
// the axes come last because they read this frame's keys.
void InputState::BeginFrame(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    Vector2 previousMouse = mousePosition_;
    if (pendingMouseSet_) mousePosition_ = pendingMouse_;
    pendingMouseSet_ = false;
    scroll_ = pendingScroll_;
    pendingScroll_ = Vector2();
    for (int b = 0; b < kMouseButtons; ++b)
        Advance(pendingButtons_[static_cast<std::size_t>(b)], buttons_[static_cast<std::size_t>(b)]);
    // The predicate does the work as well as the filtering: it runs once per listed key and
    // advances it. A tapped key reports down, then up, and leaves the list on the third frame.
    std::erase_if(liveKeys_, [this](int k) {
        const auto i = static_cast<std::size_t>(k);
        Edges& pending = pendingKeys_[i];
        State& state = keys_[i];
        Advance(pending, state);
        // Testing held alone would drop a key while an edge is still showing, and that edge would
        // then never be cleared.
        const bool idle = !pending.held && !state.held && !state.down && !state.up && !state.upNextFrame;
        if (idle) live_[i] = false;
        return idle;
    });

    ApplyTouches(deltaTime);

    if (simulateMouseWithTouches) {
        const Touch* primary = nullptr;
        for (const Touch& t : touches_)
            if (t.fingerId == simulatedFinger_) primary = &t;
        // Only a touch that has just begun can take over the mouse. If two fingers are down and
        // the first lifts, the second does not become the pointer halfway through its gesture.
        if (!primary && !touches_.empty() && touches_.front().phase == TouchPhase::Began &&
            (simulatedFinger_ < 0 || touches_.size() == 1)) {
            primary = &touches_.front();
            simulatedFinger_ = primary->fingerId;
        }
        if (primary) {
            State& left = buttons_[0];
            mousePosition_ = primary->position;
            // If the real button is already down, the touch moves the pointer but gives no second
            // down.
            if (primary->phase == TouchPhase::Began && !left.held) {
                left.down = true;
                left.held = true;
            } else if (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled) {
                // The real button may still be held when the finger lifts; then the left button
                // stays down until that is released too.
                if (left.held && !pendingButtons_[0].held) {
                    left.up = true;
                    left.held = false;
                }
                simulatedFinger_ = -1;
            }
        } else {
            simulatedFinger_ = -1;
        }
    }
    mouseDelta_ = mousePosition_ - previousMouse;

    // Key axes.
    auto keyAxis = [&](float& value, float raw) {
        if (raw != 0.0f) {
            // At 0.02 seconds a frame the value moves by 0.06. Reversing from 0.6 therefore gives
            // -0.06 at once instead of first running back down to zero.
            if (value != 0.0f && Mathf::Sign(value) != Mathf::Sign(raw)) value = 0.0f;
            value = Mathf::Clamp(value + raw * kKeyAxisSpeed * deltaTime, -1.0f, 1.0f);
        } else {
            value = Mathf::MoveTowards(value, 0.0f, kKeyAxisSpeed * deltaTime);
        }
    };
    keyAxis(horizontal_, GetAxisRaw("Horizontal"));
    keyAxis(vertical_, GetAxisRaw("Vertical"));
}

// ---- reads
// --------------------------------------------------------------------------------------------------

Touch InputState::GetTouch(int index) const {
    // An index out of range gives a default touch, so a stale index cannot read past the list.
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[static_cast<std::size_t>(index)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && buttons_[static_cast<std::size_t>(button)].held;
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && buttons_[static_cast<std::size_t>(button)].down;
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && buttons_[static_cast<std::size_t>(button)].up;
}

bool InputState::GetKey(KeyCode key) const {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButton(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return ValidKey(key) && keys_[static_cast<std::size_t>(key)].held;
}
bool InputState::GetKeyDown(KeyCode key) const {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return ValidKey(key) && keys_[static_cast<std::size_t>(key)].down;
}
bool InputState::GetKeyUp(KeyCode key) const {
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
        return GetMouseButtonUp(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0));
    return ValidKey(key) && keys_[static_cast<std::size_t>(key)].up;
}

// Keys and buttons are kept apart, so both are searched; a left button held by a simulated touch
// counts as well.
bool InputState::anyKey() const {
    for (const State& s : keys_)
        if (s.held) return true;
    for (const State& s : buttons_)
        if (s.held) return true;
    return false;
}

bool InputState::anyKeyDown() const {
    for (const State& s : keys_)
        if (s.down) return true;
    for (const State& s : buttons_)
        if (s.down) return true;
    return false;
}

// Opposite keys cancel out: left and right together give 0. Names other than the two key axes fall
// through to GetAxis.
float InputState::GetAxisRaw(std::string_view name) const {
    auto held = [&](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (name == "Horizontal")
        return (held(KeyCode::RightArrow, KeyCode::D) ? 1.0f : 0.0f) -
               (held(KeyCode::LeftArrow, KeyCode::A) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (held(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f) -
               (held(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f);
    return GetAxis(name);
}

float InputState::GetAxis(std::string_view name) const {
    // The wheel and pointer axes hold this frame's movement only: a mouse move of 20 reads as 2.
    // An unknown name gives 0.
    if (name == "Mouse ScrollWheel") return scroll_.y * kPointerAxisScale;
    if (name == "Mouse X") return mouseDelta_.x * kPointerAxisScale;
    if (name == "Mouse Y") return mouseDelta_.y * kPointerAxisScale;
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

// ---- facade
// -------------------------------------------------------------------------------------------------

namespace {
// An override that is not owned: whoever sets it must keep the state alive until it is replaced or
// reset to null.
InputState* g_current = nullptr;
}

// Input is read first in the frame, before the interface handles the pointers.
constexpr int kInputOrder = -1000;

InputService::InputService() {
    // The system is added only if an engine is current at construction. It captures this service,
    // which must therefore outlive it, and reads the unscaled time on each run.
    if (Engine* engine = Engine::Current())
        engine->AddSystem(
            FramePhase::Input, [this] { state.BeginFrame(Time::unscaledDeltaTime()); }, kInputOrder);
}

// The override comes first, then the current engine's state, and without either one shared static
// state, so callers get a valid reference even with no engine.
InputState& Input::Current() {
    if (g_current) return *g_current;
    if (Engine* engine = Engine::Current()) return engine->Service<InputService>().state;
    static InputState idle;
    return idle;
}

void Input::SetCurrent(InputState* state) {
    g_current = state;
}

}  // namespace eng
