/*
 * Keeps a tree of nodes whose children, leaves and listeners are sorted by falling priority, and
 * walks it to run the leaves and hand out events. The public attach and detach calls change the
 * lists directly or, while m_bIsInProcessing is set, go into one of three queues that
 * OnUpdateNodeTree drains at the next logic step. Events move from eventQueue_Next to
 * eventQueue_Now and then down through DispatchEvent, which offers them to the children before the
 * node's own listeners. Live() is asked before a leaf or handler is called, so a destroyed
 * component is passed over even if it never detached.
 */
#include "framework/logic/logic_node.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace {

// Before the first entry of strictly lower priority, else at the end: descending, and equal priorities in
// the order of attachment.
template <typename T, typename Priority>
void InsertOrdered(std::vector<T>& list, T entry, Priority priorityOf) {
    // With priorities 5, 3, 3, 1 a new 3 stops at the 1 and lands behind the older 3s. The search
    // relies on the list being sorted already.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const T& existing) { return priorityOf(existing) < priorityOf(entry); });
    list.insert(at, std::move(entry));
}

}  // namespace

// ---- leaves and listeners -----------------------------------------------------------------------------

LogicNode::LogicLeaf::LogicLeaf(std::shared_ptr<ILogic> owned, int priority, LogicType type)
    : logic(owned.get()), logicPriority(priority), type(type), owned_(std::move(owned)) {}

// The cast inspects the logic, so it must still exist when the attach is called, even if the
// change itself is queued. A null pointer passes as null and is refused later by AttachLogic_Now.
LogicNode::LogicLeaf::LogicLeaf(ILogic* borrowed, int priority, LogicType type)
    : logic(borrowed), logicPriority(priority), type(type) {
    if (auto* object = dynamic_cast<eng::Object*>(borrowed)) {
        sceneObject_ = eng::Ref<eng::Object>(object);
        // The flag is needed beside the Ref: an empty Ref alone could mean a plain logic, which
        // stays callable, or a destroyed component, which does not.
        isSceneObject_ = true;
    }
}

ILogic* LogicNode::LogicLeaf::Live() const {
    if (isSceneObject_) {
        eng::Object* object = sceneObject_.get();
        if (!object || !object->alive()) return nullptr;
    }
    return logic;
}

LogicNode::ListenerRef::ListenerRef(IEventListener* listener) : listener_(listener) {
    if (auto* object = dynamic_cast<eng::Object*>(listener)) {
        sceneObject_ = eng::Ref<eng::Object>(object);
        isSceneObject_ = true;
    }
}

// Starts from the default constructor so that no cast touches a listener that may be half
// destroyed. isSceneObject_ stays false, so Live() proves nothing for a key; only get() is meant
// to be compared.
LogicNode::ListenerRef LogicNode::ListenerRef::Key(IEventListener* listener) {
    ListenerRef key;
    key.listener_ = listener;
    return key;
}

IEventListener* LogicNode::ListenerRef::Live() const {
    if (isSceneObject_) {
        eng::Object* object = sceneObject_.get();
        if (!object || !object->alive()) return nullptr;
    }
    return listener_;
}

// ---- public changes (deferred while processing) ----------------------------------------------------------

void LogicNode::AttachLogicNode(LogicNode* node) {
    // The queue holds a Ref: a node destroyed before the drain comes out as null, and
    // AttachLogicNode_Now then refuses it with a warning.
    if (m_bIsInProcessing)
        m_logicNodeToUpdate.push_back({eng::Ref<LogicNode>(node), true});
    else
        AttachLogicNode_Now(node);
}

void LogicNode::DetachLogicNode(LogicNode* node) {
    if (m_bIsInProcessing)
        m_logicNodeToUpdate.push_back({eng::Ref<LogicNode>(node), false});
    else
        DetachLogicNode_Now(node);
}

void LogicNode::AttachLogic(std::shared_ptr<ILogic> logic, LogicType type, int priority) {
    auto leaf = std::make_shared<LogicLeaf>(std::move(logic), priority, type);
    if (m_bIsInProcessing)
        m_logicToUpdate.push_back({std::move(leaf), true});
    else
        AttachLogic_Now(leaf);
}

void LogicNode::AttachLogic(ILogic* logic, LogicType type, int priority) {
    auto leaf = std::make_shared<LogicLeaf>(logic, priority, type);
    if (m_bIsInProcessing)
        m_logicToUpdate.push_back({std::move(leaf), true});
    else
        AttachLogic_Now(leaf);
}

