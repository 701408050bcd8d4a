#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace eng {
namespace {

using Pointer = UITest;

TEST_F(Pointer, TheTopmostGraphicTakesTheTap) {
    int below = 0, above = 0, sorted = 0;
    MakeButton("Below", canvas, {0, 0}, {200, 200}, &below);
    Button* b = MakeButton("Above", canvas, {50, 0}, {200, 200}, &above);
    EXPECT_TRUE(ui.Tap(b->gameObject()));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    ui.Tap(Vector2(375 - 90, 667));  // only the lower one is there
    EXPECT_EQ(below, 1);

    // An earlier sibling on a nested canvas with a higher sorting order is on top of later siblings.
    RectTransform* overlay = Box("Overlay", canvas, {0, 0}, {750, 1334});
    overlay->SetAsFirstSibling();
    auto* nested = overlay->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(5);
    MakeButton("Sorted", overlay, {50, 0}, {50, 50}, &sorted);
    h.Step();
    ui.Tap(Center(AsRect(b->transform())));
    EXPECT_EQ(sorted, 1);
    EXPECT_EQ(above, 1);

    // A graphic that is not a raycast target lets the tap through to what lies below.
    b->GetComponent<Image>()->SetRaycastTarget(false);
    nested->SetSortingOrder(-5);
    h.Step();
    ui.Tap(Center(AsRect(b->transform())));
    EXPECT_EQ(below, 2);
}

TEST_F(Pointer, AChildButtonInsideATrackConsumesTheTap) {
    // A switch: the track takes clicks through an event trigger, the knob is a button of its own.
    RectTransform* track = Box("Track", canvas, {0, 0}, {300, 80});
    track->gameObject()->AddComponent<Image>();
    auto* trigger = track->gameObject()->AddComponent<EventTrigger>();
    int trackClicks = 0, knobClicks = 0, trackDowns = 0;
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { ++trackClicks; });
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { ++trackDowns; });
    Button* knob = MakeButton("Knob", track, {-100, 0}, {60, 60}, &knobClicks);

    EXPECT_TRUE(ui.Tap(knob->gameObject()));
    EXPECT_EQ(knobClicks, 1);
    EXPECT_EQ(trackClicks, 0);
    EXPECT_EQ(trackDowns, 0);
    ui.Tap(Vector2(375 + 100, 667));
    EXPECT_EQ(trackClicks, 1);
    EXPECT_EQ(trackDowns, 1);
    EXPECT_EQ(knobClicks, 1);

    // A press that leaves the widget before it is released does not click it.
    ui.Drag(Center(AsRect(knob->transform())), Vector2(375, 1200), 4);
    EXPECT_EQ(knobClicks, 1);
}

TEST_F(Pointer, GatesDecideWhetherATapReachesAButtonButInvokeIgnoresThem) {
    int behind = 0, front = 0;
    MakeButton("Behind", canvas, {0, 0}, {400, 400}, &behind);
    RectTransform* panel = Box("Panel", canvas, {0, 0}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = MakeButton("Front", panel, {0, 0}, {200, 100}, &front);
    GameObject* go = button->gameObject();

    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<void()> undo;
        int front;   // clicks the front button gets from one tap
        int behind;  // clicks that pass to the button behind
    };
    const Case cases[] = {
        {"all open", [] {}, [] {}, 1, 0},
        {"not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); },
         0, 0},
        {"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }, 0, 0},
        {"inactive", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }, 0, 0},
        {"group not interactable", [&] { group->SetInteractable(false); },
         [&] { group->SetInteractable(true); }, 0, 0},
        {"group lets touches through", [&] { group->SetBlocksRaycasts(false); },
         [&] { group->SetBlocksRaycasts(true); }, 0, 1},
    };
    for (const Case& c : cases) {
        front = behind = 0;
        c.set();
        h.Step();
        ui.Tap(Vector2(375, 667));
        EXPECT_EQ(front, c.front) << c.what;
        // An inactive button no longer covers the one behind; every other gate still blocks the tap.
        int expectBehind = std::string(c.what) == "inactive" ? 1 : c.behind;
        EXPECT_EQ(behind, expectBehind) << c.what;
        front = 0;
        button->onClick.Invoke();
        EXPECT_EQ(front, 1) << c.what << ": Invoke bypasses every gate";
        c.undo();
    }
    // A group that ignores its parents is not held back by them.
    auto* outer = canvasObject->AddComponent<CanvasGroup>();
    outer->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    group->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
}

