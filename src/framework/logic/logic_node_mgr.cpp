/*
 * Finds or makes the single root node and passes the engine's three callbacks on to its root
 * steps; callers get it from Instance(), which remembers it in a Ref.
 */
#include "framework/logic/logic_node_mgr.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"

namespace {

LogicNodeMgr* Live(const eng::Ref<LogicNodeMgr>& ref) {
    LogicNodeMgr* root = ref.get();
    return root && root->alive() ? root : nullptr;
}

}  // namespace

LogicNodeMgr* LogicNodeMgr::Instance() {
    if (LogicNodeMgr* root = Live(instance)) return root;
    instance = eng::FindObjectOfType<LogicNodeMgr>(false);
    if (!instance) {
        eng::GameObject* go = eng::GameObject::Create();
        if (!go) return nullptr;  // no engine (logged by Create)
        instance = go->AddComponent<LogicNodeMgr>();
        go->SetName("LogicNodeMgr");
    }
    return instance.get();
}

bool LogicNodeMgr::IsInitialized() {
    return Live(instance) != nullptr;
}

void LogicNodeMgr::Update() {
    // Changes and events come first, so a leaf whose attach was queued in the last frame already
    // runs in the step below.
    OnLogicFrameRoot();
    OnUpdateRoot();
}

void LogicNodeMgr::FixedUpdate() {
    OnFixedUpdateRoot();
}

void LogicNodeMgr::LateUpdate() {
    OnLateUpdateRoot();
}