// A logic detached during a step stays in the lists until the next drain and can still be called
// this frame, so the owner of a plain borrowed logic must keep it valid until then.
void LogicNode::DetachLogic(const ILogic* logic) {
    if (m_bIsInProcessing) {
        // Only a holder: the removal looks the logic up in the registry. It is never called, so it is not
        // inspected either (the caller may be on its way out).
        auto holder = std::make_shared<LogicLeaf>(std::shared_ptr<ILogic>(), 0, LogicType::Default);
        holder->logic = const_cast<ILogic*>(logic);
        m_logicToUpdate.push_back({std::move(holder), false});
    } else {
        DetachLogic_Now(logic);
    }
}

void LogicNode::AttachListener(uint32_t eventKey, IEventListener* listener) {
    if (m_bIsInProcessing)
        m_listenerToUpdate.push_back({eventKey, ListenerRef(listener), true});
    else
        AttachListener_Now(eventKey, ListenerRef(listener));
}

void LogicNode::DetachListener(uint32_t eventKey, IEventListener* listener) {
    if (m_bIsInProcessing)
        m_listenerToUpdate.push_back({eventKey, ListenerRef::Key(listener), false});
    else
        DetachListener_Now(eventKey, listener);
}

// ---- changes applied at once ----------------------------------------------------------------------------

void LogicNode::AttachLogicNode_Now(LogicNode* node) {
    if (!node) {
        eng::Log::Warning("AttachLogicNode_Now -> node is Null");
        return;
    }
    if (std::find(m_nodeList.begin(), m_nodeList.end(), node) != m_nodeList.end()) {
        eng::Log::Warning("AttachLogicNode_Now -> node is Exit");
        return;
    }
    if (WouldContainSelf(node)) {
        eng::Log::Warning("AttachLogicNode_Now -> node would contain itself");
        return;
    }
    // Priorities are read only at insertion, so SetNodePriority on an attached child does not move
    // it; that takes a detach and a new attach.
    InsertOrdered(m_nodeList, eng::Ref<LogicNode>(node), [](const eng::Ref<LogicNode>& n) {
        // A destroyed child sorts last; it is skipped by every walk.
        LogicNode* live = n.get();
        return live ? live->m_iNodePriority : INT32_MIN;
    });
}

void LogicNode::DetachLogicNode_Now(LogicNode* node) {
    auto it = std::find(m_nodeList.begin(), m_nodeList.end(), node);
    // A destroyed child's Ref also gives null, so without the null test a null argument could
    // match and remove an unrelated entry.
    if (node && it != m_nodeList.end()) m_nodeList.erase(it);
}

void LogicNode::AttachLogic_Now(const std::shared_ptr<LogicLeaf>& leaf) {
    if (!leaf) return;
    if (!leaf->logic) {
        eng::Log::Error("LogicNode, AttachLogic_Now: failed due to logic null.");
        return;
    }
    // A logic attached for Update and then again for FixedUpdate stays in the Update list alone; a
    // new type or priority needs a detach first.
    if (auto it = logciLeafDict.find(leaf->logic); it != logciLeafDict.end()) {
        if (it->second->Live()) {
            // One leaf per logic: the first attachment stands.
            eng::Log::Warning("LogicNode, AttachLogic_Now: the logic is attached already.");
            return;
        }
        // A component that went without detaching, and a new one now at its address.
        DetachLogic_Now(leaf->logic);
    }
    logciLeafDict.emplace(leaf->logic, leaf);
    // Default puts one leaf into three lists with the same priority. DetachLogic_Now reads the
    // type again to choose the lists to clean, so it must not change while the leaf is attached.
    switch (leaf->type) {
        case LogicType::Default:
            OnAttachUpdateLogic(leaf);
            OnAttachFixedUpdateLogic(leaf);
            OnAttachLateUpdateLogic(leaf);
            break;
        case LogicType::Update:
            OnAttachUpdateLogic(leaf);
            break;
        case LogicType::FixedUpdate:
            OnAttachFixedUpdateLogic(leaf);
            break;
        case LogicType::LateUpdate:
            OnAttachLateUpdateLogic(leaf);
            break;
    }
}

void LogicNode::DetachLogic_Now(const ILogic* logic) {
    auto it = logciLeafDict.find(logic);
    if (it == logciLeafDict.end()) return;
    // Moved out before the erase because the leaf's type and address are still needed below. An
    // owned logic may be destroyed when this local ends, by which time no list refers to it.
    std::shared_ptr<LogicLeaf> leaf = std::move(it->second);
    logciLeafDict.erase(it);
    switch (leaf->type) {
        case LogicType::Default:
            OnDetachUpdateLogic(leaf.get());
            OnDetachFixedUpdateLogic(leaf.get());
            OnDetachLateUpdateLogic(leaf.get());
            break;
        case LogicType::Update:
            OnDetachUpdateLogic(leaf.get());
            break;
        case LogicType::FixedUpdate:
            OnDetachFixedUpdateLogic(leaf.get());
            break;
        case LogicType::LateUpdate:
            OnDetachLateUpdateLogic(leaf.get());
            break;
    }
}