// A bound member runs on each click while its owner lives, and no more once the owner is destroyed.
TEST_F(Pointer, AClickBoundToAMemberCallsItWhileTheOwnerLives) {
    struct Counter : Behaviour {
        int* clicks = nullptr;
        void Count() { ++*clicks; }
    };
    int clicks = 0;
    Button* button = MakeButton("Bound", canvas, {0, 0}, {200, 100}, nullptr);
    auto* owner = GameObject::Create("Owner")->AddComponent<Counter>();
    owner->clicks = &clicks;
    BindClick(button, owner, &Counter::Count);
    BindClick(nullptr, owner, &Counter::Count);  // nothing to bind
    ASSERT_TRUE(ui.Tap(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    Destroy(owner->gameObject());
    h.Step();
    ASSERT_TRUE(ui.Tap(button->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, DragStartsOnlyPastTheThreshold) {
    RectTransform* pad = Box("Pad", canvas, {0, 0}, {400, 400});
    pad->gameObject()->AddComponent<Image>();
    auto* trigger = pad->gameObject()->AddComponent<EventTrigger>();
    int begins = 0, drags = 0, clicks = 0, ends = 0;
    trigger->AddListener(EventTriggerType::BeginDrag, [&](PointerEventData&) { ++begins; });
    trigger->AddListener(EventTriggerType::Drag, [&](PointerEventData&) { ++drags; });
    trigger->AddListener(EventTriggerType::EndDrag, [&](PointerEventData&) { ++ends; });
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
    ASSERT_EQ(EventSystem::current()->pixelDragThreshold(), 10);

    ui.Drag(Vector2(375, 667), Vector2(382, 667), 3);  // 7 px
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(clicks, 1);

    ui.Drag(Vector2(375, 667), Vector2(375, 707), 4);  // 40 px, 10 px a frame: starts on the first move
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(drags, 4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clicks, 2);  // pressed and dragged object are the same, released over it: still a click

    // A button inside a scroll view: dragging scrolls and the button is released without a click.
    RectTransform* view = Box("View", canvas, {0, -400}, {300, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view, {0, 0}, {300, 900});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    int rowClicks = 0;
    Button* row = MakeButton("Row", content, {0, 0}, {300, 100}, &rowClicks);
    ui.Drag(row->gameObject(), Vector2(0, 60), 6);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 20.0f);
    EXPECT_FALSE(row->isPointerDown());
}

TEST_F(Pointer, IsPointerOverGameObjectForTheMouseAndForAFinger) {
    MakeButton("Button", canvas, {0, 0}, {200, 200}, nullptr);
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    InputState& input = Input::Current();

    input.SetMousePosition({375, 667});
    h.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    input.SetMousePosition({10, 10});
    h.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());

    // A finger over the interface counts for its own id while it touches; another finger elsewhere does not.
    input.TouchDown(3, {375, 667});
    input.TouchDown(4, {10, 10});
    h.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    EXPECT_FALSE(events->IsPointerOverGameObject(4));
    EXPECT_FALSE(events->IsPointerOverGameObject(7));
    input.TouchUp(3, {375, 667});
    input.TouchUp(4, {10, 10});
    h.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject(3));

    auto hits = events->RaycastAll(Vector2(375, 667));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Button");
}

// A resting mouse is not searched for again each frame; what it was over going away, or a press, does.
TEST_F(Pointer, ARestingMouseKeepsWhatItWasOverUntilThatGoesOrItPresses) {
    Button* first = MakeButton("First", canvas, {0, 0}, {200, 200}, nullptr);
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    InputState& input = Input::Current();
    input.SetMousePosition({375, 667});
    h.Step(3);
    EXPECT_TRUE(events->IsPointerOverGameObject());

    first->gameObject()->SetActive(false);
    h.Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());

    int clicks = 0;
    MakeButton("Second", canvas, {0, 0}, {200, 200}, &clicks);
    h.Step();
    input.PressMouseButton(0);
    h.Step();
    input.ReleaseMouseButton(0);
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(Pointer, MasksClipHitsAndEventTriggersSeeEveryKind) {
    RectTransform* viewport = Box("Viewport", canvas, {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    int clicks = 0;
    MakeButton("Wide", viewport, {0, 0}, {400, 50}, &clicks);
    ui.Tap(Vector2(375 + 150, 667));  // on the button but outside the mask
    EXPECT_EQ(clicks, 0);
    ui.Tap(Vector2(375 + 30, 667));
    EXPECT_EQ(clicks, 1);

    // The mouse reaches enter, exit and scroll entries.
    auto* trigger = viewport->gameObject()->AddComponent<EventTrigger>();
    std::vector<EventTriggerType> seen;
    for (auto kind :
         {EventTriggerType::PointerEnter, EventTriggerType::PointerExit, EventTriggerType::Scroll})
        trigger->AddListener(kind, [&seen, kind](PointerEventData&) { seen.push_back(kind); });
    ui.UseMouse(true);
    ui.Scroll(Vector2(375, 660), Vector2(0, 1));
    Input::Current().SetMousePosition({10, 10});
    h.Step();
    EXPECT_EQ(seen, (std::vector<EventTriggerType>{EventTriggerType::PointerEnter, EventTriggerType::Scroll,
                                                   EventTriggerType::PointerExit}));
}

TEST_F(Pointer, HoldKeepsThePressAndReleasesOnce) {
    RectTransform* rt = Box("Hold", canvas, {0, 0}, {100, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* trigger = rt->gameObject()->AddComponent<EventTrigger>();
    int downs = 0, ups = 0, clicks = 0;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { ++downs; });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { ++ups; });
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
    int start = Time::frameCount();
    ui.Hold(rt->gameObject(), 1.0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(Time::frameCount() - start, 60);
}

TEST_F(Pointer, AHandlerThatSwitchesTheEventSystemOffEndsThePointerSafely) {
    // Input blocked from inside a handler, as a screen does while it plays a transition.
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    RectTransform* rt = Box("Blocker", canvas, {0, 0}, {100, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* trigger = rt->gameObject()->AddComponent<EventTrigger>();
    int downs = 0, ups = 0, clicks = 0;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) {
        ++downs;
        events->SetEnabled(false);
    });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { ++ups; });
    trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        downs = ups = clicks = 0;
        ui.UseMouse(mouse);
        ui.Tap(rt->gameObject());
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups, 1);  // released by the switch-off, once
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(events->IsPointerOverGameObject(mouse ? PointerEventData::kMouseLeftId : 0));
        events->SetEnabled(true);
        h.Step();
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(Pointer, TheDriverFindsWidgetsByPathAndReadsWhatThePlayerSees) {
    RectTransform* panel = Box("Panel", canvas, {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Button* close = MakeButton("BtnClose", panel, {0, 0}, {100, 100}, nullptr);
    RectTransform* label = Box("Label", close->transform(), {0, 0}, {100, 30});
    label->gameObject()->AddComponent<Text>()->SetText("Close");
    panel->gameObject()->SetActive(false);

    GameObject* found = ui.Find("Canvas/Panel/BtnClose");
    ASSERT_EQ(found, close->gameObject());  // inactive objects are found too
    EXPECT_EQ(ui.Find("Canvas/Panel/Missing"), nullptr);
    EXPECT_EQ(ui.Find("Nowhere/Panel"), nullptr);
    EXPECT_EQ(ui.TextOf(found), "Close");
    EXPECT_FALSE(ui.IsActive(found));
    EXPECT_FALSE(ui.Tap(found));
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(ui.IsActive(found));
    EXPECT_FLOAT_EQ(ui.AlphaOf(found), 0.5f);
    EXPECT_TRUE(ui.IsInteractable(found));

    // Something laid over the button takes the tap, and the driver says so.
    MakeButton("Cover", canvas, {0, 0}, {300, 300}, nullptr);
    EXPECT_FALSE(ui.IsHittable(found));
    EXPECT_EQ(ui.TopmostAt(ui.ScreenCenter(found))->name(), "Cover");
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(Pointer, WorldSpaceCanvasesAreHitThroughTheCameraRay) {
    // A tip over a building: a 4 x 2 world-unit canvas 10 units in front of a camera looking along +z, one
    // screen pixel being 0.01 world units around the screen centre.
    GameObject* tip = ui::CreateObject("Tip");
    auto* canvasComponent = tip->AddComponent<Canvas>();
    canvasComponent->SetRenderMode(RenderMode::WorldSpace);
    tip->AddComponent<GraphicRaycaster>();
    auto* rt = AsRect(tip->transform());
    rt->SetSizeDelta({4, 2});
    rt->SetPosition({0, 0, 10});
    int clicks = 0;
    Button* button = MakeButton("Collect", rt, {1, 0}, {1, 1}, &clicks);
    UISystem::Get().SetScreenRay([](const Canvas&, Vector2 screen, Ray& ray) {
        ray = Ray(Vector3((screen.x - 375) * 0.01f, (screen.y - 667) * 0.01f, 0), Vector3(0, 0, 1));
        return true;
    });
    ui.Tap(Vector2(375 + 100, 667));
    EXPECT_EQ(clicks, 1);
    ui.Tap(Vector2(375 - 100, 667));  // on the tip, not on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.TopmostAt(Vector2(375 + 100, 667)), button->gameObject());
    // Without a camera ray the world canvas cannot be hit.
    UISystem::Get().SetScreenRay(nullptr);
    EXPECT_EQ(ui.TopmostAt(Vector2(375 + 100, 667)), nullptr);

    // By default the ray comes from the main camera: orthographic, 0.01 world units a pixel,
    // looking along +z.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(6.67f);
    ui.Tap(Vector2(375 + 100, 667));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace eng
