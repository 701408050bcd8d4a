#pragma once
// The scene's logic root: the one LogicNode the game uses, driven by the engine's frame, physics and late
// steps. Callers reach it through LogicNodeMgr::Instance().

#include "engine/core/ref.h"
#include "framework/logic/logic_node.h"

class LogicNodeMgr : public LogicNode {
public:
    // The live root, else one found among the active objects, else a new one on an object named
    // "LogicNodeMgr". Null only when no engine runs.
    static LogicNodeMgr* Instance();
    // A live root exists. Objects test it before detaching in their teardown, so that they do not make a
    // root while the scene goes.
    static bool IsInitialized();

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    static inline eng::Ref<LogicNodeMgr> instance;
};