namespace {

int PriorityOfLeaf(const std::shared_ptr<LogicNode::LogicLeaf>& leaf) {
    return leaf->logicPriority;
}

void EraseLeaf(std::vector<std::shared_ptr<LogicNode::LogicLeaf>>& list, const LogicNode::LogicLeaf* leaf) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == leaf; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

void LogicNode::OnAttachUpdateLogic(const std::shared_ptr<LogicLeaf>& leaf) {
    InsertOrdered(logicOnUpdateList, leaf, PriorityOfLeaf);
}
void LogicNode::OnAttachFixedUpdateLogic(const std::shared_ptr<LogicLeaf>& leaf) {
    InsertOrdered(logicOnFixedUpdateList, leaf, PriorityOfLeaf);
}
void LogicNode::OnAttachLateUpdateLogic(const std::shared_ptr<LogicLeaf>& leaf) {
    InsertOrdered(logicOnLateUpdateList, leaf, PriorityOfLeaf);
}
void LogicNode::OnDetachUpdateLogic(const LogicLeaf* leaf) {
    EraseLeaf(logicOnUpdateList, leaf);
}
void LogicNode::OnDetachFixedUpdateLogic(const LogicLeaf* leaf) {
    EraseLeaf(logicOnFixedUpdateList, leaf);
}
void LogicNode::OnDetachLateUpdateLogic(const LogicLeaf* leaf) {
    EraseLeaf(logicOnLateUpdateList, leaf);
}

void LogicNode::AttachListener_Now(uint32_t key, const ListenerRef& listener) {
    // Drops a null listener and a component destroyed while its attach was queued; neither could
    // be asked for its priority below.
    if (!listener.Live()) return;
    auto found = m_listenerList.find(key);
    if (found == m_listenerList.end()) {
        m_listenerList.emplace(key, std::vector<ListenerRef>{listener});
        ++listenerChanges_;
        return;
    }
    std::vector<ListenerRef>& list = found->second;
    // Listeners destroyed without detaching: their priority can no longer be asked.
    std::erase_if(list, [](const ListenerRef& entry) { return !entry.Live(); });
    if (std::any_of(list.begin(), list.end(),
                    [&](const ListenerRef& entry) { return entry.get() == listener.get(); }))
        return;
    // Entries already in the list are asked again at each insertion, but never re-sorted, so a
    // listener should give the same priority for a key as long as it is attached.
    InsertOrdered(list, listener,
                  [key](const ListenerRef& entry) { return entry.get()->GetListenerPriority(key); });
    ++listenerChanges_;
}

void LogicNode::DetachListener_Now(uint32_t key, const IEventListener* listener) {
    auto found = m_listenerList.find(key);
    if (!listener || found == m_listenerList.end()) return;
    std::vector<ListenerRef>& list = found->second;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ListenerRef& entry) { return entry.get() == listener; });
    if (it == list.end()) return;
    list.erase(it);  // an emptied list stays under its key
    ++listenerChanges_;
}

// Walks of the child list read its length afresh each time: changes are deferred while the root processes,
// but an event sent at once from outside the steps may change the list under the walk.

// ---- deferral queues ------------------------------------------------------------------------------------

void LogicNode::_UpdateLogicNodeList() {
    // Exactly the entries queued when draining began; later ones wait for the next frame.
    for (std::size_t n = m_logicNodeToUpdate.size(); n > 0 && !m_logicNodeToUpdate.empty(); --n) {
        // Taken out before it is applied, so that changes to the queue during the call cannot
        // touch the pack in use.
        NodePack pack = std::move(m_logicNodeToUpdate.front());
        m_logicNodeToUpdate.pop_front();
        if (pack.addOrRemove)
            AttachLogicNode_Now(pack.logicNode.get());
        else
            DetachLogicNode_Now(pack.logicNode.get());
    }
}

