/*
 * Runs the hub that ties ActionBase components to the static event slots. AppMain's Awake has the
 * hub register the scene's components and then schedules StartScene for 0.3 s later. The slots
 * outlive the hub, so its OnDestroy asks the components still listed to unsubscribe. GameCache
 * stands apart and only looks sprites up by name.
 */
#include "framework/camera/action_center.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/ui/sprite.h"

void GameEvent::Reset() {
    StartCameraControl.Clear();
    StopCameraControl.Clear();
    SwitchScene.Clear();
    SwitchView.Clear();
    OpenPage.Clear();
    ClosePage.Clear();
    RefreshPage.Clear();
    HandBookConditions.Clear();
    OrderOpenButton.Clear();
    FixedOrderUnlockStatus.Clear();
}

ActionCenter* ActionCenter::Instance() {
    if (ActionCenter* live = _instance.get(); live && live->alive()) return live;
    eng::GameObject* go = eng::GameObject::Find(kObjectName);
    if (!go) go = eng::GameObject::Create(kObjectName);
    if (!go) return nullptr;
    _instance = go->GetOrAddComponent<ActionCenter>();
    return _instance.get();
}

void ActionCenter::Init() {
    for (ActionBase* action : eng::FindObjectsOfType<ActionBase>(true)) {
        // A component whose object belongs to no scene neither subscribes nor enters the list.
        if (!action->gameObject()->scene()) continue;
        // Init runs before RegisterAction, here and in AddAction, so a component is set up before
        // its first event can reach it.
        action->Init();
        action->RegisterAction();
        actionList.emplace_back(action);
    }
}

void ActionCenter::AddAction(ActionBase* action) {
    if (!action) return;
    actionList.emplace_back(action);
    action->Init();
    action->RegisterAction();
}

void ActionCenter::RemoveAction(ActionBase* action) {
    const eng::Ref<ActionBase> key(action);
    auto it = std::find(actionList.begin(), actionList.end(), key);
    if (it != actionList.end()) actionList.erase(it);
}

void ActionCenter::DoActionDelay(std::function<void()> action, float delay) {
    if (action) StartCoroutine(RunAfter(std::move(action), delay));
}

// The action is taken by value because the coroutine needs its own copy across the wait; a
// reference could dangle by then.
eng::Routine ActionCenter::RunAfter(std::function<void()> action, float delay) {
    co_await eng::WaitSeconds(delay);
    action();
}

void ActionCenter::OnDestroy() {
    // Loops over a copy, since a component's RemoveAction may change actionList through the hub.
    const std::vector<eng::Ref<ActionBase>> listed = actionList;
    for (const eng::Ref<ActionBase>& action : listed)
        if (ActionBase* a = action.get()) a->RemoveAction();
}

void AppMain::Awake() {
    ActionCenter* hub = ActionCenter::Instance();
    if (!hub) return;
    hub->Init();
    // The hub may outlast this object, so the delayed call checks a Ref first.
    eng::Ref<AppMain> self = this;
    hub->DoActionDelay(
        [self] {
            if (AppMain* app = self.get()) app->StartScene();
        },
        0.3f);
}

void AppMain::StartScene() {
    if (ActionCenter* hub = ActionCenter::Instance()) hub->DoAction(GameEvent::SwitchScene, SceneType::Main);
}

void GameCache::Init() {
    // The sprites of a resource folder are the catalogue's atlas of that name. The device offers no list of
    // resolutions here, so the screen keeps its size.
    const eng::SpriteAtlas* icons = eng::SpriteCatalogue::Default().GetAtlas("icons");
    if (!icons) return;
    for (const eng::Sprite* sprite : icons->GetSprites())
        if (sprite) iconDic[sprite->name()] = sprite;
}

void GameCache::Reset() {
    currentScene = SceneType::Null;
    iconDic.clear();
}
