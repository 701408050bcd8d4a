#pragma once
// A node of the logic tree: runs leaves (ILogic) in its frame, physics and late steps in priority order and
// dispatches events to listeners through two queues.
//
// Deferral: while the node runs one of its root steps (m_bIsInProcessing), every attach and detach is
// queued and applied at the start of the next frame's logic step, so no list changes while it is walked.
// Outside the steps they apply at once.
//
// A frame of the root: queued tree, leaf and listener changes; the events of eventQueue_Now; the swap of
// the two queues; the frame leaves. So an event sent before the root's step or by a handler arrives the
// next frame, one sent by a leaf (a timer callback) or later in the frame two frames later.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/logic/logic_types.h"

class LogicNode : public BaseBehavior {
public:
    enum class LogicType : int { Default = 0, Update = 1, FixedUpdate = 2, LateUpdate = 3 };

    // Keeps a leaf's logic reachable: a plain logic (a timer) is kept alive by its leaf; a logic that is a
    // scene component is only referred to and counts as gone once the component is destroyed.
    class LogicLeaf {
    public:
        LogicLeaf(std::shared_ptr<ILogic> owned, int priority, LogicType type);
        LogicLeaf(ILogic* borrowed, int priority, LogicType type);

        // Null when there is none or its scene object has been destroyed.
        ILogic* Live() const;

        ILogic* logic = nullptr;
        int logicPriority = 0;
        LogicType type = LogicType::Default;

    private:
        std::shared_ptr<ILogic> owned_;
        eng::Ref<eng::Object> sceneObject_;
        bool isSceneObject_ = false;
    };

    struct NodePack {
        eng::Ref<LogicNode> logicNode;
        bool addOrRemove = false;
    };
    struct LogicPack {
        std::shared_ptr<LogicLeaf> logicLeaf;
        bool addOrRemove = false;
    };
    // A listener as the lists hold it (with a liveness check for scene components).
    class ListenerRef {
    public:
        ListenerRef() = default;
        explicit ListenerRef(IEventListener* listener);
        // Only the identity, for a detach: the listener is not inspected.
        static ListenerRef Key(IEventListener* listener);
        IEventListener* Live() const;
        IEventListener* get() const { return listener_; }

    private:
        IEventListener* listener_ = nullptr;
        eng::Ref<eng::Object> sceneObject_;
        bool isSceneObject_ = false;
    };
    struct ListenerPack {
        uint32_t evenKey = 0;
        ListenerRef listener;
        bool addOrRemove = false;
    };

    LogicNode() = default;

    int NodePriority() const { return m_iNodePriority; }
    void SetNodePriority(int priority) { m_iNodePriority = priority; }
    bool EventDispatcher() const { return m_bIsEventDispatcher; }
    void SetEventDispatcher(bool dispatcher) { m_bIsEventDispatcher = dispatcher; }

    void AttachLogicNode(LogicNode* node);
    void DetachLogicNode(LogicNode* node);
    // A plain logic: the root keeps it alive while it is attached.
    void AttachLogic(std::shared_ptr<ILogic> logic, LogicType type, int priority);
    // A logic owned elsewhere (a scene component, which counts as detached once destroyed; anything else
    // must be detached before it goes).
    void AttachLogic(ILogic* logic, LogicType type, int priority);
    void DetachLogic(const ILogic* logic);
    // A listener that is a scene component stops hearing once destroyed; any other must detach before it
    // goes.
    void AttachListener(uint32_t eventKey, IEventListener* listener);
    void DetachListener(uint32_t eventKey, IEventListener* listener);

    // Queued: delivered by a later dispatch stage (see the top of this file).
    void SendEvent(uint32_t eventKey, EventParams paramList);
    // Delivered at once, also from inside a handler (nesting the dispatch).
    void SendEventNow(uint32_t eventKey, const EventParams& paramList);

    void OnLogicFrameRoot();
    void OnUpdateRoot();
    void OnFixedUpdateRoot();
    void OnLateUpdateRoot();

    // False when this node (or its object) is off; else true when a child or this node's listeners took it.
    bool DispatchEvent(uint32_t key, const EventParams& paramList);

    // Read access for tests and tools.
    bool IsInProcessing() const { return m_bIsInProcessing; }
    std::size_t PendingEventCount() const { return eventQueue_Now.size() + eventQueue_Next.size(); }
    bool HasLogic(const ILogic* logic) const;
    bool HasListener(uint32_t eventKey, const IEventListener* listener) const;

    void OnApplicationQuit() override;

protected:
    // The recursive step bodies: children first, then this node's leaves.
    virtual void OnFixedUpdate();
    virtual void OnUpdate();
    virtual void OnLateUpdate();

    void AttachLogicNode_Now(LogicNode* node);
    void DetachLogicNode_Now(LogicNode* node);
    void AttachLogic_Now(const std::shared_ptr<LogicLeaf>& leaf);
    void DetachLogic_Now(const ILogic* logic);
    void AttachListener_Now(uint32_t key, const ListenerRef& listener);
    void DetachListener_Now(uint32_t key, const IEventListener* listener);

    void UpdateLogicNodeList() { _UpdateLogicNodeList(); }
    void UpdateLogicList() { _UpdateLogicList(); }
    void UpdateListenerList() { _UpdateListenerList(); }
    void _UpdateLogicNodeList();
    void _UpdateLogicList();
    void _UpdateListenerList();

    void OnUpdateNodeTree();
    void DispatchEventQueue();
    void SwicthEventQueue();
    bool TriggerEvent(uint32_t key, const EventParams& paramList);

    void OnAttachUpdateLogic(const std::shared_ptr<LogicLeaf>& leaf);
    void OnAttachFixedUpdateLogic(const std::shared_ptr<LogicLeaf>& leaf);
    void OnAttachLateUpdateLogic(const std::shared_ptr<LogicLeaf>& leaf);
    void OnDetachUpdateLogic(const LogicLeaf* leaf);
    void OnDetachFixedUpdateLogic(const LogicLeaf* leaf);
    void OnDetachLateUpdateLogic(const LogicLeaf* leaf);

    bool m_bIsInProcessing = false;
    int m_iNodePriority = 0;
    bool m_bIsEventDispatcher = true;
    std::vector<eng::Ref<LogicNode>> m_nodeList;
    std::deque<NodePack> m_logicNodeToUpdate;
    std::deque<LogicPack> m_logicToUpdate;
    std::vector<std::shared_ptr<LogicLeaf>> logicOnFixedUpdateList;
    std::vector<std::shared_ptr<LogicLeaf>> logicOnUpdateList;
    std::vector<std::shared_ptr<LogicLeaf>> logicOnLateUpdateList;
    std::unordered_map<const ILogic*, std::shared_ptr<LogicLeaf>> logciLeafDict;
    std::map<uint32_t, std::vector<ListenerRef>> m_listenerList;
    std::deque<ListenerPack> m_listenerToUpdate;
    std::deque<std::shared_ptr<IEvent>> eventQueue_Now;
    std::deque<std::shared_ptr<IEvent>> eventQueue_Next;

private:
    // Active in the hierarchy and enabled.
    bool IsRunning() const;
    // `node` or one of its descendants is this node: attaching it would make the walks endless.
    bool WouldContainSelf(LogicNode* node) const;
    void RunLeaves(std::vector<std::shared_ptr<LogicLeaf>>& list, void (ILogic::*call)());
    void Clear();
    // Bumped whenever a listener list changes, so a walk can tell that its snapshot went stale.
    std::uint64_t listenerChanges_ = 0;
};