void LogicNode::_UpdateLogicList() {
    for (std::size_t n = m_logicToUpdate.size(); n > 0 && !m_logicToUpdate.empty(); --n) {
        // Packs are applied in call order: a detach and then an attach of one logic in the same
        // step leave it attached with the new priority.
        LogicPack pack = std::move(m_logicToUpdate.front());
        m_logicToUpdate.pop_front();
        if (pack.addOrRemove)
            AttachLogic_Now(pack.logicLeaf);
        else if (pack.logicLeaf)
            DetachLogic_Now(pack.logicLeaf->logic);
    }
}

void LogicNode::_UpdateListenerList() {
    for (std::size_t n = m_listenerToUpdate.size(); n > 0 && !m_listenerToUpdate.empty(); --n) {
        ListenerPack pack = std::move(m_listenerToUpdate.front());
        m_listenerToUpdate.pop_front();
        if (pack.addOrRemove)
            AttachListener_Now(pack.evenKey, pack.listener);
        else
            DetachListener_Now(pack.evenKey, pack.listener.get());
    }
}

void LogicNode::OnUpdateNodeTree() {
    // Nodes go first, so a child attached in this pass is already in the list below and drains its
    // own queues in the same frame. Call order is kept within each queue, but not between nodes,
    // leaves and listeners.
    _UpdateLogicNodeList();
    _UpdateLogicList();
    _UpdateListenerList();
    for (std::size_t i = 0; i < m_nodeList.size(); ++i)
        if (LogicNode* node = m_nodeList[i].get()) node->OnUpdateNodeTree();
}

// ---- events ---------------------------------------------------------------------------------------------

void LogicNode::SendEvent(uint32_t eventKey, EventParams paramList) {
    // Goes to the waiting queue even during a dispatch, so a handler that sends its own event
    // again cannot keep the loop in DispatchEventQueue running.
    eventQueue_Next.push_back(std::make_shared<_GameEventMsg>(eventKey, std::move(paramList)));
}

void LogicNode::SendEventNow(uint32_t eventKey, const EventParams& paramList) {
    DispatchEvent(eventKey, paramList);
}

void LogicNode::DispatchEventQueue() {
    // Returning before the swap keeps the queued events: they wait until the node runs and
    // dispatches again, and its children's queues wait with them.
    if (!m_bIsEventDispatcher || !IsRunning()) return;
    for (std::size_t n = eventQueue_Now.size(); n > 0 && !eventQueue_Now.empty(); --n) {
        std::shared_ptr<IEvent> event = std::move(eventQueue_Now.front());
        eventQueue_Now.pop_front();
        if (event) DispatchEvent(event->GetKey(), event->GetParamList());
    }
    for (std::size_t i = 0; i < m_nodeList.size(); ++i)
        if (LogicNode* node = m_nodeList[i].get()) node->DispatchEventQueue();
    // With event 1 in Now and event 2 in Next, this pass delivers 1 and leaves 2 in Now for the
    // next pass, while the drained deque collects new events.
    SwicthEventQueue();
}

void LogicNode::SwicthEventQueue() {
    std::swap(eventQueue_Now, eventQueue_Next);
}

bool LogicNode::DispatchEvent(uint32_t key, const EventParams& paramList) {
    // Depth first: the first child to return true ends the search, so lower children and this
    // node's listeners do not see the event. A child that is off answers false and is passed over.
    if (!m_bIsEventDispatcher || !IsRunning()) return false;
    for (std::size_t i = 0; i < m_nodeList.size(); ++i)
        if (LogicNode* node = m_nodeList[i].get(); node && node->DispatchEvent(key, paramList)) return true;
    return TriggerEvent(key, paramList);
}

bool LogicNode::TriggerEvent(uint32_t key, const EventParams& paramList) {
    auto found = m_listenerList.find(key);
    if (found == m_listenerList.end()) return false;
    // An emptied list still counts as taken and ends the search in the parent, whereas a key that
    // never had a listener here answers false.
    if (found->second.empty()) return true;
    // A handler may change this list (SendEventNow from outside the steps applies changes at once), so the
    // walk goes over a copy; a listener detached meanwhile is not called any more.
    const std::vector<ListenerRef> snapshot = found->second;
    const std::uint64_t changes = listenerChanges_;
    // A false does not stop the walk, and the last listener called decides: false then true
    // returns true. If all of them are gone, this initial true stands.
    bool result = true;
    for (const ListenerRef& entry : snapshot) {
        IEventListener* listener = entry.Live();
        if (!listener) continue;
        // The counter covers all keys, so a difference only prompts the lookup. Listeners attached
        // by a handler are not in the copy and first hear a later event.
        if (listenerChanges_ != changes && !HasListener(key, listener)) continue;
        result = listener->HandleEvent(key, paramList);
        if (!result)
            eng::Log::Error(eng::TypeName(typeid(*listener)) + " " + std::to_string(key) + " is Error");
    }
    return result;
}

// ---- the root steps -------------------------------------------------------------------------------------

bool LogicNode::IsRunning() const {
    eng::GameObject* go = gameObject();
    return go && go->activeInHierarchy() && enabled();
}

void LogicNode::OnLogicFrameRoot() {
    m_bIsInProcessing = true;
    // Changes are applied before events go out, so a listener attached to this node during the
    // last frame's steps can hear this frame's events. While the root is off, its queues keep what
    // they hold.
    if (IsRunning()) {
        OnUpdateNodeTree();
        DispatchEventQueue();
    }
    m_bIsInProcessing = false;
}

void LogicNode::OnUpdateRoot() {
    m_bIsInProcessing = true;
    if (IsRunning()) OnUpdate();
    m_bIsInProcessing = false;
}

void LogicNode::OnFixedUpdateRoot() {
    m_bIsInProcessing = true;
    if (IsRunning()) OnFixedUpdate();
    m_bIsInProcessing = false;
}

void LogicNode::OnLateUpdateRoot() {
    m_bIsInProcessing = true;
    if (IsRunning()) OnLateUpdate();
    m_bIsInProcessing = false;
}

void LogicNode::RunLeaves(std::vector<std::shared_ptr<LogicLeaf>>& list, void (ILogic::*call)()) {
    // Changes are deferred while processing, so the list keeps its length; the bound guards the rest.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        std::shared_ptr<LogicLeaf> leaf = list[i];  // keeps a plain logic alive through its own call
        // A leaf whose component is gone stays in the list and is skipped until a detach, a Clear
        // or a new attach at its address removes it.
        if (ILogic* logic = leaf->Live()) (logic->*call)();
    }
}

void LogicNode::OnFixedUpdate() {
    // Priorities count only within one list: a child's leaf of priority 0 runs before this node's
    // leaf of priority 100.
    for (std::size_t i = 0; i < m_nodeList.size(); ++i)
        if (LogicNode* node = m_nodeList[i].get(); node && node->IsRunning()) node->OnFixedUpdate();
    RunLeaves(logicOnFixedUpdateList, &ILogic::OnFixedUpdate);
}

void LogicNode::OnUpdate() {
    for (std::size_t i = 0; i < m_nodeList.size(); ++i)
        if (LogicNode* node = m_nodeList[i].get(); node && node->IsRunning()) node->OnUpdate();
    RunLeaves(logicOnUpdateList, &ILogic::OnUpdate);
}

void LogicNode::OnLateUpdate() {
    for (std::size_t i = 0; i < m_nodeList.size(); ++i)
        if (LogicNode* node = m_nodeList[i].get(); node && node->IsRunning()) node->OnLateUpdate();
    RunLeaves(logicOnLateUpdateList, &ILogic::OnLateUpdate);
}

// ---- queries and teardown -------------------------------------------------------------------------------

bool LogicNode::HasLogic(const ILogic* logic) const {
    // An attach still waiting in the queue is not seen here.
    auto it = logciLeafDict.find(logic);
    return it != logciLeafDict.end() && it->second->Live();
}

bool LogicNode::HasListener(uint32_t eventKey, const IEventListener* listener) const {
    auto found = m_listenerList.find(eventKey);
    if (found == m_listenerList.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const ListenerRef& entry) { return entry.get() == listener && entry.Live(); });
}

// If A holds B and B is asked to attach A, the search through A's children finds B and the attach
// is refused. The recursion ends because the tree below has no loop, which this test preserves at
// each attach.
bool LogicNode::WouldContainSelf(LogicNode* node) const {
    if (node == this) return true;
    for (const eng::Ref<LogicNode>& child : node->m_nodeList)
        if (LogicNode* live = child.get(); live && WouldContainSelf(live)) return true;
    return false;
}

// May come in the middle of a walk: RunLeaves and the queue loops stop on the empty containers,
// and the bumped counter makes TriggerEvent look up its remaining listeners, which are no longer
// found. Queued changes are dropped unapplied.
void LogicNode::Clear() {
    m_nodeList.clear();
    logicOnFixedUpdateList.clear();
    logicOnUpdateList.clear();
    logicOnLateUpdateList.clear();
    logciLeafDict.clear();
    m_listenerList.clear();
    m_logicNodeToUpdate.clear();
    m_logicToUpdate.clear();
    m_listenerToUpdate.clear();
    eventQueue_Now.clear();
    eventQueue_Next.clear();
    ++listenerChanges_;
}

void LogicNode::OnApplicationQuit() {
    Clear();
}
